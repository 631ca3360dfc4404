// The saved frames of entries of one document, keyed by staff, measure and layer. A layer of a staff
// and measure has a frame exactly when the store holds one (possibly without entries).
#pragma once

#include <compare>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

#include "FXFrames.h"

namespace fxengine {

struct FrameKey {
    twobyte staff = 0;
    twobyte measure = 0;
    twobyte layer = 0;  // 0-based
    auto operator<=>(const FrameKey&) const = default;
};

// The entries of a saved frame. Copies share one array, which is changed only while no copy shares it:
// the snapshot an edit takes of a large document copies no entries.
class FrameEntries {
public:
    FrameEntries& operator=(std::vector<EXENTRY> entries) {
        m_entries = std::make_shared<std::vector<EXENTRY>>(std::move(entries));
        return *this;
    }
    // The entries to change in place; nullptr while a copy shares them (or there are none).
    std::vector<EXENTRY>* Unshared() { return m_entries.use_count() == 1 ? m_entries.get() : nullptr; }
    const std::vector<EXENTRY>& get() const {
        static const std::vector<EXENTRY> kNone;
        return m_entries ? *m_entries : kNone;
    }
    operator const std::vector<EXENTRY>&() const { return get(); }

    std::size_t size() const { return get().size(); }
    bool empty() const { return get().empty(); }
    const EXENTRY* data() const { return get().data(); }
    std::vector<EXENTRY>::const_iterator begin() const { return get().begin(); }
    std::vector<EXENTRY>::const_iterator end() const { return get().end(); }
    const EXENTRY& operator[](std::size_t index) const { return get()[index]; }

    bool operator==(const FrameEntries& other) const {
        return m_entries == other.m_entries ||
               (size() == other.size() &&
                (empty() || std::memcmp(data(), other.data(), size() * sizeof(EXENTRY)) == 0));
    }

private:
    std::shared_ptr<std::vector<EXENTRY>> m_entries;
};

struct Frame {
    utwobyte number = 0;  // what the frame holder reports for the layer; never 0
    FrameEntries entries;
    bool operator==(const Frame&) const = default;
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
    template <class Visit>
    void ForEach(Visit visit) {
        for (auto& [key, frame] : m_frames) {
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
