// Utilities of the framework's lowest layer: strings by resource id, modifier keys, numbers, the
// host's records of plug-in data and the settings store in the user's preferences. The namespace goes
// on in higher layers' headers: FinPIUtilDocument.h (the current document and its window) and
// FinPIUtilDialogs.h (dialog items).
#pragma once

#include <string>

#include "FXMetrics.h"
#include "FXTypes.h"

// Where the legacy preferences file lives: a folder of the Preferences folder (empty = the Preferences
// folder itself) and the file's name.
struct FinPIPrefsFileSpec {
    std::u16string folder;
    std::u16string name;
};

namespace FinPIUtil {

// Directions of stems (and of what follows them): up, down, or not known yet.
enum enumSTEM_DIRECTION { STEMDIR_UP = 1, STEMDIR_DOWN = 2, STEMDIR_UNKNOWN = 99 };
// What QLFX_MiscOtherDataIO does with the host's records.
enum enumIO_TYPE { IO_LOAD = 0, IO_SAVE = 1, IO_LOADNEXT = 2, IO_CREATE = 3 };

// Strings by resource id, from the bundle's resource file; empty when missing.
char* QLFX_GetStringFromID(char* buf, short max, long id);
eUniChar16* QLFX_GetUtf16StringFromID(eUniChar16* buf, short max, long id);

// The modifier keys of the last menu command; with live, the keys held now count too.
tbool QLFX_ShiftState(short live);
tbool QLFX_OptionState(short live);
// The keyboard-modifier word of the last menu command the host processed.
extern ufourbyte EventHandlerModifiers;

// The host's name for its version value ("Finale 2005"), written into buf (at least 16 bytes).
const char* QLFX_FinaleDescription(ufourbyte version, char* buf);
tbool QLFX_AppearanceMgrExists();

// Moves size bytes between buf and a datum that the host keeps as consecutive 12-byte records of one
// record number, starting at id (which follows the records moved). Returns the bytes moved.
long QLFX_MiscOtherDataIO(enumIO_TYPE io, EXTAG tag, EDataID& id, void* buf, long size);
// The same on the document preference record 'ot' + n in two digits, {0xFFFE, 0}.
long QLFX_MiscPrefDataIO(enumIO_TYPE io, short n, void* buf, long size);
// The tag of document preference record n: 'ot' followed by n in two decimal digits.
constexpr EXTAG MiscPrefTag(short n) {
    return ('o' << 24) | ('t' << 16) | (('0' + n / 10 % 10) << 8) | ('0' + n % 10);
}

// The save-as dialog: path receives the chosen folder, "/" and the file name (UTF-8). False when the
// user cancels or the path does not fit in max bytes.
tbool QLFX_SaveAsDialog(const char* name, const char* extension, char* path, ufourbyte max);
// Opens the address in the user's browser.
tbool QLFX_LoadURL(OpaqueWindowPtr* dlg, const char* url);

// The float with its four bytes in reverse order: a float stored by a build of the other byte order.
float QLFX_EndianFloat_Swap(float value);
// Digits: value = character - zeroCharacter (+ 1 unless zeroBased); false unless it lies in 0..radix-1.
tbool QLFX_EffectiveDigit(long& value, ufourbyte character, ufourbyte radix, ufourbyte zeroCharacter,
                          short zeroBased);
// Reads length units as a number in radix; "+" is skipped and each "-" toggles the sign. False at the
// first bad digit or when the number does not fit.
tbool QLFX_ConvertChar2Bin(long& value, const eUniChar16* text, ufourbyte length, ufourbyte radix,
                           ufourbyte zeroCharacter, short zeroBased);
// Drops the trailing zeros of a number's decimals, and the point when no decimal is left: "150.00"
// becomes "150", "12.50" becomes "12.5". A text without a point stays as it is. Returns text.
char* QLFX_TrimDecimalZeros(char* text);

// The settings store. Keys are "<code><number, 5 digits> <name>".
std::string PREFKEY_NAME(ufourbyte code, short number, const char* name);
tbool QLFX_PutSettings(ufourbyte code, short number, const void* data, long size, const char* name,
                       short exact);
long QLFX_GetSettings(ufourbyte code, short number, void* buf, long size, const char* name, short* status);
// Removes one value, or every value of the code when number is negative; 0 when the store could not keep
// the removal.
tbool QLFX_DeleteSettings(ufourbyte code, short number, const char* name);

// The preferences domains: this build's (little-endian) and the other byte order's.
const char* PrefsDomain();
const char* OtherByteOrderPrefsDomain();

// The legacy preferences file, found (and, with create, its folder made) in the Preferences folder.
tbool GetPrefsFile(FinPIPrefsFileSpec* spec, short create);

}  // namespace FinPIUtil
