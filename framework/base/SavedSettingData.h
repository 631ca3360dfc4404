// The header of a saved setting, stored before the plug-in's settings record under code 'QLSC' and
// number settings number + n.
#pragma once

#include <cstddef>

#include "FXTypes.h"

struct SavedSettingData {
    static constexpr utwobyte kHeaderSize = 160;

    utwobyte totalSize;   // header included
    utwobyte headerSize;  // always kHeaderSize
    ufourbyte hostVersion;
    char name[128];  // UTF-8, 0-terminated
    utwobyte menuIndex;
    utwobyte runWithoutDialog;
    utwobyte windowID;  // unique among the plug-in's saved settings, never 0 once stored
    char reserved[18];

    // Reverses the byte order of each field of a header written by a build of the other byte order;
    // false, changing nothing, when its header size does not read 160 in that order.
    tbool EndianSwap();
};
static_assert(sizeof(SavedSettingData) == 160, "stored in the user's preferences");
static_assert(offsetof(SavedSettingData, hostVersion) == 4);
static_assert(offsetof(SavedSettingData, name) == 8);
static_assert(offsetof(SavedSettingData, menuIndex) == 136);
static_assert(offsetof(SavedSettingData, runWithoutDialog) == 138);
static_assert(offsetof(SavedSettingData, windowID) == 140);
