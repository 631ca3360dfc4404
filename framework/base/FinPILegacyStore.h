// The settings store as older versions of the suite kept it: resources of a resource file (creator
// 'FIN3', type 'pref') in a folder of the user's Preferences folder. Resource type = the code, id = the
// number, name = the key's name, a blank, the code and the number. Systems before 10.0 use it directly;
// newer ones migrate it into the preferences once.
#pragma once

#include "FXTypes.h"

class FinPILegacyStore {
public:
    static constexpr ufourbyte kCreator = 'FIN3';
    static constexpr ufourbyte kFileType = 'pref';

    static tbool Put(ufourbyte code, short number, const void* data, long size, const char* name,
                     short exact);
    // The stored length; *status = 1 when the file is missing.
    static long Get(ufourbyte code, short number, void* buf, long size, const char* name, short* status);
    // 0 when a record stays because the file could not be changed.
    static tbool Delete(ufourbyte code, short number);
    // Moves every record of the legacy file into the preferences and deletes the file, but only once
    // every record was stored; otherwise the file stays and the move is tried again next time.
    static void Migrate();
};
