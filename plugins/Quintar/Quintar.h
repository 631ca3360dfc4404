// Quintar: appends blank pages to the end of a document.
#pragma once

#include "FinPIModelessPlaceholder.h"
#include "FinPITemplate.h"

class Quintar : public FinPIModelessPlaceholder {
public:
    static constexpr FinPIForm kForm = FinPIForm::Modeless;
    static constexpr twobyte kBaseID = 21300;
    static constexpr twobyte kSettingsNumber = 21300;
    static constexpr const eUniChar16* kName = u"Quintar";
    static constexpr const char* kHelpText =
        "Adds blank pages to the end of the document, adjusting global page titles to make them invisible on "
        "those pages.";

    Quintar(OpaqueWindowPtr* window, twobyte dialogId, twobyte menuIndex, const eUniChar16* name)
        : FinPIModelessPlaceholder(window, dialogId, menuIndex, name) {}

    twobyte ConfigDataSize() const override { return 0; }
    void* ConfigData() const override { return nullptr; }
    const eUniChar16* PlugInName() const override { return kName; }
};
