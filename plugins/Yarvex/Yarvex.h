// Yarvex: beams the entries of the selection together, voice by voice, by setting and clearing the
// beam-start flag of each entry shorter than a quarter note.
#pragma once

#include "FinPI.h"
#include "FinPIRegion.h"
#include "FinPITemplate.h"
#include "FinPIVarStringUtf16.h"

class Yarvex : public FinPI {
public:
    static constexpr FinPIForm kForm = FinPIForm::ModalSelectionRequired;
    static constexpr twobyte kBaseID = 21100;
    static constexpr twobyte kSettingsNumber = 21100;
    static constexpr const eUniChar16* kName = u"Yarvex";
    static constexpr const char* kHelpText =
        "Beams together entries in the selected region (where possible).";

    Yarvex(OpaqueWindowPtr* window, twobyte baseId, twobyte menuIndex);

    twobyte ConfigDataSize() const override { return 0; }
    void* ConfigData() const override { return nullptr; }
    const eUniChar16* PlugInName() const override;
    twobyte ProcessDocument(const EREGION& region, enumPROCESS_EVERY_TYPE mode, short showInstrument,
                            short showMeasure, short showLayer, short firstMeasure, short& go) override;
    tbool ProcessEntry(EXTGF2005a* frame, EXENTRY* entry, short* dirty, short* next,
                       utwobyte system) override;
    twobyte DoPlugIn(EREGION* selection, EREGION* document) override;

private:
    utwobyte m_lastInst;
    twobyte m_lastLayer;
    utwobyte m_beamStartV1;  // the next beamable voice-1 entry starts a beam
    utwobyte m_beamStartV2;  // the same for voice 2
    FinPIRegion m_region;    // the region being walked
    FinPIVarStringUtf16 m_name;
};
