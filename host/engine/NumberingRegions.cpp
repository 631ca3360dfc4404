/*
 * Gives measure-number region records an identifier that no other stored region holds.
 * NewRegionIdentifier collects the identifier of every region in the store through ForEachFrom and
 * picks a free one. GiveRegionIdentifier writes that value into a region whose field reads 0. Both
 * read the field at its layout offset with memcpy.
 */
#include "NumberingRegions.h"

#include <cstddef>
#include <cstring>
#include <set>

#include "FXRecords.h"

namespace fxengine {
namespace {

constexpr std::size_t kIdentifierAt = offsetof(EDTMeasNumberRegion2012, identifier);

utwobyte IdentifierOf(const RecordBytes& region) {
    utwobyte identifier = 0;
    // A record too short to hold the field reads as 0, the same as a region without a number.
    if (region.size() >= kIdentifierAt + sizeof identifier) {
        std::memcpy(&identifier, region.data() + kIdentifierAt, sizeof identifier);
    }
    return identifier;
}

}  // namespace

utwobyte NewRegionIdentifier(const RecordStore& records) {
    std::set<utwobyte> taken;
    records.ForEachFrom(EDTMeasNumberRegion2012_TAG, {},
                        [&taken](const RecordKey&, const RecordBytes& other) {
                            taken.insert(IdentifierOf(other));
                            return true;
                        });
    // The one after the highest; once that is the last, the lowest free one.
    utwobyte fresh =
        taken.empty() || *taken.rbegin() == 0xFFFF ? 1 : static_cast<utwobyte>(*taken.rbegin() + 1);
    // With {1, 2, 5} taken the search starts at 6 and stays there; with {1, 2, 0xFFFF} taken it
    // starts at 1 and steps to 3.
    while (taken.count(fresh) != 0 && fresh != 0xFFFF) {
        ++fresh;
    }
    return fresh;
}

void GiveRegionIdentifier(const RecordStore& records, RecordBytes& region) {
    // A region too short for the field, or already numbered, is left as it is.
    if (region.size() < kIdentifierAt + sizeof(utwobyte) || IdentifierOf(region) != 0) {
        return;
    }
    const utwobyte fresh = NewRegionIdentifier(records);
    std::memcpy(region.data() + kIdentifierAt, &fresh, sizeof fresh);
}

}  // namespace fxengine
