// Saved settings: named copies of a plug-in's settings record, stored under code 'QLSC' and numbered
// settings number + 1, + 2 ... without gaps. Each becomes one more item of the plug-in's menu.
#pragma once

#include "FXTypes.h"

class FinPISaveSettingsDlg {
public:
    // Set once the list of saved settings was written since the host started; saved-setting menu items
    // are refused from then on, because the host builds its menu only at start-up.
    static utwobyte RestartNeededStorage;

    // Reads the header of saved setting n; false when it is missing or malformed. Fills each non-null
    // output (the name at most 128 units).
    static tbool GetSavedSettingsMenuItem(short settingsId, short n, eUniChar16* name, short* menuIndex,
                                          short* runWithoutDialog, short* windowId);
    // Copies size bytes of saved setting n's record into buf (missing bytes zero); returns the stored
    // record length, 0 when nothing is stored.
    static long GetSavedSettings(short settingsId, short n, void* buf, short size);
    // Replaces the record of saved setting n, keeping its header.
    static void PutSavedSettings(short settingsId, short n, const void* data, short size);
};
