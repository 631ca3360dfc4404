#include "NolvatchTest.h"

#include <cstring>

#include "FXFunctions.h"
#include "FXRecords.h"
#include "FXSim.h"
#include "FXSimDialogs.h"
#include "FinPIUtil.h"
#include "RecordIds.h"
#include "ScoreBuilder.h"
#include "ScoreRoundTrip.h"
#include "platform/Preferences.h"

namespace nolvatch_test {
namespace {

constexpr std::size_t kHeader = 1062;
constexpr std::size_t kOlderHeader = 166;
constexpr std::size_t kStaffRecord = 12;
constexpr CMPER kFirstSetList = 65500;

template <class T>
void Put(std::vector<unsigned char>& bytes, std::size_t offset, T value) {
    std::memcpy(bytes.data() + offset, &value, sizeof value);
}

template <class T>
T Get(const std::vector<unsigned char>& bytes, std::size_t offset) {
    T value{};
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

void PutStaves(std::vector<unsigned char>& bytes, std::size_t header, const StaffRows& staves) {
    for (std::size_t i = 0; i < staves.size(); ++i) {
        Put<utwobyte>(bytes, header + i * kStaffRecord, static_cast<utwobyte>(staves[i].first));
        Put<twobyte>(bytes, header + i * kStaffRecord + 2, static_cast<twobyte>(staves[i].second));
    }
}

}  // namespace

void PrintTo(const RecordSpec& spec, std::ostream* out) {
    *out << "{name of " << spec.name.size() << " units:";
    for (const char16_t unit : spec.name) {
        *out << ' ' << static_cast<int>(unit);
    }
    *out << ", set " << spec.set << ", zoom " << spec.zoomOn << " choice " << spec.zoomChoice << ", source "
         << spec.source << ", staves";
    for (const auto& [staff, offset] : spec.staves) {
        *out << " (" << staff << ", " << offset << ")";
    }
    *out << "}";
}

std::vector<unsigned char> CurrentRecord(const RecordSpec& spec) {
    std::vector<unsigned char> bytes(kHeader + kStaffRecord * spec.staves.size(), 0);
    Put<utwobyte>(bytes, 0, static_cast<utwobyte>(bytes.size()));
    Put<utwobyte>(bytes, 2, kHeader);
    Put<ufourbyte>(bytes, 4, 0x11000000);
    for (std::size_t i = 0; i < spec.name.size(); ++i) {
        Put<utwobyte>(bytes, 8 + 2 * i, static_cast<utwobyte>(spec.name[i]));
    }
    Put<twobyte>(bytes, 1032, spec.set);
    Put<twobyte>(bytes, 1034, spec.zoomOn);
    Put<twobyte>(bytes, 1036, spec.zoomChoice);
    Put<twobyte>(bytes, 1038, spec.source);
    Put<twobyte>(bytes, 1058, static_cast<twobyte>(spec.staves.size()));
    Put<utwobyte>(bytes, 1060, kStaffRecord);
    PutStaves(bytes, kHeader, spec.staves);
    return bytes;
}

std::vector<unsigned char> OlderRecord(const RecordSpec& spec, const std::string& name8) {
    std::vector<unsigned char> bytes(kOlderHeader + kStaffRecord * spec.staves.size(), 0);
    Put<utwobyte>(bytes, 0, static_cast<utwobyte>(bytes.size()));
    Put<utwobyte>(bytes, 2, kOlderHeader);
    Put<ufourbyte>(bytes, 4, 0x03500000);
    std::memcpy(bytes.data() + 8, name8.data(), std::min<std::size_t>(name8.size(), 128));
    Put<twobyte>(bytes, 136, spec.set);
    Put<twobyte>(bytes, 138, spec.zoomOn);
    Put<twobyte>(bytes, 140, spec.zoomChoice);
    Put<twobyte>(bytes, 142, spec.source);
    Put<twobyte>(bytes, 162, static_cast<twobyte>(spec.staves.size()));
    Put<utwobyte>(bytes, 164, kStaffRecord);
    PutStaves(bytes, kOlderHeader, spec.staves);
    return bytes;
}

std::optional<RecordSpec> ReadRecord(const std::vector<unsigned char>& bytes) {
    if (bytes.size() < kHeader || Get<utwobyte>(bytes, 2) != kHeader) {
        return std::nullopt;
    }
    RecordSpec spec;
    for (std::size_t unit = 0; unit < 512; ++unit) {
        const auto c = Get<utwobyte>(bytes, 8 + 2 * unit);
        if (c == 0) {
            break;
        }
        spec.name += static_cast<char16_t>(c);
    }
    spec.set = Get<twobyte>(bytes, 1032);
    spec.zoomOn = Get<twobyte>(bytes, 1034);
    spec.zoomChoice = Get<twobyte>(bytes, 1036);
    spec.source = Get<twobyte>(bytes, 1038);
    const auto count = Get<twobyte>(bytes, 1058);
    EXPECT_EQ(Get<utwobyte>(bytes, 0), bytes.size());
    EXPECT_EQ(Get<utwobyte>(bytes, 1060), kStaffRecord);
    EXPECT_EQ(bytes.size(), kHeader + kStaffRecord * static_cast<std::size_t>(count));
    for (twobyte i = 0; i < count && kHeader + kStaffRecord * (i + 1) <= bytes.size(); ++i) {
        spec.staves.emplace_back(Get<utwobyte>(bytes, kHeader + kStaffRecord * i),
                                 Get<twobyte>(bytes, kHeader + kStaffRecord * i + 2));
    }
    return spec;
}

void NolvatchTest::SetUp() {
    BundleTest::SetUp();
    m_bundle = Start("Nolvatch");
    ASSERT_NE(m_bundle, nullptr);
}

void NolvatchTest::TearDown() {
    EXPECT_EQ(FXSim_PendingActions(), 0u);
    FXSim_ClearActions();
    if (const utwobyte document = FX_GetCurrentViriziDocument(FX_INTERFACE_VERSION)) {
        ExpectScoreRoundTrips(document);
    }
}

utwobyte NolvatchTest::NewDocument(twobyte staves, twobyte measures,
                                   const std::vector<std::pair<twobyte, twobyte>>& notes) {
    ScoreBuilder builder(staves, measures);
    for (const auto& [staff, measure] : notes) {
        builder.frame(staff, measure, 0, "q0 q1 q2 q3");
    }
    const utwobyte document = builder.build();
    for (twobyte slot = 1; slot <= staves; ++slot) {
        EDTInstrumentUsed row{};
        EDataID id = OtherId(0, static_cast<twobyte>(slot - 1));
        ufourbyte size = sizeof row;
        EXPECT_TRUE(FX_LoadEData(EDTInstrumentUsed_TAG, &id, &row, &size, EDTInstrumentUsed_VERSION));
        row.distance = kTop + kStaffSpacing * (slot - 1);
        EXPECT_TRUE(FX_SaveEData(EDTInstrumentUsed_TAG, &id, &row, sizeof row, EDTInstrumentUsed_VERSION));
    }
    EXPECT_TRUE(FXSim_SetPageView(document, 0));
    FXSim_ClearLogs();
    return document;
}

void NolvatchTest::Select(utwobyte document, twobyte firstSlot, twobyte firstMeasure, twobyte lastSlot,
                          twobyte lastMeasure) {
    EREGION selection{};
    selection.start = {0, firstSlot, firstMeasure, 0};
    selection.end = {0, lastSlot, lastMeasure, 0x7FFFFFFF};
    ASSERT_TRUE(FXSim_SetSelection(document, &selection));
}

StaffRows NolvatchTest::SetRows(twobyte set) {
    StaffRows rows;
    for (twobyte inci = 0;; ++inci) {
        EDTInstrumentUsed row{};
        EDataID id = OtherId(static_cast<CMPER>(kFirstSetList + set - 1), inci);
        ufourbyte size = sizeof row;
        if (!FX_LoadEData(EDTInstrumentUsed_TAG, &id, &row, &size, EDTInstrumentUsed_VERSION)) {
            return rows;
        }
        rows.emplace_back(row.staff, row.distance);
    }
}

twobyte NolvatchTest::ShownSet() {
    EREGION document{};
    EREGION selection{};
    EREGION whole{};
    FX_GetCurERegions(&document, &selection, &whole, FX_INTERFACE_VERSION);
    const utwobyte list = whole.start.instrumentList;
    return list >= kFirstSetList ? static_cast<twobyte>(list - kFirstSetList + 1) : 0;
}

std::vector<std::string> NolvatchTest::MenuCommands() {
    std::vector<std::string> commands;
    for (std::size_t i = 0; i < FXSim_LogCount("menu"); ++i) {
        // "<document> '<id>'"
        const std::string line = FXSim_LogLine("menu", i);
        const std::size_t open = line.find('\'');
        const std::size_t close = line.rfind('\'');
        commands.push_back(open < close ? line.substr(open + 1, close - open - 1) : line);
    }
    return commands;
}

fourbyte NolvatchTest::Run(int item) {
    const fourbyte result = m_bundle->Invoke(item, 0);
    EXPECT_EQ(FXSim_PendingActions(), 0u);
    return result;
}

std::vector<unsigned char> NolvatchTest::StoredBytes() {
    const auto value = platform::prefs::copyValue(
        FinPIUtil::PrefsDomain(), FinPIUtil::PREFKEY_NAME('QLCF', kSettingsNumber, "Nolvatch"));
    return value ? value->data : std::vector<unsigned char>{};
}

std::vector<unsigned char> NolvatchTest::SavedRecordBytes(short n) {
    // A saved setting's header is 160 bytes.
    const auto value = platform::prefs::copyValue(
        FinPIUtil::PrefsDomain(), FinPIUtil::PREFKEY_NAME('QLSC', kSettingsNumber + n, "Save Settings"));
    return value && value->data.size() >= 160
               ? std::vector<unsigned char>(value->data.begin() + 160, value->data.end())
               : std::vector<unsigned char>{};
}

void NolvatchTest::StoreBytes(short settingsNumber, const std::vector<unsigned char>& bytes) {
    ASSERT_TRUE(platform::prefs::setData(FinPIUtil::PrefsDomain(),
                                         FinPIUtil::PREFKEY_NAME('QLCF', settingsNumber, "Nolvatch"),
                                         bytes.data(), bytes.size()));
}

void NolvatchTest::ClickRow(int row, ufourbyte modifiers) {
    // The list lies over item 12 at (30, 110); its rows are 16 pixels high.
    FXSimAction action{};
    action.kind = FXSIM_CLICK_AT;
    action.dialog = kDialog;
    action.h = 60;
    action.v = 110 + 16 * row + 8;
    action.modifiers = modifiers;
    action.alertType = -1;
    FXSim_QueueAction(&action);
}

}  // namespace nolvatch_test
