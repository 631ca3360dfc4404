// A plug-in whose window stays open: the object is the plug-in and its window at once, and lives on the
// heap from the menu command until its window closes. Each press of the window's apply button runs the
// plug-in on the current document (or every open one). Each bundle keeps a list of its open objects,
// newest first, so that choosing an item again brings its window forward instead of opening another.
#pragma once

#include "FinPI.h"
#include "FinPIDialog.h"

class FinPIModeless : public FinPI, public FinPIDialog {
public:
    // name keys the window's stored position; titleSuffix (the plug-in's version text) is appended to
    // the window's title.
    FinPIModeless(OpaqueWindowPtr* window, twobyte dialogId, twobyte menuIndex, const eUniChar16* name,
                  const eUniChar16* titleSuffix = nullptr);
    ~FinPIModeless() override;

    // Opens the window and returns 0 with the object alive, or runs at once when a saved setting skips
    // the window; an object without a window deletes itself before returning.
    twobyte Invoke(EREGION* selection, EREGION* document) override;
    // The deleted saved setting's window position goes with it.
    void OnSavedSettingDelete(utwobyte windowId) override;
    // Shows the window modelessly; true when the host opened it.
    tbool DoDialog(EREGION* selection, EREGION* document) override;

    // Called when the same menu item is chosen again: brings the window to the front.
    virtual twobyte ReInvoke();
    // The window is being destroyed: stores its position, writes the settings, and the object deletes
    // itself once nothing of it runs any more.
    tbool OnCloseWindow(OpaqueWindowPtr* dlg) override;
    // Whether a saved setting may run the plug-in without showing the window.
    virtual tbool SupportsSkipOptions() const;
    // The plug-in's all-documents option as the window shows it.
    virtual tbool DoAllDocuments() const = 0;
    // Run DoPlugIn once per view, the score and each linked part.
    virtual tbool DoAllParts() const;
    // Switch each document to its score view before the work.
    virtual tbool RequiresScoreView() const;
    // Update the layout of a document after the work on it.
    virtual tbool ThisDocRequiresUpdateLayout(short document) const;
    // The stored position; without one, 10 pixels right of and below the window this plug-in opened
    // before.
    tbool GetStoredWPos(utwobyte windowId) override;
    // A window opened from a saved setting keeps its position under that setting's window id.
    utwobyte FixedIDForWPOS() const override;

    // The apply: runs DoPlugIn on the current document, or on every open one, each in its own undoable
    // edit; then writes the settings and, with closeAfter, closes the window.
    void OnDoPlugIn(OpaqueWindowPtr* dlg, short closeAfter, short allDocuments);
    // Go and Close of the window (items kOKItem and kCancelItem): both take the window into the settings
    // record; Go then runs the plug-in as OnDoPlugIn does, closing the window afterwards while check box
    // closeAfterGoItem is ticked, and Close closes the window. False, doing nothing, for another item.
    tbool HandleGoClose(OpaqueWindowPtr* dlg, long item, long closeAfterGoItem);
    // Fills the regions from the host's current selection and sets the work region; true when something
    // is selected.
    tbool GetWorkRegionFromCurrentSelection(EREGION* selection, EREGION* document);
    // Brings the window to the front; false when it is not open.
    tbool ShowFinPIDialog() const;

    // The open object of this bundle for a menu index, or null.
    static FinPIModeless* FindOpen(twobyte menuIndex);
    // ReInvoke of the open object for a menu index; false when none is open.
    static tbool ReInvokeOpen(twobyte menuIndex);
    // Head of the list of open objects.
    static FinPIModeless* currentWindow;

    FinPIModeless* Next() const { return m_next; }

private:
    struct DocumentResult {
        bool changed = false;
        bool stopped = false;
    };

    // The host's callback for the window: messages for an object that no longer exists are dropped.
    static tbool WindowCallBack(OpaqueWindowPtr* dlg, ufourbyte message, fourbyte wParam, fourbyte lParam,
                                void* data);
    static bool IsOpen(const void* dialog);
    // Applies to the documents of the apply loop, then redraws the starting document when it changed.
    void ApplyToDocuments(tbool hasSelection, EREGION& document, bool allDocuments);
    // One document in its own edit: DoPlugIn once, or once per view.
    DocumentResult ApplyToDocument(utwobyte documentId, bool isStart, bool scoreView, tbool hasSelection,
                                   EREGION& document);
    // DoPlugIn on the work region; true when it stopped everything with an error.
    bool RunDoPlugIn(tbool hasSelection, EREGION& document, bool& changed);

    FinPIModeless* m_next;
};
