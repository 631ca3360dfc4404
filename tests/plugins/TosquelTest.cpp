#include "TosquelTest.h"

#include <algorithm>
#include <cstring>
#include <ostream>
#include <sstream>
#include <string>

#include "FXFunctions.h"
#include "FXRecords.h"
#include "FinPIUtil.h"
#include "ScoreBuilder.h"
#include "platform/Preferences.h"
#include "platform/Windows.h"

namespace tosquel_test {
namespace {

constexpr const char* kSettingsKey = "QLCF20900 Tosquel";

}  // namespace

std::string WithoutEntryNumbers(const std::string& dump) {
    std::istringstream lines(dump);
    std::string result;
    for (std::string line; std::getline(lines, line);) {
        result += (line.rfind("  ", 0) == 0 ? line.substr(14) : line) + "\n";
    }
    return result;
}

void PrintTo(const Record& record, std::ostream* os) {
    for (std::size_t offset = 0; offset < kRecordBytes; offset += 2) {
        *os << (offset ? " " : "") << offset << ":" << record.Word(offset);
    }
}

Record DefaultRecord() {
    Record r;
    for (const auto& [offset, value] : std::vector<std::pair<std::size_t, twobyte>>{
             {0, 30}, {2, 4}, {4, -4}, {10, -40}, {12, 1}, {14, 60}, {16, 192}, {20, 576}}) {
        r.Word(offset) = value;
    }
    return r;
}

void TosquelTest::SetUp() {
    BundleTest::SetUp();
    m_bundle = Start("Tosquel", m_hostVersion);
    ASSERT_NE(m_bundle, nullptr);
}

void TosquelTest::TearDown() {
    EXPECT_EQ(FXSim_PendingActions(), 0u);
    FXSim_ClearActions();
    if (OpaqueWindowPtr* window = FXSim_FindDialog(kWindow)) {
        FXSim_Deliver(window, FX_MSG_CLOSE, 0, 0);
    }
}

void TosquelTest::OpenWindow() {
    ASSERT_EQ(m_bundle->Invoke(0, 0), 0);
    ASSERT_NE(Window(), nullptr);
}

void TosquelTest::CloseWindow() {
    dialogscript::Click(kWindow, 2);
    FXSim_RunQueuedActions();
    EXPECT_EQ(Window(), nullptr);
}

void TosquelTest::Go() {
    dialogscript::Click(kWindow, 1);
    FXSim_RunQueuedActions();
}

std::optional<Record> TosquelTest::Stored() {
    const auto value = platform::prefs::copyValue(FinPIUtil::PrefsDomain(), kSettingsKey);
    if (!value) {
        return std::nullopt;
    }
    EXPECT_EQ(value->data.size(), kRecordBytes);
    Record record;
    std::memcpy(record.words.data(), value->data.data(), std::min(value->data.size(), kRecordBytes));
    return record;
}

void TosquelTest::Store(const Record& record, std::size_t length) {
    std::vector<unsigned char> bytes(length, 0);
    std::memcpy(bytes.data(), record.words.data(), std::min(length, kRecordBytes));
    ASSERT_TRUE(platform::prefs::setData(FinPIUtil::PrefsDomain(), kSettingsKey, bytes.data(), bytes.size()));
}

OpaqueWindowPtr* TosquelTest::Window() {
    return FXSim_FindDialog(kWindow);
}

fourbyte TosquelTest::Value(fourbyte item) {
    return platform::windows::controlValue(Window(), item);
}

bool TosquelTest::Enabled(fourbyte item) {
    return platform::windows::isItemEnabled(Window(), item);
}

bool TosquelTest::Shown(fourbyte item) {
    return platform::windows::isItemVisible(Window(), item);
}

std::u16string TosquelTest::Text(fourbyte item) {
    return platform::windows::itemText(Window(), item);
}

utwobyte TosquelTest::Score(const std::vector<std::string>& measures) {
    ScoreBuilder builder(1, static_cast<twobyte>(measures.size()));
    for (std::size_t measure = 0; measure < measures.size(); ++measure) {
        builder.frame(1, static_cast<twobyte>(measure + 1), 0, measures[measure]);
    }
    return builder.build();
}

void TosquelTest::Select(utwobyte document, twobyte firstMeasure, twobyte lastMeasure) {
    EREGION selection{};
    selection.start = {0, 1, firstMeasure, 0};
    selection.end = {0, 1, lastMeasure, 0x7FFFFFFF};
    ASSERT_TRUE(FXSim_SetSelection(document, &selection));
}

void TosquelTest::BeamingStaff() {
    EDataID id{};
    id.other.cmper1 = 1;
    EDTStaffSpec2012 staff{};
    ufourbyte size = sizeof staff;
    ASSERT_TRUE(FX_LoadEData(EDTStaffSpec2012_TAG, &id, &staff, &size, EDTStaffSpec2012_VERSION));
    staff.flags3 |= 0x0410;
    ASSERT_TRUE(FX_SaveEData(EDTStaffSpec2012_TAG, &id, &staff, sizeof staff, EDTStaffSpec2012_VERSION));
}

void TosquelTest::Run(const Record& record) {
    Store(record);
    OpenWindow();
    Go();
    CloseWindow();
}

std::vector<EXENTRY> TosquelTest::Entries(utwobyte document, twobyte measure) {
    return SavedEntries(document, 1, measure, 0);
}

}  // namespace tosquel_test
