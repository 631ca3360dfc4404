// Every plug-in that keeps a settings record, run through its bundle with a stored record of another
// length than its own, or of garbage: the run does what it does with no record stored, and reads nothing
// past what was stored (the sanitized build checks the reads).
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "BundleTest.h"
#include "CaseNames.h"
#include "FXSim.h"
#include "FinPIUtil.h"
#include "ScoreBuilder.h"
#include "ScriptedDialogs.h"
#include "platform/Preferences.h"

namespace {

using case_names::PrintTo;

struct PlugIn {
    const char* name;
    short settingsNumber;
    bool showsAboutDialog;  // the run waits for the about dialog's OK
};

constexpr PlugIn kYarvex{"Yarvex", 21100, false};
constexpr PlugIn kZelbrin{"Zelbrin", 29600, true};

struct StoredCase {
    const char* label;
    PlugIn plugIn;
    std::size_t length;  // of the stored record, every byte set
};

class SettingsRecordTest : public BundleTest, public ::testing::WithParamInterface<StoredCase> {
protected:
    // What a run leaves: its result, the document afterwards and the dialogs it showed.
    std::string Run(LoadedBundle& bundle) {
        const utwobyte document = ScoreBuilder(1, 2).frame(1, 1, 0, "e0 e1 e2 e3 e4 e0 e1 e2").build();
        EREGION selection{};
        selection.start = {0, 1, 1, 0};
        selection.end = {0, 1, 2, 0x7FFFFFFF};
        FXSim_SetSelection(document, &selection);
        if (GetParam().plugIn.showsAboutDialog) {
            dialogscript::Click(20006, 1);
        }
        const fourbyte result = bundle.Invoke(0, 0);
        std::string shown;
        for (const std::string& dialog : dialogscript::Shown()) {
            shown += dialog + "\n";
        }
        FXSim_ClearLogs();
        return std::to_string(result) + "\n" + FXSim_DumpDocument(document) + shown;
    }
};

TEST_P(SettingsRecordTest, AStoredRecordOfAnyLengthGivesTheRunWithoutOne) {
    const StoredCase& c = GetParam();
    auto bundle = Start(c.plugIn.name);
    ASSERT_NE(bundle, nullptr);
    const std::string withoutRecord = Run(*bundle);

    std::vector<unsigned char> garbage(c.length);
    for (std::size_t i = 0; i < garbage.size(); ++i) {
        garbage[i] = static_cast<unsigned char>(0xA5 ^ (i * 37));
    }
    const std::string key = FinPIUtil::PREFKEY_NAME('QLCF', c.plugIn.settingsNumber, c.plugIn.name);
    ASSERT_TRUE(platform::prefs::setData(FinPIUtil::PrefsDomain(), key, garbage.data(), garbage.size()));
    EXPECT_EQ(Run(*bundle), withoutRecord);
    EXPECT_EQ(FXSim_PendingActions(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Lengths, SettingsRecordTest,
    ::testing::Values(StoredCase{"YarvexEmpty", kYarvex, 0}, StoredCase{"YarvexOneByte", kYarvex, 1},
                      StoredCase{"YarvexOdd", kYarvex, 3}, StoredCase{"YarvexLong", kYarvex, 4096},
                      StoredCase{"ZelbrinEmpty", kZelbrin, 0}, StoredCase{"ZelbrinOneByte", kZelbrin, 1},
                      StoredCase{"ZelbrinOdd", kZelbrin, 3}, StoredCase{"ZelbrinLong", kZelbrin, 4096}),
    CaseLabel);

}  // namespace
