// The one way the framework reaches the host: each FX_ function is looked up by its exact name in the
// host's engine bundle at its first call, and the outcome, found or not, holds for the life of the
// process. Functions that older hosts lack give their neutral result instead.
#pragma once

#include "FXFunctions.h"
#include "FXTextFunctions.h"
#include "FinPIHostAnswers.h"

class FXBinding {
public:
    static constexpr fourbyte kInterfaceVersion = FX_INTERFACE_VERSION;
    static constexpr fourbyte kFrameCallVersion = FX_FRAME_CALL_VERSION;
    // The engine library's identifier; when it is not loaded, the host program itself is searched.
    static constexpr const char* kEngineIdentifier = "libfxengine.so";

    // Finds the engine bundle unless it is already known; false when neither it nor the program exists.
    static bool FindEngine();
    // The address of an engine function, or null when the engine lacks it.
    static void* EngineFunction(const char* name);

    // Optional: documents, windows, menus, edits.
    // The framework asks at nearly every host call: the answer kept in a step is read inline.
    static utwobyte GetCurrentViriziDocument() {
        utwobyte document = 0;
        return FinPIHostAnswers::KnownDocument(document) ? document : AskCurrentViriziDocument();
    }
    static utwobyte GetNextViriziDocument(utwobyte document);
    static tbool SetCurrentViriziDocument(utwobyte document);
    // Whether the host keeps undoable edits at all: one that lacks them makes every change at once.
    static bool HasFinaleEdits();
    static tbool StartFinaleEdit_UTF16(const eUniChar16* undoText);
    static tbool StartFinaleEdit(const char* undoText);
    static tbool EndFinaleEdit();
    static void CancelFinaleEdit();
    static OpaqueWindowPtr* GetCurrentWindow();
    static tbool GetCurrentWindowInfo(EWindowInfo* info);
    static tbool ExecuteMenuItem(fourbyte command);
    static tbool GetDocumentPathMac(utwobyte document, EDocumentPath* info);

    // Optional: linked parts.
    static twobyte GetCurrentPartID();
    static void SetCurrentPartID(twobyte part);
    static void SetCurrentPartInView(twobyte part);
    static twobyte GetNextPartID(twobyte part);
    static const eUniChar16* GetPartName(twobyte part);
    static twobyte GetMaxLayers();

    // Optional: the name of a staff whose text block is nameText, at most size - 1 units and a
    // terminator; without the host, 0 and nothing written.
    static tbool AutoNumberedName_UTF16(CMPER nameText, twobyte staff, eUniChar16* buffer, twobyte size,
                                        tbool plain);

    // Required.
    static tbool UpdateLayout(twobyte firstPage);
    static tbool RedrawMusic(const EREGION* region);
    static tbool RebeamRegion(const EREGION* region);
    static tbool GetCurERegions(EREGION* document, EREGION* selection, EREGION* wholeDocument);
    static twobyte SlotToInst(twobyte slot, utwobyte instrumentList);
    static twobyte InstToSlot(twobyte staff, utwobyte instrumentList);
    static tbool GetShowLayer(twobyte layer);
    static TimeEdu32 GetMeasureDuration(twobyte staff, twobyte measure);
    // flag 0: the measure's concert key; 1: the key written for the staff.
    static twobyte GetKeySig(twobyte measure, twobyte staff, twobyte flag);
    // The MIDI number of a note read in a key; -1 without the host.
    static twobyte NoteToMidi(const EXNOTE* note, twobyte key);
    static tbool LoadEData(EXTAG tag, EDataID* id, void* buffer, ufourbyte* size, fourbyte layoutVersion);
    // The same for a tag that names no preference (a frame holder, read for every staff and measure a
    // document walk visits): straight to the host, with nothing kept.
    static tbool LoadRecord(EXTAG tag, EDataID* id, void* buffer, ufourbyte* size, fourbyte layoutVersion);
    static tbool NextEData(EXTAG tag, EDataID* id, void* buffer, ufourbyte size, fourbyte layoutVersion);
    static tbool PreviousEData(EXTAG tag, EDataID* id, void* buffer, ufourbyte size, fourbyte layoutVersion);
    static tbool SaveEData(EXTAG tag, EDataID* id, const void* buffer, ufourbyte size,
                           fourbyte layoutVersion);
    static tbool CreateEData(EXTAG tag, EDataID* id, const void* buffer, ufourbyte size,
                             fourbyte layoutVersion);
    static tbool DeleteEData(EXTAG tag, EDataID* id, fourbyte layoutVersion);
    static ufourbyte StartMassEdit(const EREGION* region, fourbyte count);
    static tbool MassEditProgress(ufourbyte handle, fourbyte units, twobyte instrument, twobyte measure,
                                  twobyte layer);
    static void EndMassEdit(ufourbyte handle, tbool cancelled);
    static twobyte AlertMessage(OpaqueWindowPtr* window, twobyte type, const char* text);

    // Required: frames of entries, all with the frame call version.
    static EXTGF2005a* LoadTGF(utwobyte instrumentList, twobyte slot, twobyte measure, twobyte layer,
                               twobyte flag);
    static tbool SaveTGF(EXTGF2005a* frame);
    static void FreeTGF(EXTGF2005a* frame);
    static tbool InsertEXENTRY(EXTGF2005a* frame, twobyte index, twobyte count);
    static tbool DeleteEXENTRY(EXTGF2005a* frame, twobyte index, twobyte count);

    // Required: layout metrics of one entry (with its measure's when mm is given) and of a frame's entries.
    static tbool GetEntryMetrics(twobyte staff, twobyte measure, ufourbyte entryNumber, EEntryMetrics* em,
                                 EMeasureMetrics* mm, twobyte option);
    static tbool GetTGFEntryMetrics(EXTGF2005a* frame, EEntryMetrics* entries, EMeasureMetrics* mm,
                                    twobyte flag);

    // Required: fonts of the current document; names are 0-terminated in 256 bytes.
    static twobyte FontNameToNum(const char* name);
    static tbool FontNumToName(twobyte font, char* name);
    // Reads the caret command at text into style; see FX_ParseCaretCommand_UTF16. Without the call the
    // host reads nothing: stop is set and text given back.
    static const eUniChar16* ParseCaretCommand_UTF16(const eUniChar16* text, twobyte* stop, EXTAG rawTextTag,
                                                     ETextStyle* style);

    // Required: dialogs, their items and timers. Item calls take the item number (from 1); the host's
    // reserved arguments are passed as 0.
    static OpaqueWindowPtr* Dialog(twobyte dialogId, FXDialogCallback callback, OpaqueWindowPtr* parent,
                                   twobyte mode, void* data);
    static tbool EndDialog(OpaqueWindowPtr* dialog);
    static fourbyte GetDlgCntlVal(OpaqueWindowPtr* dialog, fourbyte item);
    static tbool SetDlgCntlVal(OpaqueWindowPtr* dialog, fourbyte item, fourbyte value);
    static fourbyte GetDlgItemVal(OpaqueWindowPtr* dialog, fourbyte item, twobyte kind);
    static tbool SetDlgItemVal(OpaqueWindowPtr* dialog, fourbyte item, twobyte kind, fourbyte value);
    static tbool GetDlgItemUser(OpaqueWindowPtr* dialog, fourbyte item, twobyte kind, double* value);
    static tbool SetDlgItemUser(OpaqueWindowPtr* dialog, fourbyte item, twobyte kind, double value);
    static tbool GetDlgString_UTF16(OpaqueWindowPtr* dialog, fourbyte item, eUniChar16* buffer,
                                    ufourbyte max);
    static tbool SetDlgString_UTF16(OpaqueWindowPtr* dialog, fourbyte item, const eUniChar16* text);
    static tbool GetDlgString(OpaqueWindowPtr* dialog, fourbyte item, char* buffer, ufourbyte size);
    static tbool EnableDlgItem(OpaqueWindowPtr* dialog, fourbyte item, tbool enable);
    static tbool SetDlgFocus(OpaqueWindowPtr* dialog, fourbyte item);
    static tbool SetTimer(OpaqueWindowPtr* dialog, fourbyte timerId, ufourbyte period);

    // Optional: without the host's call, or on a host too old to have one, the item is shown or hidden
    // through the platform's dialog items.
    static tbool ShowHideDlgItem(OpaqueWindowPtr* dialog, fourbyte item, tbool show);
    // Optional: without the host's call nothing happens.
    static void KillTimer(OpaqueWindowPtr* dialog, fourbyte timerId);
    // Optional: the host's font dialog on the entry; without it 0 (cancelled) and the entry unchanged.
    static tbool FontDialog_UTF16(OpaqueWindowPtr* window, EFontChoice* entry, const eUniChar16* title,
                                  fourbyte reserved1, fourbyte reserved2);

    // Host edits opened through this binding and not yet ended or cancelled.
    static int OpenEditCount();

private:
    // The host's current document, kept for the step.
    static utwobyte AskCurrentViriziDocument();
};
