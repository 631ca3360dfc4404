#include "FrameEntries.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace fxengine {
namespace {

constexpr std::size_t kNotes = std::size(EXENTRY{}.notes);

bool IsBlank(const EXNOTE& note) {
    return note.harmLevel == 0 && note.harmAlter == 0 && note.noteID == 0 && note.flags == 0;
}

// The notes an entry keeps: up to its last note with a byte set.
std::uint16_t NotesKept(const EXENTRY& entry) {
    std::size_t kept = kNotes;
    while (kept > 0 && IsBlank(entry.notes[kept - 1])) {
        --kept;
    }
    return static_cast<std::uint16_t>(kept);
}

}  // namespace

void FrameEntries::Assign(std::span<const EXENTRY> entries) {
    if (entries.empty()) {
        m_packed.reset();
        return;
    }
    auto packed = std::make_shared<Packed>();
    packed->entries.reserve(entries.size());
    // Most entries have one note.
    packed->notes.reserve(entries.size());
    for (const EXENTRY& entry : entries) {
        const std::uint16_t kept = NotesKept(entry);
        packed->entries.push_back({.entryNumber = entry.entryNumber,
                                   .flags = entry.flags,
                                   .elapsed = entry.elapsed,
                                   .actualDuration = entry.actualDuration,
                                   .firstNote = static_cast<std::uint32_t>(packed->notes.size()),
                                   .duration = entry.duration,
                                   .posOffset = entry.posOffset,
                                   .secondFlags = entry.secondFlags,
                                   .noteCount = entry.noteCount,
                                   .unused = entry.unused,
                                   .storedNotes = kept});
        packed->notes.insert(packed->notes.end(), entry.notes, entry.notes + kept);
    }
    m_packed = std::move(packed);
}

void FrameEntries::Expand(std::size_t index, EXENTRY& entry) const {
    const Stored& stored = m_packed->entries[index];
    entry.entryNumber = stored.entryNumber;
    entry.duration = stored.duration;
    entry.posOffset = stored.posOffset;
    entry.flags = stored.flags;
    entry.secondFlags = stored.secondFlags;
    entry.noteCount = stored.noteCount;
    const EXNOTE* notes = m_packed->notes.data() + stored.firstNote;
    std::copy_n(notes, stored.storedNotes, entry.notes);
    std::fill(entry.notes + stored.storedNotes, std::end(entry.notes), EXNOTE{});
    entry.elapsed = stored.elapsed;
    entry.actualDuration = stored.actualDuration;
    entry.unused = stored.unused;
}

EXENTRY FrameEntries::operator[](std::size_t index) const {
    EXENTRY entry;
    Expand(index, entry);
    return entry;
}

void FrameEntries::ExpandInto(std::vector<EXENTRY>& out) const {
    out.resize(size());
    for (std::size_t index = 0; index < out.size(); ++index) {
        Expand(index, out[index]);
    }
}

std::vector<EXENTRY> FrameEntries::Expanded() const {
    std::vector<EXENTRY> entries;
    ExpandInto(entries);
    return entries;
}

void FrameEntries::SetTiming(std::size_t index, TimeEdu32 elapsed, TimeEdu32 actualDuration) {
    if (m_packed.use_count() > 1) {
        m_packed = std::make_shared<Packed>(*m_packed);
    }
    Stored& stored = m_packed->entries[index];
    stored.elapsed = elapsed;
    stored.actualDuration = actualDuration;
}

bool FrameEntries::operator==(const FrameEntries& other) const {
    if (m_packed == other.m_packed) {
        return true;
    }
    if (size() != other.size()) {
        return false;
    }
    if (empty()) {
        return true;
    }
    const auto& notes = m_packed->notes;
    const auto& theirs = other.m_packed->notes;
    return m_packed->entries == other.m_packed->entries && notes.size() == theirs.size() &&
           (notes.empty() || std::memcmp(notes.data(), theirs.data(), notes.size() * sizeof(EXNOTE)) == 0);
}

}  // namespace fxengine
