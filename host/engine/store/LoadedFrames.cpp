/*
 * Keeps the frame copies handed to callers in blocks of slots that never move, so each caller's
 * pointer stays valid until it is released. Add takes a slot from the free list, growing a new
 * block only when none is free; Find and Release place a pointer by its address and accept it only
 * if it points at the frame of a live slot. m_last speeds up repeated lookups of the same copy,
 * and Release must reset it because the fast path does not check liveness.
 */
#include "LoadedFrames.h"

#include <cstdint>
#include <string>

#include "Failures.h"

namespace fxengine {

// Must run after entries or tuplets change size, since their data() may have moved; empty arrays
// are shown as nullptr.
void LoadedFrame::Publish() {
    frame.entries = entries.empty() ? nullptr : entries.data();
    frame.entryCount = static_cast<twobyte>(entries.size());
    frame.tuplets = tuplets.empty() ? nullptr : tuplets.data();
    frame.tupletCount = static_cast<twobyte>(tuplets.size());
}

void LoadedFrame::Clear() {
    frame = {};
    document = 0;
    tuplets.clear();
}

LoadedFrame& LoadedFrames::Add() {
    if (m_free.empty()) {
        // Each new block doubles: with no blocks it holds 16 slots, then 32, then 64.
        const std::size_t count = kFirstBlock << m_blocks.size();
        Slot* block = m_blocks.emplace_back(std::make_unique<Slot[]>(count)).get();
        // The block's first slot is used first.
        for (std::size_t index = count; index > 0; --index) {
            m_free.push_back(&block[index - 1]);
        }
    }
    Slot& slot = *m_free.back();
    m_free.pop_back();
    slot.live = true;
    m_last = &slot;
    return slot;
}

LoadedFrames::Slot* LoadedFrames::LiveSlotOf(const EXTGF2005a* frame) const {
    if (m_last && &m_last->frame == frame) {
        return m_last;
    }
    // The larger blocks, later, hold most of the slots.
    const auto address = reinterpret_cast<std::uintptr_t>(frame);
    for (std::size_t number = m_blocks.size(); number > 0; --number) {
        Slot* block = m_blocks[number - 1].get();
        const auto first = reinterpret_cast<std::uintptr_t>(block);
        const std::size_t count = kFirstBlock << (number - 1);
        // The pointer falls in this block only if its offset lies within count slots; e.g. first +
        // 2 * sizeof(Slot) picks slot 2.
        if (address < first || address - first >= count * sizeof(Slot)) {
            continue;
        }
        Slot& slot = block[(address - first) / sizeof(Slot)];
        // Rejects a pointer inside a slot but not at its frame, and a freed slot, so a second
        // release fails.
        return &slot.frame == frame && slot.live ? &slot : nullptr;
    }
    return nullptr;
}

LoadedFrame* LoadedFrames::Find(const EXTGF2005a* frame) {
    Slot* slot = LiveSlotOf(frame);
    if (slot) {
        m_last = slot;
    }
    return slot;
}

bool LoadedFrames::Release(const EXTGF2005a* frame) {
    Slot* slot = LiveSlotOf(frame);
    if (!slot) {
        return false;
    }
    // The fast path in LiveSlotOf does not check live, so a released m_last would otherwise still
    // be found.
    if (slot == m_last) {
        m_last = nullptr;
    }
    slot->live = false;
    slot->Clear();
    // Pushed to the back, so this slot is the next one Add hands out.
    m_free.push_back(slot);
    return true;
}

// Frees every block; any pointer handed out earlier no longer matches a block, so Find returns
// nullptr for it.
void LoadedFrames::Clear() {
    m_blocks.clear();
    m_free.clear();
    m_last = nullptr;
}

LoadedFrame* LiveCopyOrReport(LoadedFrames& frames, const char* call, const EXTGF2005a* frame) {
    LoadedFrame* copy = frames.Find(frame);
    // Callers must still check for nullptr; reporting does not stop the call.
    if (!copy) {
        ReportFailure(std::string(call) + ": not a loaded frame (never loaded, or already freed)");
    }
    return copy;
}

}  // namespace fxengine
