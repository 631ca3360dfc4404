// The short notation of a frame's entries that score files and FXSim_SetMusic use: one line per frame.
// (FXSim_SetMusic gives the entries fresh numbers, whatever numbers the line names.)
//
// A line is entries separated by blanks, in the frame's order. An entry is
//   [ or =     optional: the entry starts a beam although the default rule says no ([), or does not
//              although it says yes (=); see DefaultBeams.h
//   _          optional: hidden where it is, its beam going on in a copy (/hidden and /joined at once)
//   g          optional: a grace note
//   w h q e s t x   the duration: 4096, 2048, 1024, 512, 256, 128 or 64 EDU, then dots (.), each adding
//              half of what the one before added
//   r          a rest, or else the notes of a note or chord separated by ",": each a staff step (a signed
//              integer), accidentals (# raises by one, b lowers by one, repeatable), ~ when a tie
//              starts at the note, then its marks (MusicMarks.cpp): ! accidental shown, ? accidental
//              parenthesized, * accidental frozen, ^ cross staff. Notes get the ids 1..n in order.
//   @135, @-40 optional: a copy of an entry after the barline (/copy) at that position offset (EVPU),
//              numbered apart: it takes its /entry number or the one after the previous entry's, and
//              the entries after it, in the line and in the frames after, go on from the last entry
//              that is no such copy
//   /word      optional, repeatable, each once: the entry's marks (MusicMarks.cpp), a flag each:
//              /floating (rest without note), /notedetails, /articulations, /lyrics, /hidden,
//              /beamextension, /tiedot (tie or dot alterations), /beambreaks, /frozenstem, /stemdetails,
//              /crossstaff, /stemup; of the second flags /expressions, /smartshapes, /companion,
//              /flatbeam, /joined, /copy. /pos135 or /pos-40: the position offset (EVPU); /entry88751:
//              the entry's number, where it is not the one the line gives (the entries after it are
//              numbered on from it). The writer writes each copy with '@' and each hidden entry whose
//              beam is joined with '_'; the marks those stand for are read as they always were.
// A voice-2 group in parentheses follows the voice-1 entry that launches it: "h.-5 (q-12 q-10 q-9)".
// "3:2{e0 e1 e2}" is a tuplet of 3 in the time of 2, its unit the first entry's duration; its entries of
// its voice take exactly count x unit. "1:0{e0}" takes no time.
//
// The reader works out the rest: the note a tie ends at (the same step on the next entry of the voice, or
// on the first entry of the voice in the next measure) gets its tie-end flag; a tuplet gets the default
// tuplet record; elapsed positions, actual durations and the default beams follow.
//
// Flags and fields a line cannot say: bits of the flags without a mark, bit 0x0080 of the second flags,
// note ids other than 1..n, more than four accidentals, staff step -32768, durations no letter and dots
// give, notes beyond the note count, the unused field, tie ends other than the ones worked out, tuplets
// whose record's unit is not their first entry's duration or whose entries do not fill them exactly, and
// timing other than the worked-out one.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "FXFrames.h"
#include "FrameEntries.h"
#include "RecordStore.h"

namespace fxengine {

// Far above any real line (a frame holds at most 32767 entries); a longer text is not read.
inline constexpr std::size_t kMaxMusicLineBytes = 1u << 20;

// The steps tied from the last entry of each voice (0: voice 1, 1: voice 2) into the next measure.
struct TiedSteps {
    std::vector<twobyte> voices[2];
    bool None() const { return voices[0].empty() && voices[1].empty(); }
};

// What a line's entries depend on besides the line.
struct MusicContext {
    TimeEdu32 beatLength = 0;  // of the staff's time signature in the measure; 0 for none
    ufourbyte firstEntryNumber = 1;
    TiedSteps tiedIn;  // ties that end on the first entries of the line's voices
};

struct MusicTuplet {
    std::size_t entry;  // index of its first entry
    twobyte count;
    twobyte referenceCount;
    twobyte unit;  // EDU
};

struct Music {
    // Numbered on from the context's number, with elapsed positions worked out from the line alone.
    std::vector<EXENTRY> entries;
    std::vector<MusicTuplet> tuplets;
    // The number of the last entry that is not a copy written with '@', which the next frame's entries
    // go on from; nothing when the line has none.
    std::optional<ufourbyte> lastInRun;
};

struct MusicError {
    std::size_t column = 0;  // 1-based byte position
    std::string message;
    // "unknown duration 'z' at column 5".
    std::string Text() const;
};

// Nothing, and the first problem in error, when the line does not follow the notation or exceeds the
// limits of a frame (32767 entries, 12 notes an entry).
std::optional<Music> ParseMusic(std::string_view line, const MusicContext& context, MusicError& error);
// The same into music, whose arrays keep their room: a reader of line after line allocates little. False
// when the line is not read, and then music holds nothing of use.
bool ParseMusicInto(std::string_view line, const MusicContext& context, Music& music, MusicError& error);

// The steps tied from the last entry of each voice of a saved frame.
TiedSteps TiesOutOf(const FrameEntries& entries);

struct FormattedMusic {
    std::string line;
    // What the line reads as in its context: the entries, with the line's own timing, and its tuplets.
    Music music;
};

// Formats frame after frame, its arrays keeping their room from one to the next.
class MusicFormatter {
public:
    // The line that reads back in the context to exactly the entries (but for their timing, which the
    // line works out from its own tuplets), with beam marks wherever the entries' beam starts differ from
    // the default rule's; the tuplets they start are read from the records. Nothing when the notation
    // cannot say the entries (see above). What it points to lasts until the next call. With timedAsLine
    // the caller knows the entries start no tuplet and hold the timing they work out to: the line's
    // timing is then theirs, and is not worked out again.
    const FormattedMusic* Format(std::span<const EXENTRY> entries, const RecordStore& records,
                                 const MusicContext& context, bool timedAsLine);

private:
    FormattedMusic m_formatted;
    std::string m_bare;                 // the line without beam marks at its start; its size is room
    std::vector<std::size_t> m_starts;  // where each entry's text starts in it
};

}  // namespace fxengine
