#include "LoadedFrames.h"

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

LoadedFrame& LoadedFrames::Add() {
    if (m_spares.empty()) {
        auto copy = std::make_unique<LoadedFrame>();
        LoadedFrame& added = *copy;
        m_copies.emplace(&added.frame, std::move(copy));
        m_last = &added;
        return added;
    }
    // A spare keeps its key: the copy's frame has not moved.
    LoadedFrame& added = *m_spares.back().mapped();
    m_copies.insert(std::move(m_spares.back()));
    m_spares.pop_back();
    m_last = &added;
    return added;
}

LoadedFrame* LoadedFrames::Find(const EXTGF2005a* frame) {
    if (m_last && &m_last->frame == frame) {
        return m_last;
    }
    const auto found = m_copies.find(frame);
    if (found == m_copies.end()) {
        return nullptr;
    }
    m_last = found->second.get();
    return m_last;
}

bool LoadedFrames::Release(const EXTGF2005a* frame) {
    auto released = m_copies.extract(frame);
    if (released.empty()) {
        return false;
    }
    if (released.mapped().get() == m_last) {
        m_last = nullptr;
    }
    if (m_spares.size() < kSpares) {
        released.mapped()->Clear();
        m_spares.push_back(std::move(released));
    }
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
