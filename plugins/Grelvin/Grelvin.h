// Grelvin: copies chosen measure items and entry details from a stored source region onto target selections.
#pragma once

#include "FinPIModelessPlaceholder.h"
#include "FinPITemplate.h"

class Grelvin : public FinPIModelessPlaceholder {
public:
    static constexpr FinPIForm kForm = FinPIForm::Modeless;
    static constexpr twobyte kBaseID = 20500;
    static constexpr twobyte kSettingsNumber = 20500;
    static constexpr const eUniChar16* kName = u"Grelvin";
    static constexpr const char* kHelpText = "Improved Mass Mover Functions";

    Grelvin(OpaqueWindowPtr* window, twobyte dialogId, twobyte menuIndex, const eUniChar16* name)
        : FinPIModelessPlaceholder(window, dialogId, menuIndex, name) {}

    twobyte ConfigDataSize() const override { return 0; }
    void* ConfigData() const override { return nullptr; }
    const eUniChar16* PlugInName() const override { return kName; }
};
