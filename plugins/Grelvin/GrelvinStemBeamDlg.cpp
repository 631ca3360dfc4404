/*
 * Lets the user pick which stem and beam alterations a copy or clear takes, through a table that
 * pairs items 3 to 12 with GrelvinConfig member pointers, with all on (13) and all off (14).
 * Start-up shows the table's words, commands go to OK and Cancel before CheckBoxCommand, and OK
 * stores the boxes back into the owner's record. The static helpers fill the record through the
 * same table and test it through AnyStemBeam.
 */
#include "GrelvinStemBeamDlg.h"

#include "Grelvin.h"
#include "GrelvinCheckBoxes.h"

namespace {

constexpr GrelvinCheckBox kBoxes[] = {
    {3, &GrelvinConfig::primaryBeamAlts},
    {4, &GrelvinConfig::secondaryBeamAlts},
    {5, &GrelvinConfig::secondaryBeamBreaks},
    {6, &GrelvinConfig::beamExtensions},
    {7, &GrelvinConfig::stemAlts},
    {8, &GrelvinConfig::beamedStemAlts},
    {9, &GrelvinConfig::customStems},
    {10, &GrelvinConfig::beamStubs},
    {11, &GrelvinConfig::frozenStems},
    {12, &GrelvinConfig::flags10And08},
};
constexpr long kAllOn = 13;
constexpr long kAllOff = 14;

}  // namespace

GrelvinStemBeamDlg::GrelvinStemBeamDlg(const eUniChar16* name, Grelvin& owner)
    : FinPIDialog(owner, kDialogID, name, nullptr, nullptr), m_grelvin(&owner) {}

tbool GrelvinStemBeamDlg::OnInitializeWindow(OpaqueWindowPtr* dlg) {
    const GrelvinConfig& config = m_grelvin->Config();
    ShowCheckBoxes(dlg, kBoxes, config);
    return 1;
}

tbool GrelvinStemBeamDlg::OnCommandExecute(OpaqueWindowPtr* dlg, long item) {
    if (HandleOKCancel(dlg, item)) {
        return 1;
    }
    return CheckBoxCommand(*this, dlg, item, kBoxes, kAllOn, kAllOff) ? 1 : 0;
}

tbool GrelvinStemBeamDlg::CopyDialogToConfigData(OpaqueWindowPtr* dlg) {
    GrelvinConfig& config = m_grelvin->Config();
    StoreCheckBoxes(dlg, kBoxes, config);
    return 1;
}

void GrelvinStemBeamDlg::SetAllItemsInConfig(GrelvinConfig& config) {
    for (const GrelvinCheckBox& box : kBoxes) {
        // Goes through kBoxes, so any box added to the table is set here as well.
        config.*box.word = 1;
    }
}

bool GrelvinStemBeamDlg::StemBeamOptsRequested(const GrelvinConfig& config) {
    return config.AnyStemBeam();
}
