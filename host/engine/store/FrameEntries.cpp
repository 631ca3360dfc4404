#include "FrameEntries.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstring>
#include <new>

namespace fxengine {
namespace {

// The fields before an entry's notes, and those after them, as blocks of the interface record.
constexpr std::size_t kHeadSize = offsetof(EXENTRY, notes);
constexpr std::size_t kTailOffset = offsetof(EXENTRY, elapsed);
constexpr std::size_t kTailSize = sizeof(EXENTRY) - kTailOffset;

// A note's bytes as a word and the two bytes after it.
struct NoteBytes {
    std::uint64_t head = 0;
    std::uint16_t tail = 0;
};

NoteBytes BytesOf(const EXNOTE& note) {
    NoteBytes bytes;
    static_assert(sizeof bytes.head + sizeof bytes.tail == sizeof note);
    std::memcpy(&bytes.head, &note, sizeof bytes.head);
    std::memcpy(&bytes.tail, reinterpret_cast<const unsigned char*>(&note) + sizeof bytes.head,
                sizeof bytes.tail);
    return bytes;
}

// Whether a note's bytes are all zero.
bool IsBlank(const EXNOTE& note) {
    const NoteBytes bytes = BytesOf(note);
    return (bytes.head | bytes.tail) == 0;
}

// Whether the notes are the same byte for byte, compared in place: most entries have one note.
bool SameNotes(const EXNOTE* first, const EXNOTE* second, std::size_t count) {
    for (std::size_t note = 0; note < count; ++note) {
        const NoteBytes one = BytesOf(first[note]);
        const NoteBytes other = BytesOf(second[note]);
        if (((one.head ^ other.head) | static_cast<std::uint16_t>(one.tail ^ other.tail)) != 0) {
            return false;
        }
    }
    return true;
}

// The notes an entry keeps: up to its last note with a byte set. Most entries have one note: the blank
// notes after it are passed over sixteen bytes at a time from the end, then the last notes that reach into
// the last chunk with a byte set are looked at one by one.
std::uint16_t NotesKept(const EXENTRY& entry) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(entry.notes);
    constexpr std::size_t kWord = sizeof(std::uint64_t);
    constexpr std::size_t kChunk = 2 * kWord;
    // The chunks end at the end of the array; the first is the 8 bytes left over.
    static_assert(sizeof entry.notes % kChunk == kWord);
    std::size_t start = sizeof entry.notes - kChunk;
    for (;; start -= kChunk) {
        std::uint64_t low = 0;
        std::uint64_t high = 0;
        std::memcpy(&low, bytes + start, kWord);
        std::memcpy(&high, bytes + start + kWord, kWord);
        if ((low | high) != 0) {
            break;
        }
        if (start == kWord) {
            std::memcpy(&low, bytes, kWord);
            if (low == 0) {
                return 0;
            }
            start = 0;
            break;
        }
    }
    // The notes after the one holding the chunk's last byte are blank.
    std::size_t kept = std::min((start + kChunk - 1) / sizeof(EXNOTE) + 1, std::size(entry.notes));
    while (kept > 0 && IsBlank(entry.notes[kept - 1])) {
        --kept;
    }
    return static_cast<std::uint16_t>(kept);
}

// The notes array in words of 32 bits, and for each count of notes kept a mask of the bits of each word
// that lie after those notes.
constexpr std::size_t kWordSize = sizeof(std::uint32_t);
constexpr std::size_t kNoteWords = sizeof(EXENTRY::notes) / kWordSize;
static_assert(sizeof(EXENTRY::notes) % kWordSize == 0);
constexpr std::size_t kNoteSlots = sizeof(EXENTRY::notes) / sizeof(EXNOTE);
using NoteMask = std::array<std::uint32_t, kNoteWords>;
constexpr std::array<NoteMask, kNoteSlots + 1> kAfterKept = [] {
    std::array<NoteMask, kNoteSlots + 1> masks{};
    for (std::size_t kept = 0; kept <= kNoteSlots; ++kept) {
        std::array<std::array<std::uint8_t, kWordSize>, kNoteWords> bytes{};
        for (std::size_t byte = kept * sizeof(EXNOTE); byte < sizeof(EXENTRY::notes); ++byte) {
            bytes[byte / kWordSize][byte % kWordSize] = 0xFF;
        }
        for (std::size_t word = 0; word < kNoteWords; ++word) {
            masks[kept][word] = std::bit_cast<std::uint32_t>(bytes[word]);
        }
    }
    return masks;
}();

// Whether the bytes of the entry's notes after the first kept are all zero: every word of the array is
// looked at under a mask, a loop of fixed length that the compiler runs several words at a time.
bool BlankAfter(const EXENTRY& entry, std::size_t kept) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(entry.notes);
    const NoteMask& after = kAfterKept[kept];
    std::uint32_t set = 0;
    for (std::size_t word = 0; word < kNoteWords; ++word) {
        std::uint32_t value = 0;
        std::memcpy(&value, bytes + word * kWordSize, kWordSize);
        set |= value & after[word];
    }
    return set == 0;
}

}  // namespace

std::shared_ptr<FrameEntries::Stored[]> FrameEntries::Allocate(std::size_t entries, std::size_t notes) {
    static_assert(offsetof(Stored, entryNumber) == offsetof(EXENTRY, entryNumber));
    static_assert(offsetof(Stored, duration) == offsetof(EXENTRY, duration));
    static_assert(offsetof(Stored, posOffset) == offsetof(EXENTRY, posOffset));
    static_assert(offsetof(Stored, flags) == offsetof(EXENTRY, flags));
    static_assert(offsetof(Stored, secondFlags) == offsetof(EXENTRY, secondFlags));
    static_assert(offsetof(Stored, noteCount) == offsetof(EXENTRY, noteCount));
    static_assert(offsetof(Stored, elapsed) == kHeadSize && kHeadSize == 16);
    static_assert(offsetof(Stored, actualDuration) - offsetof(Stored, elapsed) ==
                  offsetof(EXENTRY, actualDuration) - kTailOffset);
    static_assert(offsetof(Stored, unused) - offsetof(Stored, elapsed) ==
                  offsetof(EXENTRY, unused) - kTailOffset);
    static_assert(offsetof(Stored, storedNotes) == kHeadSize + kTailSize);
    static_assert(alignof(Stored) % alignof(EXNOTE) == 0);
    return std::make_shared_for_overwrite<Stored[]>(RowsFor(entries, notes));
}

const EXNOTE* FrameEntries::Notes() const {
    return std::launder(reinterpret_cast<const EXNOTE*>(m_rows.get() + m_size));
}

EXNOTE* FrameEntries::Notes() {
    return std::launder(reinterpret_cast<EXNOTE*>(m_rows.get() + m_size));
}

void FrameEntries::Assign(std::span<const EXENTRY> entries) {
    // The notes are counted before the rows are made; the counts of a frame's first entries are kept
    // meanwhile, and only those of a longer frame are worked out twice.
    constexpr std::size_t kCountsKept = 64;
    std::array<std::uint16_t, kCountsKept> counts;
    const auto keptBy = [&](std::size_t index) {
        return index < kCountsKept ? counts[index] : NotesKept(entries[index]);
    };
    std::size_t notes = 0;
    for (std::size_t index = 0; index < entries.size(); ++index) {
        const std::uint16_t kept = NotesKept(entries[index]);
        if (index < kCountsKept) {
            counts[index] = kept;
        }
        notes += kept;
    }
    // Rows no copy shares are written over when the entries fill as many as before: a frame saved again
    // with its entries changed in place allocates nothing.
    m_timed = false;
    const bool reused = m_rows && m_rows.use_count() == 1 && m_size == entries.size() &&
                        RowsFor(m_size, NoteTotal()) == RowsFor(entries.size(), notes);
    m_size = entries.size();
    if (!reused) {
        m_rows = entries.empty() ? nullptr : Allocate(m_size, notes);
    }
    auto* note = reinterpret_cast<EXNOTE*>(m_rows.get() + m_size);
    std::uint32_t first = 0;
    for (std::size_t index = 0; index < entries.size(); ++index) {
        const EXENTRY& entry = entries[index];
        Stored& stored = m_rows[index];
        std::memcpy(&stored, &entry, kHeadSize);
        std::memcpy(&stored.elapsed, &entry.elapsed, kTailSize);
        stored.storedNotes = keptBy(index);
        stored.firstNote = first;
        // The rows after the entries become notes, most often one: each is copied on its own.
        for (std::size_t kept = 0; kept < stored.storedNotes; ++kept, ++note) {
            std::memcpy(static_cast<void*>(note), &entry.notes[kept], sizeof(EXNOTE));
        }
        first += stored.storedNotes;
    }
}

void FrameEntries::ExpandOntoBlank(const Stored& stored, const EXNOTE* notes, EXENTRY& entry) {
    std::memcpy(&entry, &stored, kHeadSize);
    std::memcpy(&entry.elapsed, &stored.elapsed, kTailSize);
    // The count and the first note are read once: the copies could otherwise change them.
    const EXNOTE* from = notes + stored.firstNote;
    const std::size_t count = stored.storedNotes;
    for (std::size_t note = 0; note < count; ++note) {
        std::memcpy(&entry.notes[note], &from[note], sizeof(EXNOTE));
    }
}

EXENTRY FrameEntries::operator[](std::size_t index) const {
    EXENTRY entry{};
    ExpandOntoBlank(m_rows[index], Notes(), entry);
    return entry;
}

void FrameEntries::ExpandInto(std::vector<EXENTRY>& out) const {
    // Each record is written whole, so those out holds already are written over as they are: only the
    // records it gains are made blank first. The note array is blanked by a copy of a blank one, which the
    // compiler makes a few wide stores of values loaded once for the frame, where a fill of it becomes a
    // string instruction per record.
    static constexpr struct { unsigned char bytes[sizeof(EXENTRY::notes)]; } kBlankNotes{};
    // The records gained are copies of a blank one too.
    out.resize(m_size, kBlankEntry);
    const Stored* rows = m_rows.get();
    const EXNOTE* notes = Notes();
    EXENTRY* entries = out.data();
    for (std::size_t index = 0; index < m_size; ++index) {
        std::memcpy(&entries[index].notes, &kBlankNotes, sizeof kBlankNotes);
        ExpandOntoBlank(rows[index], notes, entries[index]);
    }
}

void FrameEntries::ExpandOntoBlank(std::span<EXENTRY> out) const {
    const Stored* rows = m_rows.get();
    const EXNOTE* notes = Notes();
    EXENTRY* entries = out.data();
    for (std::size_t index = 0, size = std::min(m_size, out.size()); index < size; ++index) {
        ExpandOntoBlank(rows[index], notes, entries[index]);
    }
}

std::vector<EXENTRY> FrameEntries::Expanded() const {
    std::vector<EXENTRY> entries;
    ExpandInto(entries);
    return entries;
}

bool FrameEntries::Holds(std::span<const EXENTRY> entries) const {
    if (entries.size() != m_size) {
        return false;
    }
    // An entry keeps the notes up to its last one with a byte set, so the last note kept has one: the given
    // entry keeps as many when its notes begin with those kept and have no byte set after them.
    for (std::size_t index = 0; index < entries.size(); ++index) {
        const EXENTRY& entry = entries[index];
        const Stored& stored = m_rows[index];
        if (std::memcmp(&stored, &entry, kHeadSize) != 0 ||
            std::memcmp(&stored.elapsed, &entry.elapsed, kTailSize) != 0 ||
            !SameNotes(entry.notes, Notes() + stored.firstNote, stored.storedNotes) ||
            !BlankAfter(entry, stored.storedNotes)) {
            return false;
        }
    }
    return true;
}

void FrameEntries::SetTiming(std::size_t index, TimeEdu32 elapsed, TimeEdu32 actualDuration) {
    if (m_rows.use_count() > 1) {
        const std::size_t notes = NoteTotal();
        std::shared_ptr<Stored[]> rows = Allocate(m_size, notes);
        std::copy_n(m_rows.get(), m_size, rows.get());
        std::uninitialized_copy_n(Notes(), notes, reinterpret_cast<EXNOTE*>(rows.get() + m_size));
        m_rows = std::move(rows);
    }
    Stored& stored = m_rows[index];
    stored.elapsed = elapsed;
    stored.actualDuration = actualDuration;
    m_timed = false;
}

bool FrameEntries::KeepsTimingOf(std::span<const EXENTRY> entries, std::uint64_t tupletStamp,
                                 FLAG_32 tupletFlags, FLAG_32 timingFlags) const {
    if (!m_timed || entries.size() != m_size) {
        return false;
    }
    const Stored* rows = m_rows.get();
    FLAG_32 flags = 0;
    for (std::size_t index = 0; index < entries.size(); ++index) {
        const EXENTRY& entry = entries[index];
        const Stored& stored = rows[index];
        if (entry.entryNumber != stored.entryNumber || entry.duration != stored.duration ||
            ((entry.flags ^ stored.flags) & timingFlags) != 0) {
            return false;
        }
        flags |= stored.flags;
    }
    return m_timedWith == tupletStamp || (flags & tupletFlags) == 0;
}

bool FrameEntries::AnyHasFlags(FLAG_32 flags) const {
    const Stored* rows = m_rows.get();
    return std::any_of(rows, rows + m_size,
                       [flags](const Stored& stored) { return (stored.flags & flags) != 0; });
}

bool FrameEntries::TimedWhateverTuplets(FLAG_32 tupletFlags) const {
    return m_timed && !AnyHasFlags(tupletFlags);
}

void FrameEntries::CopyTimingTo(std::span<EXENTRY> entries) const {
    const Stored* rows = m_rows.get();
    for (std::size_t index = 0; index < entries.size() && index < m_size; ++index) {
        entries[index].elapsed = rows[index].elapsed;
        entries[index].actualDuration = rows[index].actualDuration;
    }
}

bool FrameEntries::operator==(const FrameEntries& other) const {
    if (m_rows == other.m_rows) {
        return true;
    }
    if (m_size != other.m_size) {
        return false;
    }
    const std::size_t notes = NoteTotal();
    return std::equal(m_rows.get(), m_rows.get() + m_size, other.m_rows.get()) &&
           notes == other.NoteTotal() &&
           (notes == 0 || std::memcmp(Notes(), other.Notes(), notes * sizeof(EXNOTE)) == 0);
}

}  // namespace fxengine
