// Utilities on the items of the host's dialogs: placement and sizes, captions and labels, values,
// pop-up menus, list boxes and window titles.
#pragma once

#include <initializer_list>
#include <utility>

#include "FXMetrics.h"
#include "FXTypes.h"

// Forward declarations are enough here: FinPIFont is only taken by reference and the opaque
// structs only through the pointer aliases below.
class FinPIFont;
struct OpaqueListHandle;
struct OpaqueMenuHandle;
struct OpaqueControlHandle;
using ListHandle = OpaqueListHandle*;
using MenuHandle = OpaqueMenuHandle*;
using ControlHandle = OpaqueControlHandle*;
// A Carbon-style dialog; the host's dialog handle and its window are one object.
using DialogPtr = OpaqueWindowPtr*;

namespace FinPIUtil {

// Handle forms: from host version 0x0B020000 on the host's dialog handle is a window, below it a dialog.
OpaqueWindowPtr* QLFX_ConvertFXDlgToWindowPtr(OpaqueWindowPtr* dlg);
// The pop-up and three-state helpers reach every platform::windows call through this dialog form,
// while the list boxes use the window form.
DialogPtr QLFX_ConvertFXDlgToDialogPtr(OpaqueWindowPtr* dlg);

// Geometry and layout.
void QLFX_GetDlgItemRect(OpaqueWindowPtr* dlg, long item, ERECT* r);
long QLFX_DlgItemNextLeftPos(OpaqueWindowPtr* dlg, long item);
void QLFX_SetDlgItemPos(OpaqueWindowPtr* dlg, long item, long top, long left, short keepRight);
void QLFX_SetDlgItemSize(OpaqueWindowPtr* dlg, long item, long height, long width);
void QLFX_DlgItemPlaceAfter(OpaqueWindowPtr* dlg, long item, long after, short keepRight);
void QLFX_DlgItemPlaceBefore(OpaqueWindowPtr* dlg, long item, long before, short keepRight);
void QLFX_ShiftDlgItemVerticalBy(OpaqueWindowPtr* dlg, long item, long dTop, long dBottom);
void QLFX_SetLabelWidth(OpaqueWindowPtr* dlg, long item);
void QLFX_SetChkRadioBtnWidth(OpaqueWindowPtr* dlg, long item);
void QLFX_SetCmdBtnWidth(OpaqueWindowPtr* dlg, long item);
void QLFX_SetCmdBtnWidthShiftLeft(OpaqueWindowPtr* dlg, long item);
// Pairs of item ids (first, second); an id of 0 or below stands for no item.
void QLFX_SetDlgItemAlignedPairs(OpaqueWindowPtr* dlg, short checkBoxes, short keepRight,
                                 std::initializer_list<std::pair<long, long>> pairs);
void QLFX_MacAppendDITL(OpaqueWindowPtr* dlg, short ditlID);

// Text metrics and window titles.
long QLFX_GetDlgStringWidth(OpaqueWindowPtr* dlg, const eUniChar16* text);
long QLFX_GetStringWidth(OpaqueWindowPtr* dlg, const eUniChar16* text, const FinPIFont& font);
void QLFX_SetWindowTitle(OpaqueWindowPtr* window, const eUniChar16* title);
eUniChar16* QLFX_GetWindowTitle(OpaqueWindowPtr* window, eUniChar16* buf, ufourbyte max);

// Visibility and captions.
void QLFX_SetDlgItemAttributes(OpaqueWindowPtr* dlg, long item, long strID, short hide);
void QLFX_SetLabelStringID(OpaqueWindowPtr* dlg, long item, long strID);
void QLFX_SetLabelString(OpaqueWindowPtr* dlg, long item, const eUniChar16* text);
void QLFX_SwitchLabelEditPair(OpaqueWindowPtr* dlg, long label, long edit, long strID, long value,
                              short selectText);
void QLFX_SetCtrlCaption(OpaqueWindowPtr* dlg, long item, const eUniChar16* text);
// Turns the 8-bit text into UTF-16 and goes through QLFX_SetCtrlCaption, so both setters end in
// the host's UTF-16 call.
void QLFX_SetCtrlCaption_UTF8(OpaqueWindowPtr* dlg, long item, const char* text);
// max counts UTF-16 units, terminator included; a null buf or a max of 0 or below leaves buf
// untouched. The text is read as 8-bit into 4 × max bytes, then encoded.
void QLFX_GetCtrlCaption(OpaqueWindowPtr* dlg, long item, eUniChar16* buf, short max);
// max counts bytes; buf is emptied first and always ends in a NUL at max - 1.
void QLFX_GetCtrlCaption_UTF8(OpaqueWindowPtr* dlg, long item, char* buf, short max);
// Reads at most 1024 units with the terminator, so the length is at most 1023.
long QLFX_GetDlgStringLength(OpaqueWindowPtr* dlg, long item);
// Goes through QLFX_GetCtrlCaption with 1023 units, so the result is at most 1022.
short QLFX_GetDlgItemStrlen(OpaqueWindowPtr* dlg, short item);
long QLFX_GetCtrlCaptionWidth(OpaqueWindowPtr* dlg, long item);
void QLFX_RedrawDlgItem(OpaqueWindowPtr* dlg, long item);
ControlHandle QLFX_MacGetDlgItemControlHandle(OpaqueWindowPtr* dlg, short item);

// Values.
double QLFX_GetDlgItemFloatVal(OpaqueWindowPtr* dlg, short item);
long QLFX_GetDlgItemEVPUVal(OpaqueWindowPtr* dlg, short item);
// The EVPU value times 64, rounded: 1.5 EVPU gives 96.
long QLFX_GetDlgItemEFIXVal(OpaqueWindowPtr* dlg, short item);
// Parses at most 63 characters and returns text / 100 × base, rounded: "50" with base 288 gives
// 144.
long QLFX_GetDlgItemPct(OpaqueWindowPtr* dlg, short item, double base);
// Writes value / base × 100 with two decimals through QLFX_TrimDecimalZeros: 144 of 288 is
// formatted as "50.00".
void QLFX_SetDlgItemPct(OpaqueWindowPtr* dlg, short item, double base, short value);
// Gives the offset from first of the first button that is on, or -1 when none is on: with first 10
// and button 12 on, it gives 2.
short QLFX_GetRadioButtonVal(OpaqueWindowPtr* dlg, long first, long last);
// Does nothing when item is already on; otherwise it turns item on and every other button in
// first..last off.
void QLFX_SetRadioButton(OpaqueWindowPtr* dlg, long item, long first, long last);
void QLFX_SetDlgItem3State(OpaqueWindowPtr* dlg, long item);
short QLFX_Get3StateCtrlVal(OpaqueWindowPtr* dlg, long item);
// When the mixed bit (2) changes and there is no Appearance Manager, the title gains or loses the
// prefix from string 20099.
void QLFX_Set3StateCtrlVal(OpaqueWindowPtr* dlg, long item, short value);

// Pop-up menus.
MenuHandle QLFX_GetDlgPopupMenuHandle(OpaqueWindowPtr* dlg, short item);
// Gives 0 for an item without a pop-up menu.
short QLFX_GetDlgMenuItemCount(OpaqueWindowPtr* dlg, short item);
void QLFX_SetDlgMenuItem(OpaqueWindowPtr* dlg, long item, short entry);
void QLFX_EnableDlgMenuItem(OpaqueWindowPtr* dlg, short item, short entry, short enable);
void QLFX_SetDlgMenuItemText(OpaqueWindowPtr* dlg, short item, short entry, const eUniChar16* text,
                             short redraw);
void QLFX_InsertDlgMenuItem(OpaqueWindowPtr* dlg, short item, short after, const eUniChar16* text);
// Inserts an entry with the text of string strID after entry after (0: first).
void QLFX_InsertDlgMenuItemStrID(OpaqueWindowPtr* dlg, short item, short after, long strID);
void QLFX_DeleteDlgMenuItem(OpaqueWindowPtr* dlg, short item, short entry);
void QLFX_ClearDlgMenu(OpaqueWindowPtr* dlg, short item);
void QLFX_GetDlgMenuItemText(OpaqueWindowPtr* dlg, short item, short entry, eUniChar16* buf, ufourbyte max);
void QLFX_GetDlgMenuItemText_Utf8(OpaqueWindowPtr* dlg, short item, short entry, char* buf, ufourbyte max);
// The range becomes 1..count, or 0..0 for an empty menu.
void SetDlgMenuControlMinMax(OpaqueWindowPtr* dlg, short item);

// List boxes.
ListHandle QLFX_CreateDlgItemList(OpaqueWindowPtr* dlg, long item);
void QLFX_DrawListBorder(ListHandle list);
void QLFX_OnListPaint(ListHandle list);
// Gives 0 when the list is gone or the point lies outside the item. A click inside the view with
// no modifier key clears the selection first.
tbool QLFX_OnListClick(ListHandle list, OpaqueWindowPtr* dlg, long item, long event, long point);
// The item id is ignored; a null text adds an empty row. Gives the new row's index.
short QLFX_AddDlgListItem(ListHandle list, long item, const eUniChar16* text, short select);
short QLFX_AddDlgListItemStrID(ListHandle list, long item, long strID, short select);
long QLFX_DlgItemListCount(ListHandle list, long item);
tbool QLFX_DlgListItemSelected(ListHandle list, long item, short row);
long QLFX_DlgItemListCountSelected(ListHandle list, long item);
void QLFX_SelectDlgListItem(ListHandle list, long item, short row, short select);

}  // namespace FinPIUtil
