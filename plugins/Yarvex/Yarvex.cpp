#include "Yarvex.h"

#include "FinPIEntryPtr.h"

namespace {

// Entries up to this duration (shorter than a quarter note) take part in beams.
constexpr twobyte kLongestBeamable = 1023;

bool Beamable(const EXENTRY& entry) {
    return entry.duration <= kLongestBeamable;
}

}  // namespace

Yarvex::Yarvex(OpaqueWindowPtr* window, twobyte baseId, twobyte menuIndex)
    : FinPI(window, baseId, menuIndex), m_lastInst(0), m_lastLayer(-1), m_beamStartV1(0), m_beamStartV2(0) {}

const eUniChar16* Yarvex::PlugInName() const {
    static const eUniChar16 kEmpty[] = {0};
    return m_name.Ptr() ? m_name.Ptr() : kEmpty;
}

twobyte Yarvex::DoPlugIn(EREGION*, EREGION*) {
    if (m_noSelection) {
        return 0;
    }
    m_beamStartV1 = 1;
    return ProcessEvery(PROCESS_ENTRY, 1, 1, 1, -1);
}

twobyte Yarvex::ProcessDocument(const EREGION& region, enumPROCESS_EVERY_TYPE mode, short showInstrument,
                                short showMeasure, short showLayer, short firstMeasure, short& go) {
    m_lastInst = 0;
    m_lastLayer = -1;
    m_region = FinPIRegion(region);
    return DoProcessDocument(region, mode, showInstrument, showMeasure, showLayer, firstMeasure, go);
}

tbool Yarvex::ProcessEntry(EXTGF2005a* frame, EXENTRY* entry, short* dirty, short*, utwobyte) {
    // Each new staff or layer starts new beams in both voices; a new measure alone does not.
    if (static_cast<utwobyte>(frame->staff) != m_lastInst || frame->layer != m_lastLayer) {
        m_beamStartV1 = 1;
        m_beamStartV2 = 1;
        m_lastInst = static_cast<utwobyte>(frame->staff);
        m_lastLayer = frame->layer;
    }
    const FinPIEntryPtr cursor(entry, frame);
    if (cursor.IsNull()) {
        m_beamStartV2 = 1;
        return 1;
    }
    utwobyte* armed = &m_beamStartV1;
    if (entry->flags & FX_ENTRY_VOICE2) {
        armed = &m_beamStartV2;
    } else {
        m_beamStartV2 = 1;
    }
    if (!Beamable(*entry)) {
        return 1;
    }
    if (*armed) {
        entry->flags |= FX_ENTRY_BEAM_START;
        *armed = 0;
    } else {
        entry->flags &= ~FX_ENTRY_BEAM_START;
    }
    // The music after the selection starts a beam of its own.
    const FinPIEntryPtr next = cursor.NextSameVEntry(1);
    if (!next.IsNull() && Beamable(*next.Entry()) && !m_region.ContainsEntry(next, 1)) {
        next.Entry()->flags |= FX_ENTRY_BEAM_START;
    }
    *dirty = 1;
    return 1;
}

FINPI_BUNDLE_ENTRY_POINTS(Yarvex)
