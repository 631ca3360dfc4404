// The entries of a saved frame, kept compact: each entry's fields without its note array, and the notes
// it has in one array for the frame. A note counts as had up to the last one whose bytes are not all zero,
// whatever the entry's note count says, so an entry expands back to the interface record byte for byte.
//
// Copies share one packed array, which is changed only while no copy shares it: the snapshot an edit
// takes of a large document copies no entries.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <span>
#include <vector>

#include "FXFrames.h"

namespace fxengine {

class FrameEntries {
public:
    FrameEntries() = default;
    explicit FrameEntries(std::span<const EXENTRY> entries) { Assign(entries); }
    void Assign(std::span<const EXENTRY> entries);

    std::size_t size() const { return m_packed ? m_packed->entries.size() : 0; }
    bool empty() const { return size() == 0; }

    // The entry at index as the interface record.
    EXENTRY operator[](std::size_t index) const;
    ufourbyte EntryNumber(std::size_t index) const { return m_packed->entries[index].entryNumber; }
    // The flags and note count of the entry at index, and the notes it keeps (see above), read in place.
    FLAG_32 Flags(std::size_t index) const { return m_packed->entries[index].flags; }
    twobyte NoteCount(std::size_t index) const { return m_packed->entries[index].noteCount; }
    std::span<const EXNOTE> KeptNotes(std::size_t index) const {
        const Stored& stored = m_packed->entries[index];
        return {m_packed->notes.data() + stored.firstNote, stored.storedNotes};
    }
    // The entries as interface records, replacing what out held (its room is kept).
    void ExpandInto(std::vector<EXENTRY>& out) const;
    std::vector<EXENTRY> Expanded() const;

    // Sets the timing of the entry at index; the packed array is copied first when a copy shares it.
    void SetTiming(std::size_t index, TimeEdu32 elapsed, TimeEdu32 actualDuration);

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
    // An entry's fields but its notes, in an order without padding; its notes start at firstNote in the
    // frame's note array.
    struct Stored {
        ufourbyte entryNumber;
        FLAG_32 flags;
        TimeEdu32 elapsed;
        TimeEdu32 actualDuration;
        std::uint32_t firstNote;
        twobyte duration;
        twobyte posOffset;
        utwobyte secondFlags;
        twobyte noteCount;
        twobyte unused;
        std::uint16_t storedNotes;
        bool operator==(const Stored&) const = default;
    };
    struct Packed {
        std::vector<Stored> entries;
        std::vector<EXNOTE> notes;
    };

    // Writes the entry at index into a blank record.
    void ExpandOntoBlank(std::size_t index, EXENTRY& entry) const;

    std::shared_ptr<Packed> m_packed;  // null: no entries
};

}  // namespace fxengine
