/*
 * Recomputes each entry's elapsed position and actual duration in one pass over a frame, keeping
 * two voices that each hold a running position, an open tuplet and the grace entries still waiting
 * for a position. Both public overloads hand Recompute a lookup for an entry's first tuplet, read
 * from the records or from a given list. Grace entries get their position from the next non-grace
 * entry of their voice, or from the voice's end. A voice-1 entry flagged to launch voice 2
 * restarts voice 2 at its own position.
 */
#include "FrameTiming.h"

#include <cstdint>
#include <optional>
#include <vector>

#include "EntryFlags.h"
#include "EntryRecordLayouts.h"
#include "Tuplets.h"

namespace fxengine {
namespace {

// Rounds toward negative infinity, where `/` truncates: FloorDiv(-7, 2) gives -4, while -7 / 2
// gives -3.
std::int64_t FloorDiv(std::int64_t value, std::int64_t divisor) {
    const std::int64_t quotient = value / divisor;
    return (value % divisor != 0 && (value < 0) != (divisor < 0)) ? quotient - 1 : quotient;
}

struct OpenTuplet {
    std::int64_t start = 0;  // actual position of its first entry
    std::int64_t notatedSoFar = 0;
    Tuplet ratio;
    std::size_t last = 0;  // index of the last entry it covers
};

struct Voice {
    std::int64_t position = 0;
    std::optional<OpenTuplet> tuplet;
    std::vector<std::size_t> graces;  // waiting for the next non-grace entry

    void PlaceGraces(std::span<EXENTRY> entries, std::int64_t at) {
        for (const std::size_t index : graces) {
            entries[index].elapsed = static_cast<TimeEdu32>(at);
        }
        graces.clear();
    }
};

// A tuplet starts on the entry when the entry says so and its first tuplet is not empty; firstTuplet gives
// the first tuplet on an entry number, nothing when none is.
template <class FirstTuplet>
std::optional<OpenTuplet> TupletStartingAt(const FirstTuplet& firstTuplet, std::span<const EXENTRY> entries,
                                           std::size_t index, std::int64_t position) {
    if (!StartsTuplet(entries[index])) {
        return std::nullopt;
    }
    const std::optional<Tuplet> first = firstTuplet(entries[index].entryNumber);
    if (!first || first->IsEmpty()) {
        return std::nullopt;
    }
    return OpenTuplet{.start = position, .ratio = *first, .last = TupletEnd(entries, index, first->notated)};
}

template <class FirstTuplet>
void Recompute(const FirstTuplet& firstTuplet, std::span<EXENTRY> entries) {
    Voice voices[2];
    for (std::size_t index = 0; index < entries.size(); ++index) {
        EXENTRY& entry = entries[index];
        Voice& voice = voices[IsVoice2(entry) ? 1 : 0];
        // A grace entry takes no time. Its elapsed position is written later by PlaceGraces.
        if (IsGrace(entry)) {
            entry.actualDuration = 0;
            voice.graces.push_back(index);
            continue;
        }
        if (!voice.tuplet) {
            voice.tuplet = TupletStartingAt(firstTuplet, entries, index, voice.position);
        }
        std::int64_t elapsed = voice.position;
        std::int64_t actual = entry.duration;
        if (OpenTuplet* tuplet = voice.tuplet ? &*voice.tuplet : nullptr) {
            // The notated running total is scaled, not each duration, so rounding never adds up.
            // With ratio 2 actual to 3 notated and three entries of 100, the running total scales
            // to 66, 133 and 200, so the actual durations are 66, 67 and 67 and sum to exactly
            // 200.
            const std::int64_t before =
                FloorDiv(tuplet->notatedSoFar * tuplet->ratio.actual, tuplet->ratio.notated);
            tuplet->notatedSoFar += entry.duration;
            const std::int64_t after =
                FloorDiv(tuplet->notatedSoFar * tuplet->ratio.actual, tuplet->ratio.notated);
            elapsed = tuplet->start + before;
            actual = after - before;
            // The tuplet closes on the last entry that TupletEnd gave it, so the next entry of
            // this voice may start a new one.
            if (index == tuplet->last) {
                voice.tuplet.reset();
            }
        }
        entry.elapsed = static_cast<TimeEdu32>(elapsed);
        entry.actualDuration = static_cast<TimeEdu32>(actual);
        voice.position = elapsed + actual;
        // Waiting graces of this voice take this entry's start, not its end.
        voice.PlaceGraces(entries, elapsed);
        if (!IsVoice2(entry) && (entry.flags & FX_ENTRY_LAUNCHES_VOICE2) != 0) {
            // Voice 2's waiting graces are placed at its old end. It then starts afresh from this
            // entry's elapsed position, and any tuplet it had open is dropped.
            voices[1].PlaceGraces(entries, voices[1].position);
            voices[1] = Voice{};
            voices[1].position = elapsed;
        }
    }
    // Graces with no non-grace entry after them sit where their voice ended.
    for (Voice& voice : voices) {
        voice.PlaceGraces(entries, voice.position);
    }
}

}  // namespace

void RecomputeTiming(const RecordStore& records, std::span<EXENTRY> entries) {
    const TagRecords& tuplets = records.RecordsOf(tuplet::kTag);
    Recompute([&tuplets](ufourbyte number) { return FirstTupletOnEntry(tuplets, number); }, entries);
}

void RecomputeTiming(std::span<const NumberedTuplet> tuplets, std::span<EXENTRY> entries) {
    Recompute(
        [tuplets](ufourbyte number) -> std::optional<Tuplet> {
            // Searching from the back makes the last tuplet given for a number win.
            for (auto given = tuplets.rbegin(); given != tuplets.rend(); ++given) {
                if (given->entryNumber == number) {
                    return given->tuplet;
                }
            }
            return std::nullopt;
        },
        entries);
}

}  // namespace fxengine
