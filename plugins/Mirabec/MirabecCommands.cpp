// Mirabec's commands: Copy, Paste and Clear of one group, and their All forms over every group shown.
#include <string>
#include <vector>

#include "FXBinding.h"
#include "FinPIAlert.h"
#include "FinPIDoc.h"
#include "FinPIException.h"
#include "FinPIStaffView.h"
#include "FinPIUtil.h"
#include "FinPIUtilDialogs.h"
#include "FinPIVarString.h"
#include "Mirabec.h"

namespace {

// Capacity, in UTF-16 units, of the undo text buffers that OnPaste and OnPasteAll fill.
constexpr ufourbyte kUndoUnits = 512;
// Capacity, in bytes, of the group name fetched for the paste note in OnPaste.
constexpr short kNameUnits = 256;

// The documents a paste works on: every open one in the host's order, or the current one alone.
std::vector<utwobyte> PasteDocuments(bool all) {
    std::vector<utwobyte> documents;
    // Without all, the list holds just the current document, so callers run their document loop
    // once.
    if (!all) {
        documents.push_back(FXBinding::GetCurrentViriziDocument());
        return documents;
    }
    FinPIDoc document;
    // Each successful SetToNext yields one more document ID. The loop ends on the first failure,
    // and with no open document the list stays empty.
    while (document.SetToNext()) {
        documents.push_back(document.ID());
    }
    return documents;
}

// The pending error, when there is one, is shown and the slot emptied.
void ShowPendingError() {
    if (FinPIPendingError::HasError()) {
        FinPI::HandleException();
    }
}

}  // namespace

// Each command checks this first. It returns 1 when a current document exists; otherwise it raises
// the no-open-document error through RaiseHandleException and returns 0.
tbool Mirabec::CheckDocsOpen() const {
    if (FXBinding::GetCurrentViriziDocument() != 0) {
        return 1;
    }
    RaiseHandleException(FinPINoOpenDocumentError(""));
    return 0;
}

void Mirabec::OnRedraw() {
    EREGION document{};
    EREGION selection{};
    EREGION whole{};
    // Only the region returned in whole is redrawn. The document and selection regions are filled
    // only because the call writes all three.
    FXBinding::GetCurERegions(&document, &selection, &whole);
    FXBinding::RedrawMusic(&whole);
}

// Copies group g's items from the current document into the plugin's own config page, walking from
// firstItem to lastItem. Each item is read twice: first with sizeOnly to learn its count and total
// size, then into a buffer of exactly that size. Any failure clears the whole group through
// OnClear, so the page never keeps part of a group.
tbool Mirabec::OnCopy(OpaqueWindowPtr* dlg, short g, short quiet) {
    if (!CheckDocsOpen()) {
        return 0;
    }
    bool copied = false;
    bool failed = false;
    bool writeFailed = false;
    // Set when an item after one already copied holds nothing: the group would mix two copies.
    bool partial = false;
    for (short item = prefGroup[g].firstItem; item <= prefGroup[g].lastItem; ++item) {
        PrefData header{};
        // In the sizing pass nothing is written past the header. For an empty item that is not
        // replaced, quiet mode returns 1 with a zeroed header, so the header.count test below sees
        // 0. Non-quiet mode alerts and returns 0.
        const short count = GetPrefItemFromDoc(item, &header, 1, quiet, 0);
        if (prefItem[item].replace && count < 1 && header.headerSize == PrefData::kHeaderSize &&
            header.count < 1) {
            // A replaced item without records is empty like any other: nothing was found, which Copy
            // says and Copy All passes over.
            if (!quiet) {
                FinPIAlert::AlertStrID(FinPIUtil::QLFX_ConvertFXDlgToWindowPtr(dlg), FinPIAlert::kOK,
                                       kNothingFoundAlert);
                failed = true;
            }
            // In quiet mode an empty replaced item ends the group without an alert, and the group
            // is cleared only if an earlier item was already stored. Example: when the first item
            // is empty, copied is false, so 1 is returned with the menu item marked empty.
            partial = quiet && copied;
            break;
        }
        if (!prefItem[item].replace) {
            // A count below 1 here means the non-quiet read has already alerted that nothing was
            // found.
            if (count < 1) {
                failed = true;
                break;
            }
            // Reached in quiet mode, where an empty item comes back as count 1 with a zeroed
            // header. The rest of the group is skipped, and the group is cleared only if items
            // before this one were stored.
            if (header.count < 1) {
                partial = copied;
                break;
            }
        }
        // A header that does not even hold itself cannot be read into.
        if (header.totalSize < PrefData::kHeaderSize) {
            writeFailed = true;
            break;
        }
        PrefData* buffer = NewPrefData(header.totalSize);
        if (!buffer) {
            FinPIAlert::AlertStrID(FinPIUtil::QLFX_ConvertFXDlgToWindowPtr(dlg), FinPIAlert::kOK,
                                   kNoMemoryAlert);
            failed = true;
            break;
        }
        // Passing count as the limit caps the filling read at the entries the sizing pass counted,
        // so it fills no more entries than totalSize was computed for. The buffer is freed before
        // the result is checked, whether or not the read and store succeeded.
        const bool stored = GetPrefItemFromDoc(item, buffer, 0, quiet, count) != 0 &&
                            PutPrefItemToCfg(item, buffer, OwnPage());
        FreePrefData(buffer);
        if (!stored) {
            writeFailed = true;
            break;
        }
        copied = true;
    }
    // Only a storage failure raises the config write error; the other failures have already
    // alerted or passed quietly.
    if (writeFailed) {
        RaiseHandleException(FinPIConfigWriteError("Mirabec::OnCopy"));
    }
    if (failed || writeFailed || partial) {
        // OnClear deletes every item of the group from the config page and marks the menu item
        // empty, so a failed copy leaves nothing behind.
        OnClear(dlg, g);
        return 0;
    }
    if (g == CurrentGroup() && copied) {
        UpdateDialogText(dlg, g);
    }
    // The menu item's mark records whether the group now holds a copy.
    SetIDWhichText(dlg, prefGroup[g].menuItem, copied ? 1 : 0);
    return 1;
}

// Writes group g's stored items into the current document in order. A missing stored item ends the
// loop with true, so items after a gap are not pasted. Only a failed PutPrefItemToDoc gives false.
bool Mirabec::PasteItems(short g) {
    for (short item = prefGroup[g].firstItem; item <= prefGroup[g].lastItem; ++item) {
        PrefData* stored = GetPrefItemFromCfg(item, OwnPage());
        if (!stored) {
            break;
        }
        const bool written = PutPrefItemToDoc(item, stored) != 0;
        FreePrefData(stored);
        if (!written) {
            return false;
        }
    }
    return true;
}

// Pastes group g from the config page. Called alone, it covers every open document when
// DoAllDocuments is set, opening one undo edit per document and redrawing at the end. From
// OnPasteAll, inPasteAll is 1: only the current document is used, and the caller owns the edit and
// the redraw.
tbool Mirabec::OnPaste(OpaqueWindowPtr*, short g, short inPasteAll) {
    if (!CheckDocsOpen()) {
        return 0;
    }
    const short m = prefGroup[g].menuItem;
    const utwobyte start = FXBinding::GetCurrentViriziDocument();
    // Under Paste All the caller has already made each document current in turn, so only the
    // current document is listed here.
    const std::vector<utwobyte> documents = PasteDocuments(DoAllDocuments() && !inPasteAll);
    eUniChar16 undoText[kUndoUnits] = {};
    GetUndoTextForMenuItem(m, undoText, kUndoUnits);
    bool failed = false;
    bool noted = false;
    for (const utwobyte document : documents) {
        FinPIDoc(document).SetFinaleToThisDocument();
        // If OpenEdit fails, earlier documents keep their pastes and later ones are not visited.
        if (!inPasteAll && !OpenEdit(undoText, "Mirabec::OnPaste")) {
            failed = true;
            break;
        }
        // The settings are the score's: pasted through the score's view whatever part is current.
        const twobyte part = FXBinding::GetCurrentPartID();
        FXBinding::SetCurrentPartID(static_cast<twobyte>(FinPIScoreView::kScore));
        // A document counts as touched once its first item was stored.
        PrefData* first = GetPrefItemFromCfg(prefGroup[g].firstItem, OwnPage());
        // An empty first item makes PasteItems store nothing, so the edit is then closed without
        // being kept.
        const bool touched = first != nullptr;
        FreePrefData(first);
        failed = !PasteItems(g);
        // The current part is restored before any error is shown or the edit is closed, on failure
        // as well.
        FXBinding::SetCurrentPartID(part);
        if (failed) {
            // The error of the item that failed is shown before its document's changes are dropped.
            ShowPendingError();
        }
        if (!inPasteAll) {
            CloseEdit(!failed && touched, "Mirabec::OnPaste");
        }
        if (failed) {
            break;
        }
        // The paste note is shown at most once per command, for the first document that received
        // data. It appears only when FinaleVersion is below the group's pasteNoteVersion, and the
        // name's string ID is kFirstGroupName offset by the menu item.
        if (touched && !noted) {
            noted = true;
            if (FinaleVersion < prefGroup[g].pasteNoteVersion) {
                char name[kNameUnits] = {};
                FinPIUtil::QLFX_GetStringFromID(name, kNameUnits, kFirstGroupName + m);
                FinPIAlert::AlertStrIDCheckAgain(this, FinPIAlert::kOK, kPasteNoteAlert, name);
            }
        }
    }
    // With a single document the current one never changed, so only a multi-document paste
    // switches back to the starting document.
    if (documents.size() > 1) {
        FinPIDoc(start).SetFinaleToThisDocument();
    }
    if (!inPasteAll) {
        OnRedraw();
    }
    return failed ? 0 : 1;
}

// Pastes every visible group into each target document inside one undo edit per document. Groups
// are taken in two passes by pasteAllPass, so each pass-0 group goes in before any pass-1 group.
// OnPaste runs with inPasteAll 1, so it neither opens edits nor redraws.
void Mirabec::OnPasteAll(OpaqueWindowPtr* dlg) {
    if (!CheckDocsOpen()) {
        return;
    }
    const utwobyte start = FXBinding::GetCurrentViriziDocument();
    const std::vector<utwobyte> documents = PasteDocuments(DoAllDocuments() != 0);
    eUniChar16 undoText[kUndoUnits] = {};
    FinPIUtil::QLFX_GetUtf16StringFromID(undoText, static_cast<short>(kUndoUnits), kPasteAllUndo);
    for (const utwobyte document : documents) {
        FinPIDoc(document).SetFinaleToThisDocument();
        if (!OpenEdit(undoText, "Mirabec::OnPasteAll")) {
            break;
        }
        bool failed = false;
        bool pasted = false;
        for (twobyte pass = 0; pass <= 1; ++pass) {
            for (short g = 0; g < kGroupCount; ++g) {
                if (prefGroup[g].pasteAllPass != pass || !IsMenuItemVisible(prefGroup[g].menuItem)) {
                    continue;
                }
                if (!OnPaste(dlg, g, 1)) {
                    failed = true;
                    break;
                }
                pasted = true;
            }
        }
        // The edit is kept only when at least one group pasted and none failed.
        CloseEdit(!failed && pasted, "Mirabec::OnPasteAll");
    }
    if (documents.size() > 1) {
        FinPIDoc(start).SetFinaleToThisDocument();
    }
    OnRedraw();
}

// Deletes group g's items from the config page and marks its menu item empty. The dialog text is
// refreshed only when g is the shown group.
void Mirabec::OnClear(OpaqueWindowPtr* dlg, short g) {
    if (!CheckDocsOpen()) {
        return;
    }
    for (short item = prefGroup[g].firstItem; item <= prefGroup[g].lastItem; ++item) {
        DelPrefItemFromCfg(item, OwnPage());
    }
    SetIDWhichText(dlg, prefGroup[g].menuItem, 0);
    if (g == CurrentGroup()) {
        UpdateDialogText(dlg, g);
    }
}

// Copies each visible group in quiet mode, so empty groups pass without alerts, and a failed group
// is cleared by OnCopy itself. The shown group's text is then refreshed once, guarded against a
// negative current group.
void Mirabec::OnCopyAll(OpaqueWindowPtr* dlg) {
    if (!CheckDocsOpen()) {
        return;
    }
    bool anyFailed = false;
    for (short g = 0; g < kGroupCount; ++g) {
        if (IsMenuItemVisible(prefGroup[g].menuItem) && !OnCopy(dlg, g, 1)) {
            anyFailed = true;
        }
    }
    if (anyFailed && CurrentGroup() >= 0) {
        UpdateDialogText(dlg, CurrentGroup());
    }
}

// Only groups whose menu items are visible are cleared; hidden groups keep their copies.
void Mirabec::OnClearAll(OpaqueWindowPtr* dlg) {
    if (!CheckDocsOpen()) {
        return;
    }
    for (short g = 0; g < kGroupCount; ++g) {
        if (IsMenuItemVisible(prefGroup[g].menuItem)) {
            OnClear(dlg, g);
        }
    }
}
