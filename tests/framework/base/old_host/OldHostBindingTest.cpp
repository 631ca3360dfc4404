// The binding against a host that lacks every optional function. No engine library is loaded: this
// program is the host, and it exports only the two functions below.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include "FXBinding.h"
#include "FXFunctions.h"
#include "FinPI.h"
#include "FinPIException.h"
#include "platform/Windows.h"

namespace {
// Counts calls to this program's FX_GetCurERegions, so a test can see that the binding reached it.
int gRegionCalls = 0;
// Records the version the binding passes to FX_AlertMessage; a value of 0 means no alert was
// shown.
fourbyte gAlertVersion = 0;
}  // namespace

// extern "C" keeps the unmangled name under which the binding finds the function in this program.
extern "C" tbool FX_GetCurERegions(EREGION* document, EREGION*, EREGION* wholeDocument, fourbyte) {
    ++gRegionCalls;
    *document = EREGION{};
    *wholeDocument = EREGION{};
    return 0;
}

extern "C" twobyte FX_AlertMessage(OpaqueWindowPtr*, twobyte, twobyte, const char*, fourbyte version) {
    gAlertVersion = version;
    return 1;
}

TEST(OldHostBinding, FindsTheHostProgramWhenNoEngineIsLoaded) {
    // RTLD_NOLOAD gives null when the library is not already loaded, which confirms FindEngine has
    // only this program to search.
    EXPECT_EQ(dlopen(FXBinding::kEngineIdentifier, RTLD_NOW | RTLD_NOLOAD), nullptr);
    ASSERT_TRUE(FXBinding::FindEngine());
    EREGION document;
    EREGION selection;
    EREGION whole;
    const int before = gRegionCalls;
    // The result is this function's 0, and the count rising by one shows the call went through.
    EXPECT_EQ(FXBinding::GetCurERegions(&document, &selection, &whole), 0);
    EXPECT_EQ(gRegionCalls, before + 1);
}

TEST(OldHostBinding, OptionalFunctionsGiveTheirNeutralResults) {
    // None of these functions is exported here, so each gives its fixed neutral value: 0, null, -1
    // for part IDs, and 4 for GetMaxLayers.
    EXPECT_EQ(FXBinding::GetCurrentViriziDocument(), 0);
    EXPECT_EQ(FXBinding::GetNextViriziDocument(0), 0);
    EXPECT_EQ(FXBinding::SetCurrentViriziDocument(1), 0);
    EXPECT_EQ(FXBinding::GetCurrentWindow(), nullptr);
    EWindowInfo info{};
    EXPECT_EQ(FXBinding::GetCurrentWindowInfo(&info), 0);
    EXPECT_EQ(FXBinding::ExecuteMenuItem(7), 0);
    EXPECT_EQ(FXBinding::GetCurrentPartID(), -1);
    EXPECT_EQ(FXBinding::GetNextPartID(0), -1);
    EXPECT_EQ(FXBinding::GetMaxLayers(), 4);
    const eUniChar16* name = FXBinding::GetPartName(1);
    ASSERT_NE(name, nullptr);
    // The missing part-name function still yields a one-space text, not a null pointer.
    EXPECT_EQ(std::u16string(name), u" ");
    FXBinding::SetCurrentPartID(2);
    FXBinding::SetCurrentPartInView(2);
}

TEST(OldHostBinding, EditBracketsWithoutTheHostOpenNothing) {
    // Without the host's edit functions nothing opens and the count stays 0, yet EndFinaleEdit
    // reports 1.
    EXPECT_EQ(FXBinding::StartFinaleEdit_UTF16(u"Edit"), 0);
    EXPECT_EQ(FXBinding::StartFinaleEdit("Edit"), 0);
    EXPECT_EQ(FXBinding::OpenEditCount(), 0);
    EXPECT_EQ(FXBinding::EndFinaleEdit(), 1);
    FXBinding::CancelFinaleEdit();
    EXPECT_EQ(FXBinding::OpenEditCount(), 0);
}

// A run's edit on a host without edits: nothing to open, nothing refused, and the run goes on and keeps
// what it did.
TEST(OldHostBinding, ARunsEditOpensAndClosesWithoutAnErrorShown) {
    EXPECT_FALSE(FXBinding::HasFinaleEdits());
    gAlertVersion = 0;
    // Both calls report 1, and gAlertVersion staying 0 shows no alert was raised.
    EXPECT_EQ(FinPI::OpenEdit(u"Edit", "OldHostBinding"), 1);
    EXPECT_EQ(FinPI::CloseEdit(true, "OldHostBinding"), 1);
    EXPECT_EQ(gAlertVersion, 0);
    EXPECT_EQ(FinPIPendingError::Peek(), nullptr);
}

TEST(OldHostBinding, AFunctionFoundIsCalledWithTheInterfaceVersion) {
    EXPECT_EQ(FXBinding::AlertMessage(nullptr, 0, "text"), 1);
    // The found function receives the interface version 0x11000000 as its last argument.
    EXPECT_EQ(gAlertVersion, 0x11000000);
}

TEST(OldHostBinding, ItemsAreShownAndHiddenThroughThePlatformWithoutTheHost) {
    platform::ItemSpec button;
    button.kind = platform::ItemKind::PushButton;
    button.text = u"OK";
    OpaqueWindowPtr* window =
        platform::windows::create(platform::DialogTemplate{u"Old", 200, 100, {}}, {button});
    // The dialog has a single item, so hiding and showing item 1 succeeds, while item 2 is
    // refused.
    EXPECT_TRUE(FXBinding::ShowHideDlgItem(window, 1, 0));
    EXPECT_FALSE(platform::windows::isItemVisible(window, 1));
    EXPECT_TRUE(FXBinding::ShowHideDlgItem(window, 1, 1));
    EXPECT_TRUE(platform::windows::isItemVisible(window, 1));
    EXPECT_FALSE(FXBinding::ShowHideDlgItem(window, 2, 1));
    platform::windows::dispose(window);
}

TEST(OldHostBinding, WithoutTheHostsFontDialogNoFontIsChosen) {
    EFontChoice entry{4, 12, 1};
    // A result of 0 leaves the entry's font 4, size 12 and effects 1 as they were.
    EXPECT_EQ(FXBinding::FontDialog_UTF16(nullptr, &entry, u"Font", 0, 0), 0);
    EXPECT_EQ(entry.font, 4);
    EXPECT_EQ(entry.size, 12);
    EXPECT_EQ(entry.effects, 1);
    FXBinding::KillTimer(nullptr, 1);
}
