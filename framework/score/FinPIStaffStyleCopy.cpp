// A staff style between documents: its dependents serialized, cached, compared and copied.
#include <cstddef>
#include <cstring>

#include "FinPIException.h"
#include "FinPIStaffStyle.h"
#include "FinPIViriziCache.h"

namespace {

using Kind = FinPIStaffDependents::Kind;

// Dependents 2 to 12, in order.
constexpr Kind kDependentKinds[] = {
    Kind::kFullName,     Kind::kAbbrName,         Kind::kFretInstrument, Kind::kFullNamePos,
    Kind::kAbbrNamePos,  Kind::kShapeDoubleWhole, Kind::kShapeWhole,     Kind::kShapeHalf,
    Kind::kShapeQuarter, Kind::kDrumStaff,        Kind::kFont,
};
// Dependents 2 to 12 map to kDependentKinds indices 0 to 10.
constexpr short kFirstDependent = 2;
constexpr short kLastDependent = 12;

// Every serialization entry point answers 0 for n outside 2..12.
bool IsDependent(short n) {
    return n >= kFirstDependent && n <= kLastDependent;
}

// Needs IsDependent(n); e.g. n = 5 gives index 3, kFullNamePos.
Kind KindOf(short n) {
    return kDependentKinds[n - kFirstDependent];
}

// Dependents that take a number of their own, which the style record keeps.
bool IsNumbered(Kind kind) {
    return kind == Kind::kFullName || kind == Kind::kAbbrName || kind == Kind::kFretInstrument;
}

// The record's number of a numbered dependent.
twobyte& NumberOf(EDTStaffStyle2012& style, Kind kind) {
    if (kind == Kind::kFullName) {
        return style.fullNameText;
    }
    // Any other kind falls through to fretInstrument, so only numbered kinds may be passed.
    return kind == Kind::kAbbrName ? style.abbrNameText : style.fretInstrument;
}

// Byte ranges of the record that two equal styles share: all but the alternate notation and font
// (4-7), the name numbers (30-33), the instrument number (46-47) and offset 72-73; the name compares as
// text.
struct ByteRange {
    // Inclusive start offset.
    std::size_t first;
    // Exclusive end offset, so {8, 30} covers bytes 8 to 29.
    std::size_t end;
};
// {74, 82} holds the three use masks at 74, 76 and 78, so equal styles take over the same
// settings.
constexpr ByteRange kComparedRanges[] = {{0, 4}, {8, 30}, {34, 46}, {48, 72}, {74, 82}};

// Bytes after the shared terminator may differ; a name with no terminator compares the whole
// array.
bool NamesEqual(const EDTStaffStyle2012& a, const EDTStaffStyle2012& b) {
    for (std::size_t unit = 0; unit < std::size(a.name); ++unit) {
        if (a.name[unit] != b.name[unit]) {
            return false;
        }
        if (a.name[unit] == 0) {
            break;
        }
    }
    return true;
}

// Null is returned only if Raise returns; each caller then answers 0.
const FinPIStaffStyle* AsStyle(const FinPIViriziData& other, const char* function) {
    const auto* style = dynamic_cast<const FinPIStaffStyle*>(&other);
    if (!style) {
        Raise(FinPIAppError(function, "dynamic_cast failed."));
    }
    return style;
}

}  // namespace

// The version is ignored; the font goes out as a name, every other dependent as its loaded record.
long FinPIStaffStyle::GetSerializedDependentStruct(short n, utwobyte, void* buf, long size) const {
    if (!IsDependent(n)) {
        return 0;
    }
    const Kind kind = KindOf(n);
    if (kind == Kind::kFont) {
        return GetFontNameForSerialization(font, buf, size);
    }
    FinPIStaffDependents dependents = Dependents();
    return dependents.Record(kind)->LoadAndGetValueForSerialization(buf, size);
}

tbool FinPIStaffStyle::PutSerializedDependentStruct(short n, utwobyte, const void* data, long size) {
    if (!IsDependent(n)) {
        return 0;
    }
    const Kind kind = KindOf(n);
    if (kind == Kind::kFont) {
        // A font of 0 stays 0; any other is looked up by name in this document.
        if (font != 0) {
            font = GetFontNumFromSerializedName(data, size);
        }
        return 1;
    }
    const bool used = Uses(kind);
    FinPIStaffDependents dependents = Dependents();
    FinPIViriziData& record = *dependents.Record(kind);
    if (IsNumbered(kind)) {
        twobyte& number = NumberOf(*this, kind);
        // Cleared first so an unused or empty dependent leaves the style keyed to no record, not
        // to the other document's number.
        number = 0;
        if (!used || record.IsEmptySerializedValue(data, size)) {
            return 1;
        }
        // A new record: the number the record carries is another document's.
        record.InitNew(kNewInci);
        FinPIStaffDependents scratch(FinPIStaffDependents::kStyleTags, Cmper1());
        // The committed record's new number; 0 means the write failed.
        number = static_cast<twobyte>(
            record.PutAndCommitValueForSerialization(data, size, *scratch.Record(kind), 1));
        return number != 0;
    }
    if (!used || record.IsEmptySerializedValue(data, size)) {
        return 1;
    }
    // Keyed by this style's number: loaded, overwritten and committed in place.
    record.Load();
    return record.CopySerializedValue(data, size) && record.Commit();
}

tbool FinPIStaffStyle::PutSerializedDependentStructToCache(short n, utwobyte version, const void* data,
                                                           long size, FinPIViriziCache& cache) {
    if (!IsDependent(n)) {
        return 0;
    }
    const Kind kind = KindOf(n);
    if (kind == Kind::kFont) {
        // The font lives in the style record, so the style itself is cached once the font is set.
        return PutSerializedDependentStruct(n, version, data, size) && CacheThis(cache, 0, 0);
    }
    FinPIStaffDependents dependents = Dependents();
    FinPIViriziData& record = *dependents.Record(kind);
    if (!Uses(kind) || record.IsEmptySerializedValue(data, size)) {
        return 1;
    }
    // A value is either a full serialization or a bare field; a negative size is refused before
    // the unsigned cast.
    if (record.IsSerializedValueASerialization()) {
        return record.PutSerializedToCache(data, size, cache);
    }
    return size >= 0 && record.CacheField(data, static_cast<ufourbyte>(size), cache);
}

tbool FinPIStaffStyle::IsSame(const FinPIViriziData& other, FinPIViriziCache& cache) const {
    const FinPIStaffStyle* style = AsStyle(
        other, "virtual tbool FinPIStaffStyle::IsSame(const FinPIViriziData&, FinPIViriziCache&) const");
    if (!style) {
        return 0;
    }
    const auto* mine = static_cast<const unsigned char*>(DataBuffer());
    const auto* theirs = static_cast<const unsigned char*>(style->DataBuffer());
    for (const ByteRange& range : kComparedRanges) {
        if (std::memcmp(mine + range.first, theirs + range.first, range.end - range.first) != 0) {
            return 0;
        }
    }
    if (!NamesEqual(*this, *style)) {
        return 0;
    }
    FinPIStaffDependents here = Dependents();
    FinPIStaffDependents source = style->Dependents();
    // Uses reads only this style, which is enough because the compared ranges already made both
    // styles' masks equal; dependents not used may differ.
    for (Kind kind : kDependentKinds) {
        if (kind != Kind::kFont && Uses(kind) &&
            !here.Record(kind)->IsDiffDocSameItem(*source.Record(kind), cache)) {
            return 0;
        }
    }
    return 1;
}

tbool FinPIStaffStyle::IsSameExact(const FinPIViriziData& other, FinPIViriziCache& cache) const {
    const FinPIStaffStyle* style = AsStyle(
        other, "virtual tbool FinPIStaffStyle::IsSameExact(const FinPIViriziData&, FinPIViriziCache&) const");
    if (!style) {
        return 0;
    }
    // Numbers mean nothing across documents, so only the same document can match by number.
    if (!cache.IsOfCurrentDocument()) {
        return IsSame(other, cache);
    }
    return style->Cmper1() == Cmper1() || FinPIViriziData::IsSame(other, cache);
}

tbool FinPIStaffStyle::CacheDependentStructs(FinPIViriziCache& cache) const {
    FinPIStaffDependents dependents = Dependents();
    return dependents.Cache(cache);
}

tbool FinPIStaffStyle::CopyDependentStructs(const FinPIViriziData& source, FinPIViriziCache& cache,
                                            short forceNew) {
    const FinPIStaffStyle* style = AsStyle(source,
                                           "virtual tbool FinPIStaffStyle::CopyDependentStructs(const "
                                           "FinPIViriziData&, FinPIViriziCache&, tbool)");
    if (!style) {
        return 0;
    }
    FinPIStaffDependents from = style->Dependents();
    FinPIStaffDependents to = Dependents();
    // Drops records left from an earlier copy that was never committed.
    m_copiedKeyed.reset();
    // Dependents 2 to 11 are in the order of caching and copying.
    for (Kind kind : kDependentKinds) {
        if (kind == Kind::kFont) {
            continue;
        }
        FinPIViriziData* record = from.Record(kind);
        if (IsNumbered(kind)) {
            twobyte& number = NumberOf(*this, kind);
            number = 0;
            // CopyThis writes the copied record's number here into the cleared field.
            if (!to.Record(kind)->CopyThis(*record, cache, forceNew, number, 1)) {
                return 0;
            }
            continue;
        }
        // Keyed by the style's number, which the copy gets only when it is committed.
        if (!m_copiedKeyed) {
            // Made lazily; Commit rebuilds the keys from Dependents() once the number is settled.
            m_copiedKeyed.emplace(FinPIStaffDependents::kStyleTags, Cmper1());
        }
        FinPIViriziData& held = *m_copiedKeyed->Record(kind);
        // A source record that does not load leaves its held record empty, and Commit skips it.
        if (record->LoadCheckCache(cache) && !held.CopyAttributes(*record)) {
            return 0;
        }
    }
    // Set only after every dependent copied; an early return leaves the font as it was.
    font = GetTargetFontID(style->font, *style);
    return 1;
}
