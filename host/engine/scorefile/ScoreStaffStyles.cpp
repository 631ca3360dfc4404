/*
 * Builds the records that the score file's staff-style reader and writer share: a style's record
 * with its name blocks and positions, an assignment's record, and the staff flag that marks
 * assignments. ApplyStyleNames makes the name texts and saves the positions into the store it is
 * given before it returns the style's bytes. The writer runs it on base to get what the reader
 * will make.
 */
#include "ScoreStaffStyles.h"

#include <algorithm>
#include <tuple>

#include "RecordFields.h"
#include "ScoreNamePositions.h"
#include "ScoreTexts.h"

namespace fxengine {
namespace {

// Bits of the style record's second use mask. kStaffHasAssignments is instead a bit of the staff
// spec's flags.
constexpr utwobyte kUsesFullName = 0x0001;
constexpr utwobyte kUsesAbbrName = 0x0002;
constexpr utwobyte kUsesFullNamePosition = 0x0400;
constexpr utwobyte kUsesAbbrNamePosition = 0x0800;
constexpr utwobyte kStaffHasAssignments = 0x1000;

}  // namespace

std::optional<RecordBytes> ApplyStyleNames(RecordStore& records, const StyleShorthand& style) {
    EDTStaffStyle2012 record{};
    // At most kStyleNameUnits units are copied into the zeroed record, so the array's last unit
    // stays a terminator.
    std::copy(style.name.begin(), style.name.begin() + std::min(style.name.size(), kStyleNameUnits),
              record.name);
    // The full name is made first so it takes the first fresh numbers. If the full name is made
    // and the abbreviation fails, the full name's raw text and block stay in records.
    if (!CreateNameBlock(records, style.fullName, record.fullNameText) ||
        !CreateNameBlock(records, style.abbreviation, record.abbrNameText)) {
        return std::nullopt;
    }
    // A name's bit is set whenever the name is given, even when it is empty.
    auto mask = static_cast<utwobyte>((style.fullName ? kUsesFullName : 0) |
                                      (style.abbreviation ? kUsesAbbrName : 0));
    for (const auto& [tag, position, use] :
         {std::tuple{kStyleFullNamePositionTag, &style.fullNamePosition, kUsesFullNamePosition},
          std::tuple{kStyleAbbrNamePositionTag, &style.abbreviationPosition, kUsesAbbrNamePosition}}) {
        // Each given position is saved under the style's number at instance 0 before its use bit
        // is set.
        if (*position) {
            RecordKey key{.number = static_cast<std::uint32_t>(style.style)};
            records.Save(tag, key, **position);
            mask |= use;
        }
    }
    record.useMask2 = mask;
    return RecordBytesOf(record);
}

EDTStaffStyleAssign AssignmentRecord(twobyte style, twobyte startMeasure, fourbyte startPosition,
                                     twobyte endMeasure, fourbyte endPosition) {
    EDTStaffStyleAssign record{};
    record.style = style;
    record.startMeasure = startMeasure;
    record.startPosition = startPosition;
    record.endMeasure = endMeasure;
    record.endPosition = endPosition;
    return record;
}

void MarkStaffAssigned(RecordStore& records, std::uint32_t staff) {
    RecordKey key{.number = staff};
    const RecordBytes* bytes = records.Find(EDTStaffSpec2012_TAG, key);
    // A staff whose spec is missing or has another size is left unmarked.
    if (!bytes || bytes->size() != sizeof(EDTStaffSpec2012)) {
        return;
    }
    auto record = ReadRecord<EDTStaffSpec2012>(*bytes);
    record.flags = static_cast<utwobyte>(record.flags | kStaffHasAssignments);
    records.Save(EDTStaffSpec2012_TAG, key, RecordBytesOf(record));
}

}  // namespace fxengine
