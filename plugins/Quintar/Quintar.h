// Quintar: appends blank pages to the end of a document.
#pragma once

#include "FinPIModeless.h"
#include "FinPITemplate.h"

class Quintar : public FinPIModeless {
public:
    static constexpr FinPIForm kForm = FinPIForm::Modeless;
    static constexpr twobyte kBaseID = 21300;
    static constexpr twobyte kSettingsNumber = 21300;
    static constexpr const eUniChar16* kName = u"Quintar";
    static constexpr const char* kHelpText =
        "Adds blank pages to the end of the document, adjusting global page titles to make them invisible on "
        "those pages.";

    Quintar(OpaqueWindowPtr* window, twobyte dialogId, twobyte menuIndex, const eUniChar16* name)
        : FinPIModeless(window, dialogId, menuIndex, name) {}

    twobyte ConfigDataSize() const override { return 0; }
    void* ConfigData() const override { return nullptr; }
    const eUniChar16* PlugInName() const override { return kName; }
    tbool OnCommandExecute(OpaqueWindowPtr*, long) override { return 0; }
    tbool DoAllDocuments() const override { return 0; }
};
