// The about dialog opened from a plug-in window: its title and text, the web-site button with and
// without a browser, and the button that makes hidden questions appear again.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "CaseNames.h"
#include "DialogProbe.h"
#include "DialogScript.h"
#include "FinPIAboutDlg.h"
#include "FinPIAlert.h"
#include "FinPIUtil.h"
#include "FinPIWebsitePastFXDLG.h"
#include "FinPIWindowPos.h"
#include "FrameworkDialogs.h"
#include "platform/Log.h"
#include "platform/TestControls.h"
#include "platform/Windows.h"

namespace {

using case_names::PrintTo;

using namespace dialogscript;

// Dialog number of the plug-in window probe; scripted clicks aimed at the window itself, as in the
// system cases, use it.
constexpr short kWindowDialog = 20001;
// The window's onCommand opens the about dialog for this item only.
constexpr long kAboutCommand = 3;
// The exact log line written when the browser is asked to open the about dialog's address;
// BrowserOpened compares whole lines against it.
const std::string kBrowserLine = std::string("browser: ") + FinPIAboutDlg::kWebSiteURL;

// The stored position of a dialog, as {h, v}; empty when none.
std::vector<twobyte> StoredPosition(short number, const char* name) {
    FinPIWindowPosRecord record{};
    // Only a read that returns exactly the record's size counts; any other result, including
    // nothing stored, gives an empty vector, so tests compare against a two-element {h, v} vector.
    if (FinPIUtil::QLFX_GetSettings('WPOS', number, &record, sizeof record, name, nullptr) != sizeof record) {
        return {};
    }
    return {record.h, record.v};
}

bool BrowserOpened() {
    // The log is cleared in SetUp, so only lines from the current test can match.
    const auto& lines = platform::log::lines();
    return std::find(lines.begin(), lines.end(), kBrowserLine) != lines.end();
}

// A plug-in window whose command 3 opens the about dialog.
class FinPIAboutDlgTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        // Cleared here so that BrowserOpened sees nothing left by an earlier test.
        platform::log::clear();
        // Every item goes on to AcceptOrCancel, item 3 included, once the about dialog opened
        // inside this handler has closed.
        m_window.onCommand = [this](OpaqueWindowPtr* dlg, long item) {
            if (item == kAboutCommand) {
                // The version string passed here appears in the about dialog's text as "Probe
                // 4.04".
                m_window.DoAboutDialog(dlg, "4.04");
            }
            AcceptOrCancel(m_window, dlg, item);
        };
    }

    // Opens the about dialog from the window shown modeless at (200, 100).
    void OpenAbout() {
        // The window stays shown only for this scope, so the about dialog and anything it opens
        // run and close before OpenAbout returns.
        ModelessWindow shown(m_window);
        // The expected positions follow from this one: the about dialog at (210, 130) is 10 right
        // and 30 down from (200, 100), and the address dialog at (220, 160) is the same offset
        // from the about dialog.
        platform::windows::moveTo(shown.Handle(), {200, 100});
        // Delivery runs onCommand at once, so clicks scripted before OpenAbout are used by the
        // dialogs it opens, in the order they appear.
        FXSim_Deliver(shown.Handle(), FX_MSG_COMMAND, kAboutCommand, 0);
    }

    DialogProbe m_window{m_owner, kWindowDialog};
};

TEST_F(FinPIAboutDlgTest, NamesTheWindowAndShowsItsVersionBesideIt) {
    // Clicks are scripted before the dialog opens, since it runs modally inside the delivery.
    Click(kAboutDialog, FinPIAboutDlg::kOK);
    OpenAbout();
    const std::vector<std::string> shown = Shown();
    // Two dialogs were shown: the window, then the about dialog.
    ASSERT_EQ(shown.size(), 2u);
    // rfind with position 0 matches only at the start, so this checks a prefix.
    EXPECT_EQ(shown[1].rfind("dialog 20006 \"About Probe\" at (210, 130)", 0), 0u) << shown[1];
    EXPECT_NE(shown[1].find("\n2 static text, enabled, value 0, \"Probe 4.04\""), std::string::npos)
        << shown[1];
    // The about dialog's position is stored under the name "About" at the place it was shown.
    EXPECT_EQ(StoredPosition(kAboutDialog, "About"), (std::vector<twobyte>{210, 130}));
    EXPECT_EQ(m_window.Result(), 0);
}

TEST_F(FinPIAboutDlgTest, TheWebSiteButtonOpensTheSuitesAddress) {
    Click(kAboutDialog, FinPIAboutDlg::kWebSite);
    Click(kAboutDialog, FinPIAboutDlg::kOK);
    OpenAbout();
    EXPECT_TRUE(BrowserOpened());
    EXPECT_EQ(m_window.Result(), 1);
    EXPECT_EQ(Shown().size(), 2u);
}

TEST_F(FinPIAboutDlgTest, WithoutABrowserTheAddressIsShownToCopy) {
    // The browser launch fails, so the web-site button leads to the address dialog instead.
    platform::testing::failBrowser(true);
    Click(kAboutDialog, FinPIAboutDlg::kWebSite);
    // The order matches the dialogs: web-site button, the address dialog's OK, then the about
    // dialog's OK.
    Click(kAddressDialog, FinPIWebsitePastFXDLG::kOK);
    Click(kAboutDialog, FinPIAboutDlg::kOK);
    OpenAbout();
    const std::vector<std::string> shown = Shown();
    // Window, about dialog and address dialog, in that order.
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[2].rfind("dialog 20008 \"Error Launching Browser\" at (220, 160)", 0), 0u) << shown[2];
    EXPECT_NE(
        shown[2].find(std::string("\n3 edit text, enabled, value 0, \"") + FinPIAboutDlg::kWebSiteURL + "\""),
        std::string::npos)
        << shown[2];
    // The address dialog's position is stored under its title.
    EXPECT_EQ(StoredPosition(kAddressDialog, "Error Launching Browser"), (std::vector<twobyte>{220, 160}));
    EXPECT_EQ(m_window.Result(), 0);
}

// The address dialog, reporting what its edit field shows once initialised.
class AddressProbe : public FinPIWebsitePastFXDLG {
public:
    explicit AddressProbe(FinPI& owner)
        : FinPIWebsitePastFXDLG(owner, kDialogID, FinPIAboutDlg::kWebSiteURL) {}
    tbool OnInitializeWindow(OpaqueWindowPtr* dlg) override {
        // The base runs first, so text and selection capture what it put in the field.
        const tbool result = FinPIWebsitePastFXDLG::OnInitializeWindow(dlg);
        text = platform::windows::itemText(dlg, kAddress);
        selection = platform::windows::textSelection(dlg, kAddress);
        return result;
    }
    std::u16string text;
    std::pair<int, int> selection;
};

TEST_F(FinPIAboutDlgTest, TheAddressIsSelectedWhole) {
    AddressProbe address(m_owner);
    Click(kAddressDialog, FinPIWebsitePastFXDLG::kOK);
    address.Display(nullptr, FinPIDialog::kModal);
    EXPECT_EQ(address.text, u"https://www.torvane.example/plugins");
    // The selection runs from 0 to 35, the address's full length, so the whole address is
    // selected.
    EXPECT_EQ(address.selection, (std::pair<int, int>{0, 35}));
    EXPECT_EQ(address.Accepted(), 1);
}

TEST_F(FinPIAboutDlgTest, TheResetButtonMakesTheOwnersQuestionsAppearAgain) {
    m_owner.wholeDoc = 30001;
    m_owner.allDocs = 30002;
    // A stored record of {1, No}: the hidden flag set with the answer No.
    const twobyte hidden[2] = {1, FinPIAlert::kAnswerNo};
    // All four ids start hidden; after the reset only 30001, 30002 and 20003 are asked again,
    // while 30009 stays hidden.
    for (short id : {30001, 30002, 20003, 30009}) {
        FinPIUtil::QLFX_PutSettings('CKAT', id, hidden, sizeof hidden, FinPIAlert::kStoreName, 0);
    }
    Click(kAboutDialog, FinPIAboutDlg::kResetAlerts);
    // The reset asks for confirmation through the host's alert; this answers it OK.
    AnswerAlert(FinPIAlert::kAnswerOK);
    Click(kAboutDialog, FinPIAboutDlg::kOK);
    OpenAbout();
    EXPECT_EQ(Alerts(),
              (std::vector<std::string>{"0 Every question you chose not to see again will be asked again."}));

    short answer = 0;
    for (short id : {30001, 30002, 20003}) {
        // False means the question is no longer hidden.
        EXPECT_FALSE(FinPIAlert::GetAlertCheckAgainResult(&m_owner, FinPIAlert::kYesNo, id, &answer)) << id;
    }
    EXPECT_TRUE(FinPIAlert::GetAlertCheckAgainResult(&m_owner, FinPIAlert::kYesNo, 30009, &answer))
        << "another plug-in's question stays hidden";

    // With 30001 shown again, its alert appears and button 1 answers Yes.
    Click(FinPIAlert::kDialogID, FinPIAlert::kButton1);
    EXPECT_EQ(FinPIAlert::AlertStrIDCheckAgain(&m_owner, FinPIAlert::kYesNo, 30001), FinPIAlert::kAnswerYes);
}

TEST_F(FinPIAboutDlgTest, OtherItemsAreNotHandled) {
    FinPIAboutDlg about(m_owner, kAboutDialog, u"Probe", u"4.04", u"About Probe");
    // Item 5 gives 0 and leaves the dialog not accepted.
    EXPECT_EQ(about.OnCommandExecute(nullptr, 5), 0);
    EXPECT_EQ(about.Accepted(), 0);
}

struct SystemCase {
    const char* label;
    std::uint32_t systemVersion;
    // Extra clicks needed after the web-site button before every dialog has closed.
    std::vector<std::pair<short, fourbyte>> clicksAfterTheWebSite;
};

class FinPIAboutDlgSystemTest : public FinPIAboutDlgTest, public ::testing::WithParamInterface<SystemCase> {};

// In the Classic case nothing more is scripted after the web-site button, yet the window still
// ends with result 1 and no dialog open; the MacOSX case needs OK on the about dialog and item 2
// on the window as well.
TEST_P(FinPIAboutDlgSystemTest, BeforeMacOSXAModalWindowGivesWayToTheBrowser) {
    platform::testing::setSystemVersion(GetParam().systemVersion);
    // Queued before Display, so the modal window's own command 3 opens the about dialog.
    Click(kWindowDialog, kAboutCommand);
    Click(kAboutDialog, FinPIAboutDlg::kWebSite);
    for (const auto& [dialog, item] : GetParam().clicksAfterTheWebSite) {
        Click(dialog, item);
    }
    m_window.Display(nullptr, FinPIDialog::kModal);
    EXPECT_TRUE(BrowserOpened());
    EXPECT_EQ(m_window.Result(), 1);
    // No dialog may be left open once Display returns.
    EXPECT_EQ(FXSim_OpenDialogCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Systems, FinPIAboutDlgSystemTest,
    ::testing::Values(SystemCase{"Classic", 0x0922, {}},
                      SystemCase{"MacOSX", 0x1049, {{kAboutDialog, FinPIAboutDlg::kOK}, {kWindowDialog, 2}}}),
    CaseLabel);

}  // namespace
