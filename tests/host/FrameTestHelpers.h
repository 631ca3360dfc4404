// Building entries and frames for engine tests, and reading saved frames back.
#pragma once

#include <cstring>
#include <vector>

#include "FXFunctions.h"
#include "FXSim.h"

constexpr fourbyte kFrameVersion = FX_FRAME_CALL_VERSION;

// Host structs are packed, so their 32-bit fields may lie unaligned; the test macros take references to
// their arguments, so tests read such a field as a value first.
template <class T>
T Unpacked(T value) {
    return value;
}

// A note entry (or a rest, without FX_ENTRY_NOTE) of the duration, with the given staff steps as its notes.
inline EXENTRY MakeEntry(twobyte duration, FLAG_32 flags = FX_ENTRY_NOTE, ufourbyte number = 0,
                         std::vector<twobyte> steps = {}) {
    EXENTRY entry{};
    entry.entryNumber = number;
    entry.duration = duration;
    entry.flags = flags;
    entry.noteCount = static_cast<twobyte>(steps.size());
    for (std::size_t k = 0; k < steps.size(); ++k) {
        entry.notes[k].harmLevel = steps[k];
        entry.notes[k].noteID = static_cast<twobyte>(k + 1);
    }
    return entry;
}

inline bool SetFrame(utwobyte document, twobyte staff, twobyte measure, twobyte layer,
                     const std::vector<EXENTRY>& entries) {
    return FXSim_SetFrame(document, staff, measure, layer, entries.data(),
                          static_cast<twobyte>(entries.size())) != 0;
}

// The saved entries; empty when there is no frame (see FXSim_GetFrame for telling the two apart).
inline std::vector<EXENTRY> SavedEntries(utwobyte document, twobyte staff, twobyte measure, twobyte layer) {
    const fourbyte count = FXSim_GetFrame(document, staff, measure, layer, nullptr, 0);
    std::vector<EXENTRY> entries(count > 0 ? static_cast<std::size_t>(count) : 0);
    FXSim_GetFrame(document, staff, measure, layer, entries.data(), static_cast<twobyte>(entries.size()));
    return entries;
}

// A frame loaded through the host call, freed when the test is done with it.
// Whether two lists of entries are the same, byte for byte.
inline bool SameEntries(const std::vector<EXENTRY>& a, const std::vector<EXENTRY>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(EXENTRY)) == 0;
}

class LoadedFrame {
public:
    LoadedFrame(utwobyte list, twobyte slot, twobyte measure, twobyte layer)
        : m_frame(FX_LoadTGF(list, slot, measure, layer, 1, kFrameVersion)) {}
    ~LoadedFrame() {
        if (m_frame) {
            FX_FreeTGF(m_frame, kFrameVersion);
        }
    }
    LoadedFrame(const LoadedFrame&) = delete;
    LoadedFrame& operator=(const LoadedFrame&) = delete;

    EXTGF2005a* get() const { return m_frame; }
    EXTGF2005a* operator->() const { return m_frame; }
    EXENTRY& entry(int index) const { return m_frame->entries[index]; }

private:
    EXTGF2005a* m_frame;
};
