/*
 * Works out tie ends, positions and the ties left open for the entries of a frame held outside a
 * line parse. WorkOutTieEnds and TiesOutOf pass tied steps between neighbouring frames: the steps
 * TiesOutOf collects from one frame become the tiedIn of the next. Every note loop goes through
 * NotesOf, so a noteCount that is negative or beyond the notes array never indexes past the array.
 */
#include "MusicWorkOut.h"

#include <algorithm>
#include <iterator>
#include <optional>

#include "EntryFlags.h"
#include "FXRecords.h"
#include "FrameTiming.h"
#include "Tuplets.h"

namespace fxengine {
namespace {

constexpr std::size_t kMaxNotes = std::size(EXENTRY{}.notes);

// Clamps noteCount to the range 0 to kMaxNotes, so a negative count reads no notes and an
// oversized count reads at most the whole array.
twobyte NotesOf(const EXENTRY& entry) {
    return entry.noteCount < 0 ? twobyte{0} : std::min(entry.noteCount, static_cast<twobyte>(kMaxNotes));
}

void EndTie(EXENTRY& entry, twobyte step) {
    for (twobyte index = 0; index < NotesOf(entry); ++index) {
        if (entry.notes[index].harmLevel == step) {
            entry.notes[index].flags |= FX_NOTE_TIE_END;
            return;
        }
    }
}

}  // namespace

// Each voice remembers its previous entry, so interleaved voice-1 and voice-2 entries each tie
// within their own voice. The first entry of a voice has no previous entry and instead ends the
// ties carried in by tiedIn.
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

// Each tuplet becomes a record in a fresh local store, keyed by the entry number of its lead
// entry. It has a ratio of count units in the time of referenceCount units, and RecomputeTiming
// positions the entries from those records alone.
void WorkOutLineTiming(Music& music) {
    RecordStore tuplets;
    for (const MusicTuplet& tuplet : music.tuplets) {
        RecordKey key{.number = music.entries[tuplet.entry].entryNumber};
        tuplets.Save(EDTTuplet2005_TAG, key,
                     NewTupletRecord(tuplets, tuplet.count, tuplet.unit, tuplet.referenceCount, tuplet.unit));
    }
    RecomputeTiming(tuplets, music.entries);
}

TiedSteps TiesOutOf(const FrameEntries& entries) {
    TiedSteps tied;
    bool done[2] = {false, false};
    // Walks backwards so the first entry met in each voice is that voice's last one. It stops once
    // both voices are found, and an empty frame yields no steps.
    for (std::size_t index = entries.size(); index > 0 && !(done[0] && done[1]); --index) {
        const EXENTRY entry = entries[index - 1];
        const int voice = IsVoice2(entry) ? 1 : 0;
        if (done[voice]) {
            continue;
        }
        done[voice] = true;
        for (twobyte note = 0; note < NotesOf(entry); ++note) {
            if (entry.notes[note].flags & FX_NOTE_TIE_START) {
                tied.voices[voice].push_back(entry.notes[note].harmLevel);
            }
        }
    }
    return tied;
}

}  // namespace fxengine
