// Grelvin's stems-and-beams dialog (20502): which stem and beam alterations a copy or clear takes. OK
// writes straight into the owner's settings record.
#pragma once

#include "FinPIDialog.h"
#include "GrelvinConfig.h"

class Grelvin;

class GrelvinStemBeamDlg : public FinPIDialog {
public:
    static constexpr short kDialogID = 20502;

    GrelvinStemBeamDlg(const eUniChar16* name, Grelvin& owner);

    tbool OnInitializeWindow(OpaqueWindowPtr* dlg) override;
    tbool OnCommandExecute(OpaqueWindowPtr* dlg, long item) override;
    tbool CopyDialogToConfigData(OpaqueWindowPtr* dlg) override;

    // Sets every stem-and-beam word of a record.
    static void SetAllItemsInConfig(GrelvinConfig& config);
    // Whether any stem-and-beam word of a record is set.
    static bool StemBeamOptsRequested(const GrelvinConfig& config);

private:
    Grelvin* m_grelvin;
};
