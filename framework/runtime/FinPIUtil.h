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
    // Directions of stems (and of what follows them): up, down, or not known yet.
    enum enumSTEM_DIRECTION { STEMDIR_UP = 1, STEMDIR_DOWN = 2, STEMDIR_UNKNOWN = 99 };
    // What QLFX_MiscOtherDataIO does with the host's records.
    enum enumIO_TYPE { IO_LOAD = 0, IO_SAVE = 1, IO_LOADNEXT = 2, IO_CREATE = 3 };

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
    // The current document's name; empty when no document is open. When the name is empty and noFallback
    // is 0, the fallback text instead.
    static eUniChar16* QLFX_GetCurDocName(eUniChar16* buf, ufourbyte max, const char* fallback, short noFallback);
    // Whether the current document window shows page view; 0 when it cannot be read.
    static tbool QLFX_GetPageView();

    // Moves size bytes between buf and a datum that the host keeps as consecutive 12-byte records of
    // one record number, starting at id (which follows the records moved). Returns the bytes moved.
    static long QLFX_MiscOtherDataIO(enumIO_TYPE io, EXTAG tag, EDataID& id, void* buf, long size);
    // The same on the document preference record 'ot' + n in two digits, {0xFFFE, 0}.
    static long QLFX_MiscPrefDataIO(enumIO_TYPE io, short n, void* buf, long size);
    // The tag of document preference record n: 'ot' followed by n in two decimal digits.
    static constexpr EXTAG MiscPrefTag(short n) {
        return ('o' << 24) | ('t' << 16) | (('0' + n / 10 % 10) << 8) | ('0' + n % 10);
    }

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
