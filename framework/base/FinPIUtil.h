// Static utilities of the framework: strings by resource id, modifier keys, host queries and the
// settings store in the user's preferences.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>

#include "FXMetrics.h"
#include "FXTypes.h"

class FinPIFont;
struct OpaqueListHandle;
struct OpaqueMenuHandle;
struct OpaqueControlHandle;
using ListHandle = OpaqueListHandle*;
using MenuHandle = OpaqueMenuHandle*;
using ControlHandle = OpaqueControlHandle*;
// A Carbon-style dialog; the host's dialog handle and its window are one object.
using DialogPtr = OpaqueWindowPtr*;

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

    // The host's name for its version value ("Finale 2005"), written into buf (at least 16 bytes).
    static const char* QLFX_FinaleDescription(ufourbyte version, char* buf);

    // The whole current document's region.
    static tbool QLFX_GetDocRegion(EREGION& region);
    // The number of the scroll view's numbered set of staves shown (1 for list 65500), else 0.
    static short QLFX_GetCurrentNolvatch();
    // The page shown: 0 without a document or outside page view, -1 when the window cannot be read.
    static short QLFX_GetCurrentPage();
    // The current window's zoom as a code (400 % 2, 200 % 3, 100 % 4, 75 % 5, 50 % 6), else -1.
    static short QLFX_GetCurrentViewPctg();
    static OpaqueWindowPtr* QLFX_GetDocumentWindow();
    // The current document's measurement unit (1..6; 0 when unknown) and the id of the string naming it.
    static utwobyte QLFX_GetCurrentMeasUnits();
    static short QLFX_GetCurrentMeasUnitsStrID();
    static utwobyte QLFX_DoAutoUpdateLayout();
    static tbool QLFX_AppearanceMgrExists();
    // The current document's name; empty when no document is open. When the name is empty and noFallback
    // is 0, the fallback text instead.
    static eUniChar16* QLFX_GetCurDocName(eUniChar16* buf, ufourbyte max, const char* fallback,
                                          short noFallback);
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

    // The save-as dialog: path receives the chosen folder, "/" and the file name (UTF-8). False when the
    // user cancels or the path does not fit in max bytes.
    static tbool QLFX_SaveAsDialog(const char* name, const char* extension, char* path, ufourbyte max);
    // Opens the address in the user's browser.
    static tbool QLFX_LoadURL(OpaqueWindowPtr* dlg, const char* url);

    // The float with its four bytes in reverse order: a float stored by a build of the other byte order.
    static float QLFX_EndianFloat_Swap(float value);
    // Digits: value = character - zeroCharacter (+ 1 unless zeroBased); false unless it lies in 0..radix-1.
    static tbool QLFX_EffectiveDigit(long& value, ufourbyte character, ufourbyte radix,
                                     ufourbyte zeroCharacter, short zeroBased);
    // Reads length units as a number in radix; "+" is skipped and each "-" toggles the sign. False at the
    // first bad digit or when the number does not fit.
    static tbool QLFX_ConvertChar2Bin(long& value, const eUniChar16* text, ufourbyte length, ufourbyte radix,
                                      ufourbyte zeroCharacter, short zeroBased);
    // Drops the trailing zeros of a number's decimals, and the point when no decimal is left: "150.00"
    // becomes "150", "12.50" becomes "12.5". A text without a point stays as it is. Returns text.
    static char* QLFX_TrimDecimalZeros(char* text);

    // ---- Dialog items ----
    // Handle forms: from host version 0x0B020000 on the host's dialog handle is a window, below it a dialog.
    static OpaqueWindowPtr* QLFX_ConvertFXDlgToWindowPtr(OpaqueWindowPtr* dlg);
    static DialogPtr QLFX_ConvertFXDlgToDialogPtr(OpaqueWindowPtr* dlg);

    // Geometry and layout.
    static void QLFX_GetDlgItemRect(OpaqueWindowPtr* dlg, long item, ERECT* r);
    static long QLFX_DlgItemNextLeftPos(OpaqueWindowPtr* dlg, long item);
    static void QLFX_SetDlgItemPos(OpaqueWindowPtr* dlg, long item, long top, long left, short keepRight);
    static void QLFX_SetDlgItemSize(OpaqueWindowPtr* dlg, long item, long height, long width);
    static void QLFX_DlgItemPlaceAfter(OpaqueWindowPtr* dlg, long item, long after, short keepRight);
    static void QLFX_DlgItemPlaceBefore(OpaqueWindowPtr* dlg, long item, long before, short keepRight);
    static void QLFX_ShiftDlgItemVerticalBy(OpaqueWindowPtr* dlg, long item, long dTop, long dBottom);
    static void QLFX_SetLabelWidth(OpaqueWindowPtr* dlg, long item);
    static void QLFX_SetChkRadioBtnWidth(OpaqueWindowPtr* dlg, long item);
    static void QLFX_SetCmdBtnWidth(OpaqueWindowPtr* dlg, long item);
    static void QLFX_SetCmdBtnWidthShiftLeft(OpaqueWindowPtr* dlg, long item);
    // Pairs of item ids (first, second); an id of 0 or below stands for no item.
    static void QLFX_SetDlgItemAlignedPairs(OpaqueWindowPtr* dlg, short checkBoxes, short keepRight,
                                            std::initializer_list<std::pair<long, long>> pairs);
    static void QLFX_MacAppendDITL(OpaqueWindowPtr* dlg, short ditlID);

    // Text metrics and window titles.
    static long QLFX_GetDlgStringWidth(OpaqueWindowPtr* dlg, const eUniChar16* text);
    static long QLFX_GetStringWidth(OpaqueWindowPtr* dlg, const eUniChar16* text, const FinPIFont& font);
    static void QLFX_SetWindowTitle(OpaqueWindowPtr* window, const eUniChar16* title);
    static eUniChar16* QLFX_GetWindowTitle(OpaqueWindowPtr* window, eUniChar16* buf, ufourbyte max);

    // Visibility and captions.
    static void QLFX_SetDlgItemAttributes(OpaqueWindowPtr* dlg, long item, long strID, short hide);
    static void QLFX_SetLabelStringID(OpaqueWindowPtr* dlg, long item, long strID);
    static void QLFX_SetLabelString(OpaqueWindowPtr* dlg, long item, const eUniChar16* text);
    static void QLFX_SwitchLabelEditPair(OpaqueWindowPtr* dlg, long label, long edit, long strID, long value,
                                         short selectText);
    static void QLFX_SetCtrlCaption(OpaqueWindowPtr* dlg, long item, const eUniChar16* text);
    static void QLFX_SetCtrlCaption_UTF8(OpaqueWindowPtr* dlg, long item, const char* text);
    static void QLFX_GetCtrlCaption(OpaqueWindowPtr* dlg, long item, eUniChar16* buf, short max);
    static void QLFX_GetCtrlCaption_UTF8(OpaqueWindowPtr* dlg, long item, char* buf, short max);
    static long QLFX_GetDlgStringLength(OpaqueWindowPtr* dlg, long item);
    static short QLFX_GetDlgItemStrlen(OpaqueWindowPtr* dlg, short item);
    static long QLFX_GetCtrlCaptionWidth(OpaqueWindowPtr* dlg, long item);
    static void QLFX_RedrawDlgItem(OpaqueWindowPtr* dlg, long item);
    static ControlHandle QLFX_MacGetDlgItemControlHandle(OpaqueWindowPtr* dlg, short item);

    // Values.
    static double QLFX_GetDlgItemFloatVal(OpaqueWindowPtr* dlg, short item);
    static long QLFX_GetDlgItemEVPUVal(OpaqueWindowPtr* dlg, short item);
    static long QLFX_GetDlgItemEFIXVal(OpaqueWindowPtr* dlg, short item);
    static long QLFX_GetDlgItemPct(OpaqueWindowPtr* dlg, short item, double base);
    static void QLFX_SetDlgItemPct(OpaqueWindowPtr* dlg, short item, double base, short value);
    static short QLFX_GetRadioButtonVal(OpaqueWindowPtr* dlg, long first, long last);
    static void QLFX_SetRadioButton(OpaqueWindowPtr* dlg, long item, long first, long last);
    static void QLFX_SetDlgItem3State(OpaqueWindowPtr* dlg, long item);
    static short QLFX_Get3StateCtrlVal(OpaqueWindowPtr* dlg, long item);
    static void QLFX_Set3StateCtrlVal(OpaqueWindowPtr* dlg, long item, short value);

    // Pop-up menus.
    static MenuHandle QLFX_GetDlgPopupMenuHandle(OpaqueWindowPtr* dlg, short item);
    static short QLFX_GetDlgMenuItemCount(OpaqueWindowPtr* dlg, short item);
    static void QLFX_SetDlgMenuItem(OpaqueWindowPtr* dlg, long item, short entry);
    static void QLFX_EnableDlgMenuItem(OpaqueWindowPtr* dlg, short item, short entry, short enable);
    static void QLFX_SetDlgMenuItemText(OpaqueWindowPtr* dlg, short item, short entry, const eUniChar16* text,
                                        short redraw);
    static void QLFX_InsertDlgMenuItem(OpaqueWindowPtr* dlg, short item, short after, const eUniChar16* text);
    static void QLFX_DeleteDlgMenuItem(OpaqueWindowPtr* dlg, short item, short entry);
    static void QLFX_ClearDlgMenu(OpaqueWindowPtr* dlg, short item);
    static void QLFX_GetDlgMenuItemText(OpaqueWindowPtr* dlg, short item, short entry, eUniChar16* buf,
                                        ufourbyte max);
    static void QLFX_GetDlgMenuItemText_Utf8(OpaqueWindowPtr* dlg, short item, short entry, char* buf,
                                             ufourbyte max);
    static void SetDlgMenuControlMinMax(OpaqueWindowPtr* dlg, short item);

    // List boxes.
    static ListHandle QLFX_CreateDlgItemList(OpaqueWindowPtr* dlg, long item);
    static void QLFX_DrawListBorder(ListHandle list);
    static void QLFX_OnListPaint(ListHandle list);
    static tbool QLFX_OnListClick(ListHandle list, OpaqueWindowPtr* dlg, long item, long event, long point);
    static short QLFX_AddDlgListItem(ListHandle list, long item, const eUniChar16* text, short select);
    static short QLFX_AddDlgListItemStrID(ListHandle list, long item, long strID, short select);
    static long QLFX_DlgItemListCount(ListHandle list, long item);
    static tbool QLFX_DlgListItemSelected(ListHandle list, long item, short row);
    static long QLFX_DlgItemListCountSelected(ListHandle list, long item);
    static void QLFX_SelectDlgListItem(ListHandle list, long item, short row, short select);

    // The settings store. Keys are "<code><number, 5 digits> <name>".
    static std::string PREFKEY_NAME(ufourbyte code, short number, const char* name);
    static tbool QLFX_PutSettings(ufourbyte code, short number, const void* data, long size, const char* name,
                                  short exact);
    static long QLFX_GetSettings(ufourbyte code, short number, void* buf, long size, const char* name,
                                 short* status);
    // Removes one value, or every value of the code when number is negative; 0 when the store could not
    // keep the removal.
    static tbool QLFX_DeleteSettings(ufourbyte code, short number, const char* name);

    // The preferences domains: this build's (little-endian) and the other byte order's.
    static const char* PrefsDomain();
    static const char* OtherByteOrderPrefsDomain();

    // The legacy preferences file, found (and, with create, its folder made) in the Preferences folder.
    static tbool GetPrefsFile(FinPIPrefsFileSpec* spec, short create);
};
