// Static utilities of the framework: strings by resource id, modifier keys, host queries and the
// settings store in the user's preferences.
#pragma once

#include <string>

#include "FXTypes.h"

// Where the legacy preferences file lives: a folder of the Preferences folder (empty = the Preferences
// folder itself) and the file's name.
struct FinPIPrefsFileSpec {
    std::u16string folder;
    std::u16string name;
};

class FinPIUtil {
public:
    // Strings by resource id, from the bundle's resource file; empty when missing.
    static char* QLFX_GetStringFromID(char* buf, short max, long id);
    static eUniChar16* QLFX_GetUtf16StringFromID(eUniChar16* buf, short max, long id);

    // The modifier keys of the last menu command; with live, the keys held now count too.
    static tbool QLFX_ShiftState(short live);
    static tbool QLFX_OptionState(short live);
    // The keyboard-modifier word of the last menu command the host processed.
    static ufourbyte EventHandlerModifiers;

    // The whole current document's region.
    static tbool QLFX_GetDocRegion(EREGION& region);

    // The settings store. Keys are "<code><number, 5 digits> <name>".
    static std::string PREFKEY_NAME(ufourbyte code, short number, const char* name);
    static tbool QLFX_PutSettings(ufourbyte code, short number, const void* data, long size, const char* name,
                                  short exact);
    static long QLFX_GetSettings(ufourbyte code, short number, void* buf, long size, const char* name,
                                 short* status);
    // Removes one value, or every value of the code when number is negative.
    static void QLFX_DeleteSettings(ufourbyte code, short number, const char* name);

    // The preferences domains: this build's (little-endian) and the other byte order's.
    static const char* PrefsDomain();
    static const char* OtherByteOrderPrefsDomain();

    // The legacy preferences file, found (and, with create, its folder made) in the Preferences folder.
    static tbool GetPrefsFile(FinPIPrefsFileSpec* spec, short create);
};
