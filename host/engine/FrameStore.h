// The saved frames of entries of one document, keyed by staff, measure and layer. A layer of a staff
// and measure has a frame exactly when the store holds one (possibly without entries).
#pragma once

#include <compare>
#include <cstring>
#include <map>
#include <vector>

#include "FXFrames.h"

namespace fxengine {

struct FrameKey {
    twobyte staff = 0;
    twobyte measure = 0;
    twobyte layer = 0;  // 0-based
    auto operator<=>(const FrameKey&) const = default;
};

struct Frame {
    utwobyte number = 0;  // what the frame holder reports for the layer; never 0
    std::vector<EXENTRY> entries;
    bool operator==(const Frame& other) const {
        return number == other.number && entries.size() == other.entries.size() &&
               (entries.empty() ||
                std::memcmp(entries.data(), other.entries.data(), entries.size() * sizeof(EXENTRY)) == 0);
    }
};

class FrameStore {
public:
    const Frame* Find(const FrameKey& key) const;
    Frame* Find(const FrameKey& key);
    // The frame at key, created without entries (under a fresh frame number) when there is none.
    Frame& Declare(const FrameKey& key);
    bool Erase(const FrameKey& key);
    // Removes the frames of every layer of the staff and measure.
    void EraseAllLayers(twobyte staff, twobyte measure);

    // A fresh entry number, unique in the document.
    ufourbyte NewEntryNumber();
    // Keeps fresh numbers above every number the store holds (after loading entries from a file).
    void NoteEntryNumber(ufourbyte number);

    template <class Visit>
    void ForEach(Visit visit) const {
        for (const auto& [key, frame] : m_frames) {
            visit(key, frame);
        }
    }

    // The counters are bookkeeping, not content: handing out a number changes nothing a dump shows.
    bool operator==(const FrameStore& other) const { return m_frames == other.m_frames; }

private:
    std::map<FrameKey, Frame> m_frames;
    ufourbyte m_lastEntryNumber = 0;
    utwobyte m_lastFrameNumber = 0;
};

}  // namespace fxengine
