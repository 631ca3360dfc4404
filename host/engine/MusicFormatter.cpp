// Writing a frame's entries as a line of the music notation (MusicLine.h), where it can carry them.
#include <cstdint>
#include <cstring>
#include <iterator>

#include "EntryFlags.h"
#include "EntryRecordLayouts.h"
#include "MusicLine.h"
#include "RecordFields.h"
#include "Tuplets.h"

namespace fxengine {
namespace {

constexpr FLAG_32 kLineFlags = FX_ENTRY_NOTE | FX_ENTRY_LAUNCHES_VOICE2 | FX_ENTRY_VOICE2 | FX_ENTRY_GRACE |
                               FX_ENTRY_TUPLET_START | FX_ENTRY_BEAM_START;
constexpr FLAG_32 kLineNoteFlags = FX_NOTE_TIE_START | FX_NOTE_TIE_END;
// Accidentals beyond these are no longer something a person reads as a pitch.
constexpr int kMaxAccidentals = 4;
constexpr std::size_t kMaxNotes = std::size(EXENTRY{}.notes);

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
            out.append(static_cast<std::size_t>(dots), '.');
            return true;
        }
    }
    return false;
}

bool IsZero(const EXNOTE& note) {
    static const EXNOTE kZero{};
    return std::memcmp(&note, &kZero, sizeof note) == 0;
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
    for (std::size_t index = 0; index < kMaxNotes; ++index) {
        const EXNOTE& note = entry.notes[index];
        if (index >= static_cast<std::size_t>(entry.noteCount)) {
            if (!IsZero(note)) {
                return false;
            }
            continue;
        }
        const FLAG_32 flags = note.flags;
        const int alter = note.harmAlter;
        if (note.noteID != static_cast<twobyte>(index + 1) || (flags & ~kLineNoteFlags) != 0 ||
            alter > kMaxAccidentals || alter < -kMaxAccidentals) {
            return false;
        }
        if (index > 0) {
            out += ',';
        }
        out += std::to_string(note.harmLevel);
        out.append(static_cast<std::size_t>(alter > 0 ? alter : -alter), alter > 0 ? '#' : 'b');
        if (flags & FX_NOTE_TIE_START) {
            out += '~';
        }
    }
    return true;
}

// Appends the entry with its beam mark; false when a line cannot carry it.
bool AppendEntry(std::string& out, const EXENTRY& entry, char mark) {
    if ((entry.flags & ~kLineFlags) != 0 || entry.posOffset != 0 || entry.secondFlags != 0 ||
        entry.unused != 0 || (IsVoice2(entry) && (entry.flags & FX_ENTRY_LAUNCHES_VOICE2) != 0)) {
        return false;
    }
    if (mark != 0) {
        out += mark;
    }
    if (IsGrace(entry)) {
        out += 'g';
    }
    return AppendDuration(out, entry.duration) && AppendNotes(out, entry);
}

// The first tuplet record of the entry when a line can write it: its unit is the entry's duration.
std::optional<EDTTuplet2005> LineTuplet(const EXENTRY& entry, const RecordStore& records) {
    const RecordBytes* bytes = records.Find(tuplet::kTag, {.number = entry.entryNumber, .inci = 0});
    if (!bytes || bytes->size() != sizeof(EDTTuplet2005) || IsGrace(entry)) {
        return std::nullopt;
    }
    const auto record = ReadRecord<EDTTuplet2005>(*bytes);
    if (record.count < 1 || record.refCount < 1 || record.duration != entry.duration ||
        record.refDuration != entry.duration) {
        return std::nullopt;
    }
    return record;
}

class Formatter {
public:
    Formatter(std::span<const EXENTRY> entries, const RecordStore& records, const BeamMarks& marks)
        : m_entries(entries), m_records(records), m_marks(marks) {}

    std::optional<std::string> Format() {
        m_line.reserve(m_entries.size() * 4);
        for (std::size_t index = 0; index < m_entries.size(); ++index) {
            if (!Place(index)) {
                return std::nullopt;
            }
        }
        if (!CloseGroup()) {
            return std::nullopt;
        }
        CloseTuplet(m_tupletEnd[0]);
        return m_line;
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
            const auto tuplet = LineTuplet(entry, m_records);
            if (tupletEnd || !tuplet) {
                return false;
            }
            Separate();
            m_line += std::to_string(tuplet->count) + ":" + std::to_string(tuplet->refCount) + "{";
            tupletEnd = TupletEnd(m_entries, index, std::int64_t{tuplet->count} * tuplet->duration);
        }
        Separate();
        if (!AppendEntry(m_line, entry, index < m_marks.size() ? m_marks[index] : 0)) {
            return false;
        }
        m_launcher = !voice2 && (entry.flags & FX_ENTRY_LAUNCHES_VOICE2) != 0;
        if (voice2 && tupletEnd && *tupletEnd == index) {
            CloseTuplet(tupletEnd);
        }
        return true;
    }

    std::span<const EXENTRY> m_entries;
    const RecordStore& m_records;
    const BeamMarks& m_marks;
    std::string m_line;
    bool m_launcher = false;  // the last voice-1 entry launches a group not yet opened
    bool m_inGroup = false;
    std::optional<std::size_t> m_tupletEnd[2];  // the last entry of the open tuplet of each voice
};

}  // namespace

std::optional<std::string> FormatMusic(std::span<const EXENTRY> entries, const RecordStore& records,
                                       const BeamMarks& marks) {
    return Formatter(entries, records, marks).Format();
}

}  // namespace fxengine
