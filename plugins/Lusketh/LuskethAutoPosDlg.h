// Lusketh's automatic-placement dialog (20401): the side, the clearances and the slope options. OK
// writes straight into the owner's settings record.
#pragma once

#include "FinPIDialog.h"

class Lusketh;

class LuskethAutoPosDlg : public FinPIDialog {
public:
    static constexpr short kDialogID = 20401;

    explicit LuskethAutoPosDlg(Lusketh& owner);
    ~LuskethAutoPosDlg() override;

    tbool OnInitializeWindow(OpaqueWindowPtr* dlg) override;
    tbool OnCommandExecute(OpaqueWindowPtr* dlg, long item) override;
    tbool CopyDialogToConfigData(OpaqueWindowPtr* dlg) override;
    long* EditBoxValueHolder(OpaqueWindowPtr* dlg, long editItem) override;
    void CheckBoxTrigger(OpaqueWindowPtr* dlg, long checkItem, short value) const override;
    // The angle is a plain number; the other boxes are lengths.
    long GetEditBoxValue(OpaqueWindowPtr* dlg, long editItem) const override;

private:
    void EnableDisable(OpaqueWindowPtr* dlg) const;

    Lusketh* m_lusketh;
    // The last values of edit boxes 17 (the angle, degrees) and 20 (EVPU).
    EditBoxHolders m_editValues;
};
