// The entries of a saved frame, kept compact: each entry's fields without its note array, and the notes
// it has in one array for the frame. A note counts as had up to the last one whose bytes are not all zero,
// whatever the entry's note count says, so an entry expands back to the interface record byte for byte.
//
// The entries and their notes lie in one allocation, which copies share and which is changed only while
// no copy shares it: the snapshot an edit takes of a large document copies no entries.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <span>
#include <vector>

#include "FXFrames.h"

namespace fxengine {

// A blank entry record to copy: a copy of it becomes a few wide stores, where an entry made blank each time
// becomes a string instruction.
inline constexpr EXENTRY kBlankEntry{};

class FrameEntries {
public:
    FrameEntries() = default;
    explicit FrameEntries(std::span<const EXENTRY> entries) { Assign(entries); }
    void Assign(std::span<const EXENTRY> entries);

    std::size_t size() const { return m_size; }
    bool empty() const { return size() == 0; }

    // The entry at index as the interface record.
    EXENTRY operator[](std::size_t index) const;
    ufourbyte EntryNumber(std::size_t index) const { return m_rows[index].entryNumber; }
    // The flags and note count of the entry at index, and the notes it keeps (see above), read in place.
    FLAG_32 Flags(std::size_t index) const { return m_rows[index].flags; }
    twobyte NoteCount(std::size_t index) const { return m_rows[index].noteCount; }
    // Whether any entry has a flag of flags.
    bool AnyHasFlags(FLAG_32 flags) const;
    std::span<const EXNOTE> KeptNotes(std::size_t index) const {
        const Stored& stored = m_rows[index];
        return {Notes() + stored.firstNote, stored.storedNotes};
    }
    // The entries as interface records, replacing what out held (its room is kept).
    void ExpandInto(std::vector<EXENTRY>& out) const;
    // The entries as interface records, written over out, which holds size() blank (zeroed) records.
    void ExpandOntoBlank(std::span<EXENTRY> out) const;
    std::vector<EXENTRY> Expanded() const;
    // Whether the entries expand to the given records byte for byte.
    bool Holds(std::span<const EXENTRY> entries) const;

    // Sets the timing of the entry at index; the entries are copied first when a copy shares them.
    void SetTiming(std::size_t index, TimeEdu32 elapsed, TimeEdu32 actualDuration);

    // The timing of saved entries depends only on their numbers, durations and the flags of timingFlags, in
    // order, and, when one of them has a flag of tupletFlags, on the tuplet records. MarkTimed notes that the
    // timing kept was worked out from the entries as they are and tuplet records of the given stamp; any
    // later change of the entries (Assign, SetTiming) drops the note. KeepsTimingOf tells whether the note
    // stands for entries with the same numbers, durations and flags of timingFlags, and for that stamp
    // unless none of them has a flag of tupletFlags: their timing would come out as the one kept, which
    // CopyTimingTo gives them. TimedWhateverTuplets tells whether the note stands for these entries
    // whatever the tuplet records hold: none of them has a flag of tupletFlags.
    void MarkTimed(std::uint64_t tupletStamp) {
        m_timedWith = tupletStamp;
        m_timed = true;
    }
    bool KeepsTimingOf(std::span<const EXENTRY> entries, std::uint64_t tupletStamp, FLAG_32 tupletFlags,
                       FLAG_32 timingFlags) const;
    bool TimedWhateverTuplets(FLAG_32 tupletFlags) const;
    void CopyTimingTo(std::span<EXENTRY> entries) const;

    // Iterates the entries as interface records, each made when it is read.
    class Iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = EXENTRY;
        using difference_type = std::ptrdiff_t;
        using reference = EXENTRY;
        using pointer = void;
        Iterator() = default;
        Iterator(const FrameEntries* entries, std::size_t index) : m_entries(entries), m_index(index) {}
        EXENTRY operator*() const { return (*m_entries)[m_index]; }
        Iterator& operator++() {
            ++m_index;
            return *this;
        }
        Iterator operator++(int) {
            Iterator was = *this;
            ++m_index;
            return was;
        }
        bool operator==(const Iterator& other) const { return m_index == other.m_index; }

    private:
        const FrameEntries* m_entries = nullptr;
        std::size_t m_index = 0;
    };
    Iterator begin() const { return {this, 0}; }
    Iterator end() const { return {this, size()}; }

    bool operator==(const FrameEntries& other) const;

private:
    // An entry's fields but its notes, and where its notes are. The fields before the notes and those after
    // them lie as in the interface record, so that each group is copied as one block.
    struct Stored {
        ufourbyte entryNumber;
        twobyte duration;
        twobyte posOffset;
        FLAG_32 flags;
        utwobyte secondFlags;
        twobyte noteCount;
        TimeEdu32 elapsed;
        TimeEdu32 actualDuration;
        twobyte unused;
        std::uint16_t storedNotes;
        std::uint32_t firstNote;  // in the frame's notes
        bool operator==(const Stored&) const = default;
    };

    // Rows for the entries and, after them, the notes; the notes are made in rows that have no entry.
    static std::shared_ptr<Stored[]> Allocate(std::size_t entries, std::size_t notes);
    static std::size_t RowsFor(std::size_t entries, std::size_t notes) {
        return entries + (notes * sizeof(EXNOTE) + sizeof(Stored) - 1) / sizeof(Stored);
    }
    const EXNOTE* Notes() const;
    EXNOTE* Notes();
    std::size_t NoteTotal() const {
        return m_size == 0 ? 0 : m_rows[m_size - 1].firstNote + m_rows[m_size - 1].storedNotes;
    }
    // Writes the entry over a record whose notes are blank; its notes start at notes[stored.firstNote].
    static void ExpandOntoBlank(const Stored& stored, const EXNOTE* notes, EXENTRY& entry);

    std::shared_ptr<Stored[]> m_rows;  // null: no entries
    std::size_t m_size = 0;
    std::uint64_t m_timedWith = 0;  // the tuplet records' stamp, while m_timed
    bool m_timed = false;
};

}  // namespace fxengine
