// Pardune's slur dialog (20302): which slur endpoints a tie must meet, and on which notes. OK writes
// straight into the owner's settings record.
#pragma once

#include "FinPIDialog.h"

class Pardune;

class ParduneSlurOptsDlg : public FinPIDialog {
public:
    static constexpr short kDialogID = 20302;

    explicit ParduneSlurOptsDlg(Pardune& owner);
    ~ParduneSlurOptsDlg() override;

    tbool OnInitializeWindow(OpaqueWindowPtr* dlg) override;
    tbool OnCommandExecute(OpaqueWindowPtr* dlg, long item) override;
    tbool CopyDialogToConfigData(OpaqueWindowPtr* dlg) override;
    // Stem-side notes of long entries count only under the notehead-side rule.
    void CheckBoxTrigger(OpaqueWindowPtr* dlg, long checkItem, short value) const override;

private:
    Pardune* m_pardune;
};
