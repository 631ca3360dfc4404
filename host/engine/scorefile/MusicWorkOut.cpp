/*
 * Works out what a music line leaves unsaid, and what one frame hands to the next. Tie ends are
 * marked by matching each tie start to the same staff step on the next entry of that voice; the
 * first entry of each voice takes the ties handed in from the previous measure. Timing comes from
 * the line's tuplets, each turned into a numbered record and passed to RecomputeTiming. Other
 * functions compare a stored tuplet record with a line's, and collect the ties leaving a saved
 * frame for the next line's context.
 */
#include "MusicWorkOut.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <optional>
#include <vector>

#include "EntryFlags.h"
#include "FrameTiming.h"
#include "Tuplets.h"

namespace fxengine {
namespace {

constexpr std::size_t kMaxNotes = std::size(EXENTRY{}.notes);

// Clamps the count to 0..kMaxNotes, so a bad count never indexes outside the notes array.
twobyte NotesOf(const EXENTRY& entry) {
    return entry.noteCount < 0 ? twobyte{0} : std::min(entry.noteCount, static_cast<twobyte>(kMaxNotes));
}

// Marks only the first note at the step. A chord with two notes on step 3 gets one tie end.
void EndTie(EXENTRY& entry, twobyte step) {
    for (twobyte index = 0; index < NotesOf(entry); ++index) {
        if (entry.notes[index].harmLevel == step) {
            entry.notes[index].flags |= FX_NOTE_TIE_END;
            return;
        }
    }
}

}  // namespace

// Keeps, for each voice, the index of its last entry seen. Voice-2 entries chain across separate
// groups, so the last entry of one group ties into the first entry of the next. For example, in
// "q0~ q1 q0", the tie ends on q1 only if q1 has step 0.
void WorkOutTieEnds(std::span<EXENTRY> entries, const TiedSteps& tiedIn) {
    std::optional<std::size_t> previous[2];
    for (std::size_t index = 0; index < entries.size(); ++index) {
        const int voice = IsVoice2(entries[index]) ? 1 : 0;
        std::optional<std::size_t>& before = previous[voice];
        if (before) {
            const EXENTRY& from = entries[*before];
            for (twobyte note = 0; note < NotesOf(from); ++note) {
                if (from.notes[note].flags & FX_NOTE_TIE_START) {
                    EndTie(entries[index], from.notes[note].harmLevel);
                }
            }
        } else {
            for (const twobyte step : tiedIn.voices[voice]) {
                EndTie(entries[index], step);
            }
        }
        before = index;
    }
}

NumberedTuplet LineTupletRecord(const Music& music, const MusicTuplet& tuplet) {
    // A new tuplet record of a line's ratio holds count x unit in the time of referenceCount x unit, its
    // words read unsigned.
    const auto word = [](twobyte value) { return std::int64_t{static_cast<std::uint16_t>(value)}; };
    // For example, a 3:2 tuplet with unit 512 becomes notated 1536, actual 1024. The words are
    // read unsigned, so a negative twobyte does not give a negative product.
    return {.entryNumber = music.entries[tuplet.entry].entryNumber,
            .tuplet = {.notated = word(tuplet.count) * word(tuplet.unit),
                       .actual = word(tuplet.referenceCount) * word(tuplet.unit)}};
}

void WorkOutLineTiming(Music& music) {
    const auto numbered = [&](const MusicTuplet& tuplet) { return LineTupletRecord(music, tuplet); };
    // The few tuplets of a usual line go on the stack; only a line with more allocates.
    constexpr std::size_t kOnStack = 16;
    // For up to kOnStack tuplets, only the first size() slots are filled and passed on.
    if (music.tuplets.size() <= kOnStack) {
        std::array<NumberedTuplet, kOnStack> tuplets;
        std::transform(music.tuplets.begin(), music.tuplets.end(), tuplets.begin(), numbered);
        RecomputeTiming(std::span<const NumberedTuplet>(tuplets.data(), music.tuplets.size()), music.entries);
        return;
    }
    std::vector<NumberedTuplet> tuplets;
    tuplets.reserve(music.tuplets.size());
    std::transform(music.tuplets.begin(), music.tuplets.end(), std::back_inserter(tuplets), numbered);
    RecomputeTiming(tuplets, music.entries);
}

bool RecordsKeepLineTuplet(const TagRecords& records, std::span<const NumberedTuplet> given,
                           ufourbyte number) {
    // Takes the last tuplet the line gives on the entry and the first record on it. The result is
    // true when neither exists, false when only one exists, and otherwise true only if notated and
    // actual both match.
    const auto line = std::find_if(given.rbegin(), given.rend(), [number](const NumberedTuplet& tuplet) {
        return tuplet.entryNumber == number;
    });
    const std::optional<Tuplet> record = FirstTupletOnEntry(records, number);
    if (line == given.rend() || !record) {
        return line == given.rend() && !record;
    }
    return record->notated == line->tuplet.notated && record->actual == line->tuplet.actual;
}

TiedSteps TiesOutOf(const FrameEntries& entries) {
    TiedSteps tied;
    bool done[2] = {false, false};
    // Walks back from the last entry, taking the first entry met in each voice. It stops once both
    // voices are done. A voice with no entries keeps an empty list.
    for (std::size_t index = entries.size(); index > 0 && !(done[0] && done[1]); --index) {
        const int voice = (entries.Flags(index - 1) & FX_ENTRY_VOICE2) != 0 ? 1 : 0;
        if (done[voice]) {
            continue;
        }
        done[voice] = true;
        // Notes beyond those kept are blank: no tie starts there.
        const std::span<const EXNOTE> notes = entries.KeptNotes(index - 1);
        // A negative count gives no notes, and a count above the kept notes is cut to them.
        const twobyte count =
            std::min(std::max(entries.NoteCount(index - 1), twobyte{0}), static_cast<twobyte>(notes.size()));
        for (twobyte note = 0; note < count; ++note) {
            if (notes[static_cast<std::size_t>(note)].flags & FX_NOTE_TIE_START) {
                tied.voices[voice].push_back(notes[static_cast<std::size_t>(note)].harmLevel);
            }
        }
    }
    return tied;
}

}  // namespace fxengine
