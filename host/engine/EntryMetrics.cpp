#include "EntryMetrics.h"

#include <algorithm>

#include "Engine.h"
#include "EntryPlacement.h"

namespace fxengine {
namespace {

constexpr int kStepHeight = 12;  // EVPU per staff step
constexpr std::size_t kNoteRecords = 12;

// A note of a second that cannot share the stem's side with its neighbour sits across the stem: with the
// stem up a note less than two steps above the note below it moves right by a notehead, with the stem
// down a note less than two steps below the note above it moves left.
Evpu32 SecondShift(const EntryPlacement& placement, std::size_t k, Evpu32 head) {
    const std::vector<int>& positions = placement.positions;
    if (placement.stem == Stem::Up && k >= 1 && positions[k] - positions[k - 1] < 2) {
        return head;
    }
    if (placement.stem == Stem::Down && k + 1 < positions.size() && positions[k + 1] - positions[k] < 2) {
        return -head;
    }
    return 0;
}

// First rectangle: the noteheads, half a space beyond the outer notes. Second: the stem, or the first
// rectangle again for an entry without one.
EEntryMetrics MetricsOf(const EXENTRY& entry, const EntryPlacement& placement, const EMeasureMetrics& measure,
                        Evpu32 head) {
    const auto y = [&](int position) { return measure.staffTop + kStepHeight * position; };
    EEntryMetrics metrics{};
    metrics.entryRect = {placement.x, y(placement.top) + kStepHeight, placement.x + head,
                         y(placement.bottom) - kStepHeight};
    switch (placement.stem) {
        case Stem::Up:
            metrics.stemRect = {placement.x + head, placement.tip, placement.x + head, y(placement.bottom)};
            break;
        case Stem::Down:
            metrics.stemRect = {placement.x, y(placement.top), placement.x, placement.tip};
            break;
        case Stem::None:
            metrics.stemRect = metrics.entryRect;
            break;
    }
    if (!IsLaidOutAsRest(entry)) {
        const std::size_t notes = std::min(placement.positions.size(), kNoteRecords);
        for (std::size_t k = 0; k < notes; ++k) {
            metrics.notes[k] = {y(placement.positions[k]), placement.x + SecondShift(placement, k, head),
                                static_cast<twobyte>(head), 0};
        }
    }
    return metrics;
}

}  // namespace

std::vector<SavedEntryMetrics> FrameEntryMetrics(const Document& document, const FrameKey& key,
                                                 const EMeasureMetrics& measure) {
    const Frame* frame = document.Content().frames.Find(key);
    if (!frame) {
        return {};
    }
    const Engine& engine = TheEngine();
    const std::vector<EntryPlacement> placements = PlaceEntries(document, key, frame->entries, measure);
    std::vector<SavedEntryMetrics> all;
    for (std::size_t index = 0; index < frame->entries.size(); ++index) {
        const EXENTRY& entry = frame->entries[index];
        const auto set =
            engine.metricsOverrides.Entry(document.Id(), key.staff, key.measure, entry.entryNumber);
        all.push_back(
            {entry.entryNumber,
             set ? *set : MetricsOf(entry, placements[index], measure, engine.layout.noteheadWidth)});
    }
    return all;
}

std::optional<EEntryMetrics> FindEntryMetrics(std::span<const SavedEntryMetrics> all, ufourbyte entryNumber) {
    const auto found = std::find_if(all.begin(), all.end(), [entryNumber](const SavedEntryMetrics& saved) {
        return saved.entryNumber == entryNumber;
    });
    return found == all.end() ? std::nullopt : std::optional(found->metrics);
}

}  // namespace fxengine
