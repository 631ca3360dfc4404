/*
 * Reads the identifiers of the measure-number regions and picks one no region has yet, so that a
 * region handed in with 0 gets a new one before it is saved.
 */
#include "NumberingRegions.h"

#include <cstddef>
#include <cstring>
#include <set>

#include "FXRecords.h"

namespace fxengine {
namespace {

constexpr std::size_t kIdentifierAt = offsetof(EDTMeasNumberRegion2012, identifier);

// A record too short to hold the field reads as identifier 0.
utwobyte IdentifierOf(const RecordBytes& region) {
    utwobyte identifier = 0;
    if (region.size() >= kIdentifierAt + sizeof identifier) {
        std::memcpy(&identifier, region.data() + kIdentifierAt, sizeof identifier);
    }
    return identifier;
}

}  // namespace

RegionIdentifiers::RegionIdentifiers(const RecordStore& records) {
    // Collects the identifier of every region record found from the empty key on.
    records.ForEachFrom(EDTMeasNumberRegion2012_TAG, {}, [this](const RecordKey&, const RecordBytes& other) {
        m_taken.insert(IdentifierOf(other));
        return true;
    });
}

// E.g. taken {1, 2, 5} gives 6; taken {1, 0xFFFF} starts at 1, finds it taken and moves on to 2.
utwobyte RegionIdentifiers::Fresh() const {
    // The one after the highest; once that is the last, the lowest free one.
    utwobyte fresh =
        m_taken.empty() || *m_taken.rbegin() == 0xFFFF ? 1 : static_cast<utwobyte>(*m_taken.rbegin() + 1);
    while (m_taken.count(fresh) != 0 && fresh != 0xFFFF) {
        ++fresh;
    }
    return fresh;
}

void GiveRegionIdentifier(const RecordStore& records, RecordBytes& region) {
    // Leaves short records and regions that already have an identifier unchanged.
    if (region.size() < kIdentifierAt + sizeof(utwobyte) || IdentifierOf(region) != 0) {
        return;
    }
    // The set is rebuilt from the records on every call.
    const utwobyte fresh = RegionIdentifiers(records).Fresh();
    std::memcpy(region.data() + kIdentifierAt, &fresh, sizeof fresh);
}

}  // namespace fxengine
