/*
 * Writes saved settings into the preferences domain under the key for settingsNumber + n. A
 * setting is stored either as raw bytes or as a value-initialised SavedSettingData header followed
 * by its record.
 */
#include "SavedSettingsFixture.h"

#include <algorithm>
#include <cstring>

#include "FinPIUtil.h"
#include "SavedSettingData.h"
#include "platform/Preferences.h"

void StoreSavedSettingBytes(short settingsNumber, short n, const std::vector<unsigned char>& bytes) {
    const std::string key =
        FinPIUtil::PREFKEY_NAME('QLSC', static_cast<short>(settingsNumber + n), "Save Settings");
    // The result of setData is ignored, so a refused write fails without notice here.
    platform::prefs::setData(FinPIUtil::PrefsDomain(), key, bytes.data(), bytes.size());
}

void StoreSavedSetting(short settingsNumber, short n, const StoredSavedSetting& setting) {
    SavedSettingData header{};
    // The total is cut to 16 bits when it exceeds 65535.
    header.totalSize = static_cast<utwobyte>(sizeof header + setting.record.size());
    header.headerSize = SavedSettingData::kHeaderSize;
    header.hostVersion = 0x11000000;
    // strncpy copies at most one byte less than the field holds, and the header starts zeroed, so
    // the name stays terminated; a longer name is cut.
    std::strncpy(header.name, setting.name.c_str(), sizeof header.name - 1);
    header.menuIndex = setting.menuIndex;
    header.runWithoutDialog = setting.runWithoutDialog;
    header.windowID = setting.windowID;
    std::vector<unsigned char> bytes(sizeof header + setting.record.size());
    std::memcpy(bytes.data(), &header, sizeof header);
    std::copy(setting.record.begin(), setting.record.end(), bytes.begin() + sizeof header);
    StoreSavedSettingBytes(settingsNumber, n, bytes);
}
