// Where entries sit in the current document, the state the changes lead to, as the change list names
// them: "entry 3 of staff 1, measure 2", with ", layer 2" beyond the first layer. Read once, when first
// asked.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>

#include "FXTypes.h"

class EntryFinder {
public:
    struct Place {
        twobyte staff = 0;
        twobyte measure = 0;
        twobyte layer = 0;      // 0-based
        std::size_t index = 0;  // 0-based place in the frame
    };

    // The entry's place; nothing when no frame holds it.
    std::optional<Place> Find(ufourbyte entryNumber);
    // "entry 3 of staff 1, measure 2", or "entry number 77" for an entry no frame holds.
    std::string Describe(ufourbyte entryNumber);
    // "of staff 1, measure 2" and ", layer 2" beyond the first layer.
    static std::string FrameOf(const Place& place);

private:
    void WalkDocument();

    std::map<ufourbyte, Place> m_places;
    bool m_walked = false;
};
