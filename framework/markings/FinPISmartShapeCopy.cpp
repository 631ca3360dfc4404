// Comparing, copying and caching smart shapes, with a custom line's definition.
#include "FinPICustomLineDefinition.h"
#include "FinPIException.h"
#include "FinPISmartShape.h"
#include "FinPIViriziCache.h"

namespace {

// On a type mismatch this raises an error built from function and text, then returns null, so each
// caller needs only a null check.
const FinPISmartShape* AsShape(const FinPIViriziData& other, const char* function, const char* text) {
    const auto* shape = dynamic_cast<const FinPISmartShape*>(&other);
    if (!shape) {
        Raise(FinPIAppError(function, text));
    }
    return shape;
}

}  // namespace

tbool FinPISmartShape::CopyAttributes(const FinPIViriziData& other) {
    const FinPISmartShape* source =
        AsShape(other, "FinPISmartShape::CopyAttributes", "Input data is not a FinPIShape.");
    if (!source) {
        return 0;
    }
    // Every attribute comes from source, but this shape keeps its own endpoints. They are saved in
    // kept, the base record is overwritten, and both ends are set back from kept.
    FinPISmartShape kept = *this;
    static_cast<EDTSmartShape&>(*this) = static_cast<const EDTSmartShape&>(*source);
    SetLeftEndpoint(kept.leftStaff, kept.leftMeasure, kept.leftValue, kept.leftNoteID);
    SetRightEndpoint(kept.rightStaff, kept.rightMeasure, kept.rightValue, kept.rightNoteID);
    return 1;
}

tbool FinPISmartShape::IsSame(const FinPIViriziData& other, FinPIViriziCache& cache) const {
    const FinPISmartShape* shape = AsShape(
        other, "virtual tbool FinPISmartShape::IsSame(const FinPIViriziData&, FinPIViriziCache&) const",
        "dynamic_cast failed.");
    return shape ? IsWithinFudgeFactor(*shape, &cache, 0) : 0;
}

// Shapes match when their type agrees, when their attached note IDs agree (entry-attached shapes
// only) and when their durations are within fudge EDUs; custom lines must also have matching
// definitions. Example: durations 960 and 1000 match with fudge 40 (960 is not below 960), but not
// with fudge 39 (960 is below 961).
tbool FinPISmartShape::IsWithinFudgeFactor(const FinPISmartShape& other, FinPIViriziCache* cache,
                                           TimeEdu32 fudge) const {
    if (shapeType != other.shapeType) {
        return 0;
    }
    if ((flags & kEntryAttachedFlag) &&
        (leftNoteID != other.leftNoteID || rightNoteID != other.rightNoteID)) {
        return 0;
    }
    // The durations are widened to long long so that theirs minus or plus fudge cannot overflow.
    const long long mine = Dura();
    const long long theirs = other.Dura();
    if (mine < theirs - fudge || mine > theirs + fudge) {
        return 0;
    }
    if (LeftGraceDura() != other.LeftGraceDura() && RightGraceDura() != other.RightGraceDura()) {
        return 0;
    }
    if (shapeType != kCustomLineType) {
        return 1;
    }
    // Without a cache there is nothing to match definitions of two documents through: the numbers must
    // agree, as within one document.
    if (!cache || cache->IsOfCurrentDocument()) {
        return customLine == other.customLine;
    }
    if (customLine == 0) {
        return other.customLine == 0;
    }
    FinPICustomLineDefinition mineDefinition(static_cast<CMPER>(customLine));
    FinPICustomLineDefinition theirDefinition(static_cast<CMPER>(other.customLine));
    return mineDefinition.CheckIsSame(theirDefinition, *cache);
}

// Caches the custom line's definition with its dependents. A shape with no custom line, or one
// whose definition does not load, needs nothing and succeeds.
tbool FinPISmartShape::CacheDependentStructs(FinPIViriziCache& cache) const {
    if (shapeType != kCustomLineType || customLine == 0) {
        return 1;
    }
    FinPICustomLineDefinition definition(static_cast<CMPER>(customLine));
    return definition.Load() ? definition.CacheThis(cache, 1, 1) : 1;
}

tbool FinPISmartShape::CopyDependentStructs(const FinPIViriziData& source, FinPIViriziCache& cache,
                                            short forceNew) {
    const FinPISmartShape* shape = AsShape(source,
                                           "virtual tbool FinPISmartShape::CopyDependentStructs(const "
                                           "FinPIViriziData&, FinPIViriziCache&, tbool)",
                                           "dynamic_cast failed.");
    if (!shape) {
        return 0;
    }
    // When this shape has no custom line, customLine is forced to 0 and nothing is copied.
    if (shapeType != kCustomLineType || customLine == 0) {
        customLine = 0;
        return 1;
    }
    FinPICustomLineDefinition from(static_cast<CMPER>(shape->customLine));
    // The source's definition is copied with its dependents into a new record, and this shape then
    // names that new record's number.
    FinPICustomLineDefinition copy(kNewCmper);
    if (!copy.CopyWithDependents(from, cache, forceNew, 1, nullptr, 1)) {
        return 0;
    }
    customLine = static_cast<twobyte>(copy.Cmper1());
    return 1;
}
