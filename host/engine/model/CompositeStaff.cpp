/*
 * Builds the staff as it stands at one measure and position. It reads the staff's spec record into
 * a copy, then walks that staff's style assignments in the order the store visits them. For each
 * assignment whose range covers the point and whose style record exists, it copies onto the copy
 * the fields that the style's use masks select. A later assignment overwrites an earlier one where
 * both set the same fields, and the stored record is left unchanged.
 */
#include "CompositeStaff.h"

#include <cstdint>

#include "FXRecords.h"
#include "RecordFields.h"

namespace fxengine {
namespace {

// First use-mask bits: alternate notation, and the transposition together with both clefs.
constexpr utwobyte kUsesNotation = 0x0004;
constexpr utwobyte kUsesTranspositionAndClef = 0x0100;
// Second use mask: the style's full and abbreviated names.
constexpr utwobyte kUsesFullName = 0x0001;
constexpr utwobyte kUsesAbbrName = 0x0002;

// The range is inclusive at both ends and ordered by measure, then position. An assignment from
// measure 3 position 0 to measure 5 position 512 covers measure 5 at 512 but not at 513.
bool Covers(const EDTStaffStyleAssign& assign, twobyte measure, fourbyte position) {
    const bool afterStart =
        measure > assign.startMeasure || (measure == assign.startMeasure && position >= assign.startPosition);
    const bool beforeEnd =
        measure < assign.endMeasure || (measure == assign.endMeasure && position <= assign.endPosition);
    return afterStart && beforeEnd;
}

// Applies the fields a style takes over, as its use masks say.
void ApplyStyle(EDTStaffSpec2012& staff, const EDTStaffStyle2012& style) {
    if (style.useMask1 & kUsesNotation) {
        staff.altNotation = style.altNotation;
    }
    if (style.useMask1 & kUsesTranspositionAndClef) {
        staff.transposition = style.transposition;
        staff.firstClef = style.firstClef;
        staff.transposedClef = style.transposedClef;
    }
    if (style.useMask2 & kUsesFullName) {
        staff.fullNameText = style.fullNameText;
    }
    if (style.useMask2 & kUsesAbbrName) {
        staff.abbrNameText = style.abbrNameText;
    }
}

}  // namespace

std::optional<EDTStaffSpec2012> CompositeStaff(const RecordStore& records, const EDataID& id) {
    const twobyte staffNumber = static_cast<twobyte>(id.staffComposite.staff);
    const RecordBytes* stored = records.Find(EDTStaffSpec2012_TAG, {.number = id.staffComposite.staff});
    if (!stored) {
        return std::nullopt;
    }
    EDTStaffSpec2012 staff = ReadRecord<EDTStaffSpec2012>(*stored);
    const auto measure = static_cast<twobyte>(id.staffComposite.measure);
    const fourbyte position = id.staffComposite.position;
    // The walk starts at the staff's first assignment key and stops at the first key of another
    // staff by returning false, so only this staff's assignments are visited.
    records.ForEachFrom(EDTStaffStyleAssign_TAG, {.number = static_cast<std::uint32_t>(staffNumber)},
                        [&](const RecordKey& key, const RecordBytes& bytes) {
                            if (key.number != static_cast<std::uint32_t>(staffNumber)) {
                                return false;
                            }
                            const auto assign = ReadRecord<EDTStaffStyleAssign>(bytes);
                            // An assignment whose style record is missing is skipped, and the walk
                            // goes on to the next one.
                            const RecordBytes* style = records.Find(
                                EDTStaffStyle2012_TAG, {.number = static_cast<std::uint16_t>(assign.style)});
                            if (style && Covers(assign, measure, position)) {
                                ApplyStyle(staff, ReadRecord<EDTStaffStyle2012>(*style));
                            }
                            return true;
                        });
    return staff;
}

}  // namespace fxengine
