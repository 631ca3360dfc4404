// What the dialog tests share: the user's scripted actions, readers of the engine's dialog log, a
// plug-in object that owns the dialogs, and a fixture that checks every scripted action was used.
#pragma once

#include <string>
#include <vector>

#include "FXRecords.h"
#include "FXSim.h"
#include "FXSimDialogs.h"
#include "FinPI.h"
#include "FinPIPrefTemplate.h"
#include "FrameworkTest.h"
#include "ScriptedDialogs.h"

namespace dialogscript {

// The user answers the next question of the alert dialog 20001 with Yes (6) or No (7).
inline void AnswerQuestion(twobyte answer) {
    Click(20001, answer == 6 ? 1 : 2);
}

// The texts of the questions the alert dialog 20001 asked so far (its item 3).
inline std::vector<std::string> QuestionsAsked() {
    std::vector<std::string> asked;
    for (const std::string& dialog : Shown()) {
        const std::size_t item = dialog.find("\n3 static text");
        if (dialog.rfind("dialog 20001 ", 0) == 0 && item != std::string::npos) {
            const std::size_t open = dialog.find('"', item);
            asked.push_back(dialog.substr(open + 1, dialog.find('"', open + 1) - open - 1));
        }
    }
    return asked;
}

}  // namespace dialogscript

// A plug-in object that owns the dialogs of a test; its questions are configurable.
class DialogOwner : public FinPI {
public:
    DialogOwner() : FinPI(nullptr, 21100, 0) {}

    twobyte ConfigDataSize() const override { return 0; }
    void* ConfigData() const override { return nullptr; }
    const eUniChar16* PlugInName() const override { return u"Test Plug-In"; }
    twobyte GetWholeDocAlertID() const override { return wholeDoc; }
    twobyte GetAllDocsAlertID() const override { return allDocs; }

    twobyte wholeDoc = 0;
    twobyte allDocs = 0;
};

// Every scripted action of a test must have been played by its end.
class DialogTest : public FrameworkTest {
protected:
    void TearDown() override {
        EXPECT_EQ(FXSim_PendingActions(), 0u);
        FXSim_ClearActions();
        FrameworkTest::TearDown();
    }

    // The current document's measurement unit.
    static void SetUnits(twobyte unit) {
        FinPIPrefTemplate<EDTGeneralPrefs2008, EDTGeneralPrefs2008_TAG, EDTGeneralPrefs2008_VERSION> prefs;
        ASSERT_TRUE(prefs.Load());
        prefs.measurementUnit = unit;
        ASSERT_TRUE(prefs.Save());
    }

    DialogOwner m_owner;
};
