// Where the entries of a document's frames sit: each entry by its staff, measure, layer and place in
// its frame, found by its number.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "FrameStore.h"

namespace fxengine {

struct EntryPlace {
    FrameKey frame;
    std::size_t index = 0;  // 0-based
};

// Where each entry of the frames sits, by entry number; an entry number that two frames give is left
// out, since its records belong to neither place alone. The places are gathered at the first question
// only, so that a writer with no records on entries never walks the frames; the frames must not change
// while the places are asked about.
class EntryPlaces {
public:
    explicit EntryPlaces(const FrameStore& frames) : m_frames(frames) {}
    std::optional<EntryPlace> Find(std::uint32_t entryNumber) const;

private:
    struct Row {
        std::uint32_t entryNumber = 0;
        bool shared = false;  // given by more than one entry
        std::uint32_t index = 0;
        FrameKey frame;
        bool operator<(const Row& other) const { return entryNumber < other.entryNumber; }
    };
    static constexpr std::uint32_t kNoRow = UINT32_MAX;

    void Gather() const;
    const Row* RowOf(std::uint32_t entryNumber) const;

    const FrameStore& m_frames;
    mutable bool m_gathered = false;
    // The rows in the frames' order with a table from each entry number to its row, when the numbers are
    // few enough to index (as they are numbered one after another); else the rows sorted by number.
    mutable std::vector<Row> m_rows;
    mutable std::vector<std::uint32_t> m_rowOfNumber;
};

}  // namespace fxengine
