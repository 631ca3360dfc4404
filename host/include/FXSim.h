/* Control interface of the stand-in engine, for the command-line host and the tests.
   Plug-ins never call these. Texts returned as const char* are UTF-8, owned by the engine and valid
   until the next call of the same function. */
#ifndef FX_SIM_H
#define FX_SIM_H

#include "FXTypes.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Missing scripted answers and protocol violations are reported here. The default handler prints the
   message to stderr and aborts. Passing NULL restores the default. */
typedef void (*FXSimFailureHandler)(const char* message);
void FXSim_SetFailureHandler(FXSimFailureHandler handler);

/* Closes every document and clears queues, logs, failure injections and settings back to defaults
   (host version 0x11000000, 4 layers all shown). Document ids keep counting up. */
void FXSim_Reset(void);

/* Host version value, as the host passes it to Ext_getversion. */
void FXSim_SetHostVersion(ufourbyte value);
ufourbyte FXSim_GetHostVersion(void);

/* Documents. A new document has the given number of staves (slots 1..staves of list 0) and measures
   (1..measures, 4/4), with the default records of a new document; it becomes current.
   Returns its id (ids count up from 1 and are never reused), 0 on failure. */
utwobyte FXSim_NewDocument(const char* name, twobyte staves, twobyte measures);
tbool FXSim_CloseDocument(utwobyte document);
size_t FXSim_OpenDocumentCount(void);

/* The selection of a document; a document has none until one is set. */
tbool FXSim_SetSelection(utwobyte document, const EREGION* selection);
tbool FXSim_ClearSelection(utwobyte document);

/* The document window. */
tbool FXSim_SetPageView(utwobyte document, tbool pageView);

/* Layers. A count below 1 is reported and ignored. */
void FXSim_SetMaxLayers(twobyte layers);
void FXSim_SetShowLayer(twobyte layer, tbool shown);

/* Canonical text of everything a document holds (records of all views, selection excluded).
   Two documents states are equal exactly when their dumps are. "" for a document that is not open. */
const char* FXSim_DumpDocument(utwobyte document);

/* Edits and undo. */
size_t FXSim_UndoStepCount(utwobyte document);
const char* FXSim_UndoStepName(utwobyte document, size_t step); /* 0 = oldest; NULL past the newest */
tbool FXSim_Undo(utwobyte document);
size_t FXSim_OpenEditCount(utwobyte document);

/* Logs: one line per event, read by index (NULL past the last line). Kinds: "edit", "alert", "massedit",
   "redraw", "protocol", "layout", "changes" (changes made while no edit was open), "menu" (host menu
   commands), "view" (the part a document window shows). */
size_t FXSim_LogCount(const char* kind);
const char* FXSim_LogLine(const char* kind, size_t index);
void FXSim_ClearLogs(void);

/* Scripted answers of the host's plain message box, in order. expectedType < 0 and expectedText NULL
   accept any alert; otherwise a mismatch is reported through the failure handler. */
void FXSim_QueueAlertAnswer(twobyte answer, twobyte expectedType, const char* expectedText);
size_t FXSim_PendingAlertAnswers(void);

/* The mass-edit progress display: the call-th FX_MassEditProgress (1-based, counted from now) answers
   cancel; 0 turns the scripted cancel off. */
void FXSim_CancelProgressAt(int call);
void FXSim_SetMassEditRefused(tbool refused);

/* Makes the nth matching call (1-based; 0 = every one) of a host function fail without changing
   anything. call is the function's name ("FX_SaveEData"); document 0 and tag 0 match any. The record calls,
   FX_StartFinaleEdit_UTF16, FX_StartFinaleEdit, FX_EndFinaleEdit, FX_StartMassEdit and
   FX_SetCurrentViriziDocument can be made to fail; any other name is reported. */
void FXSim_FailCall(const char* call, utwobyte document, EXTAG tag, int nth);

#ifdef __cplusplus
}
#endif

#endif
