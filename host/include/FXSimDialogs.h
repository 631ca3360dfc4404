/* Control interface of the engine's dialogs, alerts and clock, for the command-line host and the tests.
   Plug-ins never call these. */
#ifndef FX_SIM_DIALOGS_H
#define FX_SIM_DIALOGS_H

#include "FXTypes.h"

#ifdef __cplusplus
extern "C" {
#endif

/* A scripted user action. Every action but FXSIM_ALERT_ANSWER, FXSIM_FONT_CHOICE, FXSIM_FONT_CANCEL and
   FXSIM_ADVANCE_TIME names the dialog (resource id) it expects to act on: the front-most open dialog of
   that id. */
typedef enum FXSimActionKind {
    FXSIM_CLICK = 1,     /* command `item` (notification code `value` in the high 16 bits of lParam) */
    FXSIM_TYPE,          /* set the text of edit item `item` to `text`, then command `item` */
    FXSIM_CHOOSE,        /* set pop-up `item` to entry `value` (1-based), then command `item` */
    FXSIM_CLICK_AT,      /* left button down at (h, v) of the content, with `modifiers` */
    FXSIM_KEY,           /* character `value` (one UTF-16 unit) */
    FXSIM_CLOSE_BOX,     /* system command FX_SC_CLOSE */
    FXSIM_CLOSE_REQUEST, /* close */
    FXSIM_ACTIVATE,      /* bring to the front; activate */
    FXSIM_PAINT,         /* paint */
    FXSIM_ADVANCE_TIME,  /* the clock moves `value` milliseconds: timer messages */
    FXSIM_ALERT_ANSWER,  /* the next FX_AlertMessage answers `value` */
    FXSIM_FONT_CHOICE,   /* the next FX_FontDialog_UTF16 chooses `font` */
    FXSIM_FONT_CANCEL,   /* the next FX_FontDialog_UTF16 is cancelled */
    FXSIM_SET /* bring check box or radio button `item` to `value` (1 on, 0 off): command `item`, as a
                 click, when it shows another value; nothing when it shows that one */
} FXSimActionKind;

typedef struct FXSimAction {
    FXSimActionKind kind;
    twobyte dialog; /* resource id of the dialog acted on */
    fourbyte item;
    fourbyte value;
    fourbyte h, v;
    ufourbyte modifiers; /* Shift 0x0200, Option 0x0800, Command 0x0100 */
    const char* text;    /* UTF-8, copied; FXSIM_TYPE, and the expected text of an alert (NULL: any) */
    twobyte alertType;   /* FXSIM_ALERT_ANSWER: the expected type, -1 for any */
    twobyte font, size, effects;
} FXSimAction;

/* One ordered queue of actions per engine. A modal dialog plays the actions addressed to it; an action
   addressed to another dialog, or an empty queue while a modal dialog waits, is a test failure (reported
   through the failure handler, after which the dialog is sent close so that the run unwinds). */
void FXSim_QueueAction(const FXSimAction* action);
size_t FXSim_PendingActions(void);
void FXSim_ClearActions(void);
/* Plays the queued actions addressed to open modeless dialogs, at the top level, until the queue is
   empty or its front action needs something that is not open (reported). Returns the actions played. */
size_t FXSim_RunQueuedActions(void);
/* Sends one message to an open dialog at the top level, as the window system would. */
tbool FXSim_Deliver(OpaqueWindowPtr* dialog, ufourbyte message, fourbyte wParam, fourbyte lParam);
/* Moves the clock: each running timer gets one timer message per whole period elapsed, in order of due
   time. Also the FXSIM_ADVANCE_TIME action. */
void FXSim_AdvanceTime(ufourbyte milliseconds);

/* Open dialogs (ended dialogs whose destroy has not come yet count as open). */
size_t FXSim_OpenDialogCount(void);
/* The front-most open dialog of that resource id, NULL when none. */
OpaqueWindowPtr* FXSim_FindDialog(twobyte dialogId);
/* The resource id of an open dialog, 0 when it is not one. */
twobyte FXSim_DialogId(OpaqueWindowPtr* dialog);
/* What the dialog shows now: its title and position, then one line per item with its number, kind, state,
   value and text ("" for a handle that is not an open dialog). Dialogs are also written to the "dialog"
   log: each one's description once it has been initialised and painted, and "closed <id>" at destroy. */
const char* FXSim_DescribeDialog(OpaqueWindowPtr* dialog);

#ifdef __cplusplus
}
#endif

#endif
