// Tosquel's window (dialog 20900): its controls show the settings record, Go runs the join.
#include "FXBinding.h"
#include "FinPIDoc.h"
#include "FinPIException.h"
#include "FinPIStaffView.h"
#include "FinPIUtil.h"
#include "Tosquel.h"
#include "platform/Windows.h"

namespace {

enum Item : long {
    kGo = 1,
    kClose = 2,
    kJoin = 3,  // the mode's radio buttons, 3 to 6 in the order of the modes
    kRemoveOnly = 4,
    kRebuild = 5,
    kRebuildKeepingExpressions = 6,
    kClefOffsetLabel = 7,
    kClefOffset = 8,
    kMultiBarline = 9,
    kEveryBarline = 10,
    kUnifyStems = 11,
    kExtensionLabel = 12,
    kRightExtensionLabel = 13,
    kRightExtension = 14,
    kLeftExtensionLabel = 15,
    kLeftExtension = 16,
    kBreakAngleLabel = 17,
    kBreakAngle = 18,
    kSlantAngleLabel = 19,
    kSlantAngle = 20,
    kCompanionOffsetLabel = 21,
    kCompanionOffset = 22,
    kSlantSingletons = 23,
    kAllParts = 24,
    kAllDocuments = 25,
    kCloseAfterGo = 26,
    kSaveSettings = 27,
};

// Hosts up to this version word have no mode 3.
constexpr utwobyte kLastVersionWithoutMode3 = 0x0DFF;
constexpr twobyte kLengthInUnits = 0;
constexpr double kEvpuPerEfix = 0.015625;
constexpr int kWholeText = 32767;

using Util = FinPIUtil;

fourbyte Value(OpaqueWindowPtr* dlg, long item) {
    return FXBinding::GetDlgCntlVal(dlg, static_cast<fourbyte>(item));
}

void Enable(OpaqueWindowPtr* dlg, long item, bool enable) {
    FXBinding::EnableDlgItem(dlg, static_cast<fourbyte>(item), enable ? 1 : 0);
}

bool HasMode3() {
    return FinPI::HostVersionWord() > kLastVersionWithoutMode3;
}

// The edit boxes, in the order of their holders, with their record fields and units.
struct EditBox {
    long item;
    twobyte TosquelConfig::*field;
    bool efix;
};

constexpr EditBox kBoxes[Tosquel::kEditBoxes] = {
    {kLeftExtension, &TosquelConfig::leftExtension, false},
    {kRightExtension, &TosquelConfig::rightExtension, false},
    {kClefOffset, &TosquelConfig::clefOffset, false},
    {kCompanionOffset, &TosquelConfig::companionOffset, false},
    {kSlantAngle, &TosquelConfig::slantAngle, true},
    {kBreakAngle, &TosquelConfig::breakAngle, true},
};

const EditBox* BoxOf(long item) {
    for (const EditBox& box : kBoxes) {
        if (box.item == item) {
            return &box;
        }
    }
    return nullptr;
}

void ShowBox(OpaqueWindowPtr* dlg, const EditBox& box, long value) {
    FXBinding::SetDlgItemUser(dlg, static_cast<fourbyte>(box.item), kLengthInUnits,
                              box.efix ? value * kEvpuPerEfix : static_cast<double>(value));
}

long ReadBox(OpaqueWindowPtr* dlg, const EditBox& box) {
    const auto item = static_cast<short>(box.item);
    return box.efix ? Util::QLFX_GetDlgItemEFIXVal(dlg, item) : Util::QLFX_GetDlgItemEVPUVal(dlg, item);
}

// The check boxes that show one record field each.
struct Check {
    long item;
    twobyte TosquelConfig::*field;
};

constexpr Check kChecks[] = {
    {kMultiBarline, &TosquelConfig::multiBarline}, {kEveryBarline, &TosquelConfig::everyBarline},
    {kUnifyStems, &TosquelConfig::unifyStems},     {kSlantSingletons, &TosquelConfig::slantSingletons},
    {kAllParts, &TosquelConfig::allParts},         {kAllDocuments, &TosquelConfig::allDocuments},
    {kCloseAfterGo, &TosquelConfig::closeAfterGo},
};

// Items placed after another on their row: the item, then the one it follows.
constexpr long kPlacedAfter[][2] = {
    {kRightExtension, kRightExtensionLabel},   {kLeftExtensionLabel, kRightExtension},
    {kLeftExtension, kLeftExtensionLabel},     {kClefOffset, kClefOffsetLabel},
    {kBreakAngle, kBreakAngleLabel},           {kSlantAngle, kSlantAngleLabel},
    {kCompanionOffset, kCompanionOffsetLabel},
};

}  // namespace

void Tosquel::OnInitializeWindowSize(OpaqueWindowPtr* dlg) {
    for (const Item item : {kJoin, kRemoveOnly, kRebuild, kEveryBarline}) {
        Util::QLFX_SetChkRadioBtnWidth(dlg, item);
    }
    for (const Item item : {kExtensionLabel, kRightExtensionLabel, kLeftExtensionLabel, kClefOffsetLabel,
                            kBreakAngleLabel, kSlantAngleLabel, kCompanionOffsetLabel}) {
        Util::QLFX_SetLabelWidth(dlg, item);
    }
    Util::QLFX_SetCmdBtnWidth(dlg, kClose);
    for (const auto& [item, after] : kPlacedAfter) {
        Util::QLFX_DlgItemPlaceAfter(dlg, item, after, 0);
    }
    if (!HasMode3()) {
        FXBinding::ShowHideDlgItem(dlg, kRebuildKeepingExpressions, 0);
    }
}

tbool Tosquel::OnInitializeWindow(OpaqueWindowPtr* dlg) {
    for (const EditBox& box : kBoxes) {
        ShowBox(dlg, box, m_config.*box.field);
    }
    twobyte mode = m_config.mode;
    if (!HasMode3() && mode > TosquelConfig::kRebuild) {
        mode = TosquelConfig::kRebuild;
    }
    if (mode >= TosquelConfig::kJoin && mode <= TosquelConfig::kRebuildKeepingExpressions) {
        Util::QLFX_SetRadioButton(dlg, kJoin + mode, kJoin, kRebuildKeepingExpressions);
    }
    for (const Check& check : kChecks) {
        FXBinding::SetDlgCntlVal(dlg, static_cast<fourbyte>(check.item), m_config.*check.field);
    }
    for (int box = 0; box < kEditBoxes; ++box) {
        m_editValues[box] = ReadBox(dlg, kBoxes[box]);
    }
    EnableDisable(dlg);
    platform::windows::selectText(Util::QLFX_ConvertFXDlgToDialogPtr(dlg), kRightExtension, 0, kWholeText);
    StartKeepAliveTimer(dlg);
    return 1;
}

tbool Tosquel::CopyDialogToConfigData(OpaqueWindowPtr* dlg) {
    for (const EditBox& box : kBoxes) {
        m_config.*box.field = TosquelConfig::FieldValue(ReadBox(dlg, box));
    }
    m_config.mode = Util::QLFX_GetRadioButtonVal(dlg, kJoin, kRebuildKeepingExpressions);
    for (const Check& check : kChecks) {
        m_config.*check.field = static_cast<twobyte>(Value(dlg, check.item));
    }
    return 1;
}

long* Tosquel::EditBoxValueHolder(OpaqueWindowPtr*, long editItem) {
    for (int box = 0; box < kEditBoxes; ++box) {
        if (kBoxes[box].item == editItem) {
            return &m_editValues[box];
        }
    }
    Raise(FinPIAppError("Tosquel::EditBoxValueHolder", "The input cmdID is not an edit box."));
    return nullptr;
}

long Tosquel::GetEditBoxValue(OpaqueWindowPtr* dlg, long editItem) const {
    const EditBox* box = BoxOf(editItem);
    return box ? ReadBox(dlg, *box) : Util::QLFX_GetDlgItemEVPUVal(dlg, static_cast<short>(editItem));
}

void Tosquel::OnUnitsChanged(OpaqueWindowPtr* dlg) {
    ShowEditBoxes(dlg);
}

void Tosquel::ShowEditBoxes(OpaqueWindowPtr* dlg) const {
    for (int box = 0; box < kEditBoxes; ++box) {
        ShowBox(dlg, kBoxes[box], m_editValues[box]);
    }
}

void Tosquel::OnKeepAlive(OpaqueWindowPtr* dlg) {
    EnableDisable(dlg);
}

void Tosquel::CheckBoxTrigger(OpaqueWindowPtr* dlg, long checkItem, short value) const {
    if (checkItem != kSlantSingletons) {
        return;
    }
    for (long item = kBreakAngleLabel; item <= kCompanionOffset; ++item) {
        Enable(dlg, item, value != 0);
    }
}

void Tosquel::EnableDisable(OpaqueWindowPtr* dlg) const {
    CheckBoxTrigger(dlg, kSlantSingletons, static_cast<short>(Value(dlg, kSlantSingletons)));
    const bool selected = SomethingSelected();
    Enable(dlg, kAllParts, FinPIStaffView::PartsExist() && !selected);
    Enable(dlg, kAllDocuments, FinPIDoc::AreMultipleDocsOpen() && !selected);
}

tbool Tosquel::OnCommandExecute(OpaqueWindowPtr* dlg, long item) {
    switch (item) {
        case kGo:
            CopyDialogToConfigData(dlg);
            OnDoPlugIn(dlg, m_config.closeAfterGo, DoAllDocuments());
            return 1;
        case kClose:
            CopyDialogToConfigData(dlg);
            Dismiss(dlg);
            return 1;
        case kJoin:
        case kRemoveOnly:
        case kRebuild:
        case kRebuildKeepingExpressions:
            Util::QLFX_SetRadioButton(dlg, item, kJoin, kRebuildKeepingExpressions);
            return 1;
        case kClefOffset:
        case kRightExtension:
        case kLeftExtension:
        case kBreakAngle:
        case kSlantAngle:
        case kCompanionOffset:
            CheckAndUpdateEditBox(dlg, item, 0, 0);
            return 1;
        case kMultiBarline:
        case kEveryBarline:
        case kUnifyStems:
        case kSlantSingletons:
        case kAllParts:
        case kAllDocuments:
        case kCloseAfterGo:
            SetNewCheckBoxVal(dlg, item, Value(dlg, item) ? 0 : 1, 1);
            return 1;
        case kSaveSettings:
            DoSaveSettingsDialog(dlg, 0);
            return 1;
        default:
            return 0;
    }
}
