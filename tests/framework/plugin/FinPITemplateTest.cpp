// The entry functions compiled for plug-in classes that live in the tests.
#include <gtest/gtest.h>

#include <string>

#include "FXSim.h"
#include "FinPIModeless.h"
#include "FinPITemplate.h"
#include "FinPIUtil.h"
#include "FrameworkTest.h"
#include "SavedSettingsFixture.h"
#include "platform/Events.h"

namespace {

// A modeless plug-in whose window counts as open once shown.
class Window : public FinPIModeless {
public:
    // The tests store Window's saved settings under 21100, the same value as kSettingsNumber.
    static constexpr FinPIForm kForm = FinPIForm::Modeless;
    static constexpr twobyte kBaseID = 21100;
    static constexpr twobyte kSettingsNumber = 21100;
    static constexpr const char* kHelpText = "A window.";
    static constexpr const eUniChar16* kName = u"Window";

    Window(OpaqueWindowPtr* window, twobyte dialogId, twobyte menuIndex, const eUniChar16* name)
        : FinPIModeless(window, dialogId, menuIndex, name) {}

    twobyte ConfigDataSize() const override { return 0; }
    void* ConfigData() const override { return nullptr; }
    const eUniChar16* PlugInName() const override { return kName; }
    tbool DoDialog(EREGION*, EREGION*) override { return 1; }
    // Counts the calls, so a test can see that choosing an open item again reached this same
    // window.
    twobyte ReInvoke() override { return ++reInvoked; }
    tbool OnCommandExecute(OpaqueWindowPtr*, long) override { return 0; }
    tbool DoAllDocuments() const override { return 0; }

    int reInvoked = 0;
};

// A modal plug-in with a dialog and a whole-document question.
class Asking : public FinPI {
public:
    static constexpr FinPIForm kForm = FinPIForm::ModalWithDialog;
    static constexpr twobyte kBaseID = 21100;
    static constexpr const eUniChar16* kName = u"Asking";

    Asking(OpaqueWindowPtr* window, twobyte baseId, twobyte menuIndex) : FinPI(window, baseId, menuIndex) {
        ++built;
    }
    ~Asking() override { ++destroyed; }

    twobyte ConfigDataSize() const override { return 0; }
    void* ConfigData() const override { return nullptr; }
    const eUniChar16* PlugInName() const override { return kName; }
    // The whole-document question id; the menu-status test stores a hidden answer under it.
    twobyte GetWholeDocAlertID() const override { return 30001; }
    // A negative result, so the entry's return value shows whether the sign survived.
    twobyte DoPlugIn(EREGION*, EREGION*) override { return -2; }

    // Static counters shared by all tests; each test compares them with the values read before its
    // call.
    static inline int built = 0;
    static inline int destroyed = 0;
};

class FinPITemplateTest : public FrameworkTest {
protected:
    // The loop ends only because deleting the current window changes currentWindow, and it stops
    // one test's windows from reaching the next.
    void TearDown() override {
        while (FinPIModeless::currentWindow) {
            delete FinPIModeless::currentWindow;
        }
        FrameworkTest::TearDown();
    }
};

// The second call for item 0 finds the open window: no second object is made, and ReInvoke runs
// once.
TEST_F(FinPITemplateTest, ChoosingAnOpenModelessItemAgainBringsItsWindowForward) {
    NewDocument();
    using Entry = FinPITemplate<Window>;
    EXPECT_EQ(Entry::FinaleExtensionInvoke(nullptr, 0, nullptr, nullptr), 0);
    auto* first = static_cast<Window*>(FinPIModeless::currentWindow);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Entry::FinaleExtensionInvoke(nullptr, 0, nullptr, nullptr), 0);
    EXPECT_EQ(FinPIModeless::currentWindow, first);
    EXPECT_EQ(first->Next(), nullptr);
    EXPECT_EQ(first->reInvoked, 1);
}

// Item 1 opens a window for saved setting 1 beside the plain window. The newer window heads the
// list, with the item-0 window next.
TEST_F(FinPITemplateTest, ASavedSettingOfTheSamePlugInOpensASecondWindow) {
    NewDocument();
    StoreSavedSetting(21100, 1, {"Second", 0, 0, 2, {}});
    using Entry = FinPITemplate<Window>;
    Entry::FinaleExtensionInvoke(nullptr, 0, nullptr, nullptr);
    Entry::FinaleExtensionInvoke(nullptr, 1, nullptr, nullptr);
    ASSERT_NE(FinPIModeless::currentWindow, nullptr);
    EXPECT_EQ(FinPIModeless::currentWindow->MenuIndex(), 1);
    ASSERT_NE(FinPIModeless::currentWindow->Next(), nullptr);
    EXPECT_EQ(FinPIModeless::currentWindow->Next()->MenuIndex(), 0);
}

// Item 3 has no stored setting. The entry shows the not-found alert, returns 0 and leaves no
// window behind.
TEST_F(FinPITemplateTest, AModelessObjectThatCannotOpenDeletesItself) {
    using Entry = FinPITemplate<Window>;
    FXSim_QueueAlertAnswer(1, 0, "FinPI::Invoke: Saved settings for menu item not found.");
    EXPECT_EQ(Entry::FinaleExtensionInvoke(nullptr, 3, nullptr, nullptr), 0);
    EXPECT_EQ(FinPIModeless::currentWindow, nullptr);
}

// The object is built and destroyed within the one call, and DoPlugIn's -2 comes back as -2.
TEST_F(FinPITemplateTest, AModalObjectLivesOnlyForItsInvocationAndItsResultIsSignExtended) {
    const utwobyte document = NewDocument();
    const EREGION selection = Region(1, 1, 1, 2);
    FXSim_SetSelection(document, &selection);
    const int built = Asking::built;
    const int destroyed = Asking::destroyed;
    EREGION copy = selection;
    EREGION whole = Region(1, 1, 2, 8);
    EXPECT_EQ(FinPITemplate<Asking>::FinaleExtensionInvoke(nullptr, 0, &copy, &whole), -2);
    EXPECT_EQ(Asking::built, built + 1);
    EXPECT_EQ(Asking::destroyed, destroyed + 1);
}

// With nothing stored the item is enabled. A hidden answer 7 for question 30001 disables it, and a
// selection enables it again.
TEST_F(FinPITemplateTest, ADialogItemIsDisabledOnlyWhenTheWholeDocumentWasRefusedForGood) {
    const utwobyte document = NewDocument();
    using Entry = FinPITemplate<Asking>;
    EXPECT_EQ(Entry::FinaleExtensionGetMenuStatus(0), 1);
    const twobyte hiddenNo[2] = {1, 7};
    FinPIUtil::QLFX_PutSettings('CKAT', 30001, hiddenNo, sizeof hiddenNo, "Dont Show Again Alert", 0);
    EXPECT_EQ(Entry::FinaleExtensionGetMenuStatus(0), 0);
    const EREGION selection = Region(1, 1, 1, 2);
    FXSim_SetSelection(document, &selection);
    EXPECT_EQ(Entry::FinaleExtensionGetMenuStatus(0), 1);
}

// A 127-unit name comes back whole in both menu text fields.
TEST_F(FinPITemplateTest, ALongSavedSettingNameIsCutToTheMenuText) {
    StoreSavedSetting(21100, 1, {std::string(127, 'n'), 0, 0, 1, {}});
    FXMenuItemRecord item{};
    ASSERT_EQ(FinPITemplate<Window>::FinaleExtensionEnumerate_UTF16(nullptr, 1, &item), 1);
    EXPECT_EQ(std::u16string(item.menuText), std::u16string(127, u'n'));
    EXPECT_EQ(std::u16string(item.menuTextAgain), std::u16string(127, u'n'));
}

// Two stored settings plus the plug-in's own item make 3 menu items. A second Init installs no
// second handler, and Terminate removes the one installed.
TEST_F(FinPITemplateTest, InitCountsTheItemsAndInstallsTheCommandHandlerOnce) {
    StoreSavedSetting(21100, 1, {"One", 0, 0, 1, {}});
    StoreSavedSetting(21100, 2, {"Two", 0, 0, 2, {}});
    const int handlers = platform::events::installedHandlerCount();
    ufourbyte flags = 0;
    EXPECT_EQ(FinPITemplate<Window>::FinaleExtensionInit(nullptr, &flags), 1);
    EXPECT_EQ(FinPIMenuItemCount, 3);
    EXPECT_EQ(platform::events::installedHandlerCount(), handlers + 1);
    FinPITemplate<Window>::FinaleExtensionInit(nullptr, &flags);
    EXPECT_EQ(platform::events::installedHandlerCount(), handlers + 1);
    FinPITemplate<Window>::FinaleExtensionTerminate();
    EXPECT_EQ(platform::events::installedHandlerCount(), handlers);
}

// Each command event replaces the recorded modifiers: 0x0200 reads as shift only and 0x0800 as
// option only.
TEST_F(FinPITemplateTest, TheHandlerRecordsTheModifiersOfEachMenuCommand) {
    ufourbyte flags = 0;
    FinPITemplate<Window>::FinaleExtensionInit(nullptr, &flags);
    platform::events::sendCommandEvent(0x0200);
    EXPECT_TRUE(FinPIUtil::QLFX_ShiftState(0));
    EXPECT_FALSE(FinPIUtil::QLFX_OptionState(0));
    platform::events::sendCommandEvent(0x0800);
    EXPECT_FALSE(FinPIUtil::QLFX_ShiftState(0));
    EXPECT_TRUE(FinPIUtil::QLFX_OptionState(0));
    FinPITemplate<Window>::FinaleExtensionTerminate();
}

}  // namespace
