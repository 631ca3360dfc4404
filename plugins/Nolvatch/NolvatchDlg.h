// Nolvatch's dialog (20700): the set's name and number, where its staves come from, a list of the score's
// staves to choose from, and the zoom. OK takes it into the owner's settings record.
#pragma once

#include "FinPIDialog.h"
#include "FinPIEditUnicodeText.h"
#include "FinPIUtilDialogs.h"

class Nolvatch;

class NolvatchDlg : public FinPIDialog {
public:
    NolvatchDlg(Nolvatch& owner, short dialogId, const eUniChar16* name, const eUniChar16* title);
    ~NolvatchDlg() override;

    void Dismiss(OpaqueWindowPtr* dlg) override;
    tbool OnInitializeWindow(OpaqueWindowPtr* dlg) override;
    void OnInitializeAfterShowWindow(OpaqueWindowPtr* dlg) override;
    tbool OnCommandExecute(OpaqueWindowPtr* dlg, long item) override;
    tbool OnPaint(OpaqueWindowPtr* dlg) override;
    // x carries the click's modifier word, y its packed point.
    tbool OnLButtonDown(OpaqueWindowPtr* dlg, long x, long y) override;
    tbool CopyDialogToConfigData(OpaqueWindowPtr* dlg) override;

    // The zoom pop-up shown (the other one stays hidden).
    static long ViewZoomCmdId();

    // The score's staves (slots 1, 2, ... of list 0) into the list, the stored ones selected.
    void PopulateListBox(OpaqueWindowPtr* dlg);
    // The record's staves from the staves selected in the list; false when the filling stopped.
    tbool GetNolvatchFromListBox(OpaqueWindowPtr* dlg);
    // Selects every staff of the list, or none.
    void SetAllStaves(OpaqueWindowPtr* dlg, short select);

private:
    // The staves with notes in the measures of the work region, across all staves.
    void SetActiveStaves(OpaqueWindowPtr* dlg);
    // The staves that have a slot in the work region's list.
    void SetCurrentStaves(OpaqueWindowPtr* dlg);
    // The list and its buttons are usable only while the stored list is the source.
    void EnableDisable(OpaqueWindowPtr* dlg) const;
    bool StoredListChosen(OpaqueWindowPtr* dlg) const;
    // Opens the saved-settings dialog over a record sized for the staves chosen, then puts the record
    // back as it was.
    void SaveSettings(OpaqueWindowPtr* dlg);

    Nolvatch* m_nolvatch;
    ListHandle m_list;
    fourbyte m_lastZoom;
    FinPIEditUnicodeText m_nameEdit;
};
