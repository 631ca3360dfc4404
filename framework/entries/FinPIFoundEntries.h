// The entries one pass over a staff found, measure by measure, kept for a later pass over the same staff
// inside one step: for each measure the entries the pass took (layer and slot, in the order it took them)
// and the entry era it read the measure's frames in. A measure's finds serve while no write since can have
// changed its frames or what its staff says of them (FinPIHostAnswers::EntryAnswersStand): the later pass
// then visits only those entries, and loads no frame of a measure where none were found. The finds of a
// measure whose visit did not end, of another staff or document, or outside a step never serve.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "FXTypes.h"

class FinPIFoundEntries {
public:
    struct Found {
        twobyte layer = 0;
        short slot = 0;
        bool operator==(const Found&) const = default;
    };

    // Drops every find: a pass over staff of document begins.
    void Start(utwobyte document, twobyte staff);
    // Drops every find and what they were about.
    void Clear();
    // The pass begins to read the frames of measure, measures rising; the entry era is taken now.
    void BeginMeasure(twobyte measure);
    // An entry of the measure begun last that the pass took.
    void Add(twobyte layer, short slot);
    // The pass read the whole measure begun last: its finds may serve from now on.
    void EndMeasure();
    // The entries found in measure of staff in document, in the order found, when they serve; false when
    // they do not.
    bool Find(utwobyte document, twobyte staff, twobyte measure, std::span<const Found>& found) const;

private:
    struct Measure {
        twobyte measure = 0;
        std::uint64_t era = 0;
        std::size_t first = 0;  // its finds in m_found, from first to end
        std::size_t end = 0;
        bool ended = false;
    };

    utwobyte m_document = 0;
    twobyte m_staff = 0;
    bool m_started = false;
    std::vector<Measure> m_measures;  // in rising measure order
    std::vector<Found> m_found;
};
