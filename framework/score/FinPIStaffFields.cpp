// A staff's serialized fields: the record, then the records that hang off it and its font by name.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "FinPIException.h"
#include "FinPIStaff.h"

namespace {

using Kind = FinPIStaffDependents::Kind;

// Field 1 is the staff record itself. Fields 2 to 12 index kFieldKinds at field minus 2, so field
// 7 gives kFieldKinds[5], which is kShapeDoubleWhole.
constexpr short kLastField = 12;
// Fields 2 to 12, in order.
constexpr Kind kFieldKinds[] = {
    Kind::kFullName,       Kind::kAbbrName,         Kind::kFullNamePos, Kind::kAbbrNamePos,
    Kind::kFretInstrument, Kind::kShapeDoubleWhole, Kind::kShapeWhole,  Kind::kShapeHalf,
    Kind::kShapeQuarter,   Kind::kDrumStaff,        Kind::kFont,
};
// The one byte that stands for a dependent the staff does not have.
constexpr long kAbsentSize = 1;
// A serialized text shorter than a block header holds no text.
constexpr long kShortestText = 12;

bool IsName(Kind kind) {
    return kind == Kind::kFullName || kind == Kind::kAbbrName;
}

bool IsShapeNotes(Kind kind) {
    return kind >= Kind::kShapeDoubleWhole && kind <= Kind::kShapeQuarter;
}

}  // namespace

// Only called for kinds that have a record; kFont would dereference null here.
bool FinPIStaff::Carries(Kind kind) const {
    const FinPIViriziData& record = *m_dependents.Record(kind);
    if (IsName(kind)) {
        // Names are loaded on demand before their length is checked, so an unloaded name is not
        // mistaken for an empty one.
        LoadNames();
        return static_cast<const FinPIText&>(record).RawText().RawTextLen() > 0;
    }
    if (kind == Kind::kFullNamePos || kind == Kind::kAbbrNamePos) {
        return true;
    }
    // Percussion is the default flag because the only kind that reaches this line without matching
    // a later branch is the drum staff.
    utwobyte flag = kPercussionFlag;
    if (kind == Kind::kFretInstrument) {
        flag = kTablatureFlag;
    } else if (IsShapeNotes(kind)) {
        flag = kShapeNotesFlag;
        LoadNoteShapes();
    }
    // A tablature, shape-note or drum-staff record counts only while its staff flag is set and the
    // record is loaded.
    return (flags & flag) && record.IsLoaded();
}

long FinPIStaff::GetFieldSize(short field, utwobyte) const {
    if (field == 1) {
        return DataSize();
    }
    // Fields outside 1 to 12 have size 0. This check comes before the array index, so kFieldKinds
    // is never read out of range.
    if (field < 1 || field > kLastField) {
        return 0;
    }
    const Kind kind = kFieldKinds[field - 2];
    if (kind == Kind::kFont) {
        return GetFontNameForSerialization(font, nullptr, 0);
    }
    // A dependent the staff does not carry still takes a single byte, so every field has a size.
    return Carries(kind) ? m_dependents.Record(kind)->GetSerializedValueSize() : kAbsentSize;
}

tbool FinPIStaff::GetField(short field, utwobyte, void* buf, long size) const {
    if (field == 1) {
        // A negative size is clamped to 0 before it is converted to an unsigned count.
        GetViriziData(buf, static_cast<ufourbyte>(std::max(size, 0L)));
        return 1;
    }
    if (field < 1 || field > kLastField) {
        return 0;
    }
    const Kind kind = kFieldKinds[field - 2];
    if (kind == Kind::kFont) {
        GetFontNameForSerialization(font, buf, size);
        return 1;
    }
    // An absent dependent is written as zero bytes across the whole buffer, matching the one-byte
    // size reported for it.
    if (!Carries(kind)) {
        if (buf && size > 0) {
            std::memset(buf, 0, static_cast<std::size_t>(size));
        }
        return 1;
    }
    if (m_dependents.Record(kind)->GetSerializedValue(buf, size)) {
        return 1;
    }
    if (kind == Kind::kDrumStaff) {
        return Raise(FinPIAppError("FinPIStaff::GetField", "GetSerialized failed for m_drumStaff."));
    }
    char text[48];
    std::snprintf(text, sizeof text, "GetSerialized failed for fieldID %d", field);
    return Raise(FinPIAppError("FinPIStaff::GetField", text));
}

tbool FinPIStaff::PutField(short field, utwobyte, const void* data, long size) {
    if (field == 1) {
        // An empty record field succeeds without touching the staff.
        return size >= 1 ? CopyButSaveIDs(data, size) : 1;
    }
    if (field < 1 || field > kLastField) {
        return 0;
    }
    const Kind kind = kFieldKinds[field - 2];
    FinPIViriziData* record = m_dependents.Record(kind);
    if (IsName(kind)) {
        auto& text = static_cast<FinPIText&>(*record);
        // The name is marked as loaded before the text is filled from the field.
        m_namesLoaded = 1;
        // Data shorter than a block header empties the name instead of being parsed as a text.
        if (!data || size < kShortestText) {
            text.RawText().SetRawText(nullptr);
            return 1;
        }
        return text.PutSerialized(data, size);
    }
    switch (kind) {
        case Kind::kFullNamePos:
        case Kind::kAbbrNamePos:
            // An empty field leaves the position unchanged. A longer field copies at most one
            // record's worth of bytes.
            return size < 1 ||
                   record->CopyViriziData(data, static_cast<ufourbyte>(std::min(size, record->DataSize())));
        case Kind::kFretInstrument:
            // The instrument is taken only while the staff is tablature and the field holds a full
            // record. Otherwise the field is ignored and the call still succeeds.
            if ((flags & kTablatureFlag) && data && size >= record->DataSize()) {
                return record->CopyViriziData(data, static_cast<ufourbyte>(record->DataSize()));
            }
            return 1;
        case Kind::kDrumStaff:
            // The drum staff follows the same rule with the percussion flag.
            return (flags & kPercussionFlag) && data && size >= record->DataSize()
                       ? record->PutSerialized(data, size)
                       : 1;
        case Kind::kFont:
            // The font is replaced only when the staff already has a non-zero font number.
            if (font != 0) {
                font = GetFontNumFromSerializedName(data, size);
            }
            return 1;
        default:
            // Only the four shape-note kinds are left to reach this case.
            return PutShapeNoteField(static_cast<FinPIShapeNotes&>(*record), data, size);
    }
}
