// Zelbrin: the suite's about-and-options item. Its one command shows the about dialog of the whole
// collection, whose reset button makes every question hidden in any plug-in of the suite appear again.
#pragma once

#include "FinPI.h"
#include "FinPITemplate.h"
#include "FinPIVarStringUtf16.h"

class Zelbrin : public FinPI {
public:
    static constexpr FinPIForm kForm = FinPIForm::ModalWithDialog;
    static constexpr twobyte kBaseID = 29600;
    static constexpr twobyte kSettingsNumber = 29600;
    static constexpr const eUniChar16* kName = u"Zelbrin";
    static constexpr const eUniChar16* kCollectionTitle = u"Torvane Plug-Ins Collection";
    static constexpr const eUniChar16* kVersion = u"4.04";
    static constexpr const char* kHelpText =
        "Torvane Plug-Ins Collection: shows the collection's options and about information.";
    static constexpr bool kMenuFlag = true;

    Zelbrin(OpaqueWindowPtr* window, twobyte baseId, twobyte menuIndex);

    // Shows the about dialog over the host window, with or without a document; always 0.
    twobyte Invoke(EREGION* selection, EREGION* document) override;
    twobyte ConfigDataSize() const override { return 0; }
    void* ConfigData() const override { return nullptr; }
    // Forgets the don't-show-again answers of every plug-in of the suite.
    tbool ResetAlerts() const override;
    const eUniChar16* PlugInName() const override { return m_name.Text(); }

private:
    FinPIVarStringUtf16 m_name;
    FinPIVarStringUtf16 m_collectionTitle;
    FinPIVarStringUtf16 m_version;
};
