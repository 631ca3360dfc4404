// The one way the framework reaches the host: each FX_ function is looked up by its exact name in the
// host's engine bundle at its first call, and the outcome, found or not, holds for the life of the
// process. Functions that older hosts lack give their neutral result instead.
#pragma once

#include "FXFunctions.h"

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
    static utwobyte GetCurrentViriziDocument();
    static utwobyte GetNextViriziDocument(utwobyte document);
    static tbool SetCurrentViriziDocument(utwobyte document);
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

    // Required.
    static tbool UpdateLayout(twobyte firstPage);
    static tbool RedrawMusic(const EREGION* region);
    static tbool GetCurERegions(EREGION* document, EREGION* selection, EREGION* wholeDocument);
    static twobyte SlotToInst(twobyte slot, utwobyte instrumentList);
    static twobyte InstToSlot(twobyte staff, utwobyte instrumentList);
    static tbool GetShowLayer(twobyte layer);
    static TimeEdu32 GetMeasureDuration(twobyte staff, twobyte measure);
    // flag 0: the measure's concert key; 1: the key written for the staff.
    static twobyte GetKeySig(twobyte measure, twobyte staff, twobyte flag);
    static tbool LoadEData(EXTAG tag, EDataID* id, void* buffer, ufourbyte* size, fourbyte layoutVersion);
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

    // Host edits opened through this binding and not yet ended or cancelled.
    static int OpenEditCount();
};
