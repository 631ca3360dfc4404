#include "NoteIds.h"

#include <algorithm>

namespace fxengine {
namespace {

constexpr twobyte kMaxNotes = 12;

void AssignNoteIDs(EXENTRY& entry) {
    const twobyte count = std::clamp<twobyte>(entry.noteCount, 0, kMaxNotes);
    // Most entries are rests or single notes: a lone note keeps an ID of its own or takes the first.
    if (count <= 1) {
        if (count == 1 && entry.notes[0].noteID <= 0) {
            entry.notes[0].noteID = 1;
        }
        return;
    }
    twobyte highest = 0;
    for (twobyte n = 0; n < count; ++n) {
        highest = std::max(highest, entry.notes[n].noteID);
    }
    for (twobyte n = 0; n < count; ++n) {
        EXNOTE& note = entry.notes[n];
        const bool taken = std::any_of(entry.notes, entry.notes + n, [&note](const EXNOTE& earlier) {
            return earlier.noteID == note.noteID;
        });
        if (note.noteID <= 0 || taken) {
            note.noteID = ++highest;
        }
    }
}

}  // namespace

void AssignNoteIDs(std::vector<EXENTRY>& entries) {
    for (EXENTRY& entry : entries) {
        AssignNoteIDs(entry);
    }
}

}  // namespace fxengine
