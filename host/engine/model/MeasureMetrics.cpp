#include "MeasureMetrics.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "LayoutRecordLayouts.h"
#include "ModelSettings.h"
#include "RecordFields.h"
#include "RecordLayouts.h"
#include "SlotList.h"

namespace fxengine {
namespace {

struct PlacedSystem {
    twobyte number;
    twobyte firstMeasure;
    twobyte leftMargin;
};

PlacedSystem Placed(std::uint32_t number, const RecordBytes& bytes) {
    return PlacedSystem{static_cast<twobyte>(number), ReadField<twobyte>(bytes, staffsystem::kFirstMeasure),
                        ReadField<twobyte>(bytes, staffsystem::kLeftMargin)};
}

bool Holds(const RecordBytes& system, twobyte measure) {
    return ReadField<twobyte>(system, staffsystem::kFirstMeasure) <= measure &&
           measure < ReadField<utwobyte>(system, staffsystem::kEndMeasure);
}

// The first system, in number order, whose measures include the measure.
std::optional<PlacedSystem> WalkToSystemHolding(const RecordStore& records, twobyte measure) {
    for (auto system = records.After(staffsystem::kTag, {}); system;
         system = records.After(staffsystem::kTag, system->key)) {
        if (Holds(*system->bytes, measure)) {
            return Placed(system->key.number, *system->bytes);
        }
    }
    return std::nullopt;
}

// The system that the size of the first system points at, when it holds the measure: on a layout of
// systems of one size it is the one, found without a search.
std::optional<PlacedSystem> GuessedSystemHolding(const RecordStore& records, twobyte measure) {
    const RecordBytes* first = records.Find(staffsystem::kTag, {.number = 1});
    if (!first) {
        return std::nullopt;
    }
    const int start = ReadField<twobyte>(*first, staffsystem::kFirstMeasure);
    const int size = std::max(1, ReadField<utwobyte>(*first, staffsystem::kEndMeasure) - start);
    if (measure < start) {
        return std::nullopt;
    }
    const auto guess = static_cast<std::uint32_t>(1 + (measure - start) / size);
    const RecordBytes* system = records.Find(staffsystem::kTag, {.number = guess});
    return system && Holds(*system, measure) ? std::optional(Placed(guess, *system)) : std::nullopt;
}

// The system holding the measure. Systems are numbered from 1 in the order of their measures, so a binary
// search by first measure finds it in time that grows with the logarithm of the score; a numbering with gaps,
// or a measure the search does not find, is left to the walk.
std::optional<PlacedSystem> SystemHolding(const RecordStore& records, twobyte measure) {
    if (const auto guessed = GuessedSystemHolding(records, measure)) {
        return guessed;
    }
    const auto last =
        records.Before(staffsystem::kTag, {.number = std::numeric_limits<std::uint32_t>::max()});
    std::uint32_t low = 1;
    std::uint32_t high = last ? last->key.number : 0;
    while (low <= high) {
        const std::uint32_t middle = low + (high - low) / 2;
        const RecordBytes* system = records.Find(staffsystem::kTag, {.number = middle});
        if (!system) {
            break;
        }
        if (Holds(*system, measure)) {
            return Placed(middle, *system);
        }
        if (measure < ReadField<twobyte>(*system, staffsystem::kFirstMeasure)) {
            high = middle - 1;
        } else {
            low = middle + 1;
        }
    }
    return WalkToSystemHolding(records, measure);
}

// The left margin of the last page with music whose first system is not after the system, walking the pages
// in number order up to the first with music that starts after it; 0 when no page comes before it.
twobyte WalkToPageLeftMargin(const RecordStore& records, twobyte system) {
    twobyte margin = 0;
    for (std::uint32_t page = 1; const RecordBytes* bytes = records.Find(pagespec::kTag, {.number = page});
         ++page) {
        const auto first = ReadField<twobyte>(*bytes, pagespec::kFirstSystem);
        if (first == pagespec::kBlankPage) {
            continue;
        }
        if (first > system) {
            break;
        }
        margin = ReadField<twobyte>(*bytes, pagespec::kLeftMargin);
    }
    return margin;
}

twobyte FirstSystemOf(const RecordBytes& page) {
    return ReadField<twobyte>(page, pagespec::kFirstSystem);
}

// The margin of the page that the first two pages' sizes point at, when the system is on it: the page has
// music from the system or before, and the next page is missing or has music from after it. On a layout of
// pages of one size that page is the one, found without a search.
std::optional<twobyte> GuessedPageLeftMargin(const RecordStore& records, twobyte system,
                                             std::uint32_t lastPage) {
    const RecordBytes* first = records.Find(pagespec::kTag, {.number = 1});
    const RecordBytes* second = records.Find(pagespec::kTag, {.number = 2});
    if (!first || !second || FirstSystemOf(*first) == pagespec::kBlankPage ||
        FirstSystemOf(*first) >= FirstSystemOf(*second) || system < FirstSystemOf(*first)) {
        return std::nullopt;
    }
    const auto guess = std::min<std::uint32_t>(
        lastPage, 1 + (system - FirstSystemOf(*first)) / (FirstSystemOf(*second) - FirstSystemOf(*first)));
    const RecordBytes* page = records.Find(pagespec::kTag, {.number = guess});
    const RecordBytes* next = records.Find(pagespec::kTag, {.number = guess + 1});
    if (!page || FirstSystemOf(*page) == pagespec::kBlankPage || FirstSystemOf(*page) > system ||
        (next && (FirstSystemOf(*next) == pagespec::kBlankPage || FirstSystemOf(*next) <= system))) {
        return std::nullopt;
    }
    return ReadField<twobyte>(*page, pagespec::kLeftMargin);
}

// The same margin. Pages are numbered from 1 and those with music start at ascending systems, so a binary
// search by first system finds the page in time that grows with the logarithm of the score; a probe that
// meets a blank page steps back to the nearest page with music. A numbering with gaps is left to the walk.
twobyte PageLeftMargin(const RecordStore& records, twobyte system) {
    const auto last = records.Before(pagespec::kTag, {.number = std::numeric_limits<std::uint32_t>::max()});
    // As many records as the last number, none of them page 0: no number is missing.
    if (last &&
        (records.RecordsOf(pagespec::kTag).Size() != last->key.number || records.Find(pagespec::kTag, {}))) {
        return WalkToPageLeftMargin(records, system);
    }
    if (const auto guessed = GuessedPageLeftMargin(records, system, last ? last->key.number : 0)) {
        return *guessed;
    }
    twobyte margin = 0;
    std::uint32_t low = 1;
    std::uint32_t high = last ? last->key.number : 0;
    while (low <= high) {
        const std::uint32_t middle = low + (high - low) / 2;
        std::uint32_t page = middle;
        const RecordBytes* bytes = records.Find(pagespec::kTag, {.number = page});
        while (bytes && ReadField<twobyte>(*bytes, pagespec::kFirstSystem) == pagespec::kBlankPage &&
               page > low) {
            --page;
            bytes = records.Find(pagespec::kTag, {.number = page});
        }
        if (!bytes) {
            return WalkToPageLeftMargin(records, system);  // a number held only by other instances
        }
        const auto first = ReadField<twobyte>(*bytes, pagespec::kFirstSystem);
        if (first == pagespec::kBlankPage) {
            low = middle + 1;  // every page from low to middle is blank
        } else if (first > system) {
            high = page - 1;
        } else {
            margin = ReadField<twobyte>(*bytes, pagespec::kLeftMargin);
            low = middle + 1;
        }
    }
    return margin;
}

Evpu32 WidthOf(const Document& document, twobyte staff, twobyte measure) {
    const ModelSettings& model = TheModel();
    const auto set = model.metricsOverrides.Measure(document.Id(), staff, measure);
    return set ? set->width : model.layout.measureWidth;
}

}  // namespace

std::optional<EMeasureMetrics> MeasureMetricsOf(const Document& document, twobyte staff, twobyte measure) {
    const RecordStore& records = document.Records();
    const auto system = SystemHolding(records, measure);
    if (!system) {
        return std::nullopt;
    }
    const twobyte slot = SlotOfStaff(records, static_cast<utwobyte>(system->number), staff);
    if (slot == 0) {
        return std::nullopt;
    }
    const ModelSettings& model = TheModel();
    if (const auto set = model.metricsOverrides.Measure(document.Id(), staff, measure)) {
        return set;
    }
    const FXSimLayoutParams& params = model.layout;
    const RecordBytes* row = records.Find(
        instrumentused::kTag,
        {.number = static_cast<std::uint16_t>(system->number), .inci = static_cast<std::uint16_t>(slot - 1)});
    EMeasureMetrics metrics{};
    metrics.system = system->number;
    metrics.unscaledScale = params.unscaledScale;
    metrics.width = static_cast<twobyte>(params.measureWidth);
    metrics.edgeScale = params.edgeScale;
    metrics.stretch = params.stretch;
    // Every staff in its own place in the coordinates of the system, whose top is their origin: extents
    // taken from it are in system coordinates, comparable across the system's staves.
    metrics.staffTop = ReadField<std::int32_t>(*row, instrumentused::kDistance);
    metrics.extentBase = 0;
    metrics.left = PageLeftMargin(records, system->number) + system->leftMargin + params.systemLeadIn;
    for (twobyte earlier = system->firstMeasure; earlier < measure; ++earlier) {
        metrics.left += WidthOf(document, staff, earlier);
    }
    metrics.rightEdgeAdd = params.rightEdgeAdd;
    return metrics;
}

}  // namespace fxengine
