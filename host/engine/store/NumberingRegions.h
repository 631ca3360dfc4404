// Measure-number regions ('SOMN'): each has an identifier, unique in the document, by which separately
// placed numbers refer to it.
#pragma once

#include <set>

#include "RecordStore.h"

namespace fxengine {

// The identifiers of the regions of the records, kept up as regions are added, and the one a new region
// gets: one none of them has (the highest + 1; once that is the last, the lowest free one).
class RegionIdentifiers {
public:
    explicit RegionIdentifiers(const RecordStore& records);
    utwobyte Fresh() const;
    void Take(utwobyte identifier) { m_taken.insert(identifier); }

private:
    std::set<utwobyte> m_taken;
};
// A region handed in with identifier 0 gets the identifier of a new region.
void GiveRegionIdentifier(const RecordStore& records, RecordBytes& region);

}  // namespace fxengine
