// A fixture with one open modeless dialog (30100 of the tests' resources) whose items the dialog-item
// utilities work on. Every host call the tests make must be one the host accepts.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "FXBinding.h"
#include "FXRecords.h"
#include "FXSim.h"
#include "FinPIBundle.h"
#include "FinPIPrefTemplate.h"
#include "FrameworkTest.h"
#include "platform/Resources.h"

// The current document's measurement unit (1 EVPU, 2 inches, 3 centimetres, 4 points, 5 picas, 6 spaces)
// and automatic layout update.
inline void SetGeneralPrefs(twobyte unit, twobyte autoUpdateLayout) {
    FinPIPrefTemplate<EDTGeneralPrefs2008, EDTGeneralPrefs2008_TAG, EDTGeneralPrefs2008_VERSION> prefs;
    ASSERT_TRUE(prefs.Load());
    prefs.measurementUnit = unit;
    prefs.autoUpdateLayout = autoUpdateLayout;
    ASSERT_TRUE(prefs.Save());
}

class DialogItemsTest : public FrameworkTest {
protected:
    // Items of dialog 30100.
    enum Item : long {
        kOK = 1,
        kCancel = 2,
        kAllDocuments = 3,
        kFirstRadio = 4,
        kSecondRadio = 5,
        kThirdRadio = 6,
        kWidthLabel = 7,
        kWidthEdit = 8,
        kPopup = 9,
        kListItem = 10,
        kGroup = 11,
        kMixed = 12,
        kEmptyEdit = 13,
        kLabel = 14,
    };
    static constexpr twobyte kDialogId = 30100;
    static constexpr short kAppendedItems = 30101;

    void SetUp() override {
        FrameworkTest::SetUp();
        std::string error;
        m_resources = platform::resources::open(FX_DIALOG_ITEM_RESOURCES, error);
        ASSERT_NE(m_resources, 0) << error;
        platform::resources::use(m_resources);
        ASSERT_EQ(FinPIBundle::Main(1, 1), 1);
        m_dlg = FXBinding::Dialog(kDialogId, &Ignore, nullptr, 0, nullptr);
        ASSERT_NE(m_dlg, nullptr);
    }

    void TearDown() override {
        FXBinding::EndDialog(m_dlg);
        for (std::size_t i = 0; i < FXSim_LogCount("protocol"); ++i) {
            ADD_FAILURE() << "the host refused a call: " << FXSim_LogLine("protocol", i);
        }
        platform::resources::use(platform::resources::kNoResFile);
        platform::resources::close(m_resources);
        FrameworkTest::TearDown();
    }

    OpaqueWindowPtr* m_dlg = nullptr;

private:
    static tbool Ignore(OpaqueWindowPtr*, ufourbyte, fourbyte, fourbyte, void*) { return 0; }

    platform::resources::ResFile m_resources = platform::resources::kNoResFile;
};
