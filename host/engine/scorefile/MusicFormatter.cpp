// Writing a frame's entries as a line of the music notation (MusicLine.h), where it can carry them.
#include <algorithm>
#include <bit>
#include <charconv>
#include <concepts>
#include <cstdint>
#include <cstring>

#include "DefaultBeams.h"
#include "EntryFlags.h"
#include "EntryRecordLayouts.h"
#include "MusicLine.h"
#include "MusicMarks.h"
#include "MusicWorkOut.h"
#include "RecordFields.h"
#include "ScoreFormat.h"
#include "Tuplets.h"

namespace fxengine {
namespace {

// Accidentals beyond these are no longer something a person reads as a pitch.
constexpr int kMaxAccidentals = 4;
constexpr std::size_t kMaxNotes = std::size(EXENTRY{}.notes);
// The numbers a line reads: staff steps, counts and offsets from -32768 (offsets only) to 32767, entry
// numbers from 1 to 4294967294.
constexpr twobyte kLeastStep = INT16_MIN + 1;
constexpr ufourbyte kMaxEntryNumber = UINT32_MAX - 1;

// Marks with the bits of all of them, which tell whether any is set (most entries and notes have none).
struct Marks {
    std::span<const MusicMark> marks;
    std::uint32_t bits = 0;
};

Marks MarksOf(std::span<const MusicMark> marks) {
    Marks all{marks, 0};
    for (const MusicMark& mark : marks) {
        all.bits |= mark.bit;
    }
    return all;
}

// The marks, and the bits a line can say.
const Marks kEntryMarks = MarksOf(EntryFlagMarks());
const Marks kSecondMarks = MarksOf(SecondFlagMarks());
const Marks kNoteMarks = MarksOf(NoteFlagMarks());
const std::uint32_t kEntryBits = kShapeEntryFlags | kEntryMarks.bits;
const std::uint32_t kNoteBits = kShapeNoteFlags | kNoteMarks.bits;

// The most bytes the marks write, each after prefix.
std::size_t MarkBytes(std::span<const MusicMark> marks, std::string_view prefix) {
    std::size_t bytes = 0;
    for (const MusicMark& mark : marks) {
        bytes += prefix.size() + mark.text.size();
    }
    return bytes;
}

// The most bytes a number of a line takes ("-2147483648").
constexpr std::size_t kNumberBytes = 11;
// The most dots a duration takes: 4096 halves twelve times.
constexpr std::size_t kMaxDots = 12;
// The most bytes an entry's text takes: '_', 'g', the letter and dots, 'r', the notes with their commas,
// steps, accidentals, '~' and marks, the copy's '@' and offset, "/entry" and number, the marks, "/pos" and
// offset.
const std::size_t kMaxEntryBytes =
    3 + kMaxDots + 1 +
    kMaxNotes * (1 + kNumberBytes + kMaxAccidentals + 1 + MarkBytes(kNoteMarks.marks, "")) + 1 +
    kNumberBytes + 6 + kNumberBytes + MarkBytes(kEntryMarks.marks, "/") + MarkBytes(kSecondMarks.marks, "/") +
    4 + kNumberBytes;
// The most bytes placing an entry takes: a group closed and one opened, a tuplet closed and one opened
// ("-32768:-32768{"), the blanks between them, the entry and a tuplet closed after it.
const std::size_t kMaxPlaceBytes = 16 + 2 * kNumberBytes + kMaxEntryBytes;

// Writes a line by pointer into a buffer whose size is its room; the writer makes room before each entry
// (Reserve) rather than at each byte, the line's bytes being few and many.
class LineWriter {
public:
    explicit LineWriter(std::string& buffer) : m_buffer(buffer), m_at(buffer.data()) {}

    // Makes room for bytes more.
    void Reserve(std::size_t bytes) {
        const std::size_t used = Size();
        if (m_buffer.size() - used < bytes) {
            m_buffer.resize(std::max(2 * m_buffer.size(), used + bytes));
            m_at = m_buffer.data() + used;
        }
    }
    std::size_t Size() const { return static_cast<std::size_t>(m_at - m_buffer.data()); }
    bool Empty() const { return m_at == m_buffer.data(); }
    char Back() const { return m_at[-1]; }

    void Put(char c) { *m_at++ = c; }
    void Put(std::string_view text) {
        std::memcpy(m_at, text.data(), text.size());
        m_at += text.size();
    }
    void Repeat(std::size_t count, char c) {  // a few at most: no call
        for (; count > 0; --count) {
            *m_at++ = c;
        }
    }
    template <std::integral Number>
    void PutNumber(Number number) {
        m_at = std::to_chars(m_at, m_at + kNumberBytes, number).ptr;
    }

private:
    std::string& m_buffer;
    char* m_at;
};

// Appends the text of each mark whose bit is set, after prefix.
void AppendMarks(LineWriter& out, std::uint32_t bits, const Marks& marks, std::string_view prefix) {
    if ((bits & marks.bits) == 0) {
        return;
    }
    for (const MusicMark& mark : marks.marks) {
        if (bits & mark.bit) {
            out.Put(prefix);
            out.Put(mark.text);
        }
    }
}

// The letters of the durations from 4096 EDU, each half the one before, down to 64.
constexpr std::string_view kLetters = "whqestx";
constexpr unsigned kLongest = 4096;

// Appends the letter and dots of a duration; false for a duration no letter and dots give. A letter's
// length with n dots is 2 x length - length / 2^n: the length is the duration's highest bit, and what the
// duration falls short of twice the length is a power of two, the length halved once per dot.
bool AppendDuration(LineWriter& out, int duration) {
    if (duration < static_cast<int>(kLongest >> (kLetters.size() - 1)) ||
        duration >= static_cast<int>(2 * kLongest)) {
        return false;
    }
    const auto value = static_cast<unsigned>(duration);
    const unsigned length = std::bit_floor(value);
    const unsigned shortOfTwice = 2 * length - value;
    // Above 0, it is a power of two when clearing its lowest bit leaves none (no library call for a count).
    if ((shortOfTwice & (shortOfTwice - 1)) != 0) {
        return false;
    }
    out.Put(kLetters[static_cast<std::size_t>(std::countr_zero(kLongest) - std::countr_zero(length))]);
    out.Repeat(static_cast<std::size_t>(std::countr_zero(length) - std::countr_zero(shortOfTwice)), '.');
    return true;
}

// Whether the notes from index on are blank, all their bytes zero.
bool BlankFrom(const EXENTRY& entry, std::size_t index) {
    static const EXNOTE kBlank[kMaxNotes]{};
    return std::memcmp(entry.notes + index, kBlank, (kMaxNotes - index) * sizeof(EXNOTE)) == 0;
}

// Appends "r" or the notes; false when the entry's notes are not what a line gives.
bool AppendNotes(LineWriter& out, const EXENTRY& entry) {
    const bool isNote = (entry.flags & FX_ENTRY_NOTE) != 0;
    if (entry.noteCount < (isNote ? 1 : 0) || entry.noteCount > (isNote ? twobyte{kMaxNotes} : 0)) {
        return false;
    }
    if (!isNote) {
        out.Put('r');
    }
    const auto count = static_cast<std::size_t>(entry.noteCount);
    if (!BlankFrom(entry, count)) {
        return false;
    }
    for (std::size_t index = 0; index < count; ++index) {
        const EXNOTE& note = entry.notes[index];
        const FLAG_32 flags = note.flags;
        const int alter = note.harmAlter;
        if (note.noteID != static_cast<twobyte>(index + 1) || (flags & ~kNoteBits) != 0 ||
            alter > kMaxAccidentals || alter < -kMaxAccidentals || note.harmLevel < kLeastStep) {
            return false;
        }
        if (index > 0) {
            out.Put(',');
        }
        out.PutNumber(note.harmLevel);
        if (alter != 0) {
            out.Repeat(static_cast<std::size_t>(alter > 0 ? alter : -alter), alter > 0 ? '#' : 'b');
        }
        if (flags & FX_NOTE_TIE_START) {
            out.Put('~');
        }
        AppendMarks(out, flags, kNoteMarks, "");
    }
    return true;
}

bool IsCopy(const EXENTRY& entry) {
    return (entry.secondFlags & FX_ENTRY2_JOIN_COPY) != 0;
}

// Hidden where it is, its beam going on in a copy.
bool IsHiddenJoined(const EXENTRY& entry) {
    return (entry.flags & FX_ENTRY_HIDDEN) != 0 && (entry.secondFlags & FX_ENTRY2_BEAM_JOINED) != 0;
}

// Appends the entry, its number when it is not the one after previous; false when a line cannot carry it.
// A copy is written with '@' and its offset, a hidden entry whose beam is joined with '_': the marks
// those stand for are left out.
bool AppendEntry(LineWriter& out, const EXENTRY& entry, ufourbyte previous) {
    if ((entry.flags & ~kEntryBits) != 0 || (entry.secondFlags & ~kSecondMarks.bits) != 0 ||
        entry.unused != 0 || (IsVoice2(entry) && (entry.flags & FX_ENTRY_LAUNCHES_VOICE2) != 0)) {
        return false;
    }
    const bool hiddenJoined = IsHiddenJoined(entry);
    const bool copy = IsCopy(entry);
    if (hiddenJoined) {
        out.Put(kHiddenJoinedMark);
    }
    if (IsGrace(entry)) {
        out.Put('g');
    }
    if (!AppendDuration(out, entry.duration) || !AppendNotes(out, entry)) {
        return false;
    }
    if (copy) {
        out.Put(kCopyMark);
        out.PutNumber(entry.posOffset);
    }
    const ufourbyte number = entry.entryNumber;
    if (number != previous + 1) {
        if (number == 0 || number > kMaxEntryNumber) {
            return false;
        }
        out.Put("/entry");
        out.PutNumber(number);
    }
    AppendMarks(out, entry.flags & ~(hiddenJoined ? FX_ENTRY_HIDDEN : 0u), kEntryMarks, "/");
    AppendMarks(out, entry.secondFlags & ~((hiddenJoined ? FX_ENTRY2_BEAM_JOINED : 0u) | FX_ENTRY2_JOIN_COPY),
                kSecondMarks, "/");
    if (!copy && entry.posOffset != 0) {
        out.Put("/pos");
        out.PutNumber(entry.posOffset);
    }
    return true;
}

// The tuplet that starts at the entry when a line can write it: its first record's unit is the entry's
// duration, and the entries of its voice up to its end take exactly its notated time.
std::optional<MusicTuplet> LineTuplet(std::span<const EXENTRY> entries, std::size_t index,
                                      const RecordStore& records) {
    const EXENTRY& entry = entries[index];
    const RecordBytes* bytes = records.Find(tuplet::kTag, {.number = entry.entryNumber, .inci = 0});
    if (!bytes || bytes->size() != sizeof(EDTTuplet2005) || IsGrace(entry)) {
        return std::nullopt;
    }
    const auto record = ReadRecord<EDTTuplet2005>(*bytes);
    if (record.count < 1 || record.refCount < 0 || record.duration != entry.duration ||
        record.refDuration != entry.duration) {
        return std::nullopt;
    }
    const std::int64_t notated = std::int64_t{record.count} * record.duration;
    const std::size_t end = TupletEnd(entries, index, notated);
    std::int64_t sum = 0;
    for (std::size_t covered = index; covered <= end; ++covered) {
        const EXENTRY& other = entries[covered];
        sum += IsVoice2(other) == IsVoice2(entry) && !IsGrace(other) ? other.duration : 0;
    }
    if (sum != notated) {
        return std::nullopt;
    }
    return MusicTuplet{
        .entry = index, .count = record.count, .referenceCount = record.refCount, .unit = entry.duration};
}

// Writes the line of the entries without beam marks into the start of buffer (its size is the writer's room:
// Length() bytes are the line), where each entry's text starts in it into starts, and its tuplets and the
// number its run ends on into music; the arrays are cleared first.
class Formatter {
public:
    Formatter(std::span<const EXENTRY> entries, const RecordStore& records, ufourbyte firstEntryNumber,
              std::string& buffer, std::vector<std::size_t>& starts, Music& music)
        : m_entries(entries),
          m_records(records),
          m_beforeFirst(firstEntryNumber - 1),
          m_lastNumber(m_beforeFirst),
          m_line(buffer),
          m_starts(starts),
          m_music(music) {}

    bool Format() {
        m_starts.clear();
        m_music.tuplets.clear();
        m_music.lastInRun.reset();
        for (std::size_t index = 0; index < m_entries.size(); ++index) {
            if (!Place(index)) {
                return false;
            }
        }
        m_line.Reserve(3 + 1);  // the group and tuplet closed
        if (!CloseGroup()) {
            return false;
        }
        CloseTuplet(m_tupletEnd[0]);
        return true;
    }

    std::size_t Length() const { return m_line.Size(); }

private:
    // A blank before the next item unless it follows an opening.
    void Separate() {
        if (!m_line.Empty() && m_line.Back() != '(' && m_line.Back() != '{') {
            m_line.Put(' ');
        }
    }

    void CloseTuplet(std::optional<std::size_t>& end) {
        if (end) {
            m_line.Put('}');
            end.reset();
        }
    }

    // A voice-2 group ends before the next voice-1 entry; a voice-2 tuplet must end inside it.
    bool CloseGroup() {
        if (m_launcher && !m_inGroup) {
            Separate();
            m_line.Put('(');
            m_inGroup = true;
        }
        m_launcher = false;
        if (!m_inGroup) {
            return true;
        }
        if (m_tupletEnd[1]) {
            return false;
        }
        m_line.Put(')');
        m_inGroup = false;
        return true;
    }

    bool Place(std::size_t index) {
        m_line.Reserve(kMaxPlaceBytes);
        const EXENTRY& entry = m_entries[index];
        const bool voice2 = IsVoice2(entry);
        if (voice2 && !m_inGroup && !m_launcher) {
            return false;
        }
        if (!voice2 && !CloseGroup()) {
            return false;
        }
        if (voice2 && !m_inGroup) {
            Separate();
            m_line.Put('(');
            m_inGroup = true;
            m_launcher = false;
        }
        std::optional<std::size_t>& tupletEnd = m_tupletEnd[voice2 ? 1 : 0];
        if (tupletEnd && *tupletEnd < index) {
            CloseTuplet(tupletEnd);
        }
        if (entry.flags & FX_ENTRY_TUPLET_START) {
            const auto tuplet = LineTuplet(m_entries, index, m_records);
            if (tupletEnd || !tuplet) {
                return false;
            }
            Separate();
            m_line.PutNumber(tuplet->count);
            m_line.Put(':');
            m_line.PutNumber(tuplet->referenceCount);
            m_line.Put('{');
            tupletEnd = TupletEnd(m_entries, index, std::int64_t{tuplet->count} * tuplet->unit);
            m_music.tuplets.push_back(*tuplet);
        }
        Separate();
        m_starts.push_back(m_line.Size());
        // A copy is numbered on from the entry before it, any other entry from the last that is no copy.
        const bool copy = IsCopy(entry);
        if (!AppendEntry(m_line, entry, copy ? m_lastNumber : m_music.lastInRun.value_or(m_beforeFirst))) {
            return false;
        }
        m_lastNumber = entry.entryNumber;
        if (!copy) {
            m_music.lastInRun = m_lastNumber;
        }
        m_launcher = !voice2 && (entry.flags & FX_ENTRY_LAUNCHES_VOICE2) != 0;
        if (voice2 && tupletEnd && *tupletEnd == index) {
            CloseTuplet(tupletEnd);
        }
        return true;
    }

    std::span<const EXENTRY> m_entries;
    const RecordStore& m_records;
    ufourbyte m_beforeFirst;  // the number the line's first entry follows
    ufourbyte m_lastNumber;   // of the entry before
    LineWriter m_line;
    std::vector<std::size_t>& m_starts;
    Music& m_music;
    bool m_launcher = false;  // the last voice-1 entry launches a group not yet opened
    bool m_inGroup = false;
    std::optional<std::size_t> m_tupletEnd[2];  // the last entry of the open tuplet of each voice
};

}  // namespace

const FormattedMusic* MusicFormatter::Format(std::span<const EXENTRY> entries, const RecordStore& records,
                                             const MusicContext& context, bool timedAsLine) {
    if (entries.size() > scorelimits::kEntries) {
        return nullptr;
    }
    Music& music = m_formatted.music;
    Formatter formatter(entries, records, context.firstEntryNumber, m_bare, m_starts, music);
    if (!formatter.Format()) {
        return nullptr;
    }
    const std::string_view bare(m_bare.data(), formatter.Length());
    // What the line reads as: the entries as they are but for what the reader works out.
    music.entries.assign(entries.begin(), entries.end());
    FLAG_32 noteFlags = 0;  // of all the notes, the notes beyond each count being blank
    for (EXENTRY& entry : music.entries) {
        entry.flags &= ~FX_ENTRY_BEAM_START;
        for (twobyte note = 0; note < entry.noteCount; ++note) {
            noteFlags |= entry.notes[note].flags;
            entry.notes[note].flags &= ~FX_NOTE_TIE_END;
        }
    }
    // Without a tie started or tied in, no tie ends.
    if ((noteFlags & FX_NOTE_TIE_START) != 0 || !context.tiedIn.None()) {
        WorkOutTieEnds(music.entries, context.tiedIn);
    }
    for (std::size_t index = 0; index < entries.size(); ++index) {
        for (twobyte note = 0; note < entries[index].noteCount; ++note) {
            if (music.entries[index].notes[note].flags != entries[index].notes[note].flags) {
                return nullptr;  // a tie end the reader would not work out, or one it would add
            }
        }
    }
    if (!timedAsLine) {
        WorkOutLineTiming(music);
    }
    // The beam marks, wherever the entries' beam starts differ from the default rule's on the line's timing.
    DefaultBeams defaults(context.beatLength);
    std::string& line = m_formatted.line;
    line.clear();
    std::size_t copied = 0;
    for (std::size_t index = 0; index < entries.size(); ++index) {
        const bool start = (entries[index].flags & FX_ENTRY_BEAM_START) != 0;
        if (start != defaults.StartsBeam(music.entries[index])) {
            line.append(bare.substr(copied, m_starts[index] - copied));
            line += start ? '[' : '=';
            copied = m_starts[index];
        }
        music.entries[index].flags |= start ? FX_ENTRY_BEAM_START : 0;
    }
    line.append(bare.substr(copied));
    return line.size() > kMaxMusicLineBytes ? nullptr : &m_formatted;
}

}  // namespace fxengine
