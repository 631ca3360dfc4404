/*
 * Gives chord records the comparison and copying used for measure-attached items. IsSameMeasOther
 * compares masked bits of the words at bytes 0 and 2. GetTargetRegion finds where the source lands
 * after the shift. CopyMeasOtherAttributes copies the attributes, then moves the record to the
 * landing measure and position. Each entry raises an error for a source that is not a chord, and
 * comparison and copying also refuse a chord from another document.
 */
#include "FinPIChord.h"

#include "FinPIException.h"

tbool FinPIChord::IsSameMeasOther(const FinPIMeasOther& src, TimeEdu32) const {
    const auto* chord = dynamic_cast<const FinPIChord*>(&src);
    if (!chord) {
        return Raise(
            FinPIAppError("virtual tbool FinPIChord::IsSameMeasOther(const FinPIMeasOther&, TimeEdu32) const",
                          "dynamic_cast failed."));
    }
    if (!IsSameViriziDocument(src)) {
        return Raise(FinPIAppError("FinPIChord::IsSame",
                                   "Copying chords from one document to another is not supported."));
    }
    // Only the masked bits count; position and tolerance play no part, so two chords at different
    // positions can compare equal.
    return (word0 & kWord0SameBits) == (chord->word0 & kWord0SameBits) &&
                   (word2 & kWord2SameBits) == (chord->word2 & kWord2SameBits)
               ? 1
               : 0;
}

tbool FinPIChord::GetTargetRegion(const FinPIMeasOther& src, TimeEdu32 shift, FinPIRegionView& out) const {
    if (!dynamic_cast<const FinPIChord*>(&src)) {
        return Raise(FinPIAppError("FinPIChord::GetTargetRegion", "Invalid source input."));
    }
    return PointTargetRegion(src, shift, out);
}

tbool FinPIChord::CopyMeasOtherAttributes(const FinPIMeasOther& src, TimeEdu32 shift, tbool, tbool) {
    static constexpr const char* kFunction =
        "virtual tbool FinPIChord::CopyMeasOtherAttributes(const FinPIMeasOther&, TimeEdu32, tbool, tbool)";
    if (!dynamic_cast<const FinPIChord*>(&src)) {
        return Raise(FinPIAppError(kFunction, "dynamic_cast failed."));
    }
    if (!IsSameViriziDocument(src)) {
        return Raise(
            FinPIAppError(kFunction, "Copying chords from one document to another is not supported."));
    }
    // Without a region the copy fails quietly, with no error raised.
    if (!Region()) {
        return 0;
    }
    const auto target = Region()->NewRegion();
    // The target is found before attributes are copied, so a source with no target region leaves
    // this record's attributes unchanged.
    if (!GetTargetRegion(src, shift, *target) || !CopyAttributes(src)) {
        return 0;
    }
    // A chord that lands past this record's measure belongs to the measure it lands in.
    if (target->Region().start.measure != static_cast<twobyte>(MeasNum())) {
        SetCmper2(static_cast<CMPER>(target->Region().start.measure));
    }
    // The position is assigned after CopyAttributes, so the landing position is the one that
    // remains.
    position = target->Region().start.position;
    return 1;
}
