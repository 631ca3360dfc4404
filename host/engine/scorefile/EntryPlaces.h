// Where the entries of a document's frames sit: each entry by its staff, measure, layer and place in
// its frame, found by its number.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>

#include "FrameStore.h"

namespace fxengine {

struct EntryPlace {
    FrameKey frame;
    std::size_t index = 0;  // 0-based
};

// Where each entry of the frames sits, by entry number; an entry number that two frames give is left
// out, since its records belong to neither place alone.
class EntryPlaces {
public:
    explicit EntryPlaces(const FrameStore& frames);
    std::optional<EntryPlace> Find(std::uint32_t entryNumber) const;

private:
    std::map<std::uint32_t, std::optional<EntryPlace>> m_places;
};

}  // namespace fxengine
