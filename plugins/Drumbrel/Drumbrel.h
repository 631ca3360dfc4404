// Drumbrel: makes one multimeasure rest that spans exactly the selected measures. Rests that overlap the
// selection are cut back before it, their tails made rests of their own, moved behind it or deleted, so
// that the measures before and after the selection keep theirs.
#pragma once

#include "FinPI.h"
#include "FinPIRegion.h"
#include "FinPITemplate.h"
#include "FinPIVarStringUtf16.h"

class Drumbrel : public FinPI {
public:
    static constexpr FinPIForm kForm = FinPIForm::ModalSelectionRequired;
    static constexpr twobyte kBaseID = 21700;
    static constexpr twobyte kSettingsNumber = 21700;
    static constexpr const eUniChar16* kName = u"Drumbrel";
    static constexpr const char* kHelpText =
        "Makes a multimeasure rest with options beyond those that Finale offers.";

    Drumbrel(OpaqueWindowPtr* window, twobyte baseId, twobyte menuIndex);

    twobyte ConfigDataSize() const override { return 0; }
    void* ConfigData() const override { return nullptr; }
    const eUniChar16* PlugInName() const override;
    tbool ProcessMeasStack(short measure, utwobyte system) override;
    twobyte DoPlugIn(EREGION* selection, EREGION* document) override;

    // Makes the region's measures one rest; false, with the error parked, when a record cannot be read
    // or written.
    tbool CreateForRegion(const FinPIRegion& region) const;

private:
    FinPIVarStringUtf16 m_name;
};
