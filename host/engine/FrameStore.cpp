#include "FrameStore.h"

#include <algorithm>

namespace fxengine {

const Frame* FrameStore::Find(const FrameKey& key) const {
    const auto found = m_frames.find(key);
    return found == m_frames.end() ? nullptr : &found->second;
}

Frame* FrameStore::Find(const FrameKey& key) {
    const auto found = m_frames.find(key);
    return found == m_frames.end() ? nullptr : &found->second;
}

Frame& FrameStore::Declare(const FrameKey& key) { return m_frames[key]; }

bool FrameStore::Erase(const FrameKey& key) { return m_frames.erase(key) > 0; }

ufourbyte FrameStore::NewEntryNumber() { return ++m_lastEntryNumber; }

void FrameStore::NoteEntryNumber(ufourbyte number) { m_lastEntryNumber = std::max(m_lastEntryNumber, number); }

}  // namespace fxengine
