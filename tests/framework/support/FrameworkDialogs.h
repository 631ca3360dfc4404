// The framework's own dialogs, by resource id.
#pragma once

#include "FinPIAboutDlg.h"
#include "FinPIAlert.h"
#include "FinPIWebsitePastFXDLG.h"

constexpr short kAlertDialog = FinPIAlert::kDialogID;
constexpr short kAboutDialog = FinPIAboutDlg::kDialogID;
constexpr short kAddressDialog = FinPIWebsitePastFXDLG::kDialogID;
