/* Control interface of the stand-in engine, for the command-line host and the tests.
   Plug-ins never call these. Texts returned as const char* are UTF-8, owned by the engine and valid
   until the next call of the same function. */
#ifndef FX_SIM_H
#define FX_SIM_H

#include "FXFrames.h"
#include "FXMetrics.h"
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
   Returns its id, 0 on failure. Ids count up from 1; after the highest (0x7FFF: callers read ids as signed
   16-bit values) they start again from 1, skipping documents still open, so a long process never runs out. */
utwobyte FXSim_NewDocument(const char* name, twobyte staves, twobyte measures);
tbool FXSim_CloseDocument(utwobyte document);
size_t FXSim_OpenDocumentCount(void);
/* The next document opened takes the first free id after this one: for tests of ids at their limit. */
void FXSim_SetLastDocumentId(utwobyte document);

/* The selection of a document; a document has none until one is set. */
tbool FXSim_SetSelection(utwobyte document, const EREGION* selection);
tbool FXSim_ClearSelection(utwobyte document);

/* The document window. */
tbool FXSim_SetPageView(utwobyte document, tbool pageView);

/* Views. The current document (0 when the id is not open); the view a document's record calls go through
   and its window shows (0 = the score, else a linked part); the page its window shows (from 1). */
tbool FXSim_SetCurrentDocument(utwobyte document);
tbool FXSim_SetCurrentView(utwobyte document, twobyte part);
tbool FXSim_SetPageShown(utwobyte document, twobyte page);
/* How many times FX_GetNextPartID wraps to the first part after the last one; once they are used it
   answers -1 there again (0, never, by default and after FXSim_Reset). A walk that does not stop at the
   repeat thus visits a part twice instead of looping forever. */
void FXSim_SetPartListWraps(int times);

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
/* Restores the state after the step undone last (its undo step comes back); refused (0) when none was
   undone since the document last changed, or while an edit of the document is open. */
tbool FXSim_Redo(utwobyte document);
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
   FX_SetCurrentViriziDocument, FX_LoadTGF, FX_SaveTGF, FX_AutoNumberedName_UTF16 and FX_ExecuteMenuItem (its
   tag: the command id, or the one a menu reference names) can be made to fail; any other name is reported. */
void FXSim_FailCall(const char* call, utwobyte document, EXTAG tag, int nth);

/* Frames of entries. A fixture declares the frames a document has (possibly empty); no host call creates
   one. SetFrame replaces the entries of the frame (declaring it, and the holder of its staff and measure,
   when missing), gives entries with entry number 0 fresh numbers and works out elapsed positions and
   actual durations as a save does. GetFrame copies up to max saved entries and returns how many the frame
   holds, -1 when there is no frame. The layer is 0-based and below the layer count. */
tbool FXSim_SetFrame(utwobyte document, twobyte staff, twobyte measure, twobyte layer, const EXENTRY* entries,
                     twobyte count);
fourbyte FXSim_GetFrame(utwobyte document, twobyte staff, twobyte measure, twobyte layer, EXENTRY* out,
                        twobyte max);
/* SetMusic sets the frame as SetFrame does, from one line of the music notation of score files
   (examples/README.md): "q4 e0 e1 e2 e3", "h.-5 (q-12 q-10 q-9)", "3:2{e0 e1 e2} h4". Ties from the last
   entries of the previous measure's frame end on its first entries. Refused (0, the reason with its column
   in FXSim_LastError) for a line that does not follow the notation. */
tbool FXSim_SetMusic(utwobyte document, twobyte staff, twobyte measure, twobyte layer, const char* music);
tbool FXSim_RemoveFrame(utwobyte document, twobyte staff, twobyte measure, twobyte layer);
/* Every staff has a frame holder in every measure until a fixture removes one; removing it removes the
   frames of its staff and measure too. */
tbool FXSim_RemoveFrameHolder(utwobyte document, twobyte staff, twobyte measure);
/* Frames loaded by FX_LoadTGF and not yet freed, in every document. */
size_t FXSim_LoadedFrameCount(void);

/* Appends count measures in 4/4, with a frame holder for every staff. They lie outside every staff system
   until the layout is next updated. */
tbool FXSim_AddMeasures(utwobyte document, twobyte count);

/* Layout. A document is laid out when it is created, by FX_UpdateLayout and by FXSim_UpdateLayout, and at
   no other time. Parameters are the engine's, for every document, back to the defaults on FXSim_Reset. */
typedef struct FXSimLayoutParams {
    twobyte measuresPerSystem; /* 4 */
    twobyte systemsPerPage;    /* 2 */
    Evpu32 measureWidth;       /* 480 */
    Evpu32 systemLeadIn;       /* 96: room before a system's first measure */
    Evpu32 leftPad;            /* 24: before the first entry of a measure */
    Evpu32 rightPad;           /* 24: after the last */
    Evpu32 noteheadWidth;      /* 24 */
    Evpu32 stemLength;         /* 84 */
    Evpu32 graceStep;          /* 24: between grace entries and the entry they lead to */
    fourbyte unscaledScale;    /* 10000: measure metrics unscaledScale */
    fourbyte edgeScale;        /* 10000: measure metrics edgeScale */
    fourbyte stretch;          /* 10000: measure metrics stretch */
    twobyte rightEdgeAdd;      /* 0: measure metrics rightEdgeAdd */
} FXSimLayoutParams;
void FXSim_GetLayoutParams(FXSimLayoutParams* params);
/* Refused (0) for fewer than 1 measure per system or system per page, or scales of 0. */
tbool FXSim_SetLayoutParams(const FXSimLayoutParams* params);
tbool FXSim_UpdateLayout(utwobyte document);

/* Metrics that replace the computed ones of one entry (by entry number) or of one measure on one staff.
   A null pointer removes the override. */
tbool FXSim_SetEntryMetrics(utwobyte document, twobyte staff, twobyte measure, ufourbyte entryNumber,
                            const EEntryMetrics* metrics);
tbool FXSim_SetMeasureMetrics(utwobyte document, twobyte staff, twobyte measure,
                              const EMeasureMetrics* metrics);
/* How many times the engine has laid a frame out to answer the metrics calls since the process started.
   A layout is kept, and not worked out again, while nothing it read has changed. */
size_t FXSim_FrameLayoutCount(void);

/* Score files (JSON). OpenScore opens a new document from the file and makes it current; it returns its
   id, or 0 when the file cannot be read, is larger than FXSIM_MAX_SCORE_FILE_BYTES (1 GiB, far above what
   an orchestral score needs) or is not a valid score (nothing is opened then). SaveScore writes
   the document to a temporary file beside path that then replaces path. LastError gives the reason the
   last open, save, FXSim_ChangesSinceMark (FXSimChanges.h) or FXSim_SetMusic failed, naming the file and
   the place in it; "" after one that succeeded. */
#define FXSIM_MAX_SCORE_FILE_BYTES (1ull << 30)
utwobyte FXSim_OpenScore(const char* path);
tbool FXSim_SaveScore(utwobyte document, const char* path);
/* The text of the document's score file without a base: every record whole and every frame in full form
   with its numbers, for tools that compare two states record by record and entry by entry. "" for a
   document that is not open. */
const char* FXSim_WholeScoreText(utwobyte document);
const char* FXSim_LastError(void);

/* What changed in a document. MarkDocument remembers what the document holds now (as an edit's snapshot
   does: saved frames are shared, not copied); a later mark replaces it. DocumentChanged answers 1 when
   anything its score file holds differs from the mark, 0 when nothing does or there is no mark.
   FXSim_ChangesSinceMark (FXSimChanges.h) tells what differs. */
tbool FXSim_MarkDocument(utwobyte document);
tbool FXSim_DocumentChanged(utwobyte document);

/* The name score files give a bit of EXENTRY.flags ("beam start"); NULL for a bit without one. */
const char* FXSim_EntryFlagName(ufourbyte bit);
/* The same for a bit of EXNOTE.flags ("tie start"). */
const char* FXSim_NoteFlagName(ufourbyte bit);

/* Measure facts. The key of a measure (low byte the signed number of sharps, -7..7, negative for flats;
   high byte 0 major, 1 minor; C major, 0, where none is set). A staff's own time signature in a measure
   (beats of beatLength EDU); beats and beatLength both 0 remove it. Both refuse (0) a document that is
   not open, numbers below 1 and invalid values (a measure of more than 2147483647 EDU); a staff's time
   also a staff or measure the document lacks, as a score file does. */
tbool FXSim_SetKeySig(utwobyte document, twobyte measure, twobyte key);
tbool FXSim_SetStaffTimeSig(utwobyte document, twobyte staff, twobyte measure, utwobyte beats,
                            utwobyte beatLength);

#ifdef __cplusplus
}
#endif

#endif
