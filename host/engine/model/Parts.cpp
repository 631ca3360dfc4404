/*
 * Walks linked-part definitions by record key number; part 0, the score, exists without any
 * record.
 */
#include "Parts.h"

#include <cstdint>

#include "FXRecords.h"

namespace fxengine {
namespace {

constexpr twobyte kNoPart = -1;

}  // namespace

twobyte NextPartId(const RecordStore& records, twobyte part) {
    // Part ids are positive; anything below 1 asks for the first part.
    const std::uint32_t after = part < 1 ? 0 : static_cast<std::uint32_t>(part);
    // The search starts after key {after, 0, 0xFFFF}, so a part 0 or below finds the first part's
    // record.
    const auto next = records.After(EDTPartDefinition_TAG, {.number = after, .second = 0, .inci = 0xFFFF});
    // A number above 0x7FFF does not fit a positive twobyte, so it ends the walk just like no
    // record.
    if (!next || next->key.number > 0x7FFF) {
        return kNoPart;
    }
    return static_cast<twobyte>(next->key.number);
}

bool PartExists(const RecordStore& records, twobyte part) {
    return part == 0 ||
           (part > 0 && records.Find(EDTPartDefinition_TAG, {.number = static_cast<std::uint32_t>(part)}));
}

}  // namespace fxengine
