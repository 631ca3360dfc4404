#include "FinPIStaffDependents.h"

#include "FinPIViriziCache.h"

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

const FinPIViriziData* FinPIStaffDependents::Record(Kind kind) const {
    return const_cast<FinPIStaffDependents*>(this)->Record(kind);
}

FinPIViriziData* FinPIStaffDependents::Record(Kind kind) {
    switch (kind) {
        case Kind::kFullName:
            return &fullName;
        case Kind::kAbbrName:
            return &abbrName;
        case Kind::kFullNamePos:
            return &fullNamePos;
        case Kind::kAbbrNamePos:
            return &abbrNamePos;
        case Kind::kFretInstrument:
            return &fretInstrument;
        case Kind::kShapeDoubleWhole:
        case Kind::kShapeWhole:
        case Kind::kShapeHalf:
        case Kind::kShapeQuarter:
            return &ShapeNotes(static_cast<int>(kind) - static_cast<int>(Kind::kShapeDoubleWhole));
        case Kind::kDrumStaff:
            return &drumStaff;
        case Kind::kFont:
            break;
    }
    return nullptr;
}

std::array<FinPIViriziData*, FinPIStaffDependents::kRecordCount> FinPIStaffDependents::InCopyOrder() {
    return {&fullName,         &abbrName,   &fretInstrument, &fullNamePos,  &abbrNamePos,
            &shapeDoubleWhole, &shapeWhole, &shapeHalf,      &shapeQuarter, &drumStaff};
}

const FinPIShapeNotes& FinPIStaffDependents::ShapeNotes(int durationClass) const {
    return const_cast<FinPIStaffDependents*>(this)->ShapeNotes(durationClass);
}

FinPIShapeNotes& FinPIStaffDependents::ShapeNotes(int durationClass) {
    switch (durationClass) {
        case 0:
            return shapeDoubleWhole;
        case 1:
            return shapeWhole;
        case 2:
            return shapeHalf;
        default:
            return shapeQuarter;
    }
}

tbool FinPIStaffDependents::LoadName(FinPIText& text, twobyte number) {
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
    number = static_cast<twobyte>(text.Cmper1());
    return 1;
}

tbool FinPIStaffDependents::LoadShapeNotes() {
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
        if (!ShapeNotes(durationClass).Commit()) {
            return 0;
        }
    }
    return 1;
}

int FinPIStaffDependents::ShapeNotesLoaded() const {
    int loaded = 0;
    for (int durationClass = 0; durationClass < FinPIShapeNotes::kDurationClasses; ++durationClass) {
        loaded += ShapeNotes(durationClass).IsLoaded() ? 1 : 0;
    }
    return loaded;
}

tbool FinPIStaffDependents::DeleteShapeNotes() {
    tbool all = 1;
    for (int durationClass = 0; durationClass < FinPIShapeNotes::kDurationClasses; ++durationClass) {
        FinPIShapeNotes& notes = ShapeNotes(durationClass);
        if (notes.IsLoaded() && !notes.Delete()) {
            all = 0;
        }
    }
    return all;
}

tbool FinPIStaffDependents::Cache(FinPIViriziCache& cache) {
    for (FinPIViriziData* record : InCopyOrder()) {
        if (!record->LoadAndCacheThis(cache, 1, 1, 0)) {
            return 0;
        }
    }
    return 1;
}
