// Reading a line of the music notation (MusicLine.h) into entries.
#include <algorithm>
#include <cstdint>
#include <iterator>

#include "DefaultBeams.h"
#include "EntryFlags.h"
#include "MusicLine.h"
#include "MusicMarks.h"
#include "MusicWorkOut.h"
#include "ScoreFormat.h"

namespace fxengine {
namespace {

// Taken from the size of EXENTRY's notes array, so the parser's limit follows the array.
constexpr std::size_t kMaxNotes = std::size(EXENTRY{}.notes);
// The bound for numbers that land in twobyte fields: tuplet counts, staff steps, accidentals and
// positive offsets. Number checks it digit by digit, so the int64 value never grows far past it.
constexpr std::int64_t kMaxNumber = INT16_MAX;
// Entry numbers run from 1 to 4294967294.
constexpr std::int64_t kMaxEntryNumber = UINT32_MAX - 1;

// The EDU of each duration letter, each one half of the one before. Any other character gives
// nothing, which Duration reports as an error.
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

bool IsLowercase(char c) {
    return c >= 'a' && c <= 'z';
}

// A character as an error message shows it: printable ASCII as itself, any other byte as \xNN.
std::string Shown(char c) {
    static constexpr char kDigits[] = "0123456789abcdef";
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7F) {
        return std::string(1, c);
    }
    // A byte outside printable ASCII is shown in hex from its two nibbles; a tab (0x09), for
    // example, becomes "\x09".
    return std::string("\\x") + kDigits[byte >> 4] + kDigits[byte & 0xF];
}

// A recursive-descent reader that is used for one line. It moves the cursor m_at through m_line,
// appends entries and tuplets to m_music, and writes only the first failure to m_error. The entry
// numbers come from m_nextNumber and m_lastNumber.
class Parser {
public:
    Parser(std::string_view line, const MusicContext& context, Music& music, MusicError& error)
        : m_line(line), m_context(context), m_error(error), m_music(music) {}

    // Clears music first, so a Music reused through ParseMusicInto starts empty but keeps its
    // room. The order is fixed: the whole line is read, then tie ends, then timing, then beams. A
    // failure while reading returns before any of the later steps run.
    bool Parse() {
        m_music.entries.clear();
        m_music.tuplets.clear();
        m_music.lastInRun.reset();
        // Entries are mostly separated by blanks: room for about as many at once.
        const auto blanks = static_cast<std::size_t>(std::count_if(m_line.begin(), m_line.end(), IsBlank));
        // For example, "q0 q1 q2" has two blanks, which gives room for three entries. The room is
        // capped at the frame's entry limit.
        m_music.entries.reserve(std::min(blanks + 1, scorelimits::kEntries));
        // The top level is voice 1, is closed only by the end of the line, and is outside any
        // tuplet.
        if (!Sequence(false, '\0', false)) {
            return false;
        }
        // Without a tie started or tied in, no tie ends.
        if (m_tieStarted || !m_context.tiedIn.None()) {
            WorkOutTieEnds(m_music.entries, m_context.tiedIn);
        }
        WorkOutLineTiming(m_music);
        ApplyBeams();
        return true;
    }

private:
    // Stores the 1-based column and always returns false, so a caller can return Fail(...)
    // directly.
    bool Fail(std::size_t at, std::string message) {
        m_error = {.column = at + 1, .message = std::move(message)};
        return false;
    }
    bool AtEnd() const { return m_at >= m_line.size(); }
    // Yields '\0' at the end, so a character test fails there without a separate end check.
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
        // The column of the opening bracket, one before the cursor, for the "not closed" message.
        // At the top level there is no bracket, and the cursor is used as it stands.
        const std::size_t opened = m_at - (closing == '\0' ? 0 : 1);
        for (;;) {
            SkipBlanks();
            if (AtEnd()) {
                // Running out of line is success only for the top-level sequence.
                return closing == '\0' ||
                       Fail(opened, std::string("'") + (closing == ')' ? '(' : '{') + "' is not closed");
            }
            const char c = Peek();
            if (closing != '\0' && c == closing) {
                ++m_at;
                return true;
            }
            // A closer that does not close this sequence, such as ')' inside "{...}" or at the top
            // level.
            if (c == ')' || c == '}') {
                return Fail(m_at, "unexpected '" + Shown(c) + "'");
            }
            // EntryWithGroup takes a '(' that follows an entry, so a '(' that reaches this point
            // follows no entry: it starts the line or a group, or it follows a tuplet, as in
            // "3:2{e0 e1 e2} (q0)".
            if (c == '(') {
                return Fail(m_at, "a voice-2 group follows the voice-1 entry that launches it");
            }
            // An item that starts with a digit is a tuplet ratio. An entry starts with '[', '=',
            // '_', 'g' or a duration letter.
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
        // The index of the entry that Entry has just appended. The group's entries follow it in
        // the array.
        const std::size_t launcher = m_music.entries.size() - 1;
        SkipBlanks();
        if (Peek() != '(') {
            return true;
        }
        // Only a voice-1 entry can launch a group, so a '(' after an entry inside a group is
        // refused.
        if (voice2) {
            return Fail(m_at, "voice-2 groups do not nest");
        }
        ++m_at;
        m_music.entries[launcher].flags |= FX_ENTRY_LAUNCHES_VOICE2;
        return Sequence(true, ')', false);
    }

    // Digits up to max; beyond it the failure says tooLarge, or that the number is above max.
    std::optional<std::int64_t> Number(const char* what, std::int64_t max = kMaxNumber,
                                       const char* tooLarge = nullptr) {
        const std::size_t start = m_at;
        std::int64_t value = 0;
        while (IsDigit(Peek())) {
            value = value * 10 + (Peek() - '0');
            if (value > max) {
                Fail(start,
                     tooLarge ? std::string(tooLarge) : std::string(what) + " above " + std::to_string(max));
                return std::nullopt;
            }
            ++m_at;
        }
        // No digit was read, so the message names what was found instead.
        if (m_at == start) {
            Fail(m_at, std::string("expected ") + what + ", found " + Found());
            return std::nullopt;
        }
        return value;
    }

    // Reads "count:reference{items}". Both numbers are capped at 32767, so the casts to twobyte
    // below keep them. A reference count of 0 is allowed, as in "1:0{e0}". A count of 0 is refused
    // only after the '{' has been read, but the error still points to the start of the ratio.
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
        if (*count == 0) {
            return Fail(start, "a tuplet's count is at least 1");
        }
        const std::size_t first = m_music.entries.size();
        if (!Sequence(voice2, '}', true)) {
            return false;
        }
        if (m_music.entries.size() == first) {
            return Fail(start, "a tuplet holds at least one entry");
        }
        // The first entry of the tuplet sets its unit.
        EXENTRY& lead = m_music.entries[first];
        if (IsGrace(lead)) {
            return Fail(start, "a tuplet starts with an entry that is not a grace note");
        }
        // Only non-grace entries in the tuplet's own voice count, so a voice-2 group launched
        // inside a voice-1 tuplet adds nothing. For example, "3:2{e0 e1 e2}" sums to 1536, which
        // matches 3 x 512. "2:3{e. s}" sums to 1024 against 2 x 768, so it fails.
        std::int64_t sum = 0;
        for (std::size_t index = first; index < m_music.entries.size(); ++index) {
            const EXENTRY& entry = m_music.entries[index];
            sum += IsVoice2(entry) == voice2 && !IsGrace(entry) ? entry.duration : 0;
        }
        // Uses 64 bits because a count of up to 32767 times a dotted duration of up to 8191 can
        // exceed 32 bits of twobyte range.
        const std::int64_t notated = std::int64_t{*count} * lead.duration;
        if (sum != notated) {
            return Fail(start, "the tuplet's entries take " + std::to_string(sum) + " EDU, not " +
                                   std::to_string(*count) + " x " + std::to_string(lead.duration));
        }
        lead.flags |= FX_ENTRY_TUPLET_START;
        m_music.tuplets.push_back({.entry = first,
                                   .count = static_cast<twobyte>(*count),
                                   .referenceCount = static_cast<twobyte>(*referenceCount),
                                   .unit = lead.duration});
        return true;
    }

    // Each dot adds half of what the one before added, and reading stops once that half would not
    // be whole. For example, "q.." is 1024 + 512 + 256 = 1792. "x" takes at most six dots, and "w"
    // takes at most twelve, which gives 8191 EDU; that fits a twobyte.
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

    // Reads a staff step with an optional '-', then any number of '#' or 'b', then at most one
    // '~', then note marks in any order, each at most once. The '-' is consumed before the digit
    // check, so the error for a bare "-" points just after it. The magnitude is capped at 32767,
    // so the step never reaches -32768.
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
            // Accidentals add up one at a time, so "#b" gives 0. The running total is kept within
            // ±32767.
            if (alter > kMaxNumber || alter < -kMaxNumber) {
                return Fail(start, "too many accidentals");
            }
            ++m_at;
        }
        note.harmAlter = static_cast<twobyte>(alter);
        if (Peek() == '~') {
            note.flags |= FX_NOTE_TIE_START;
            // Tells Parse that tie ends need to be worked out.
            m_tieStarted = true;
            ++m_at;
        }
        while (const MusicMark* mark = NoteMarkAt()) {
            if (note.flags & mark->bit) {
                return Fail(m_at, std::string("'").append(mark->text).append("' given twice"));
            }
            note.flags |= mark->bit;
            ++m_at;
        }
        return true;
    }

    // The note mark at the current character; nullptr for none.
    const MusicMark* NoteMarkAt() const { return AtEnd() ? nullptr : NoteMarkOf(m_line[m_at]); }

    // What an entry's marks gave besides its flags.
    struct Numbers {
        // Set by "/entry". An entry without it is numbered from the run.
        std::optional<ufourbyte> entry;
        // Lets a second offset, from "/pos" or after '@', be reported as given twice.
        bool offset = false;
        bool copy = false;  // written with '@'
    };

    // A position offset, "-40" or "135"; false when there is none in range.
    bool Offset(EXENTRY& entry, Numbers& numbers) {
        // A negative offset allows one more in magnitude, so "-32768" is read and "32768" fails
        // with "above 32767". Either result fits the twobyte.
        const bool negative = Peek() == '-';
        m_at += negative ? 1 : 0;
        const auto offset =
            Number("a position offset", kMaxNumber + (negative ? 1 : 0),
                   negative ? "a position offset below -32768" : "a position offset above 32767");
        if (!offset) {
            return false;
        }
        numbers.offset = true;
        entry.posOffset = static_cast<twobyte>(negative ? -*offset : *offset);
        return true;
    }

    // '@' and the offset of a copy.
    bool CopyAt(EXENTRY& entry, Numbers& numbers) {
        // '@' must be followed directly by an offset. The offset sets numbers.offset, so a later
        // "/pos" on the same entry counts as given twice.
        ++m_at;
        entry.secondFlags = static_cast<utwobyte>(entry.secondFlags | FX_ENTRY2_JOIN_COPY);
        numbers.copy = true;
        return Offset(entry, numbers);
    }

    // A '/' and a word, with a number after "pos" and "entry".
    bool EntryMark(EXENTRY& entry, Numbers& numbers) {
        // The word is the run of lowercase letters after '/', so "/pos-40" splits into "pos" and
        // "-40", and "/entry88751" splits into "entry" and "88751".
        const std::size_t start = m_at++;
        const std::size_t wordStart = m_at;
        while (IsLowercase(Peek())) {
            ++m_at;
        }
        const std::string_view word = m_line.substr(wordStart, m_at - wordStart);
        const auto twice = [&] {
            return Fail(start, std::string("'/").append(word).append("' given twice"));
        };
        if (word == "pos") {
            // Recorded before Offset overwrites the field. A malformed number is reported before
            // the duplicate.
            const bool given = numbers.offset;
            return Offset(entry, numbers) && (!given || twice());
        }
        if (word == "entry") {
            const auto value = Number("an entry number", kMaxEntryNumber);
            if (!value) {
                return false;
            }
            // The value must be from 1 to 4294967294. A duplicate is checked after the number is
            // read.
            if (*value == 0) {
                return Fail(start, "entry numbers start at 1");
            }
            if (numbers.entry) {
                return twice();
            }
            numbers.entry = static_cast<ufourbyte>(*value);
            return true;
        }
        // The entry lies packed in the line's array: its fields are read and written by name, never
        // through a pointer or reference, which could be misaligned.
        const MusicMark* mark = MarkNamed(EntryFlagMarks(), word);
        // The flag words are looked up before the second-flag words. No word appears in both
        // tables. "/copy" sets the same bit as '@' but leaves numbers.copy false, so the entry is
        // numbered in the run. After '_', "/joined" counts as given twice.
        const bool second = !mark;
        if (second) {
            mark = MarkNamed(SecondFlagMarks(), word);
        }
        if (!mark) {
            return Fail(start, std::string("unknown mark '/").append(word).append("'"));
        }
        const std::uint32_t bits = second ? std::uint32_t{entry.secondFlags} : std::uint32_t{entry.flags};
        if (bits & mark->bit) {
            return twice();
        }
        if (!second) {
            entry.flags |= mark->bit;
        } else {
            entry.secondFlags = static_cast<utwobyte>(entry.secondFlags | mark->bit);
        }
        return true;
    }

    // The parts of an entry come in a fixed order: a beam mark, '_', 'g', the duration, 'r' or
    // notes, '@' and its offset, then '/' marks. The limit is checked before an entry is appended.
    bool Entry(bool voice2) {
        const std::size_t start = m_at;
        if (m_music.entries.size() >= scorelimits::kEntries) {
            return Fail(start, "more than " + std::to_string(scorelimits::kEntries) + " entries");
        }
        // Made in place, so that an entry is not copied; a line that fails leaves its entries unused.
        EXENTRY& entry = m_music.entries.emplace_back();
        char mark = 0;
        if (Peek() == '[' || Peek() == '=') {
            mark = Peek();
            ++m_at;
        }
        if (Peek() == kHiddenJoinedMark) {
            entry.flags |= FX_ENTRY_HIDDEN;
            // Assigned rather than OR-ed, because a new entry has no second flags yet.
            entry.secondFlags = FX_ENTRY2_BEAM_JOINED;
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
                // Checked before the note is written, so the index stays inside the notes array.
                if (static_cast<std::size_t>(entry.noteCount) == kMaxNotes) {
                    return Fail(m_at, "more than " + std::to_string(kMaxNotes) + " notes");
                }
                EXNOTE& note = entry.notes[entry.noteCount];
                if (!Note(note)) {
                    return false;
                }
                ++entry.noteCount;
                // The count is incremented first, so the ids run from 1 to n.
                note.noteID = entry.noteCount;
                if (Peek() != ',') {
                    break;
                }
                ++m_at;
            }
        }
        Numbers numbers;
        // '@' is read only right after the notes, before any '/'.
        if (Peek() == kCopyMark && !CopyAt(entry, numbers)) {
            return false;
        }
        while (Peek() == '/') {
            if (!EntryMark(entry, numbers)) {
                return false;
            }
        }
        const char next = Peek();
        // An entry must be followed by a blank, '(', ')', '}' or the end of the line, so "q0q1"
        // fails at the second 'q'.
        if (!AtEnd() && !IsBlank(next) && next != '(' && next != ')' && next != '}') {
            return Fail(m_at, "unexpected '" + Shown(next) + "'");
        }
        entry.flags |= voice2 ? FX_ENTRY_VOICE2 : 0;
        // A copy written with '@' is numbered apart: the entries after it go on from the last entry that is
        // no such copy.
        entry.entryNumber = numbers.entry.value_or(numbers.copy ? m_lastNumber + 1 : m_nextNumber);
        m_lastNumber = entry.entryNumber;
        if (!numbers.copy) {
            m_nextNumber = entry.entryNumber + 1;
            m_music.lastInRun = ufourbyte{entry.entryNumber};
        }
        // The unused field, which a line cannot set, holds the beam mark until ApplyBeams.
        entry.unused = mark;
        return true;
    }

    void ApplyBeams() {
        DefaultBeams defaults(m_context.beatLength);
        for (EXENTRY& entry : m_music.entries) {
            const bool byDefault = defaults.StartsBeam(entry);
            // '[' forces a beam start, '=' forbids one, and otherwise the default rule decides.
            // StartsBeam is called for every entry, in line order.
            const bool start = entry.unused == '[' || (entry.unused != '=' && byDefault);
            entry.flags |= start ? FX_ENTRY_BEAM_START : 0;
            // Cleared so that the field ends at 0 whatever mark it held.
            entry.unused = 0;
        }
    }

    std::string_view m_line;
    std::size_t m_at = 0;
    const MusicContext& m_context;
    MusicError& m_error;
    Music& m_music;
    // These initializers read m_context, which is declared earlier and so is already bound.
    ufourbyte m_nextNumber = m_context.firstEntryNumber;      // of an entry that is no copy
    ufourbyte m_lastNumber = m_context.firstEntryNumber - 1;  // of the entry before
    bool m_tieStarted = false;                                // at a note of the line
};

}  // namespace

std::string MusicError::Text() const {
    return message + " at column " + std::to_string(column);
}

// Builds one Parser per call. Parse clears music itself, so the vectors' capacity carries over
// from one line to the next.
bool ParseMusicInto(std::string_view line, const MusicContext& context, Music& music, MusicError& error) {
    return Parser(line, context, music, error).Parse();
}

// Builds a fresh Music for each line. Nothing is returned on failure.
std::optional<Music> ParseMusic(std::string_view line, const MusicContext& context, MusicError& error) {
    Music music;
    if (!ParseMusicInto(line, context, music, error)) {
        return std::nullopt;
    }
    return music;
}

}  // namespace fxengine
