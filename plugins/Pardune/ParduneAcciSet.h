// Pardune's system-break dialog (20301): how tie ends at the first entry of a system, and tie ends
// inside systems, are treated. OK writes straight into the owner's settings record.
#pragma once

#include "FinPIDialog.h"
#include "ParduneConfig.h"

class Pardune;

class ParduneAcciSet : public FinPIDialog {
public:
    static constexpr short kDialogID = 20301;

    explicit ParduneAcciSet(Pardune& owner);
    ~ParduneAcciSet() override;

    tbool OnInitializeWindow(OpaqueWindowPtr* dlg) override;
    tbool OnCommandExecute(OpaqueWindowPtr* dlg, long item) override;
    tbool CopyDialogToConfigData(OpaqueWindowPtr* dlg) override;

private:
    void EnableDisable(OpaqueWindowPtr* dlg) const;
    // The working offset pop-up 8 chooses into box 9.
    void ShowChosenOffset(OpaqueWindowPtr* dlg) const;
    // Ticks the vertical-offset switch (and the system-start switch with it) while any offset is set.
    void CheckOffsetSwitch(OpaqueWindowPtr* dlg) const;
    twobyte& ChosenOffset(OpaqueWindowPtr* dlg);

    Pardune* m_pardune;
    twobyte m_offsets[ParduneConfig::kSystemStartOffsets];
    fourbyte m_shownOffset;     // pop-up 8 as last seen
    fourbyte m_shownPlacement;  // pop-up 12 as last seen
};
