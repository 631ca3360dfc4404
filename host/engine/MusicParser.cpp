// Reading a line of the music notation (MusicLine.h) into entries.
#include <algorithm>
#include <cstdint>
#include <iterator>

#include "DefaultBeams.h"
#include "EntryFlags.h"
#include "FXRecords.h"
#include "FrameTiming.h"
#include "MusicLine.h"
#include "ScoreFormat.h"
#include "Tuplets.h"

namespace fxengine {
namespace {

// The capacity of an entry's notes array. Entry fails once a chord reaches it.
constexpr std::size_t kMaxNotes = std::size(EXENTRY{}.notes);
// The cap on every number read and on the accidental total. Number checks it digit by digit, so
// the running value never passes it before the cast to twobyte.
constexpr std::int64_t kMaxNumber = INT16_MAX;

// Each letter halves the one before it in EDU, from 4096 for 'w' down to 64 for 'x'. Any other
// character gives nullopt, which Duration reports.
std::optional<twobyte> DurationOfLetter(char letter) {
    switch (letter) {
        case 'w':
            return 4096;
        case 'h':
            return 2048;
        case 'q':
            return 1024;
        case 'e':
            return 512;
        case 's':
            return 256;
        case 't':
            return 128;
        case 'x':
            return 64;
        default:
            return std::nullopt;
    }
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// A character as an error message shows it: printable ASCII as itself, any other byte as \xNN.
std::string Shown(char c) {
    // Escapes bytes outside printable ASCII by their two nibbles, so byte 0x0A shows as \x0a.
    static constexpr char kDigits[] = "0123456789abcdef";
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7F) {
        return std::string(1, c);
    }
    return std::string("\\x") + kDigits[byte >> 4] + kDigits[byte & 0xF];
}

class Parser {
public:
    Parser(std::string_view line, const MusicContext& context, MusicError& error)
        : m_line(line), m_context(context), m_error(error) {}

    // Ties are ended first, then positions are worked out from the tuplets, and beams are applied
    // last to the entries as timing left them. Any failure in Sequence returns nullopt with
    // m_error already set.
    std::optional<Music> Parse() {
        // Entries are mostly separated by blanks: room for about as many at once.
        const auto blanks = static_cast<std::size_t>(std::count_if(m_line.begin(), m_line.end(), IsBlank));
        // Entry refuses entries beyond scorelimits::kEntries, so the reservation is capped there.
        // For example, "q 1 q 2 q 3" has two blanks and reserves three.
        m_music.entries.reserve(std::min(blanks + 1, scorelimits::kEntries));
        m_marks.reserve(m_music.entries.capacity());
        if (!Sequence(false, '\0', false)) {
            return std::nullopt;
        }
        TieWithin();
        TieIn();
        WorkOutTiming();
        ApplyBeams();
        return std::move(m_music);
    }

private:
    // Columns are one-based, so index 0 reports column 1. It always returns false so callers can
    // return it directly.
    bool Fail(std::size_t at, std::string message) {
        m_error = {.column = at + 1, .message = std::move(message)};
        return false;
    }
    bool AtEnd() const { return m_at >= m_line.size(); }
    char Peek() const { return AtEnd() ? '\0' : m_line[m_at]; }
    void SkipBlanks() {
        while (!AtEnd() && IsBlank(m_line[m_at])) {
            ++m_at;
        }
    }
    std::string Found() const {
        if (AtEnd()) {
            return "the end of the line";
        }
        std::string quoted(1, '\'');
        quoted += Shown(Peek());
        quoted += '\'';
        return quoted;
    }

    // Items up to the closing character ('\0': the end of the line) in one voice.
    bool Sequence(bool voice2, char closing, bool inTuplet) {
        // Callers enter a group or tuplet just after consuming its opening character, so opened
        // points back at that character for the "not closed" error.
        const std::size_t opened = m_at - (closing == '\0' ? 0 : 1);
        for (;;) {
            SkipBlanks();
            if (AtEnd()) {
                return closing == '\0' ||
                       Fail(opened, std::string("'") + (closing == ')' ? '(' : '{') + "' is not closed");
            }
            const char c = Peek();
            // The matching closer is checked before the stray-closer test. Inside a tuplet a ')'
            // is therefore unexpected, which keeps a tuplet within the group it opened in.
            if (closing != '\0' && c == closing) {
                ++m_at;
                return true;
            }
            if (c == ')' || c == '}') {
                return Fail(m_at, "unexpected '" + Shown(c) + "'");
            }
            // A '(' is only taken by EntryWithGroup directly after an entry, so one reaching here
            // has no launching entry.
            if (c == '(') {
                return Fail(m_at, "a voice-2 group follows the voice-1 entry that launches it");
            }
            // Entries begin with a mark, 'g' or a duration letter, so a leading digit can only
            // start a tuplet ratio.
            const bool item = IsDigit(c) ? Tuplet(voice2, inTuplet) : EntryWithGroup(voice2);
            if (!item) {
                return false;
            }
        }
    }

    bool EntryWithGroup(bool voice2) {
        if (!Entry(voice2)) {
            return false;
        }
        // Entry just pushed the entry, so the last index is the entry that may launch a group.
        const std::size_t launcher = m_music.entries.size() - 1;
        SkipBlanks();
        if (Peek() != '(') {
            return true;
        }
        if (voice2) {
            return Fail(m_at, "voice-2 groups do not nest");
        }
        ++m_at;
        // The group's sequence starts with inTuplet false, so a group inside a voice-1 tuplet may
        // hold a tuplet of its own.
        m_music.entries[launcher].flags |= FX_ENTRY_LAUNCHES_VOICE2;
        return Sequence(true, ')', false);
    }

    // Sets m_error itself on failure. The error for a number that is too large points at its first
    // digit: "40000" exceeds the cap at the fifth digit and fails at the start column.
    std::optional<twobyte> Number(const char* what) {
        const std::size_t start = m_at;
        std::int64_t value = 0;
        while (IsDigit(Peek())) {
            value = value * 10 + (Peek() - '0');
            if (value > kMaxNumber) {
                Fail(start, std::string(what) + " above " + std::to_string(kMaxNumber));
                return std::nullopt;
            }
            ++m_at;
        }
        if (m_at == start) {
            Fail(m_at, std::string("expected ") + what + ", found " + Found());
            return std::nullopt;
        }
        return static_cast<twobyte>(value);
    }

    bool Tuplet(bool voice2, bool inTuplet) {
        const std::size_t start = m_at;
        if (inTuplet) {
            return Fail(start, "tuplets do not nest");
        }
        const auto count = Number("a tuplet count");
        if (!count) {
            return false;
        }
        if (Peek() != ':') {
            return Fail(m_at, "expected ':' after the tuplet count, found " + Found());
        }
        ++m_at;
        const auto referenceCount = Number("a reference count");
        if (!referenceCount) {
            return false;
        }
        if (Peek() != '{') {
            return Fail(m_at, "expected '{' after the tuplet ratio, found " + Found());
        }
        ++m_at;
        // Zero counts are only rejected after the '{' is read, and the error points back at the
        // tuplet's first digit.
        if (*count == 0 || *referenceCount == 0) {
            return Fail(start, "a tuplet's counts are at least 1");
        }
        const std::size_t first = m_music.entries.size();
        if (!Sequence(voice2, '}', true)) {
            return false;
        }
        if (m_music.entries.size() == first) {
            return Fail(start, "a tuplet holds at least one entry");
        }
        EXENTRY& lead = m_music.entries[first];
        // The lead entry fixes the unit, so a grace-note lead fails.
        if (IsGrace(lead)) {
            return Fail(start, "a tuplet starts with an entry that is not a grace note");
        }
        // Only entries of this tuplet's voice that are not grace notes count, so a voice-2 group
        // inside a voice-1 tuplet adds nothing. For example, "3:2{e e e}" sums to 1536, which
        // equals 3 x 512.
        std::int64_t sum = 0;
        for (std::size_t index = first; index < m_music.entries.size(); ++index) {
            const EXENTRY& entry = m_music.entries[index];
            sum += IsVoice2(entry) == voice2 && !IsGrace(entry) ? entry.duration : 0;
        }
        const std::int64_t notated = std::int64_t{*count} * lead.duration;
        if (sum != notated) {
            return Fail(start, "the tuplet's entries take " + std::to_string(sum) + " EDU, not " +
                                   std::to_string(*count) + " x " + std::to_string(lead.duration));
        }
        // The tuplet records the index of its lead entry, which WorkOutTiming later turns into
        // that entry's number.
        lead.flags |= FX_ENTRY_TUPLET_START;
        m_music.tuplets.push_back(
            {.entry = first, .count = *count, .referenceCount = *referenceCount, .unit = lead.duration});
        return true;
    }

    // Each dot adds half of the previous addition and fails once that addition is odd. So "q.." is
    // 1024+512+256 = 1792, and 'x' takes at most six dots.
    bool Duration(EXENTRY& entry) {
        const auto letter = DurationOfLetter(Peek());
        if (!letter) {
            return Fail(m_at, AtEnd() ? "expected a duration, found the end of the line"
                                      : "unknown duration '" + Shown(Peek()) + "'");
        }
        ++m_at;
        int duration = *letter;
        int added = *letter;
        while (Peek() == '.') {
            if (added % 2 != 0) {
                return Fail(m_at, "too many dots");
            }
            added /= 2;
            duration += added;
            ++m_at;
        }
        entry.duration = static_cast<twobyte>(duration);
        return true;
    }

    // The staff step is a digit run with an optional leading '-'. Each '#' adds 1 and each 'b'
    // subtracts 1, so "3#b" has alter 0. A trailing '~' starts a tie that TieWithin or TieIn ends
    // later.
    bool Note(EXNOTE& note) {
        const std::size_t start = m_at;
        const bool negative = Peek() == '-';
        m_at += negative ? 1 : 0;
        if (!IsDigit(Peek())) {
            return Fail(m_at, "expected 'r' or a staff step, found " + Found());
        }
        const auto step = Number("a staff step");
        if (!step) {
            return false;
        }
        note.harmLevel = static_cast<twobyte>(negative ? -*step : *step);
        int alter = 0;
        while (Peek() == '#' || Peek() == 'b') {
            alter += Peek() == '#' ? 1 : -1;
            if (alter > kMaxNumber || alter < -kMaxNumber) {
                return Fail(start, "too many accidentals");
            }
            ++m_at;
        }
        note.harmAlter = static_cast<twobyte>(alter);
        if (Peek() == '~') {
            note.flags |= FX_NOTE_TIE_START;
            ++m_at;
        }
        return true;
    }

    // Reads in the order: optional beam mark, optional 'g', duration, then 'r' or a
    // comma-separated chord. An entry then has to be followed by the end of the line, a blank,
    // '(', ')' or '}'.
    bool Entry(bool voice2) {
        const std::size_t start = m_at;
        if (m_music.entries.size() >= scorelimits::kEntries) {
            return Fail(start, "more than " + std::to_string(scorelimits::kEntries) + " entries");
        }
        EXENTRY entry{};
        char mark = 0;
        if (Peek() == '[' || Peek() == '=') {
            mark = Peek();
            ++m_at;
        }
        if (Peek() == 'g') {
            entry.flags |= FX_ENTRY_GRACE;
            ++m_at;
        }
        if (!Duration(entry)) {
            return false;
        }
        if (Peek() == 'r') {
            ++m_at;
        } else {
            entry.flags |= FX_ENTRY_NOTE;
            for (;;) {
                if (static_cast<std::size_t>(entry.noteCount) == kMaxNotes) {
                    return Fail(m_at, "more than " + std::to_string(kMaxNotes) + " notes");
                }
                EXNOTE& note = entry.notes[entry.noteCount];
                if (!Note(note)) {
                    return false;
                }
                ++entry.noteCount;
                // noteID is one-based and is assigned after the increment, so the first note gets
                // ID 1.
                note.noteID = entry.noteCount;
                if (Peek() != ',') {
                    break;
                }
                ++m_at;
            }
        }
        const char next = Peek();
        if (!AtEnd() && !IsBlank(next) && next != '(' && next != ')' && next != '}') {
            return Fail(m_at, "unexpected '" + Shown(next) + "'");
        }
        entry.flags |= voice2 ? FX_ENTRY_VOICE2 : 0;
        // Entry numbers follow line order from the context's first number; with firstEntryNumber
        // 10, the third entry gets 12.
        entry.entryNumber = m_context.firstEntryNumber + static_cast<ufourbyte>(m_music.entries.size());
        m_music.entries.push_back(entry);
        m_marks.push_back(mark);
        return true;
    }

    // Only the first note at the step gets the tie end, and an entry with no note at that step is
    // left unchanged.
    static void EndTie(EXENTRY& entry, twobyte step) {
        for (twobyte index = 0; index < entry.noteCount; ++index) {
            if (entry.notes[index].harmLevel == step) {
                entry.notes[index].flags |= FX_NOTE_TIE_END;
                return;
            }
        }
    }

    // A tie ends at the same step on the next entry of its voice.
    void TieWithin() {
        std::vector<EXENTRY>& entries = m_music.entries;
        std::optional<std::size_t> previous[2];
        for (std::size_t index = 0; index < entries.size(); ++index) {
            std::optional<std::size_t>& before = previous[IsVoice2(entries[index]) ? 1 : 0];
            if (before) {
                const EXENTRY& from = entries[*before];
                for (twobyte note = 0; note < from.noteCount; ++note) {
                    if (from.notes[note].flags & FX_NOTE_TIE_START) {
                        EndTie(entries[index], from.notes[note].harmLevel);
                    }
                }
            }
            before = index;
        }
    }

    // Ties carried in from the context end on the first entry of each voice. A voice with no
    // entries leaves its carried steps unused.
    void TieIn() {
        for (int voice = 0; voice < 2; ++voice) {
            for (EXENTRY& entry : m_music.entries) {
                if (IsVoice2(entry) == (voice == 1)) {
                    for (const twobyte step : m_context.tiedIn.voices[voice]) {
                        EndTie(entry, step);
                    }
                    break;
                }
            }
        }
    }

    // Positions from the line alone: its tuplets as new tuplet records of their ratio.
    void WorkOutTiming() {
        RecordStore tuplets;
        for (const MusicTuplet& tuplet : m_music.tuplets) {
            RecordKey key{.number = m_music.entries[tuplet.entry].entryNumber};
            tuplets.Save(
                EDTTuplet2005_TAG, key,
                NewTupletRecord(tuplets, tuplet.count, tuplet.unit, tuplet.referenceCount, tuplet.unit));
        }
        RecomputeTiming(tuplets, m_music.entries);
    }

    // A '[' mark forces a beam start and an '=' mark suppresses one. Unmarked entries take the
    // default start worked out from the beat length.
    void ApplyBeams() {
        const std::vector<bool> starts = DefaultBeamStarts(m_music.entries, m_context.beatLength);
        for (std::size_t index = 0; index < starts.size(); ++index) {
            const bool start = m_marks[index] == '[' || (m_marks[index] != '=' && starts[index]);
            m_music.entries[index].flags |= start ? FX_ENTRY_BEAM_START : 0;
        }
    }

    std::string_view m_line;
    std::size_t m_at = 0;
    const MusicContext& m_context;
    MusicError& m_error;
    Music m_music;
    std::vector<char> m_marks;  // per entry
};

}  // namespace

// For example: "unexpected ')' at column 5".
std::string MusicError::Text() const {
    return message + " at column " + std::to_string(column);
}

std::optional<Music> ParseMusic(std::string_view line, const MusicContext& context, MusicError& error) {
    return Parser(line, context, error).Parse();
}

// Walks backwards so each voice's last entry is the one taken. Only its notes with a tie start are
// collected, bounded by the notes array.
TiedSteps TiesOutOf(std::span<const EXENTRY> entries) {
    TiedSteps tied;
    bool done[2] = {false, false};
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
        const int voice = IsVoice2(*entry) ? 1 : 0;
        if (done[voice]) {
            continue;
        }
        done[voice] = true;
        for (twobyte note = 0; note < entry->noteCount && note < static_cast<twobyte>(kMaxNotes); ++note) {
            if (entry->notes[note].flags & FX_NOTE_TIE_START) {
                tied.voices[voice].push_back(entry->notes[note].harmLevel);
            }
        }
    }
    return tied;
}

}  // namespace fxengine
