/*
 * Collects the records that hang off a staff or a staff style and reaches each one by kind or by
 * duration class. The constructor keys the name positions, the four shape-note details and the
 * drum staff to the owner under the tags it is given. The name texts are keyed under the block
 * text tag with number 0, and the instrument is left default-built. Record and ShapeNotes share
 * one template each, so the const and writable overloads map kinds the same way. InCopyOrder fixes
 * the order that Cache walks. The name helpers convert between a text record and the number its
 * owner stores.
 */
#include "FinPIStaffDependents.h"

#include <type_traits>

#include "FinPIViriziCache.h"

// fretInstrument is absent from this list, so it keeps its default construction and is not keyed
// to the owner here.
FinPIStaffDependents::FinPIStaffDependents(const Tags& tags, CMPER owner)
    : fullName(FinPIRawText::kBlockTextTag, 0, 0),
      abbrName(FinPIRawText::kBlockTextTag, 0, 0),
      fullNamePos(tags.fullNamePos, owner),
      abbrNamePos(tags.abbrNamePos, owner),
      shapeDoubleWhole(tags.shapeNotes, owner),
      shapeWhole(tags.shapeNotes, owner),
      shapeHalf(tags.shapeNotes, owner),
      shapeQuarter(tags.shapeNotes, owner),
      drumStaff(tags.drumStaff, owner) {}

namespace {

// What a const set of dependents gives is const; what a writable one gives is writable.
template <class Dependents, class T>
using Like = std::conditional_t<std::is_const_v<Dependents>, const T, T>;

// Duration classes 0, 1 and 2 pick the double whole, whole and half details. Every other value,
// including negative ones, picks the quarter.
template <class Dependents>
Like<Dependents, FinPIShapeNotes>& ShapeNotesOf(Dependents& dependents, int durationClass) {
    switch (durationClass) {
        case 0:
            return dependents.shapeDoubleWhole;
        case 1:
            return dependents.shapeWhole;
        case 2:
            return dependents.shapeHalf;
        default:
            return dependents.shapeQuarter;
    }
}

// Returns a pointer because kFont has no record of its own and gives null; callers must not
// dereference the result for kFont.
template <class Dependents>
Like<Dependents, FinPIViriziData>* RecordOf(Dependents& dependents, FinPIStaffDependents::Kind kind) {
    using Kind = FinPIStaffDependents::Kind;
    switch (kind) {
        case Kind::kFullName:
            return &dependents.fullName;
        case Kind::kAbbrName:
            return &dependents.abbrName;
        case Kind::kFullNamePos:
            return &dependents.fullNamePos;
        case Kind::kAbbrNamePos:
            return &dependents.abbrNamePos;
        case Kind::kFretInstrument:
            return &dependents.fretInstrument;
        case Kind::kShapeDoubleWhole:
        case Kind::kShapeWhole:
        case Kind::kShapeHalf:
        case Kind::kShapeQuarter:
            // The four shape kinds are consecutive in the enum, so subtracting the first one gives
            // the duration class: kShapeHalf (7) minus kShapeDoubleWhole (5) is 2, which picks
            // shapeHalf.
            return &ShapeNotesOf(dependents,
                                 static_cast<int>(kind) - static_cast<int>(Kind::kShapeDoubleWhole));
        case Kind::kDrumStaff:
            return &dependents.drumStaff;
        case Kind::kFont:
            break;
    }
    return nullptr;
}

}  // namespace

const FinPIViriziData* FinPIStaffDependents::Record(Kind kind) const {
    return RecordOf(*this, kind);
}

FinPIViriziData* FinPIStaffDependents::Record(Kind kind) {
    return RecordOf(*this, kind);
}

// Cache relies on this order; changing it changes which records are cached before a failure stops
// the walk.
std::array<FinPIViriziData*, FinPIStaffDependents::kRecordCount> FinPIStaffDependents::InCopyOrder() {
    return {&fullName,         &abbrName,   &fretInstrument, &fullNamePos,  &abbrNamePos,
            &shapeDoubleWhole, &shapeWhole, &shapeHalf,      &shapeQuarter, &drumStaff};
}

const FinPIShapeNotes& FinPIStaffDependents::ShapeNotes(int durationClass) const {
    return ShapeNotesOf(*this, durationClass);
}

FinPIShapeNotes& FinPIStaffDependents::ShapeNotes(int durationClass) {
    return ShapeNotesOf(*this, durationClass);
}

tbool FinPIStaffDependents::LoadName(FinPIText& text, twobyte number) {
    // Number 0 means the owner names no text. The text is given new numbers and initialised as
    // new, and it is not loaded, so this case always succeeds.
    if (number == 0) {
        text.SetCmper1(FinPIViriziData::kNewCmper);
        text.SetCmper2(FinPIViriziData::kNewCmper);
        text.Init(-1);
        return 1;
    }
    text.SetCmper1(static_cast<CMPER>(number));
    text.Init(0);
    return text.Load();
}

tbool FinPIStaffDependents::SaveName(FinPIText& text, twobyte& number) {
    // An empty text must not stay stored. A loaded one is deleted first, and if that fails the
    // function returns 0 and leaves the caller's number unchanged.
    if (text.RawText().RawTextLen() == 0) {
        if (text.IsLoaded() && !text.Delete()) {
            return 0;
        }
        number = 0;
        return 1;
    }
    if (!text.Commit()) {
        return 0;
    }
    // The number is read after Commit, so the owner stores whatever number the text has once it is
    // written.
    number = static_cast<twobyte>(text.Cmper1());
    return 1;
}

tbool FinPIStaffDependents::LoadShapeNotes() {
    // The loop does not stop at a failure, so all four details are attempted even when an earlier
    // one fails to load.
    tbool all = 1;
    for (int durationClass = 0; durationClass < FinPIShapeNotes::kDurationClasses; ++durationClass) {
        if (!ShapeNotes(durationClass).Load()) {
            all = 0;
        }
    }
    return all;
}

tbool FinPIStaffDependents::CommitShapeNotes() {
    for (int durationClass = 0; durationClass < FinPIShapeNotes::kDurationClasses; ++durationClass) {
        // It stops at the first failure, which leaves the later details uncommitted while the
        // earlier ones stay written.
        if (!ShapeNotes(durationClass).Commit()) {
            return 0;
        }
    }
    return 1;
}

int FinPIStaffDependents::ShapeNotesLoaded() const {
    int loaded = 0;
    for (int durationClass = 0; durationClass < FinPIShapeNotes::kDurationClasses; ++durationClass) {
        // The result ranges from 0 to kDurationClasses.
        loaded += ShapeNotes(durationClass).IsLoaded() ? 1 : 0;
    }
    return loaded;
}

tbool FinPIStaffDependents::DeleteShapeNotes() {
    tbool all = 1;
    for (int durationClass = 0; durationClass < FinPIShapeNotes::kDurationClasses; ++durationClass) {
        FinPIShapeNotes& notes = ShapeNotes(durationClass);
        // Details that are not loaded are skipped. A failed deletion is recorded, but the loop
        // still tries the remaining details.
        if (notes.IsLoaded() && !notes.Delete()) {
            all = 0;
        }
    }
    return all;
}

tbool FinPIStaffDependents::Cache(FinPIViriziCache& cache) {
    for (FinPIViriziData* record : InCopyOrder()) {
        // A failure returns at once; records earlier in copy order stay cached.
        if (!record->LoadAndCacheThis(cache, 1, 1, 0)) {
            return 0;
        }
    }
    return 1;
}
