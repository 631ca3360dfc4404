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

Frame& FrameStore::Declare(const FrameKey& key) {
    const auto [frame, created] = m_frames.try_emplace(key);
    if (created) {
        // Frame numbers only need to be non-zero; after the last one they start again from 1.
        m_lastFrameNumber = m_lastFrameNumber == 0xFFFF ? 1 : static_cast<utwobyte>(m_lastFrameNumber + 1);
        frame->second.number = m_lastFrameNumber;
    }
    return frame->second;
}

bool FrameStore::Erase(const FrameKey& key) {
    return m_frames.erase(key) > 0;
}

void FrameStore::EraseAllLayers(twobyte staff, twobyte measure) {
    const auto first = m_frames.lower_bound({staff, measure, INT16_MIN});
    const auto last = m_frames.upper_bound({staff, measure, INT16_MAX});
    m_frames.erase(first, last);
}

ufourbyte FrameStore::NewEntryNumber() {
    return ++m_lastEntryNumber;
}

void FrameStore::NoteEntryNumber(ufourbyte number) {
    m_lastEntryNumber = std::max(m_lastEntryNumber, number);
}

}  // namespace fxengine
