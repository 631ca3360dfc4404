// Writes saved settings straight into the settings store, as the saved-settings dialog stores them.
#pragma once

#include <string>
#include <vector>

#include "FXTypes.h"

struct StoredSavedSetting {
    std::string name;
    utwobyte menuIndex = 0;
    utwobyte runWithoutDialog = 0;
    utwobyte windowID = 1;
    std::vector<unsigned char> record;
};

// Stores setting under settings number + n (code 'QLSC', name "Save Settings").
void StoreSavedSetting(short settingsNumber, short n, const StoredSavedSetting& setting);
// Stores raw bytes under settings number + n, for malformed settings.
void StoreSavedSettingBytes(short settingsNumber, short n, const std::vector<unsigned char>& bytes);
