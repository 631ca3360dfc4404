/*
 * Binds each framework call to the host function of the same name. The function is found in the
 * engine bundle, or failing that the main program, on first use and kept in a per-call atomic
 * slot. A missing function gives a neutral result such as 0, -1, null or a fallback value. Calls
 * that switch documents, parts, edits, dialogs, menus or layout tell FinPIHostAnswers the context
 * changed, and writes report the record or frame they touch. Within a step, preference reads, the
 * current document and the layer count can be answered from what FinPIHostAnswers keeps.
 * gOpenEdits counts the edits opened here, so that ends and cancels reach the host only for those
 * edits.
 */
#include "FXBinding.h"

#include <algorithm>
#include <atomic>

#include "FinPIHostAnswers.h"
#include "FinPIHostVersion.h"
#include "platform/Bundles.h"
#include "platform/Windows.h"

namespace {

// Set by the first FindEngine that finds a bundle and never cleared afterwards, so every later
// look-up searches that same bundle.
platform::bundles::BundleRef gEngine = nullptr;
// Raised only by CountOpenedEdit and lowered only by EndFinaleEdit and CancelFinaleEdit. Both of
// those check it first, so it never drops below 0.
int gOpenEdits = 0;

// Hosts from this version word on show and hide items themselves.
constexpr utwobyte kHostShowHideVersionWord = 0x0C00;

// Casts the engine's untyped address to the exact pointer type. A null address stays null, and
// every caller tests fn before calling through it.
template <class Fn>
Fn Lookup(const char* name) {
    return reinterpret_cast<Fn>(FXBinding::EngineFunction(name));
}

// Only an edit the host opened is counted, so that no end or cancel reaches it unbalanced.
tbool CountOpenedEdit(tbool opened) {
    // The context is reported changed even when the host refused to open the edit; only a
    // successful open is counted.
    FinPIHostAnswers::ContextChanged();
    if (opened) {
        ++gOpenEdits;
    }
    return opened;
}

// The function pointer of one host function, looked up on its first call and kept for the process. It is
// read without the guard a local static with a dynamic initialiser takes, and the look-up is out of line:
// the calls the document walk makes for every frame pass straight through to the host.
template <class Fn>
class HostFunction {
public:
    // The constexpr constructor lets the macro's static slot be constinit, so it has no dynamic
    // initialiser and no guard check on each call.
    explicit constexpr HostFunction(const char* name) : m_name(name) {}

    Fn Get() {
        // Once m_looked reads true, the acquire pairs with the release in Look, so the relaxed
        // load of m_fn sees the stored pointer. Before that, the call goes to Look. Two first
        // callers may both look; they store the same address.
        return m_looked.load(std::memory_order_acquire) ? m_fn.load(std::memory_order_relaxed) : Look();
    }

private:
    // noinline and cold keep the look-up out of Get, so each call site inlines to a load and a
    // branch.
    [[gnu::noinline, gnu::cold]] Fn Look() {
        const Fn fn = Lookup<Fn>(m_name);
        m_fn.store(fn, std::memory_order_relaxed);
        // Released only after m_fn is stored, so a reader that sees true also sees the pointer. A
        // null result is kept too: a function the engine lacks is never searched for again.
        m_looked.store(true, std::memory_order_release);
        return fn;
    }

    const char* m_name;
    std::atomic<Fn> m_fn{nullptr};
    std::atomic<bool> m_looked{false};
};

// Expands to one static slot per host function, typed from that function's own declaration, plus a
// local fn holding its pointer or null. Every method using it must test fn before calling.
#define FX_FUNCTION(name)                                                        \
    static constinit HostFunction<decltype(&::name)> hostFunction_##name{#name}; \
    const auto fn = hostFunction_##name.Get()

}  // namespace

// The engine library is searched for until it is found. When it is absent, the main program bundle
// is taken and kept, so an engine library loaded later is not picked up.
bool FXBinding::FindEngine() {
    if (!gEngine) {
        gEngine = platform::bundles::findBundle(kEngineIdentifier);
    }
    if (!gEngine) {
        gEngine = platform::bundles::mainBundle();
    }
    return gEngine != nullptr;
}

void* FXBinding::EngineFunction(const char* name) {
    return FindEngine() ? platform::bundles::functionPointer(gEngine, name) : nullptr;
}

utwobyte FXBinding::AskCurrentViriziDocument() {
    FX_FUNCTION(FX_GetCurrentViriziDocument);
    // 0 when the host lacks the call. Even that 0 is handed to KeepDocument, so the step reuses
    // it.
    const utwobyte document = fn ? fn(kInterfaceVersion) : 0;
    FinPIHostAnswers::KeepDocument(document);
    return document;
}

utwobyte FXBinding::GetNextViriziDocument(utwobyte document) {
    FX_FUNCTION(FX_GetNextViriziDocument);
    return fn ? fn(document, kInterfaceVersion) : 0;
}

tbool FXBinding::SetCurrentViriziDocument(utwobyte document) {
    FX_FUNCTION(FX_SetCurrentViriziDocument);
    // The context is reported changed before the switch is asked for, whether or not the host has
    // the call.
    FinPIHostAnswers::ContextChanged();
    return fn ? fn(document, kInterfaceVersion) : 0;
}

bool FXBinding::HasFinaleEdits() {
    FX_FUNCTION(FX_StartFinaleEdit_UTF16);
    // Shares its slot with StartFinaleEdit_UTF16, so asking costs at most the one look-up.
    return fn != nullptr;
}

tbool FXBinding::StartFinaleEdit_UTF16(const eUniChar16* undoText) {
    FX_FUNCTION(FX_StartFinaleEdit_UTF16);
    return CountOpenedEdit(fn ? fn(undoText, kInterfaceVersion) : 0);
}

tbool FXBinding::StartFinaleEdit(const char* undoText) {
    FX_FUNCTION(FX_StartFinaleEdit);
    return CountOpenedEdit(fn ? fn(undoText, kInterfaceVersion) : 0);
}

// Ends and cancels reach the host only for edits this binding opened, so the host never sees an
// unbalanced bracket. An edit the host could not end is still open: it stays counted, so that a cancel
// still reaches it.
tbool FXBinding::EndFinaleEdit() {
    FX_FUNCTION(FX_EndFinaleEdit);
    // Nothing opened here to end, so 1 is returned without asking the host. For example, with two
    // edits open, a successful end leaves 1 and a failed end also leaves 1, so a later cancel
    // still reaches the host.
    if (gOpenEdits <= 0) {
        return 1;
    }
    FinPIHostAnswers::ContextChanged();
    // Without the host call this is 0 and the count stays, so the edit still counts as open.
    const tbool ended = fn ? fn(kInterfaceVersion) : 0;
    if (ended) {
        --gOpenEdits;
    }
    return ended;
}

void FXBinding::CancelFinaleEdit() {
    FX_FUNCTION(FX_CancelFinaleEdit);
    if (gOpenEdits <= 0) {
        return;
    }
    // Lowered before the host call and even when the host lacks the function. A cancel always
    // closes the edit for this count, so the count cannot stay stuck above 0.
    --gOpenEdits;
    FinPIHostAnswers::ContextChanged();
    if (fn) {
        fn(kInterfaceVersion);
    }
}

int FXBinding::OpenEditCount() {
    return gOpenEdits;
}

OpaqueWindowPtr* FXBinding::GetCurrentWindow() {
    FX_FUNCTION(FX_GetCurrentWindow);
    return fn ? fn(kInterfaceVersion) : nullptr;
}

tbool FXBinding::GetCurrentWindowInfo(EWindowInfo* info) {
    FX_FUNCTION(FX_GetCurrentWindowInfo);
    return fn ? fn(info, 0x09000000) : 0;
}

tbool FXBinding::GetDocumentPathMac(utwobyte document, EDocumentPath* info) {
    FX_FUNCTION(FX_GetDocumentPathMac);
    return fn ? fn(document, info, kInterfaceVersion) : 0;
}

tbool FXBinding::ExecuteMenuItem(fourbyte command) {
    FX_FUNCTION(FX_ExecuteMenuItem);
    // The context is reported changed after the command has run, whatever it returned.
    const tbool done = fn ? fn(command, kInterfaceVersion) : 0;
    FinPIHostAnswers::ContextChanged();
    return done;
}

twobyte FXBinding::GetCurrentPartID() {
    FX_FUNCTION(FX_GetCurrentPartID);
    // -1 without the host, matching GetNextPartID's fallback.
    return fn ? fn(kInterfaceVersion) : -1;
}

void FXBinding::SetCurrentPartID(twobyte part) {
    FX_FUNCTION(FX_SetCurrentPartID);
    FinPIHostAnswers::ContextChanged();
    if (fn) {
        fn(part, kInterfaceVersion);
    }
}

void FXBinding::SetCurrentPartInView(twobyte part) {
    FX_FUNCTION(FX_SetCurrentPartInView);
    FinPIHostAnswers::ContextChanged();
    if (fn) {
        fn(part, kInterfaceVersion);
    }
}

twobyte FXBinding::GetNextPartID(twobyte part) {
    FX_FUNCTION(FX_GetNextPartID);
    return fn ? fn(part, kInterfaceVersion) : -1;
}

const eUniChar16* FXBinding::GetPartName(twobyte part) {
    // Static so the returned pointer stays valid after return; without the host every part is
    // named with one blank.
    static const eUniChar16 kOneBlank[] = {u' ', 0};
    FX_FUNCTION(FX_GetPartName);
    return fn ? fn(part, kInterfaceVersion) : kOneBlank;
}

twobyte FXBinding::GetMaxLayers() {
    FX_FUNCTION(FX_GetMaxLayers);
    twobyte layers = 0;
    // A count kept for the step answers without calling the host.
    if (FinPIHostAnswers::KnownLayers(layers)) {
        return layers;
    }
    // 4 when the host lacks the call. The fallback is kept like a real answer, so later calls in
    // the step give the same count.
    layers = fn ? fn(kInterfaceVersion) : 4;
    FinPIHostAnswers::KeepLayers(layers);
    return layers;
}

tbool FXBinding::AutoNumberedName_UTF16(CMPER nameText, twobyte staff, eUniChar16* buffer, twobyte size,
                                        tbool plain) {
    FX_FUNCTION(FX_AutoNumberedName_UTF16);
    return fn ? fn(nameText, staff, buffer, size, plain, kInterfaceVersion) : 0;
}

tbool FXBinding::UpdateLayout(twobyte firstPage) {
    FX_FUNCTION(FX_UpdateLayout);
    FinPIHostAnswers::ContextChanged();
    // The context is reported changed before layout, and the second host argument is passed as 0.
    return fn ? fn(firstPage, 0, kInterfaceVersion) : 0;
}

tbool FXBinding::RedrawMusic(const EREGION* region) {
    FX_FUNCTION(FX_RedrawMusic);
    return fn ? fn(region, kInterfaceVersion) : 0;
}

tbool FXBinding::RebeamRegion(const EREGION* region) {
    FX_FUNCTION(FX_RebeamRegion);
    return fn ? fn(region, 0, kInterfaceVersion) : 0;
}

tbool FXBinding::GetCurERegions(EREGION* document, EREGION* selection, EREGION* wholeDocument) {
    FX_FUNCTION(FX_GetCurERegions);
    return fn ? fn(document, selection, wholeDocument, kInterfaceVersion) : 0;
}

twobyte FXBinding::SlotToInst(twobyte slot, utwobyte instrumentList) {
    FX_FUNCTION(FX_SlotToInst);
    return fn ? fn(slot, instrumentList, kInterfaceVersion) : 0;
}

twobyte FXBinding::InstToSlot(twobyte staff, utwobyte instrumentList) {
    FX_FUNCTION(FX_InstToSlot);
    return fn ? fn(staff, instrumentList, kInterfaceVersion) : 0;
}

tbool FXBinding::GetShowLayer(twobyte layer) {
    FX_FUNCTION(FX_GetShowLayer);
    return fn ? fn(layer, kInterfaceVersion) : 0;
}

TimeEdu32 FXBinding::GetMeasureDuration(twobyte staff, twobyte measure) {
    FX_FUNCTION(FX_GetMeasureDuration);
    return fn ? fn(staff, measure, kInterfaceVersion) : 0;
}

twobyte FXBinding::GetKeySig(twobyte measure, twobyte staff, twobyte flag) {
    FX_FUNCTION(FX_GetKeySig);
    return fn ? fn(measure, staff, flag, 0) : 0;
}

twobyte FXBinding::NoteToMidi(const EXNOTE* note, twobyte key) {
    FX_FUNCTION(FX_NoteToMidi);
    return fn ? fn(note, key, kInterfaceVersion) : -1;
}

// A preference read into a buffer is kept for the step: the host copies what fits and reports the size it
// holds, and a kept answer does the same.
tbool FXBinding::LoadEData(EXTAG tag, EDataID* id, void* buffer, ufourbyte* size, fourbyte layoutVersion) {
    FX_FUNCTION(FX_LoadEData);
    // Without the host nothing is read, kept or written to buffer.
    if (!fn) {
        return 0;
    }
    // Only preference tags read inside a step, with id, buffer and size all given, are kept. Every
    // other read goes straight to the host.
    if (!id || !buffer || !size || !FinPIHostAnswers::InStep() || !FinPIHostAnswers::IsPreference(tag, *id)) {
        return fn(tag, id, buffer, size, layoutVersion);
    }
    // The key holds the current document and the caller's buffer size as capacity. A read for
    // another document, or with a different buffer size, is not answered from this entry.
    const FinPIHostAnswers::PreferenceKey key{GetCurrentViriziDocument(),     tag, *id, layoutVersion, *size,
                                              FinPIHostAnswers::Read::kRecord};
    if (const auto* kept = FinPIHostAnswers::FindPreference(key)) {
        // Copies the kept bytes, at most capacity of them, and reports the host's size. For
        // example, with capacity 16 and a host that reported 24, 16 bytes are copied and *size
        // becomes 24, just as the host answered.
        std::copy(kept->bytes.begin(), kept->bytes.end(), static_cast<unsigned char*>(buffer));
        *size = kept->reported;
        return 1;
    }
    // A failed host read is not kept, so the next identical read asks the host again.
    if (!fn(tag, id, buffer, size, layoutVersion)) {
        return 0;
    }
    const auto* bytes = static_cast<const unsigned char*>(buffer);
    // Keeps min(capacity, reported) bytes: no more than the buffer holds, and fewer when the
    // record is smaller. For example, capacity 16 and reported 10 keep 10 bytes.
    FinPIHostAnswers::KeepPreference(key, {*size, {bytes, bytes + std::min(key.capacity, *size)}});
    return 1;
}

tbool FXBinding::LoadRecord(EXTAG tag, EDataID* id, void* buffer, ufourbyte* size, fourbyte layoutVersion) {
    // Uses the same host function as LoadEData but skips every check and every kept answer.
    FX_FUNCTION(FX_LoadEData);
    return fn ? fn(tag, id, buffer, size, layoutVersion) : 0;
}

tbool FXBinding::NextEData(EXTAG tag, EDataID* id, void* buffer, ufourbyte size, fourbyte layoutVersion) {
    FX_FUNCTION(FX_NextEData);
    return fn ? fn(tag, id, buffer, size, layoutVersion) : 0;
}

tbool FXBinding::PreviousEData(EXTAG tag, EDataID* id, void* buffer, ufourbyte size, fourbyte layoutVersion) {
    FX_FUNCTION(FX_PreviousEData);
    return fn ? fn(tag, id, buffer, size, layoutVersion) : 0;
}

tbool FXBinding::SaveEData(EXTAG tag, EDataID* id, const void* buffer, ufourbyte size,
                           fourbyte layoutVersion) {
    FX_FUNCTION(FX_SaveEData);
    // The write is reported before the host call, even when the host lacks the function or the
    // write fails.
    FinPIHostAnswers::RecordWritten(tag, id);
    return fn ? fn(tag, id, buffer, size, layoutVersion) : 0;
}

tbool FXBinding::CreateEData(EXTAG tag, EDataID* id, const void* buffer, ufourbyte size,
                             fourbyte layoutVersion) {
    FX_FUNCTION(FX_CreateEData);
    // Reported like a save, before the host call and whatever its outcome.
    FinPIHostAnswers::RecordWritten(tag, id);
    return fn ? fn(tag, id, buffer, size, layoutVersion) : 0;
}

tbool FXBinding::DeleteEData(EXTAG tag, EDataID* id, fourbyte layoutVersion) {
    FX_FUNCTION(FX_DeleteEData);
    // A deletion is reported as a write of the same record, before the host call.
    FinPIHostAnswers::RecordWritten(tag, id);
    return fn ? fn(tag, id, layoutVersion) : 0;
}

ufourbyte FXBinding::StartMassEdit(const EREGION* region, fourbyte count) {
    FX_FUNCTION(FX_StartMassEdit);
    // A handle of 0 without the host; MassEditProgress and EndMassEdit then receive that 0.
    return fn ? fn(region, count, kInterfaceVersion) : 0;
}

tbool FXBinding::MassEditProgress(ufourbyte handle, fourbyte units, twobyte instrument, twobyte measure,
                                  twobyte layer) {
    FX_FUNCTION(FX_MassEditProgress);
    return fn ? fn(handle, units, instrument, measure, layer, kInterfaceVersion) : 0;
}

void FXBinding::EndMassEdit(ufourbyte handle, tbool cancelled) {
    FX_FUNCTION(FX_EndMassEdit);
    if (fn) {
        fn(handle, cancelled, kInterfaceVersion);
    }
}

twobyte FXBinding::AlertMessage(OpaqueWindowPtr* window, twobyte type, const char* text) {
    FX_FUNCTION(FX_AlertMessage);
    return fn ? fn(window, type, 0, text, kInterfaceVersion) : 0;
}

EXTGF2005a* FXBinding::LoadTGF(utwobyte instrumentList, twobyte slot, twobyte measure, twobyte layer,
                               twobyte flag) {
    FX_FUNCTION(FX_LoadTGF);
    // Null without the host, so callers must test the frame before using or freeing it.
    return fn ? fn(instrumentList, slot, measure, layer, flag, kFrameCallVersion) : nullptr;
}

tbool FXBinding::SaveTGF(EXTGF2005a* frame) {
    FX_FUNCTION(FX_SaveTGF);
    // A null frame reports nothing but is still passed to the host.
    if (frame) {
        // The host saves a frame only to the current document.
        FinPIHostAnswers::FrameWritten(GetCurrentViriziDocument(), frame->staff, frame->measure);
    }
    return fn ? fn(frame, kFrameCallVersion) : 0;
}

void FXBinding::FreeTGF(EXTGF2005a* frame) {
    FX_FUNCTION(FX_FreeTGF);
    if (fn) {
        // Without the host call nothing is freed.
        fn(frame, kFrameCallVersion);
    }
}

tbool FXBinding::InsertEXENTRY(EXTGF2005a* frame, twobyte index, twobyte count) {
    FX_FUNCTION(FX_InsertEXENTRY);
    return fn ? fn(frame, index, count, kFrameCallVersion) : 0;
}

tbool FXBinding::DeleteEXENTRY(EXTGF2005a* frame, twobyte index, twobyte count) {
    FX_FUNCTION(FX_DeleteEXENTRY);
    return fn ? fn(frame, index, count, kFrameCallVersion) : 0;
}

tbool FXBinding::GetEntryMetrics(twobyte staff, twobyte measure, ufourbyte entryNumber, EEntryMetrics* em,
                                 EMeasureMetrics* mm, twobyte option) {
    FX_FUNCTION(FX_GetEntryMetrics);
    return fn ? fn(staff, measure, entryNumber, em, mm, option, kInterfaceVersion) : 0;
}

tbool FXBinding::GetTGFEntryMetrics(EXTGF2005a* frame, EEntryMetrics* entries, EMeasureMetrics* mm,
                                    twobyte flag) {
    FX_FUNCTION(FX_GetTGFEntryMetrics);
    return fn ? fn(frame, entries, mm, flag, kFrameCallVersion) : 0;
}

twobyte FXBinding::FontNameToNum(const char* name) {
    FX_FUNCTION(FX_FontNameToNum);
    return fn ? fn(name, kInterfaceVersion) : 0;
}

tbool FXBinding::FontNumToName(twobyte font, char* name) {
    FX_FUNCTION(FX_FontNumToName);
    return fn ? fn(font, name, kInterfaceVersion) : 0;
}

const eUniChar16* FXBinding::ParseCaretCommand_UTF16(const eUniChar16* text, twobyte* stop, EXTAG rawTextTag,
                                                     ETextStyle* style) {
    FX_FUNCTION(FX_ParseCaretCommand_UTF16);
    if (fn) {
        return fn(text, stop, rawTextTag, style, kInterfaceVersion);
    }
    // Without the host, *stop is set to 1 when stop is given and text comes back unchanged, so no
    // command is read.
    if (stop) {
        *stop = 1;
    }
    return text;
}

OpaqueWindowPtr* FXBinding::Dialog(twobyte dialogId, FXDialogCallback callback, OpaqueWindowPtr* parent,
                                   twobyte mode, void* data) {
    FX_FUNCTION(FX_Dialog);
    // The context is reported changed after the host returns, whether or not a window was shown.
    OpaqueWindowPtr* shown = fn ? fn(dialogId, callback, parent, mode, data, kInterfaceVersion) : nullptr;
    FinPIHostAnswers::ContextChanged();
    return shown;
}

tbool FXBinding::EndDialog(OpaqueWindowPtr* dialog) {
    FX_FUNCTION(FX_EndDialog);
    return fn ? fn(dialog, kInterfaceVersion) : 0;
}

fourbyte FXBinding::GetDlgCntlVal(OpaqueWindowPtr* dialog, fourbyte item) {
    FX_FUNCTION(FX_GetDlgCntlVal);
    return fn ? fn(dialog, item, 0, 0, kInterfaceVersion) : 0;
}

tbool FXBinding::SetDlgCntlVal(OpaqueWindowPtr* dialog, fourbyte item, fourbyte value) {
    FX_FUNCTION(FX_SetDlgCntlVal);
    return fn ? fn(dialog, item, 0, value, kInterfaceVersion) : 0;
}

fourbyte FXBinding::GetDlgItemVal(OpaqueWindowPtr* dialog, fourbyte item, twobyte kind) {
    FX_FUNCTION(FX_GetDlgItemVal);
    return fn ? fn(dialog, item, kind, kInterfaceVersion) : 0;
}

tbool FXBinding::SetDlgItemVal(OpaqueWindowPtr* dialog, fourbyte item, twobyte kind, fourbyte value) {
    FX_FUNCTION(FX_SetDlgItemVal);
    return fn ? fn(dialog, item, kind, value, kInterfaceVersion) : 0;
}

tbool FXBinding::GetDlgItemUser(OpaqueWindowPtr* dialog, fourbyte item, twobyte kind, double* value) {
    FX_FUNCTION(FX_GetDlgItemUser);
    return fn ? fn(dialog, item, kind, value, kInterfaceVersion) : 0;
}

tbool FXBinding::SetDlgItemUser(OpaqueWindowPtr* dialog, fourbyte item, twobyte kind, double value) {
    FX_FUNCTION(FX_SetDlgItemUser);
    return fn ? fn(dialog, item, kind, value, kInterfaceVersion) : 0;
}

tbool FXBinding::GetDlgString_UTF16(OpaqueWindowPtr* dialog, fourbyte item, eUniChar16* buffer,
                                    ufourbyte max) {
    FX_FUNCTION(FX_GetDlgString_UTF16);
    return fn ? fn(dialog, item, buffer, max, kInterfaceVersion) : 0;
}

tbool FXBinding::SetDlgString_UTF16(OpaqueWindowPtr* dialog, fourbyte item, const eUniChar16* text) {
    FX_FUNCTION(FX_SetDlgString_UTF16);
    return fn ? fn(dialog, item, text, kInterfaceVersion) : 0;
}

tbool FXBinding::GetDlgString(OpaqueWindowPtr* dialog, fourbyte item, char* buffer, ufourbyte size) {
    FX_FUNCTION(FX_GetDlgString);
    return fn ? fn(dialog, item, buffer, size, kInterfaceVersion) : 0;
}

tbool FXBinding::EnableDlgItem(OpaqueWindowPtr* dialog, fourbyte item, tbool enable) {
    FX_FUNCTION(FX_EnableDlgItem);
    return fn ? fn(dialog, item, enable, kInterfaceVersion) : 0;
}

tbool FXBinding::SetDlgFocus(OpaqueWindowPtr* dialog, fourbyte item) {
    FX_FUNCTION(FX_SetDlgFocus);
    return fn ? fn(dialog, item, kInterfaceVersion) : 0;
}

tbool FXBinding::SetTimer(OpaqueWindowPtr* dialog, fourbyte timerId, ufourbyte period) {
    FX_FUNCTION(FX_SetTimer);
    return fn ? fn(dialog, timerId, period, kInterfaceVersion) : 0;
}

tbool FXBinding::ShowHideDlgItem(OpaqueWindowPtr* dialog, fourbyte item, tbool show) {
    FX_FUNCTION(FX_ShowHideDlgItem);
    // The host's call is used only when it exists and the host version word is at least 0x0C00.
    // Otherwise the platform fallback below runs.
    if (fn && FinPIHostVersion::Word() >= kHostShowHideVersionWord) {
        return fn(dialog, item, show, kInterfaceVersion);
    }
    // In the fallback an item the window lacks gives 0. Otherwise the platform shows or hides it
    // and the call reports 1.
    if (!platform::windows::hasItem(dialog, item)) {
        return 0;
    }
    if (show) {
        platform::windows::showItem(dialog, item);
    } else {
        platform::windows::hideItem(dialog, item);
    }
    return 1;
}

void FXBinding::KillTimer(OpaqueWindowPtr* dialog, fourbyte timerId) {
    FX_FUNCTION(FX_KillTimer);
    if (fn) {
        // Without the host's call the timer is left running; nothing happens.
        fn(dialog, timerId, kInterfaceVersion);
    }
}

tbool FXBinding::FontDialog_UTF16(OpaqueWindowPtr* window, EFontChoice* entry, const eUniChar16* title,
                                  fourbyte reserved1, fourbyte reserved2) {
    FX_FUNCTION(FX_FontDialog_UTF16);
    // Without the host this is 0, taken as cancelled, and entry is left untouched.
    return fn ? fn(window, entry, title, reserved1, reserved2, kInterfaceVersion) : 0;
}
