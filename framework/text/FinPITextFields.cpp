// A text block's comparison, its copy between documents with the shape it refers to, and its fields: the
// block's struct, then its raw text's units and 0 unit.
#include <algorithm>
#include <cstring>

#include "FinPIException.h"
#include "FinPIText.h"
#include "FinPIViriziCache.h"
#include "FinPIViriziVarLen.h"

namespace {

constexpr short kStructField = 1;
constexpr short kTextField = 2;
constexpr long kUnit = sizeof(eUniChar16);

// The shape a block draws as its frame: a variable-length record 'SOSD' {number, 0}.
class FrameShape : public FinPIViriziVarLen {
public:
    explicit FrameShape(CMPER number) : FinPIViriziVarLen('SOSD', number, 0, 0, 0x09000000) { Init(0); }
};

// Words 0 (raw text number) and 3 (shape) name other records; the other words are the block's own.
bool SameLayout(const EDTTextBlock2004& a, const EDTTextBlock2004& b) {
    EDTTextBlock2004 left = a;
    EDTTextBlock2004 right = b;
    left.textNumber = right.textNumber = 0;
    left.shape = right.shape = 0;
    return std::memcmp(&left, &right, sizeof left) == 0;
}

// A record put from a field into a cache: cached without its dependents, an entry already there kept;
// records not yet numbered are not cached.
tbool CacheFieldRecord(const FinPIViriziData& record, FinPIViriziCache& cache) {
    if (record.Cmper1() == 0 || record.Cmper1() == FinPIViriziData::kNewCmper) {
        return 1;
    }
    return record.CacheThis(cache, 0, 1);
}

}  // namespace

tbool FinPIText::Compare(const FinPIViriziData& other, FinPIViriziCache& cache, short exact) const {
    const auto* text = dynamic_cast<const FinPIText*>(&other);
    if (!text) {
        return Raise(
            FinPIAppError("tbool FinPIText::Compare(const FinPIViriziData&, FinPIViriziCache&, tbool) const",
                          "dynamic_cast failed."));
    }
    if (!SameLayout(*this, *text)) {
        return 0;
    }
    if (!cache.IsOfCurrentDocument() && text->shape != 0) {
        FrameShape theirs(static_cast<CMPER>(text->shape));
        FrameShape mine(static_cast<CMPER>(shape));
        if (!mine.CheckIsSame(theirs, cache)) {
            return 0;
        }
    } else if (shape != text->shape) {
        return 0;
    }
    return exact ? m_rawText.TextIsSame(text->m_rawText) : TextIsSamePlainText(*text);
}

tbool FinPIText::IsSame(const FinPIViriziData& other, FinPIViriziCache& cache) const {
    return Compare(other, cache, 0);
}

tbool FinPIText::IsSameExact(const FinPIViriziData& other, FinPIViriziCache& cache) const {
    return Compare(other, cache, 1);
}

tbool FinPIText::CacheDependentStructs(FinPIViriziCache& cache) const {
    if (m_rawText.IsLoaded() && !m_rawText.CacheThis(cache, 1, 1)) {
        return 0;
    }
    if (shape != 0) {
        FrameShape frame(static_cast<CMPER>(shape));
        if (frame.Load() && !frame.CacheThis(cache, 1, 1)) {
            return 0;
        }
    }
    return 1;
}

tbool FinPIText::CopyDependentStructs(const FinPIViriziData& source, FinPIViriziCache& cache,
                                      short forceNew) {
    const auto* text = dynamic_cast<const FinPIText*>(&source);
    if (!text) {
        return Raise(FinPIAppError(
            "virtual tbool FinPIText::CopyDependentStructs(const FinPIViriziData&, FinPIViriziCache&, tbool)",
            "dynamic_cast failed."));
    }
    if (text->shape == 0) {
        shape = 0;
        return 1;
    }
    FrameShape from(static_cast<CMPER>(text->shape));
    FrameShape copy(kNewCmper);
    if (!copy.CopyWithDependents(from, cache, forceNew, 1, nullptr, 1)) {
        return 0;
    }
    shape = static_cast<twobyte>(copy.Cmper1());
    return 1;
}

long FinPIText::GetFieldSize(short field, utwobyte) const {
    switch (field) {
        case kStructField:
            return DataSize();
        case kTextField:
            return kUnit * (m_rawText.RawTextLen() + 1);
        default:
            return 0;
    }
}

tbool FinPIText::GetField(short field, utwobyte, void* buf, long size) const {
    if (!buf || size < 0) {
        return 0;
    }
    if (field == kStructField) {
        GetViriziData(buf, static_cast<ufourbyte>(size));
        return 1;
    }
    if (field == kTextField) {
        // The text's units and its 0 unit; zeros for whatever the text does not fill.
        std::memset(buf, 0, static_cast<std::size_t>(size));
        const long bytes = std::min(size, kUnit * m_rawText.RawTextLen());
        if (bytes > 0) {
            std::memcpy(buf, m_rawText.Text(), static_cast<std::size_t>(bytes));
        }
        return 1;
    }
    return 0;
}

tbool FinPIText::PutField(short field, utwobyte, const void* data, long size) {
    if (field == kStructField) {
        return size <= 0 || CopyButSaveIDs(data, std::min<long>(size, DataSize()));
    }
    if (field == kTextField) {
        // The field's units up to its 0 unit or its end: the text never reads past the field.
        if (size > 0) {
            return m_rawText.SetRawText(static_cast<const eUniChar16*>(data), size / kUnit);
        }
        return 1;
    }
    return 0;
}

tbool FinPIText::PutFieldToCache(short field, utwobyte, const void* data, long size,
                                 FinPIViriziCache& cache) {
    if (field == kStructField) {
        CopyViriziData(data, static_cast<ufourbyte>(std::max(size, 0L)));
        return CacheFieldRecord(*this, cache);
    }
    if (field == kTextField) {
        if (size < 1) {
            return 1;
        }
        m_rawText.SetCmper1(static_cast<CMPER>(textNumber));
        if (!m_rawText.SetRawText(static_cast<const eUniChar16*>(data), size / kUnit)) {
            return 0;
        }
        // An empty text is no record.
        return m_rawText.Text() ? CacheFieldRecord(m_rawText, cache) : 1;
    }
    return 0;
}
