#include "EntryMetrics.h"

#include <algorithm>
#include <cstring>

#include "EntryPlacement.h"
#include "MetricsCache.h"
#include "ModelSettings.h"

namespace fxengine {
namespace {

constexpr int kStepHeight = 12;  // EVPU per staff step
constexpr std::size_t kNoteRecords = 12;

// A note of a second that cannot share the stem's side with its neighbour sits across the stem: with the
// stem up a note less than two steps above the note below it moves right by a notehead, with the stem
// down a note less than two steps below the note above it moves left.
Evpu32 SecondShift(const EntryPlacement& placement, std::size_t k, Evpu32 head) {
    const StaffPositions& positions = placement.positions;
    if (placement.stem == Stem::Up && k >= 1 && positions[k] - positions[k - 1] < 2) {
        return head;
    }
    if (placement.stem == Stem::Down && k + 1 < positions.size() && positions[k + 1] - positions[k] < 2) {
        return -head;
    }
    return 0;
}

// First rectangle: the noteheads, half a space beyond the outer notes. Second: the stem, or the first
// rectangle again for an entry without one. Written over metrics whole. What is read is read into locals
// first: the writes to the host record could otherwise stand for writes to the placement or the measure.
void PutMetrics(const EXENTRY& entry, const EntryPlacement& placement, const EMeasureMetrics& measure,
                Evpu32 head, EEntryMetrics& metrics) {
    const Evpu32 staffTop = measure.staffTop;
    const auto y = [staffTop](int position) { return staffTop + kStepHeight * position; };
    const Evpu32 x = placement.x;
    const Evpu32 top = y(placement.top);
    const Evpu32 bottom = y(placement.bottom);
    const Evpu32 tip = placement.tip;
    // A copy of a blank record becomes a few wide stores, where a fill becomes a string instruction.
    static constexpr EEntryMetrics kBlank{};
    std::memcpy(&metrics, &kBlank, sizeof metrics);
    metrics.entryRect = {x, top + kStepHeight, x + head, bottom - kStepHeight};
    switch (placement.stem) {
        case Stem::Up:
            metrics.stemRect = {x + head, tip, x + head, bottom};
            break;
        case Stem::Down:
            metrics.stemRect = {x, top, x, tip};
            break;
        case Stem::None:
            metrics.stemRect = metrics.entryRect;
            break;
    }
    if (!IsLaidOutAsRest(entry)) {
        const std::size_t notes = std::min(placement.positions.size(), kNoteRecords);
        for (std::size_t k = 0; k < notes; ++k) {
            metrics.notes[k] = {y(placement.positions[k]), x + SecondShift(placement, k, head),
                                static_cast<twobyte>(head), 0};
        }
    }
}

// Writes the control interface's metrics for the entry to out, else the layout's.
void PutMetricsOrOverride(const Document& document, const FrameKey& key, const EXENTRY& entry,
                          const EntryPlacement& placement, const EMeasureMetrics& measure,
                          EEntryMetrics& out) {
    const ModelSettings& model = TheModel();
    if (const auto set =
            model.metricsOverrides.Entry(document.Id(), key.staff, key.measure, entry.entryNumber)) {
        out = *set;
    } else {
        PutMetrics(entry, placement, measure, model.layout.noteheadWidth, out);
    }
}

}  // namespace

void FrameEntryMetrics(const Document& document, const FrameKey& key, const EMeasureMetrics& measure,
                       std::span<const EXENTRY> asked, EEntryMetrics* out) {
    FrameLayout* layout = CachedFrameLayout(document, key, measure);
    if (!layout) {
        std::fill_n(out, asked.size(), EEntryMetrics{});
        return;
    }
    // A frame holds a few entries: a search of them costs less than building an index. The entries are
    // mostly asked in the frame's order, so each search starts after the entry found last and wraps
    // around (a frame numbers its entries apart).
    const std::span<const EXENTRY> entries = layout->Entries();
    const std::span<const EntryPlacement* const> placements = layout->PlaceAll();
    std::size_t next = 0;
    for (std::size_t k = 0; k < asked.size(); ++k) {
        // The records are packed: their numbers are read as values.
        const ufourbyte number = asked[k].entryNumber;
        const auto numbered = [number](const EXENTRY& entry) {
            return ufourbyte{entry.entryNumber} == number;
        };
        auto found =
            std::find_if(entries.begin() + static_cast<std::ptrdiff_t>(next), entries.end(), numbered);
        if (found == entries.end()) {
            found =
                std::find_if(entries.begin(), entries.begin() + static_cast<std::ptrdiff_t>(next), numbered);
            if (found == entries.begin() + static_cast<std::ptrdiff_t>(next)) {
                out[k] = {};
                continue;
            }
        }
        const auto index = static_cast<std::size_t>(found - entries.begin());
        PutMetricsOrOverride(document, key, *found, *placements[index], measure, out[k]);
        next = index + 1;
    }
}

std::optional<EEntryMetrics> SavedEntryMetricsOf(const Document& document, const FrameKey& key,
                                                 ufourbyte entryNumber, const EMeasureMetrics& measure) {
    const Frame* frame = document.Content().frames.Find(key);
    if (!frame) {
        return std::nullopt;
    }
    // Frames without the entry are passed over without being laid out.
    std::size_t index = 0;
    while (index < frame->entries.size() && frame->entries.EntryNumber(index) != entryNumber) {
        ++index;
    }
    if (index == frame->entries.size()) {
        return std::nullopt;
    }
    FrameLayout& layout = CachedFrameLayout(document, key, *frame, measure);
    EEntryMetrics metrics;
    PutMetricsOrOverride(document, key, layout.Entries()[index], layout.Place(index), measure, metrics);
    return metrics;
}

}  // namespace fxengine
