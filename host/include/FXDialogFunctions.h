/* The host's dialog calls. A dialog handle is the host's window of the dialog. Items are numbered from 1;
   an unknown dialog handle or item is refused (0) and changes nothing. Each call ends with the interface
   version argument. */
#ifndef FX_DIALOG_FUNCTIONS_H
#define FX_DIALOG_FUNCTIONS_H

#include "FXTypes.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Window messages the host sends to a dialog's callback. */
#define FX_MSG_DESTROY 0x0002
#define FX_MSG_ACTIVATE 0x0006
#define FX_MSG_PAINT 0x000F
#define FX_MSG_CLOSE 0x0010
#define FX_MSG_SETCURSOR 0x0020
#define FX_MSG_CHAR 0x0102
#define FX_MSG_INITDIALOG 0x0110
#define FX_MSG_COMMAND 0x0111
#define FX_MSG_SYSCOMMAND 0x0112
#define FX_MSG_TIMER 0x0113
#define FX_MSG_LBUTTONDOWN 0x0201
#define FX_MSG_PLATFORM 0xFFFF
/* wParam of FX_MSG_SYSCOMMAND for the close box. */
#define FX_SC_CLOSE 0xF060

/* Bit 0 of FX_Dialog's mode: modal. */
#define FX_DIALOG_MODAL 0x0001

typedef tbool (*FXDialogCallback)(OpaqueWindowPtr* dialog, ufourbyte message, fourbyte wParam,
                                  fourbyte lParam, void* data);

/* Builds the dialog from the template and item list `dialogId` of the current resource file and sends it
   initialise, then paint. Modeless: returns at once. Modal: plays the scripted actions addressed to it
   until it has ended, delivers destroy, then returns. The handle, or 0 when there is no such template. */
OpaqueWindowPtr* FX_Dialog(twobyte dialogId, FXDialogCallback callback, OpaqueWindowPtr* parent, twobyte mode,
                           void* data, fourbyte version);
/* Ends the dialog; its destroy message comes once the outermost callback in progress has returned. */
tbool FX_EndDialog(OpaqueWindowPtr* dialog, fourbyte version);

/* Control values: check boxes 0/1 (tri-state 0..2), radio buttons 0/1, pop-ups the 1-based entry. */
fourbyte FX_GetDlgCntlVal(OpaqueWindowPtr* dialog, fourbyte item, fourbyte reserved1, fourbyte reserved2,
                          fourbyte version);
tbool FX_SetDlgCntlVal(OpaqueWindowPtr* dialog, fourbyte item, fourbyte reserved, fourbyte value,
                       fourbyte version);
/* kind 3: an edit item's text as a whole number (0 when it is none), a control's value. */
fourbyte FX_GetDlgItemVal(OpaqueWindowPtr* dialog, fourbyte item, twobyte kind, fourbyte version);
tbool FX_SetDlgItemVal(OpaqueWindowPtr* dialog, fourbyte item, twobyte kind, fourbyte value,
                       fourbyte version);
/* kind 1: the text as a decimal number; kind 0: a length in the current document's measurement unit,
   given in EVPU. Non-zero when the text parses. */
tbool FX_GetDlgItemUser(OpaqueWindowPtr* dialog, fourbyte item, twobyte kind, double* value,
                        fourbyte version);
/* Shows an EVPU value in the current measurement unit (at most 4 decimals, no trailing zeros or point). */
tbool FX_SetDlgItemUser(OpaqueWindowPtr* dialog, fourbyte item, twobyte kind, double value, fourbyte version);
/* An item's text: at most max - 1 units (FX_GetDlgString: size - 1 bytes of UTF-8) and a terminator. */
tbool FX_GetDlgString_UTF16(OpaqueWindowPtr* dialog, fourbyte item, eUniChar16* buffer, ufourbyte max,
                            fourbyte version);
tbool FX_SetDlgString_UTF16(OpaqueWindowPtr* dialog, fourbyte item, const eUniChar16* text, fourbyte version);
tbool FX_GetDlgString(OpaqueWindowPtr* dialog, fourbyte item, char* buffer, ufourbyte size, fourbyte version);
tbool FX_EnableDlgItem(OpaqueWindowPtr* dialog, fourbyte item, tbool enable, fourbyte version);
tbool FX_SetDlgFocus(OpaqueWindowPtr* dialog, fourbyte item, fourbyte version);
tbool FX_ShowHideDlgItem(OpaqueWindowPtr* dialog, fourbyte item, tbool show, fourbyte version);

/* Timers: FX_MSG_TIMER with the timer id each period (milliseconds of the host's clock). Setting a running
   timer restarts it; destroying the dialog stops its timers. */
tbool FX_SetTimer(OpaqueWindowPtr* dialog, fourbyte timerId, ufourbyte period, fourbyte version);
tbool FX_KillTimer(OpaqueWindowPtr* dialog, fourbyte timerId, fourbyte version);

#pragma pack(push, 2)
/* A font choice: font number, size in points, effects. */
typedef struct EFontChoice {
    twobyte font;
    twobyte size;
    twobyte effects;
} EFontChoice;
#pragma pack(pop)

/* The host's font dialog: non-zero when the user chose, with the choice written into the entry; 0 when
   cancelled, with the entry left as it was. */
tbool FX_FontDialog_UTF16(OpaqueWindowPtr* window, EFontChoice* entry, const eUniChar16* title,
                          fourbyte reserved1, fourbyte reserved2, fourbyte version);

#ifdef __cplusplus
}
static_assert(sizeof(EFontChoice) == 6, "host record");
static_assert(offsetof(EFontChoice, effects) == 4, "host record");
#endif

#endif
