// A text block's comparison, its copy between documents with the shape it refers to, and its fields: the
// block's struct, then its raw text's units and 0 unit.
#include <algorithm>
#include <cstring>

#include "FinPIException.h"
#include "FinPIShape.h"
#include "FinPIText.h"
#include "FinPIViriziCache.h"

namespace {

constexpr short kStructField = 1;
constexpr short kTextField = 2;
constexpr long kUnit = sizeof(eUniChar16);

// Words 0 (raw text number) and 3 (shape) name other records; the other words are the block's own.
bool SameLayout(const EDTTextBlock2004& a, const EDTTextBlock2004& b) {
    EDTTextBlock2004 left = a;
    EDTTextBlock2004 right = b;
    left.textNumber = right.textNumber = 0;
    left.shape = right.shape = 0;
    return std::memcmp(&left, &right, sizeof left) == 0;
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
        FinPIShape theirs(static_cast<utwobyte>(text->shape));
        FinPIShape mine(static_cast<utwobyte>(shape));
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
    return FinPIShape(static_cast<utwobyte>(shape)).LoadAndCacheThis(cache, 1, 1, 0);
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
    FinPIShape from(static_cast<utwobyte>(text->shape));
    FinPIShape copy(kNewCmper);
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
        // The block takes the struct even when it is not numbered yet, so that a scratch block holds
        // what the field carried; only a numbered block is cached.
        CopyViriziData(data, static_cast<ufourbyte>(std::max(size, 0L)));
        return CacheField(nullptr, 0, cache);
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
        return m_rawText.Text() ? m_rawText.CacheField(nullptr, 0, cache) : 1;
    }
    return 0;
}
