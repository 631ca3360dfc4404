/* The host's functions as plug-ins call them. Each ends with the interface version argument.
   Plug-ins never link against these: they look each one up by its exact name at run time. */
#ifndef FX_FUNCTIONS_H
#define FX_FUNCTIONS_H

#include "FXDialogFunctions.h"
#include "FXFrames.h"
#include "FXMetrics.h"
#include "FXTypes.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Documents, edits, layout, redraw */
utwobyte FX_GetCurrentViriziDocument(fourbyte version);
utwobyte FX_GetNextViriziDocument(utwobyte document, fourbyte version);
tbool FX_SetCurrentViriziDocument(utwobyte document, fourbyte version);
tbool FX_StartFinaleEdit_UTF16(const eUniChar16* undoText, fourbyte version);
tbool FX_StartFinaleEdit(const char* undoText, fourbyte version);
tbool FX_EndFinaleEdit(fourbyte version);
void FX_CancelFinaleEdit(fourbyte version);
tbool FX_UpdateLayout(twobyte firstPage, twobyte unused, fourbyte version);
tbool FX_RedrawMusic(const EREGION* region, fourbyte version);
/* Beams the entries of the region anew by their measures' time signatures (unused must be 0). */
tbool FX_RebeamRegion(const EREGION* region, fourbyte unused, fourbyte version);
/* The file name of an open document (or the name it was given); 0 for a document that is not open. */
tbool FX_GetDocumentPathMac(utwobyte document, EDocumentPath* info, fourbyte version);

/* Windows and menus */
OpaqueWindowPtr* FX_GetCurrentWindow(fourbyte version);
tbool FX_GetCurrentWindowInfo(EWindowInfo* info, fourbyte version);
tbool FX_ExecuteMenuItem(fourbyte command, fourbyte version);

/* Linked parts */
twobyte FX_GetCurrentPartID(fourbyte version);
void FX_SetCurrentPartID(twobyte part, fourbyte version);
void FX_SetCurrentPartInView(twobyte part, fourbyte version);
twobyte FX_GetNextPartID(twobyte part, fourbyte version);
/* The part's name, 0-terminated; owned by the host and valid until the next call. */
const eUniChar16* FX_GetPartName(twobyte part, fourbyte version);

/* Regions, slots, layers, time */
tbool FX_GetCurERegions(EREGION* document, EREGION* selection, EREGION* wholeDocument, fourbyte version);
twobyte FX_SlotToInst(twobyte slot, utwobyte instrumentList, fourbyte version);
twobyte FX_InstToSlot(twobyte staff, utwobyte instrumentList, fourbyte version);
twobyte FX_GetMaxLayers(fourbyte version);
tbool FX_GetShowLayer(twobyte layer, fourbyte version);
TimeEdu32 FX_GetMeasureDuration(twobyte staff, twobyte measure, fourbyte version);
/* The key of a measure: low byte the signed number of sharps (negative = flats), high byte 0 major,
   1 minor. flag 0 gives the concert key, 1 the key written for the staff. Callers pass version 0. */
twobyte FX_GetKeySig(twobyte measure, twobyte staff, twobyte flag, fourbyte version);
/* The MIDI number of a note (its step from the key's tonic and its alteration relative to the key
   signature) read in a key value as FX_GetKeySig gives it; -1 without a note. */
twobyte FX_NoteToMidi(const EXNOTE* note, twobyte key, fourbyte version);

/* Data records. A load with a null buffer reports the stored size through *size. */
tbool FX_LoadEData(EXTAG tag, EDataID* id, void* buffer, ufourbyte* size, fourbyte layoutVersion);
tbool FX_NextEData(EXTAG tag, EDataID* id, void* buffer, ufourbyte size, fourbyte layoutVersion);
tbool FX_PreviousEData(EXTAG tag, EDataID* id, void* buffer, ufourbyte size, fourbyte layoutVersion);
tbool FX_SaveEData(EXTAG tag, EDataID* id, const void* buffer, ufourbyte size, fourbyte layoutVersion);
tbool FX_CreateEData(EXTAG tag, EDataID* id, const void* buffer, ufourbyte size, fourbyte layoutVersion);
tbool FX_DeleteEData(EXTAG tag, EDataID* id, fourbyte layoutVersion);

/* Frames of entries. A loaded frame is the caller's own copy until it gives it back with FX_FreeTGF. */
EXTGF2005a* FX_LoadTGF(utwobyte instrumentList, twobyte slot, twobyte measure, twobyte layer, twobyte flag,
                       fourbyte version);
tbool FX_SaveTGF(EXTGF2005a* frame, fourbyte version);
void FX_FreeTGF(EXTGF2005a* frame, fourbyte version);
tbool FX_InsertEXENTRY(EXTGF2005a* frame, twobyte index, twobyte count, fourbyte version);
tbool FX_DeleteEXENTRY(EXTGF2005a* frame, twobyte index, twobyte count, fourbyte version);

/* Layout metrics, answered from the saved document: 0 when the measure lies in no staff system of the
   current view or the staff has no slot there. FX_GetEntryMetrics finds the entry by its number; the
   measure's metrics are written when the pointer is not null. FX_GetTGFEntryMetrics fills one record per
   entry of the loaded frame (zeroed for an entry not saved yet) and gives 0 for a frame without entries. */
tbool FX_GetEntryMetrics(twobyte staff, twobyte measure, ufourbyte entryNumber, EEntryMetrics* entry,
                         EMeasureMetrics* measureMetrics, twobyte option, fourbyte version);
tbool FX_GetTGFEntryMetrics(EXTGF2005a* frame, EEntryMetrics* entries, EMeasureMetrics* measureMetrics,
                            twobyte flag, fourbyte version);

/* The mass-edit progress display */
ufourbyte FX_StartMassEdit(const EREGION* region, fourbyte count, fourbyte version);
tbool FX_MassEditProgress(ufourbyte handle, fourbyte units, twobyte instrument, twobyte measure,
                          twobyte layer, fourbyte version);
void FX_EndMassEdit(ufourbyte handle, tbool cancelled, fourbyte version);

/* Fonts of the current document. FX_FontNameToNum gives 0 for an unknown name; FX_FontNumToName writes
   the 0-terminated name into 256 bytes and gives 0 for an unknown number. */
twobyte FX_FontNameToNum(const char* name, fourbyte version);
tbool FX_FontNumToName(twobyte font, char* name, fourbyte version);

/* The name of a staff whose text block is nameText: the raw text the block refers to, without its caret
   commands ^name(argument) when plain is set, in at most size - 1 units and a terminator (nothing is
   written without a buffer or for size < 1). 0, writing nothing, when the block or its raw text is
   missing. */
tbool FX_AutoNumberedName_UTF16(CMPER nameText, twobyte staff, eUniChar16* buffer, twobyte size, tbool plain,
                                fourbyte version);

/* The host's plain message box: type 0 OK, 1 OK and Cancel, 4 Yes and No.
   Answers 1 OK, 2 Cancel, 6 Yes, 7 No. */
twobyte FX_AlertMessage(OpaqueWindowPtr* window, twobyte type, twobyte unused, const char* text,
                        fourbyte version);

#ifdef __cplusplus
}
#endif

#endif
