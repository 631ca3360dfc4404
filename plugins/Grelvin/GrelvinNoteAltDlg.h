// Grelvin's note-alterations dialog (20503): which note alterations a copy or clear takes. OK writes
// straight into the owner's settings record.
#pragma once

#include "FinPIDialog.h"
#include "GrelvinConfig.h"

class Grelvin;

class GrelvinNoteAltDlg : public FinPIDialog {
public:
    static constexpr short kDialogID = 20503;

    GrelvinNoteAltDlg(const eUniChar16* name, Grelvin& owner);

    tbool OnInitializeWindow(OpaqueWindowPtr* dlg) override;
    tbool OnCommandExecute(OpaqueWindowPtr* dlg, long item) override;
    tbool CopyDialogToConfigData(OpaqueWindowPtr* dlg) override;
    // Ticking the ties enables "only notes already tied".
    void CheckBoxTrigger(OpaqueWindowPtr* dlg, long checkItem, short value) const override;

    // Sets every note-alteration word of a record but "only notes already tied".
    static void SetAllItemsInConfig(GrelvinConfig& config);
    // Whether any note-alteration word of a record is set.
    static bool StemBeamOptsRequested(const GrelvinConfig& config);

private:
    Grelvin* m_grelvin;
};
