/*
 * Builds the records that hang off a staff style and decides which of them the style takes over,
 * from its three use masks and the staff flags. It also tests whether the style is an instrument,
 * finds a style by name, writes the abbreviated name and its position, and deletes or commits the
 * style with its dependents. Dependents() is the hub: the names and the fretted instrument are
 * keyed by numbers the record holds, the rest by the style's own number. Commit writes the records
 * CopyDependentStructs parked in m_copiedKeyed, so a copied style must be committed for those to
 * land.
 */
#include "FinPIStaffStyle.h"

#include "FinPIHostVersion.h"
#include "FinPIStaff.h"

namespace {

using Kind = FinPIStaffDependents::Kind;

// Both name bits together; IsInstrument needs each of them set.
constexpr utwobyte kNamesMask2 = FinPIStaffStyle::kUsesFullName | FinPIStaffStyle::kUsesAbbrName;

// A number the record names a dependent by; 0 names none.
CMPER NumberedBy(twobyte number) {
    return static_cast<CMPER>(number);
}

// Stops at the first terminator the two share, so "Ab\0x" and "Ab\0y" are equal; a name with no
// terminator compares all units.
bool NamesEqual(const eUniChar16* a, const eUniChar16* b, std::size_t units) {
    for (std::size_t unit = 0; unit < units; ++unit) {
        if (a[unit] != b[unit]) {
            return false;
        }
        if (a[unit] == 0) {
            return true;
        }
    }
    return true;
}

}  // namespace

FinPIStaffDependents FinPIStaffStyle::Dependents() const {
    // Only these three are re-keyed from record fields; every other dependent stays keyed by
    // Cmper1().
    FinPIStaffDependents dependents(FinPIStaffDependents::kStyleTags, Cmper1());
    dependents.fullName.SetCmper1(NumberedBy(fullNameText));
    dependents.abbrName.SetCmper1(NumberedBy(abbrNameText));
    dependents.fretInstrument.SetCmper1(NumberedBy(fretInstrument));
    return dependents;
}

bool FinPIStaffStyle::Uses(Kind kind) const {
    // The notation bit gates the fretted instrument, the drum staff and the shape notes alike.
    const bool notation = (useMask1 & kUsesNotation) != 0;
    switch (kind) {
        case Kind::kFullName:
            return useMask2 & kUsesFullName;
        case Kind::kAbbrName:
            return useMask2 & kUsesAbbrName;
        case Kind::kFullNamePos:
            return useMask2 & kUsesFullNamePos;
        case Kind::kAbbrNamePos:
            return useMask2 & kUsesAbbrNamePos;
        case Kind::kFretInstrument:
            return notation && (flags & FinPIStaff::kTablatureFlag);
        case Kind::kDrumStaff:
            return notation && (flags & FinPIStaff::kPercussionFlag);
        case Kind::kFont:
            return true;
        // Reached by the four shape-note kinds.
        default:
            return notation && (flags & FinPIStaff::kShapeNotesFlag);
    }
}

tbool FinPIStaffStyle::IsInstrument() const {
    // All four must hold: a host word of at least kInstrumentVersionWord, every bit of
    // kInstrumentMask1, both name bits, and the kInstrumentMask3 bit.
    return FinPIHostVersion::Word() >= kInstrumentVersionWord &&
           (useMask1 & kInstrumentMask1) == kInstrumentMask1 && (useMask2 & kNamesMask2) == kNamesMask2 &&
           (useMask3 & kInstrumentMask3) != 0;
}

tbool FinPIStaffStyle::LoadByName(const eUniChar16* wanted, CMPER exceptStyle) {
    // The scan starts from number 0 with a cleared record.
    SetCmper1(0);
    Init(0);
    if (wanted) {
        while (LoadNext()) {
            if (Cmper1() != exceptStyle && NamesEqual(name, wanted, std::size(name))) {
                return 1;
            }
        }
    }
    // On no match, or a null wanted, the record is cleared again rather than left on the last
    // style scanned.
    SetCmper1(0);
    Init(0);
    return 0;
}

tbool FinPIStaffStyle::SetAbrvName(const FinPIText& text) {
    FinPIStaffDependents dependents = Dependents();
    FinPIText& abbreviated = dependents.abbrName;
    // An existing abbreviated name is reloaded and overwritten; otherwise kNewCmper gives the text
    // a fresh number at commit.
    if (abbrNameText != 0) {
        abbreviated.Load();
    } else {
        abbreviated.SetCmper1(kNewCmper);
        abbreviated.Init(0);
    }
    // On failure the style's number and mask stay as they were.
    if (!abbreviated.RawText().SetRawText(text.RawText().Text()) || !abbreviated.Commit()) {
        return 0;
    }
    // Only the in-memory record changes; the style itself is not committed here.
    abbrNameText = static_cast<twobyte>(abbreviated.Cmper1());
    useMask2 |= kUsesAbbrName;
    return 1;
}

tbool FinPIStaffStyle::SetAbrvNamePos(const FinPINamePos& pos, short positioned) {
    FinPIStaffDependents dependents = Dependents();
    FinPINamePos& target = dependents.abbrNamePos;
    target.Load();
    if (!target.CopyAttributes(pos)) {
        return 0;
    }
    if (positioned) {
        target.flags |= FinPINamePos::kPositionedFlag;
    }
    if (!target.Commit()) {
        return 0;
    }
    // Follows the committed flag, which may come from pos through CopyAttributes even when
    // positioned is 0.
    if (target.flags & FinPINamePos::kPositionedFlag) {
        useMask2 |= kUsesAbbrNamePos;
    } else {
        useMask2 &= static_cast<utwobyte>(~kUsesAbbrNamePos);
    }
    return 1;
}

tbool FinPIStaffStyle::DeleteDependentStructs() {
    FinPIStaffDependents dependents = Dependents();
    tbool all = 1;
    // Unnumbered records and ones that fail to load are passed over; every dependent is tried even
    // after a failed deletion.
    for (FinPIViriziData* record : dependents.InCopyOrder()) {
        if (record->PrimaryID() != 0 && record->Load() && !record->Delete()) {
            all = 0;
        }
    }
    return all;
}

tbool FinPIStaffStyle::Delete() {
    // Its result is ignored: the record is deleted even if some dependents were not.
    DeleteDependentStructs();
    return FinPIOtherTemplate::Delete();
}

tbool FinPIStaffStyle::Commit() {
    if (!FinPIOtherTemplate::Commit()) {
        return 0;
    }
    // Nothing is pending unless a copy from another document ran since the last commit.
    if (!m_copiedKeyed) {
        return 1;
    }
    FinPIStaffDependents copied = *m_copiedKeyed;
    // Cleared before writing, so a failed write drops the remaining held records.
    m_copiedKeyed.reset();
    // Keyed by the number the base Commit just settled.
    FinPIStaffDependents here = Dependents();
    for (Kind kind : {Kind::kFullNamePos, Kind::kAbbrNamePos, Kind::kShapeDoubleWhole, Kind::kShapeWhole,
                      Kind::kShapeHalf, Kind::kShapeQuarter, Kind::kDrumStaff}) {
        FinPIViriziData& record = *copied.Record(kind);
        // Kinds the source did not load were never filled in and are skipped.
        if (record.IsEmpty()) {
            continue;
        }
        // Written over whatever this style's number held.
        FinPIViriziData& target = *here.Record(kind);
        target.Load();
        if (!target.CopyAttributes(record) || !target.Commit()) {
            return 0;
        }
    }
    return 1;
}
