// Records the framework reads back from the preferences store, stored with any bytes and any length: a
// plug-in's settings record, a saved setting's header, name and record, a window position and a
// remembered answer. Each is read within its stored length and gives the stored bytes or the defaults.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "FinPI.h"
#include "FinPIAlert.h"
#include "FinPISaveSettingsDlg.h"
#include "FinPIUniStringUtil.h"
#include "FinPIUtil.h"
#include "FinPIVarStringUtf16.h"
#include "FinPIWindowPos.h"
#include "FrameworkHost.h"
#include "FuzzSupport.h"
#include "SavedSettingPtr.h"
#include "platform/Preferences.h"

namespace {

// The settings records of the plug-ins that have one so far, by their settings number and name.
struct PlugInRecord {
    twobyte settingsNumber;
    const char* name;
    twobyte recordSize;
};
constexpr PlugInRecord kPlugIns[] = {{21100, "Yarvex", 0}, {29600, "Zelbrin", 0}, {20500, "Grelvin", 84}};

// A plug-in whose settings record has the size of a real one, or any size the input gives.
class RecordOwner : public FinPI {
public:
    // The record starts filled with 0xEE, so a read that leaves bytes unwritten fails HoldsPrefix,
    // which expects the stored bytes and then zeros.
    RecordOwner(twobyte settingsNumber, twobyte size, const eUniChar16* name)
        : FinPI(nullptr, settingsNumber, 0), m_record(static_cast<std::size_t>(size), 0xEE), m_name(name) {}

    twobyte ConfigDataSize() const override { return static_cast<twobyte>(m_record.size()); }
    // An empty record is handed out as nullptr, not as a pointer to no bytes.
    void* ConfigData() const override { return m_record.empty() ? nullptr : m_record.data(); }
    const eUniChar16* PlugInName() const override { return m_name; }
    const std::vector<unsigned char>& Record() const { return m_record; }

private:
    // Mutable because ConfigData is const yet hands out a writable pointer for the read to fill.
    mutable std::vector<unsigned char> m_record;
    const eUniChar16* m_name;
};

// Writes bytes as the stored record for code, number and name, under the key PREFKEY_NAME builds
// from them in FinPIUtil's preferences domain.
void Store(ufourbyte code, short number, const char* name, const std::string& bytes) {
    platform::prefs::setData(FinPIUtil::PrefsDomain(), FinPIUtil::PREFKEY_NAME(code, number, name),
                             bytes.data(), bytes.size());
}

// The record holds the first bytes of stored and zeros after them.
bool HoldsPrefix(const std::vector<unsigned char>& record, const std::string& stored) {
    for (std::size_t i = 0; i < record.size(); ++i) {
        // Past the stored bytes each record byte must be 0: stored "AB" in a 4-byte record must
        // read 'A', 'B', 0, 0. A record shorter than stored is compared only over its own length.
        const unsigned char expected = i < stored.size() ? static_cast<unsigned char>(stored[i]) : 0;
        if (record[i] != expected) {
            return false;
        }
    }
    // An empty record passes for any stored bytes.
    return true;
}

void PlugInSettings(fuzz::Input& input) {
    const PlugInRecord& plugIn = kPlugIns[input.Byte() % std::size(kPlugIns)];
    // An odd byte keeps the plug-in's real record size; an even one takes a word modulo 4096, so 0
    // to 4095 bytes.
    const twobyte size = input.Byte() % 2 ? plugIn.recordSize : static_cast<twobyte>(input.Word() % 4096);
    // All remaining input is stored, any length including none.
    const std::string stored = input.Rest();
    Store('QLCF', plugIn.settingsNumber, plugIn.name, stored);
    // The same UTF-16 text is both the plug-in's name and the name passed to GetSettings.
    const FinPIVarStringUtf16 name(plugIn.name, 0);
    RecordOwner owner(plugIn.settingsNumber, size, name.Text());
    // The length given back is the stored length even when the record is larger or smaller, not
    // the count of bytes copied.
    fuzz::Require(owner.GetSettings(name.Text()) == static_cast<fourbyte>(stored.size()),
                  "a settings read gives the stored length");
    fuzz::Require(HoldsPrefix(owner.Record(), stored),
                  "a settings record holds the stored bytes, then zeros");
}

void SavedSetting(fuzz::Input& input) {
    const PlugInRecord& plugIn = kPlugIns[input.Byte() % std::size(kPlugIns)];
    // n runs from 1 to 8, and the saved setting's number is the settings number plus n.
    const short n = static_cast<short>(1 + input.Byte() % 8);
    const twobyte size = static_cast<twobyte>(input.Word() % 1024);
    const std::string stored = input.Rest();
    Store(SavedSettingPtr::kCode, static_cast<short>(plugIn.settingsNumber + n), SavedSettingPtr::kStoreName,
          stored);

    const SavedSettingPtr setting = SavedSettingPtr::Load(static_cast<short>(plugIn.settingsNumber + n));
    // The bytes left after the header; negative when fewer than a header were stored, and then
    // only an empty setting passes.
    const long recordRoom =
        static_cast<long>(stored.size()) - static_cast<long>(SavedSettingData::kHeaderSize);
    fuzz::Require(setting.Empty() || (setting.RecordLength() >= 0 && setting.RecordLength() <= recordRoom),
                  "a saved setting's record lies within what was stored");
    fuzz::Require(setting.Name().size() <= SavedSettingPtr::kMaxNameBytes + 1, "a saved setting's name fits");

    // Filled with 0xAAAA so a name written without a 0 is caught by the search below.
    std::vector<eUniChar16> name(FinPISaveSettingsDlg::kNameUnits + 1, 0xAAAA);
    short menuIndex = 0;
    short runWithoutDialog = 0;
    short windowId = 0;
    if (FinPISaveSettingsDlg::GetSavedSettingsMenuItem(plugIn.settingsNumber, n, name.data(), &menuIndex,
                                                       &runWithoutDialog, &windowId)) {
        fuzz::Require(std::find(name.begin(), name.end(), 0) != name.end(),
                      "a menu item's name is terminated");
    } else {
        // On failure the name becomes the empty text and windowId stays 0, so SetSavedSetting gets
        // a terminated name either way.
        name.assign(1, 0);
    }

    const FinPIVarStringUtf16 plugInName(plugIn.name, 0);
    RecordOwner owner(plugIn.settingsNumber, size, plugInName.Text());
    // The checks below expect GetSettings, after this call, to give saved setting n's record
    // length and bytes.
    owner.SetSavedSetting(n, windowId, name.data());
    const long length = owner.GetSettings(plugInName.Text());
    fuzz::Require(length == setting.RecordLength(), "a plug-in reads the saved setting's record length");
    // An empty setting is compared against no bytes, so the whole record must then be zeros.
    const std::string record = setting.Empty()
                                   ? std::string()
                                   : std::string(reinterpret_cast<const char*>(setting.Record()),
                                                 static_cast<std::size_t>(setting.RecordLength()));
    fuzz::Require(HoldsPrefix(owner.Record(), record), "a saved record holds the stored bytes, then zeros");
}

void WindowPosition(fuzz::Input& input) {
    const short number = static_cast<short>(input.Word());
    const twobyte h = static_cast<twobyte>(input.Word());
    const twobyte v = static_cast<twobyte>(input.Word());
    const std::string stored = input.Rest();
    Store(FinPIWindowPos::kCode, number, "Fuzz", stored);
    // h and v are the defaults the position keeps when the stored one is not taken.
    FinPIWindowPos position(h, v);
    const long length = position.GetFromStorage(number, u"Fuzz");
    fuzz::Require(length == static_cast<long>(stored.size()),
                  "a window position read gives the stored length");
    // The expected position starts as the defaults, with its third field zero-initialized.
    FinPIWindowPosRecord expected{h, v, {}};
    // When HoldsPosition accepts the length, the stored bytes are laid over the expected record,
    // at most its size.
    if (FinPIWindowPos::HoldsPosition(length)) {
        std::memcpy(&expected, stored.data(), std::min(stored.size(), sizeof expected));
    }
    fuzz::Require(position.H() == expected.h && position.V() == expected.v,
                  "a position is the stored one when whole, else the default");
}

void RememberedAnswer(fuzz::Input& input) {
    // Alert type 0, 1 or 2.
    const utwobyte type = input.Byte() % 3;
    const short id = static_cast<short>(input.Word());
    const std::string stored = input.Rest();
    Store(FinPIAlert::kStoreCode, id, FinPIAlert::kStoreName, stored);
    twobyte flag = 0;
    // The flag is the stored record's first two bytes in memory order; missing bytes stay 0, so an
    // empty record means the question must not be hidden.
    std::memcpy(&flag, stored.data(), std::min(stored.size(), sizeof flag));
    short answer = -1;
    const tbool hidden = FinPIAlert::GetAlertCheckAgainResult(nullptr, type, id, &answer);
    fuzz::Require((hidden != 0) == (flag != 0), "a question is hidden exactly when its stored flag is set");
}

using Reader = void (*)(fuzz::Input&);
// Indexed by the first input byte modulo 4: a byte of 6 picks WindowPosition.
constexpr Reader kReaders[] = {PlugInSettings, SavedSetting, WindowPosition, RememberedAnswer};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::StartFrameworkHost();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::ResetFrameworkState();
    fuzz::Input input(data, size);
    kReaders[input.Byte() % std::size(kReaders)](input);
    return 0;
}
