// Writing a frame's entries as a line of the music notation (MusicLine.h), where it can carry them.
#include <cstdint>
#include <cstring>

#include "DefaultBeams.h"
#include "EntryFlags.h"
#include "EntryRecordLayouts.h"
#include "Formatting.h"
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

std::uint32_t AllBits(std::span<const MusicMark> marks) {
    std::uint32_t bits = 0;
    for (const MusicMark& mark : marks) {
        bits |= mark.bit;
    }
    return bits;
}

// The bits the marks say, and the bits a line can say.
const std::uint32_t kEntryMarkBits = AllBits(EntryFlagMarks());
const std::uint32_t kNoteMarkBits = AllBits(NoteFlagMarks());
const std::uint32_t kEntryBits = kShapeEntryFlags | kEntryMarkBits;
const std::uint32_t kSecondBits = AllBits(SecondFlagMarks());
const std::uint32_t kNoteBits = kShapeNoteFlags | kNoteMarkBits;

// Appends the text of each mark whose bit is set, after prefix; markBits are the bits of all the marks.
void AppendMarks(std::string& out, std::uint32_t bits, std::uint32_t markBits,
                 std::span<const MusicMark> marks, const char* prefix) {
    if ((bits & markBits) == 0) {
        return;
    }
    for (const MusicMark& mark : marks) {
        if (bits & mark.bit) {
            out += prefix;
            out += mark.text;
        }
    }
}

constexpr struct {
    char letter;
    int duration;
} kLetters[] = {{'w', 4096}, {'h', 2048}, {'q', 1024}, {'e', 512}, {'s', 256}, {'t', 128}, {'x', 64}};

// Appends the letter and dots of a duration; false for a duration no letter and dots give.
bool AppendDuration(std::string& out, int duration) {
    for (const auto& letter : kLetters) {
        int total = letter.duration;
        int added = letter.duration;
        int dots = 0;
        while (total < duration && added % 2 == 0) {
            added /= 2;
            total += added;
            ++dots;
        }
        if (total == duration) {
            out += letter.letter;
            if (dots > 0) {
                out.append(static_cast<std::size_t>(dots), '.');
            }
            return true;
        }
    }
    return false;
}

// Whether the notes from index on are blank, all their bytes zero.
bool BlankFrom(const EXENTRY& entry, std::size_t index) {
    static const EXNOTE kBlank[kMaxNotes]{};
    return std::memcmp(entry.notes + index, kBlank, (kMaxNotes - index) * sizeof(EXNOTE)) == 0;
}

// Appends "r" or the notes; false when the entry's notes are not what a line gives.
bool AppendNotes(std::string& out, const EXENTRY& entry) {
    const bool isNote = (entry.flags & FX_ENTRY_NOTE) != 0;
    if (entry.noteCount < (isNote ? 1 : 0) || entry.noteCount > (isNote ? twobyte{kMaxNotes} : 0)) {
        return false;
    }
    if (!isNote) {
        out += 'r';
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
            out += ',';
        }
        AppendNumber(out, note.harmLevel);
        if (alter != 0) {
            out.append(static_cast<std::size_t>(alter > 0 ? alter : -alter), alter > 0 ? '#' : 'b');
        }
        if (flags & FX_NOTE_TIE_START) {
            out += '~';
        }
        AppendMarks(out, flags, kNoteMarkBits, NoteFlagMarks(), "");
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
bool AppendEntry(std::string& out, const EXENTRY& entry, ufourbyte previous) {
    if ((entry.flags & ~kEntryBits) != 0 || (entry.secondFlags & ~kSecondBits) != 0 || entry.unused != 0 ||
        (IsVoice2(entry) && (entry.flags & FX_ENTRY_LAUNCHES_VOICE2) != 0)) {
        return false;
    }
    const bool hiddenJoined = IsHiddenJoined(entry);
    const bool copy = IsCopy(entry);
    if (hiddenJoined) {
        out += kHiddenJoinedMark;
    }
    if (IsGrace(entry)) {
        out += 'g';
    }
    if (!AppendDuration(out, entry.duration) || !AppendNotes(out, entry)) {
        return false;
    }
    if (copy) {
        out += kCopyMark;
        AppendNumber(out, entry.posOffset);
    }
    const ufourbyte number = entry.entryNumber;
    if (number != previous + 1) {
        if (number == 0 || number > kMaxEntryNumber) {
            return false;
        }
        out += "/entry";
        AppendNumber(out, number);
    }
    AppendMarks(out, entry.flags & ~(hiddenJoined ? FX_ENTRY_HIDDEN : 0u), kEntryMarkBits, EntryFlagMarks(),
                "/");
    AppendMarks(out, entry.secondFlags & ~((hiddenJoined ? FX_ENTRY2_BEAM_JOINED : 0u) | FX_ENTRY2_JOIN_COPY),
                kSecondBits, SecondFlagMarks(), "/");
    if (!copy && entry.posOffset != 0) {
        out += "/pos";
        AppendNumber(out, entry.posOffset);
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

// Writes the line of the entries without beam marks into line, where each entry's text starts in it into
// starts, and its tuplets and the number its run ends on into music; the arrays are cleared first.
class Formatter {
public:
    Formatter(std::span<const EXENTRY> entries, const RecordStore& records, ufourbyte firstEntryNumber,
              std::string& line, std::vector<std::size_t>& starts, Music& music)
        : m_entries(entries),
          m_records(records),
          m_beforeFirst(firstEntryNumber - 1),
          m_lastNumber(m_beforeFirst),
          m_line(line),
          m_starts(starts),
          m_music(music) {}

    bool Format() {
        m_line.clear();
        m_starts.clear();
        m_music.tuplets.clear();
        m_music.lastInRun.reset();
        for (std::size_t index = 0; index < m_entries.size(); ++index) {
            if (!Place(index)) {
                return false;
            }
        }
        if (!CloseGroup()) {
            return false;
        }
        CloseTuplet(m_tupletEnd[0]);
        return true;
    }

private:
    // A blank before the next item unless it follows an opening.
    void Separate() {
        if (!m_line.empty() && m_line.back() != '(' && m_line.back() != '{') {
            m_line += ' ';
        }
    }

    void CloseTuplet(std::optional<std::size_t>& end) {
        if (end) {
            m_line += '}';
            end.reset();
        }
    }

    // A voice-2 group ends before the next voice-1 entry; a voice-2 tuplet must end inside it.
    bool CloseGroup() {
        if (m_launcher && !m_inGroup) {
            Separate();
            m_line += '(';
            m_inGroup = true;
        }
        m_launcher = false;
        if (!m_inGroup) {
            return true;
        }
        if (m_tupletEnd[1]) {
            return false;
        }
        m_line += ')';
        m_inGroup = false;
        return true;
    }

    bool Place(std::size_t index) {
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
            m_line += '(';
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
            AppendNumber(m_line, tuplet->count);
            m_line += ':';
            AppendNumber(m_line, tuplet->referenceCount);
            m_line += '{';
            tupletEnd = TupletEnd(m_entries, index, std::int64_t{tuplet->count} * tuplet->unit);
            m_music.tuplets.push_back(*tuplet);
        }
        Separate();
        m_starts.push_back(m_line.size());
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
    std::string& m_line;
    std::vector<std::size_t>& m_starts;
    Music& m_music;
    bool m_launcher = false;  // the last voice-1 entry launches a group not yet opened
    bool m_inGroup = false;
    std::optional<std::size_t> m_tupletEnd[2];  // the last entry of the open tuplet of each voice
};

}  // namespace

const FormattedMusic* MusicFormatter::Format(std::span<const EXENTRY> entries, const RecordStore& records,
                                             const MusicContext& context) {
    if (entries.size() > scorelimits::kEntries) {
        return nullptr;
    }
    Music& music = m_formatted.music;
    if (!Formatter(entries, records, context.firstEntryNumber, m_bare, m_starts, music).Format()) {
        return nullptr;
    }
    // What the line reads as: the entries as they are but for what the reader works out.
    music.entries.assign(entries.begin(), entries.end());
    for (EXENTRY& entry : music.entries) {
        entry.flags &= ~FX_ENTRY_BEAM_START;
        for (twobyte note = 0; note < entry.noteCount; ++note) {
            entry.notes[note].flags &= ~FX_NOTE_TIE_END;
        }
    }
    WorkOutTieEnds(music.entries, context.tiedIn);
    for (std::size_t index = 0; index < entries.size(); ++index) {
        for (twobyte note = 0; note < entries[index].noteCount; ++note) {
            if (music.entries[index].notes[note].flags != entries[index].notes[note].flags) {
                return nullptr;  // a tie end the reader would not work out, or one it would add
            }
        }
    }
    WorkOutLineTiming(music);
    // The beam marks, wherever the entries' beam starts differ from the default rule's on the line's timing.
    DefaultBeams defaults(context.beatLength);
    std::string& line = m_formatted.line;
    line.clear();
    std::size_t copied = 0;
    for (std::size_t index = 0; index < entries.size(); ++index) {
        const bool start = (entries[index].flags & FX_ENTRY_BEAM_START) != 0;
        if (start != defaults.StartsBeam(music.entries[index])) {
            line.append(m_bare, copied, m_starts[index] - copied);
            line += start ? '[' : '=';
            copied = m_starts[index];
        }
        music.entries[index].flags |= start ? FX_ENTRY_BEAM_START : 0;
    }
    line.append(m_bare, copied);
    return line.size() > kMaxMusicLineBytes ? nullptr : &m_formatted;
}

}  // namespace fxengine
