// Zelbrin run through its bundle: the collection's about dialog, shown with or without a document, and
// its reset button, which forgets the hidden questions of every plug-in of the suite.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "BundleTest.h"
#include "CaseNames.h"
#include "FXSim.h"
#include "FXSimDialogs.h"
#include "ScriptedDialogs.h"
#include "platform/Preferences.h"

namespace {

using case_names::PrintTo;

// Dialog and control numbers the scripted clicks aim at: OK closes the about dialog and item 7 is
// its reset button.
constexpr twobyte kAboutDialog = 20006;
constexpr fourbyte kOK = 1;
constexpr fourbyte kResetAlerts = 7;
constexpr const char* kDomain = "com.torvane.pluginsLE";

class ZelbrinTest : public BundleTest {
protected:
    void SetUp() override {
        BundleTest::SetUp();
        m_bundle = Start("Zelbrin");
        ASSERT_NE(m_bundle, nullptr);
    }
    // Every click or answer a test queued must have been used up by the dialog.
    void TearDown() override { EXPECT_EQ(FXSim_PendingActions(), 0u); }

    std::unique_ptr<LoadedBundle> m_bundle;
};

// documents is how many scores to create before invoking. selection says whether each of them gets
// staves 1–2, measures 2–3 selected.
struct DocumentCase {
    const char* label;
    int documents;
    bool selection;
};

class ZelbrinDocumentTest : public ZelbrinTest, public ::testing::WithParamInterface<DocumentCase> {};

// The item is enabled, and it shows the same single dialog whether there are zero, one or two
// documents, with or without a selection.
TEST_P(ZelbrinDocumentTest, ShowsTheCollectionsAboutDialogAndReturnsZero) {
    for (int i = 0; i < GetParam().documents; ++i) {
        const utwobyte document = FXSim_NewDocument("Score", 2, 4);
        if (GetParam().selection) {
            EREGION selection{};
            selection.start = {0, 1, 2, 0};
            selection.end = {0, 2, 3, 0x7FFFFFFF};
            FXSim_SetSelection(document, &selection);
        }
    }
    EXPECT_TRUE(m_bundle->IsEnabled(0));
    // The click is queued before Invoke because the dialog runs inside Invoke and takes its
    // actions from the queue.
    dialogscript::Click(kAboutDialog, kOK);
    EXPECT_EQ(m_bundle->Invoke(0, 0), 0);

    const std::vector<std::string> shown = dialogscript::Shown();
    ASSERT_EQ(shown.size(), 1u);
    // rfind with position 0 only tests whether the description starts with that text.
    EXPECT_EQ(shown[0].rfind("dialog 20006 \"Zelbrin\" at ", 0), 0u) << shown[0];
    EXPECT_NE(shown[0].find("\n2 static text, enabled, value 0, \"Torvane Plug-Ins Collection 4.04\""),
              std::string::npos)
        << shown[0];
    // The loop assumes the new documents are numbered 1 and 2 in the order they were made. None of
    // them may end up with an undo step or an open edit.
    for (int document = 1; document <= GetParam().documents; ++document) {
        EXPECT_EQ(FXSim_UndoStepCount(static_cast<utwobyte>(document)), 0u);
        EXPECT_EQ(FXSim_OpenEditCount(static_cast<utwobyte>(document)), 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(Documents, ZelbrinDocumentTest,
                         ::testing::Values(DocumentCase{"NoDocument", 0, false},
                                           DocumentCase{"NothingSelected", 1, false},
                                           DocumentCase{"SomethingSelected", 1, true},
                                           DocumentCase{"TwoDocuments", 2, true}),
                         CaseLabel);

// The four question keys must be removed, while the two other records in the same domain must
// survive. This shows the reset picks keys rather than clearing the domain.
TEST_F(ZelbrinTest, ItsResetForgetsTheHiddenQuestionsOfEveryPlugIn) {
    // Hidden answers as the plug-ins of the suite leave them in the store they share, and other records.
    const twobyte hiddenNo[2] = {1, 7};
    const std::vector<std::string> questions = {
        "CKAT20003 Dont Show Again Alert", "CKAT20501 Dont Show Again Alert",
        "CKAT21004 Dont Show Again Alert", "CKAT20701 Dont Show Again Alert"};
    const std::vector<std::string> others = {"QLCF20500 Grelvin", "WPOS20500 Grelvin"};
    for (const std::string& key : questions) {
        platform::prefs::setData(kDomain, key, hiddenNo, sizeof hiddenNo);
    }
    for (const std::string& key : others) {
        platform::prefs::setData(kDomain, key, hiddenNo, sizeof hiddenNo);
    }
    // The values are synchronized so the plug-in reads them back from the store.
    ASSERT_TRUE(platform::prefs::synchronize(kDomain));

    // The order matters: the reset click, then the answer 1 to its confirming alert, then OK to
    // close the dialog.
    dialogscript::Click(kAboutDialog, kResetAlerts);
    dialogscript::AnswerAlert(1);
    dialogscript::Click(kAboutDialog, kOK);
    EXPECT_EQ(m_bundle->Invoke(0, 0), 0);

    for (const std::string& key : questions) {
        EXPECT_FALSE(platform::prefs::copyValue(kDomain, key).has_value()) << key;
    }
    for (const std::string& key : others) {
        EXPECT_TRUE(platform::prefs::copyValue(kDomain, key).has_value()) << key;
    }
    // Exactly one alert is logged, and the logged line starts with "0" ahead of its message.
    ASSERT_EQ(FXSim_LogCount("alert"), 1u);
    EXPECT_EQ(std::string(FXSim_LogLine("alert", 0)),
              "0 Every question you chose not to see again will be asked again.");
}

}  // namespace
