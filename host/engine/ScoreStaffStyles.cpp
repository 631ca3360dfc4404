/*
 * Builds staff style records from their shorthand: ApplyStyleNames creates the name blocks, saves
 * the name-position records under the style's number and returns the style record's bytes, with
 * useMask2 flagging each part present, for the caller to store; AssignmentRecord fills a style
 * assignment record.
 */
#include "ScoreStaffStyles.h"

#include <algorithm>
#include <tuple>

#include "RecordFields.h"
#include "ScoreNamePositions.h"
#include "ScoreTexts.h"

namespace fxengine {
namespace {

// Bits of useMask2, one for each name and each name position the style sets.
constexpr utwobyte kUsesFullName = 0x0001;
constexpr utwobyte kUsesAbbrName = 0x0002;
constexpr utwobyte kUsesFullNamePosition = 0x0400;
constexpr utwobyte kUsesAbbrNamePosition = 0x0800;

// The block showing the name, when there is one; false when no number is left for it.
bool NameBlock(RecordStore& records, const std::optional<std::u16string>& name, twobyte& block, utwobyte use,
               utwobyte& mask) {
    if (!name) {
        return true;
    }
    // If creation fails, block is left at 0 but the bit is still set; the caller then discards the
    // record.
    const auto number = CreateShorthandBlock(records, *name);
    block = static_cast<twobyte>(number.value_or(0));
    mask |= use;
    return number.has_value();
}

}  // namespace

std::optional<RecordBytes> ApplyStyleNames(RecordStore& records, const StyleShorthand& style) {
    EDTStaffStyle2012 record{};
    // The name is cut to kStyleNameUnits units; units past a shorter name stay 0 from the
    // zero-initialised record.
    std::copy(style.name.begin(), style.name.begin() + std::min(style.name.size(), kStyleNameUnits),
              record.name);
    utwobyte mask = 0;
    if (!NameBlock(records, style.fullName, record.fullNameText, kUsesFullName, mask) ||
        !NameBlock(records, style.abbreviation, record.abbrNameText, kUsesAbbrName, mask)) {
        return std::nullopt;
    }
    // Positions are saved only after both names have succeeded, so a failed name means no position
    // is saved.
    for (const auto& [tag, position, use] :
         {std::tuple{kStyleFullNamePositionTag, &style.fullNamePosition, kUsesFullNamePosition},
          std::tuple{kStyleAbbrNamePositionTag, &style.abbreviationPosition, kUsesAbbrNamePosition}}) {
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

}  // namespace fxengine
