/*
 * Packs the entries of a saved frame into one shared block, which holds the fixed fields of each
 * entry and a single note array for the whole frame, and expands them back into interface records
 * when they are read. Assign first measures how many notes each entry really carries and gives
 * each entry a running offset into the note array, then copies the notes in a second pass. Reads
 * rebuild a zeroed record from the packed fields, so the trimmed trailing zero notes come back as
 * zeros. Timing writes copy the packed data first when another FrameEntries shares it, and
 * equality compares the fields and then the note bytes.
 */
#include "FrameEntries.h"

#include <algorithm>
#include <cstring>

namespace fxengine {
namespace {

// The notes an entry keeps: up to its last note with a byte set. The note array is read eight bytes at a
// time from its end, as most entries have one note.
std::uint16_t NotesKept(const EXENTRY& entry) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(entry.notes);
    constexpr std::size_t kWord = sizeof(std::uint64_t);
    static_assert(sizeof entry.notes % kWord == 0);
    std::size_t end = sizeof entry.notes;
    // Scanning whole 8-byte words from the end skips the zero tail quickly; end stops just past
    // the last word that has a nonzero byte, or at 0 when every byte is zero.
    for (std::uint64_t word = 0; end > 0; end -= kWord) {
        std::memcpy(&word, bytes + end - kWord, kWord);
        if (word != 0) {
            break;
        }
    }
    // Narrows end to just past the last nonzero byte inside that word.
    while (end > 0 && bytes[end - 1] == 0) {
        --end;
    }
    // Rounded up to whole notes: if EXNOTE were 12 bytes and end were 14, then (14 + 11) / 12 = 2
    // notes are kept.
    return static_cast<std::uint16_t>((end + sizeof(EXNOTE) - 1) / sizeof(EXNOTE));
}

}  // namespace

void FrameEntries::Assign(std::span<const EXENTRY> entries) {
    // An empty span drops the shared data, leaving the null pointer that size() reads as no
    // entries.
    if (entries.empty()) {
        m_packed.reset();
        return;
    }
    auto packed = std::make_shared<Packed>();
    packed->entries.resize(entries.size());
    std::uint32_t notes = 0;
    for (std::size_t index = 0; index < entries.size(); ++index) {
        const EXENTRY& entry = entries[index];
        const std::uint16_t kept = NotesKept(entry);
        packed->entries[index] = {.entryNumber = entry.entryNumber,
                                  .flags = entry.flags,
                                  .elapsed = entry.elapsed,
                                  .actualDuration = entry.actualDuration,
                                  .firstNote = notes,
                                  .duration = entry.duration,
                                  .posOffset = entry.posOffset,
                                  .secondFlags = entry.secondFlags,
                                  .noteCount = entry.noteCount,
                                  .unused = entry.unused,
                                  .storedNotes = kept};
        // firstNote is the running total before this entry, so each entry's notes follow the
        // previous entry's notes in the frame's array.
        notes += kept;
    }
    packed->notes.resize(notes);
    for (std::size_t index = 0; index < entries.size(); ++index) {
        const Stored& stored = packed->entries[index];
        // This second pass runs once the total is known, so the note array is sized only once.
        std::copy_n(entries[index].notes, stored.storedNotes, packed->notes.begin() + stored.firstNote);
    }
    // Swapped in only when complete; any copy that shared the old data keeps the old data.
    m_packed = std::move(packed);
}

void FrameEntries::ExpandOntoBlank(std::size_t index, EXENTRY& entry) const {
    const Stored& stored = m_packed->entries[index];
    entry.entryNumber = stored.entryNumber;
    entry.duration = stored.duration;
    entry.posOffset = stored.posOffset;
    entry.flags = stored.flags;
    entry.secondFlags = stored.secondFlags;
    entry.noteCount = stored.noteCount;
    // Only the kept notes are written, and the blank record's remaining notes stay zero, which
    // restores the trimmed tail.
    std::copy_n(m_packed->notes.begin() + stored.firstNote, stored.storedNotes, entry.notes);
    entry.elapsed = stored.elapsed;
    entry.actualDuration = stored.actualDuration;
    entry.unused = stored.unused;
}

EXENTRY FrameEntries::operator[](std::size_t index) const {
    EXENTRY entry{};
    ExpandOntoBlank(index, entry);
    return entry;
}

void FrameEntries::ExpandInto(std::vector<EXENTRY>& out) const {
    // Blank records at once, then each entry's own bytes.
    out.clear();
    out.resize(size());
    for (std::size_t index = 0; index < out.size(); ++index) {
        ExpandOntoBlank(index, out[index]);
    }
}

std::vector<EXENTRY> FrameEntries::Expanded() const {
    std::vector<EXENTRY> entries;
    ExpandInto(entries);
    return entries;
}

void FrameEntries::SetTiming(std::size_t index, TimeEdu32 elapsed, TimeEdu32 actualDuration) {
    // A use count above 1 means another FrameEntries holds the same data, and copying first leaves
    // that copy's timing unchanged.
    if (m_packed.use_count() > 1) {
        m_packed = std::make_shared<Packed>(*m_packed);
    }
    Stored& stored = m_packed->entries[index];
    stored.elapsed = elapsed;
    stored.actualDuration = actualDuration;
}

bool FrameEntries::operator==(const FrameEntries& other) const {
    // The same pointer, including both null, is equal without a look inside.
    if (m_packed == other.m_packed) {
        return true;
    }
    if (size() != other.size()) {
        return false;
    }
    // Equal sizes of 0 leave nothing to compare; past this point both sides hold data.
    if (empty()) {
        return true;
    }
    const auto& notes = m_packed->notes;
    const auto& theirs = other.m_packed->notes;
    // The notes are compared byte for byte; the empty test keeps memcmp from being given the data
    // pointer of an empty vector.
    return m_packed->entries == other.m_packed->entries && notes.size() == theirs.size() &&
           (notes.empty() || std::memcmp(notes.data(), theirs.data(), notes.size() * sizeof(EXNOTE)) == 0);
}

}  // namespace fxengine
