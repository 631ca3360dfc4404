#include "LoadedFrames.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "Failures.h"

namespace fxengine {
namespace {

// Released copies kept for reuse at most: enough for a caller that holds a few frames at a time.
constexpr std::size_t kSpares = 8;

}  // namespace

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

std::vector<LoadedFrames::Copy>::iterator LoadedFrames::PlaceOf(const EXTGF2005a* frame) {
    // Ordered as integers: the pointer given need not point into any copy.
    const auto address = reinterpret_cast<std::uintptr_t>(frame);
    return std::lower_bound(m_copies.begin(), m_copies.end(), address,
                            [](const Copy& copy, std::uintptr_t at) {
                                return reinterpret_cast<std::uintptr_t>(&copy->frame) < at;
                            });
}

LoadedFrame& LoadedFrames::Add() {
    Copy copy;
    if (m_spares.empty()) {
        copy = std::make_unique<LoadedFrame>();
    } else {
        copy = std::move(m_spares.back());
        m_spares.pop_back();
    }
    m_last = copy.get();
    m_copies.insert(PlaceOf(&copy->frame), std::move(copy));
    return *m_last;
}

LoadedFrame* LoadedFrames::Find(const EXTGF2005a* frame) {
    if (m_last && &m_last->frame == frame) {
        return m_last;
    }
    const auto found = PlaceOf(frame);
    if (found == m_copies.end() || &(*found)->frame != frame) {
        return nullptr;
    }
    m_last = found->get();
    return m_last;
}

bool LoadedFrames::Release(const EXTGF2005a* frame) {
    const auto found = PlaceOf(frame);
    if (found == m_copies.end() || &(*found)->frame != frame) {
        return false;
    }
    if (found->get() == m_last) {
        m_last = nullptr;
    }
    if (m_spares.size() < kSpares) {
        (*found)->Clear();
        m_spares.push_back(std::move(*found));
    }
    m_copies.erase(found);
    return true;
}

LoadedFrame* LiveCopyOrReport(LoadedFrames& frames, const char* call, const EXTGF2005a* frame) {
    LoadedFrame* copy = frames.Find(frame);
    if (!copy) {
        ReportFailure(std::string(call) + ": not a loaded frame (never loaded, or already freed)");
    }
    return copy;
}

}  // namespace fxengine
