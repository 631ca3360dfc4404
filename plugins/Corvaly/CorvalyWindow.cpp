// Corvaly's window (dialog 21000): its controls show the settings record, the page-size pop-up follows the
// width and height boxes, and the range captions follow the current page, the last page and the linked
// parts.
#include <cstdlib>

#include "Corvaly.h"
#include "FXBinding.h"
#include "FinPIPage.h"
#include "FinPIPageSize.h"
#include "FinPIRound.h"
#include "FinPIStaffView.h"
#include "FinPIUniStringUtil.h"
#include "FinPIUtil.h"
#include "FinPIUtilDialogs.h"
#include "FinPIUtilDocument.h"

namespace {

namespace Util = FinPIUtil;
using Unit = FinPIDialog::EditUnit;

// The numbers are the dialog's items, and several calls take runs of consecutive numbers: the
// shift group 14 to 25, the scale group 26 to 31, the creep group 34 to 40 and the range radios 42
// to 46. Renumbering must keep each run together and in this order.
enum Item : long {
    kGo = FinPIDialog::kOKItem,
    kClose = FinPIDialog::kCancelItem,
    kPageSizes = 3,
    kUnitFormatter = 4,  // hidden: formats lengths for the pop-up
    kWidthLabel = 5,
    kWidth = 6,
    kHeightLabel = 7,
    kHeight = 8,
    kPortrait = 9,
    kLandscape = 10,
    kUseNewSize = 11,
    kShift = 12,
    kScale = 13,
    kShiftLabel = 14,
    kSameMargins = 15,
    kHorizMarginLabel = 16,
    kHorizMargin = 17,
    kSetTopMargin = 18,
    kTopMargin = 19,
    kScaleSystems = 20,
    kSystemPercent = 21,
    kSystemPercentSign = 22,
    kScaleReduction = 23,
    kReductionPercent = 24,
    kReductionPercentSign = 25,
    kScaleLabel = 26,
    kScaleTop = 27,
    kScaleBottom = 28,
    kScaleWhatLabel = 29,
    kScaleSystemsAndTexts = 30,
    kScaleReductionOnly = 31,
    kFirstCreepLabel = 34,
    kFirstCreep = 35,
    kCreepPerSheetLabel = 36,
    kCreepPerSheet = 37,
    kNoOutermostCreep = 38,
    kSignatureFromTo = 39,
    kCreepOuterOnly = 40,
    kCreep = 41,
    kCurrentPage = 42,
    kAllPages = 43,
    kAllParts = 44,
    kAllDocuments = 45,
    kFromTo = 46,
    kFromPage = 47,
    kToLabel = 48,
    kToPage = 49,
    kUpdatePageFormat = 51,
    kCloseAfterGo = 52,
    kSaveSettings = 53,
};

// Strings: label 16 for mirrored and for equal margins, the pop-up entry taking the current page's size,
// the standard sizes' names (21059 + code) and the entry for any other size.
constexpr long kMirroredMarginsStrID = 21001;
constexpr long kSameMarginsStrID = 21002;
constexpr long kSetCurrentStrID = 21003;
// Added to a size code in BuildPageSizeMenu, so code 3 reads string 21062; the code
// FinPIPageSize::kNoStandardSize reads kOtherSizeStrID instead.
constexpr long kSizeNameStrID = 21059;
constexpr long kOtherSizeStrID = 21075;

// Entries of the pop-up after the sixteen sizes.
constexpr short kSizeEntries = 16;
// InsertSetCurrentCmd puts a separator after the sixteen sizes and then this command, so it is the
// pop-up value ChoosePageSize compares with 18.
constexpr short kSetCurrentEntry = 18;
constexpr int kUnitTextUnits = 96;
constexpr int kEntryUnits = 256;
// Extra width given to label 16 beyond its widest text.
constexpr int kLabelPad = 5;

// Hosts from these version words on know several documents and linked parts.
constexpr utwobyte kAllDocumentsVersionWord = 0x0800;
// Below this version word m_partsExist is kept 0, which disables the all-parts radio and Go for
// that range.
constexpr utwobyte kPartsVersionWord = 0x0C00;

// Ties a check box to its field; OnInitializeWindow shows the field, CopyDialogToConfigData stores
// 1 or 0, and OnCommandExecute toggles it.
struct Check {
    long item;
    utwobyte CorvalyConfig::*field;
};

// A check box listed here is shown, stored and toggled with no other code; one missing from it is
// neither stored nor toggled.
constexpr Check kChecks[] = {
    {kUseNewSize, &CorvalyConfig::useNewSize},
    {kSameMargins, &CorvalyConfig::sameMargins},
    {kSetTopMargin, &CorvalyConfig::setTopMargin},
    {kScaleSystems, &CorvalyConfig::scaleSystems},
    {kScaleReduction, &CorvalyConfig::scaleReduction},
    {kCreep, &CorvalyConfig::creep},
    {kNoOutermostCreep, &CorvalyConfig::noOutermostCreep},
    {kSignatureFromTo, &CorvalyConfig::signatureFromTo},
    {kCreepOuterOnly, &CorvalyConfig::creepOuterOnly},
    {kUpdatePageFormat, &CorvalyConfig::updatePageFormat},
    {kCloseAfterGo, &CorvalyConfig::closeAfterGo},
};

// Radio groups: the first and last button, and the field holding the index of the chosen one.
struct RadioGroup {
    long first;
    long last;
    utwobyte CorvalyConfig::*field;
};

// A field holds the chosen button's offset from first, so the range radios 42 to 46 store 0 to 4,
// which match CorvalyConfig's kCurrentPage to kFromTo.
constexpr RadioGroup kRadioGroups[] = {
    {kPortrait, kLandscape, &CorvalyConfig::landscape},
    {kShift, kScale, &CorvalyConfig::mode},
    {kScaleTop, kScaleBottom, &CorvalyConfig::scaleBottom},
    {kScaleSystemsAndTexts, kScaleReductionOnly, &CorvalyConfig::scaleReductionOnly},
    {kCurrentPage, kFromTo, &CorvalyConfig::range},
};

// Returns the first group whose span holds item, or null for an item outside every group.
const RadioGroup* GroupOf(long item) {
    for (const RadioGroup& group : kRadioGroups) {
        if (item >= group.first && item <= group.last) {
            return &group;
        }
    }
    return nullptr;
}

// Edit boxes of lengths with their fields (twobyte or fourbyte) and units.
struct LengthBox {
    long item;
    Unit unit;
};

// The boxes m_lengthValues holds and shows again when the measurement unit changes; the two creep
// boxes are in EFIX, the rest in EVPU.
constexpr LengthBox kLengthBoxes[] = {
    {kWidth, Unit::kEvpu},     {kHeight, Unit::kEvpu},     {kHorizMargin, Unit::kEvpu},
    {kTopMargin, Unit::kEvpu}, {kFirstCreep, Unit::kEfix}, {kCreepPerSheet, Unit::kEfix},
};

// Unit-free boxes; EditBoxValueHolder sends these to m_numberValues and every other item to
// m_lengthValues.
constexpr long kNumberBoxes[] = {kSystemPercent, kReductionPercent, kFromPage, kToPage};

bool IsNumberBox(long item) {
    for (const long box : kNumberBoxes) {
        if (box == item) {
            return true;
        }
    }
    return false;
}

// An edit box coupled with the check box before it: typing into it ticks the check box.
struct CoupledBox {
    long item;
    long checkItem;
};

// A check item of 0 marks a box with no check box before it; the value is passed to
// CheckAndUpdateEditBox as it stands.
constexpr CoupledBox kCoupledBoxes[] = {
    {kHorizMargin, 0},
    {kFirstCreep, 0},
    {kCreepPerSheet, 0},
    {kTopMargin, kSetTopMargin},
    {kSystemPercent, kScaleSystems},
    {kReductionPercent, kScaleReduction},
};

// What the window reads back: decimal numbers in the percentage boxes.
constexpr twobyte kDecimal = 1;

// Shows the float as typed, so a stored 112.5 appears as 112.5, not as its rounded whole-number
// field.
void ShowPercent(OpaqueWindowPtr* dlg, long item, float value) {
    FXBinding::SetDlgItemUser(dlg, static_cast<fourbyte>(item), kDecimal, value);
}

// Appends to a pop-up entry's text, as much as fits.
void Append(eUniChar16 (&entry)[kEntryUnits], const eUniChar16* text) {
    const auto used = FinPIUniStringUtil::UniChar_strlen(entry);
    // The limit leaves one unit for the terminator: with 250 units used, at most 5 more are
    // appended.
    FinPIUniStringUtil::UniChar_strncat(entry, text, kEntryUnits - 1 - used);
}

// Items sized to their captions, and edit boxes placed after their labels.
constexpr long kSizedButtons[] = {kPortrait,
                                  kLandscape,
                                  kShift,
                                  kScale,
                                  kSameMargins,
                                  kSetTopMargin,
                                  kScaleTop,
                                  kScaleBottom,
                                  kScaleSystemsAndTexts,
                                  kScaleReductionOnly,
                                  kNoOutermostCreep,
                                  kAllDocuments,
                                  kFromTo,
                                  kCloseAfterGo};
// Labels widened to their own text in OnInitializeWindowSize.
constexpr long kSizedLabels[] = {kWidthLabel,        kHeightLabel,          kShiftLabel,
                                 kSystemPercentSign, kReductionPercentSign, kToLabel};
// Each pair is an item and the item it is moved right behind; the order counts, as label 48 is
// placed after box 47 before box 49 is placed after label 48.
constexpr long kPlacedAfter[][2] = {
    {kWidth, kWidthLabel},
    {kHeight, kHeightLabel},
    {kHorizMargin, kHorizMarginLabel},
    {kTopMargin, kSetTopMargin},
    {kSystemPercentSign, kSystemPercent},
    {kReductionPercentSign, kReductionPercent},
    {kToLabel, kFromPage},
    {kToPage, kToLabel},
};

}  // namespace

// ---- The page-size pop-up ----

void Corvaly::UnitValue(OpaqueWindowPtr* dlg, long evpu, eUniChar16* buf, int max) {
    // Formats through the hidden box 4 and reads back its caption, so the text follows the current
    // unit; the box's contents change on each call.
    ShowEditBox(dlg, kUnitFormatter, evpu, Unit::kEvpu);
    Util::QLFX_GetCtrlCaption(dlg, kUnitFormatter, buf, static_cast<short>(max));
}

// The loop runs the size codes up to 16; inserting places entry code at position code - 1, while
// retitling addresses it by code.
void Corvaly::BuildPageSizeMenu(OpaqueWindowPtr* dlg, short build) const {
    if (build) {
        Util::QLFX_ClearDlgMenu(dlg, kPageSizes);
    }
    eUniChar16 entry[kEntryUnits];
    eUniChar16 length[kUnitTextUnits];
    for (short code = FinPIPageSize::kFirstCode; code <= kSizeEntries; ++code) {
        // The entry for no standard size gets the other-size text with no dimensions.
        if (code == FinPIPageSize::kNoStandardSize) {
            Util::QLFX_GetUtf16StringFromID(entry, kEntryUnits, kOtherSizeStrID);
        } else {
            Util::QLFX_GetUtf16StringFromID(entry, kEntryUnits, kSizeNameStrID + code);
            // An entry reads as the size's name followed by narrow x wide in the current unit,
            // narrow side first whatever the orientation.
            const FinPIPageSize size(code);
            Append(entry, u" (");
            UnitValue(dlg, size.Narrow(), length, kUnitTextUnits);
            Append(entry, length);
            Append(entry, u" x ");
            UnitValue(dlg, size.Wide(), length, kUnitTextUnits);
            Append(entry, length);
            Append(entry, u")");
        }
        if (build) {
            Util::QLFX_InsertDlgMenuItem(dlg, kPageSizes, static_cast<short>(code - 1), entry);
        } else {
            Util::QLFX_SetDlgMenuItemText(dlg, kPageSizes, code, entry, 0);
        }
    }
    if (build) {
        // Added only while building: retitling must not append a second separator and command.
        InsertSetCurrentCmd(dlg);
    }
}

void Corvaly::InsertSetCurrentCmd(OpaqueWindowPtr* dlg) const {
    // Once the sixteen sizes are there the count is 16 and the separator and command are inserted;
    // with more entries they already exist.
    if (Util::QLFX_GetDlgMenuItemCount(dlg, kPageSizes) > kSizeEntries) {
        return;
    }
    Util::QLFX_InsertDlgMenuItem(dlg, kPageSizes, kSizeEntries, u"-");
    Util::QLFX_InsertDlgMenuItemStrID(dlg, kPageSizes, kSizeEntries + 1, kSetCurrentStrID);
}

void Corvaly::SetPageSizeMenu(OpaqueWindowPtr* dlg) const {
    // Selects the entry WhatPageSize finds for the boxes' width and height in the chosen
    // orientation, so the pop-up follows the boxes.
    const short portrait = ControlValue(dlg, kPortrait) != 0 ? 1 : 0;
    Util::QLFX_SetDlgMenuItem(
        dlg, kPageSizes,
        FinPIPageSize::WhatPageSize(portrait, ReadEditBox(dlg, kWidth), ReadEditBox(dlg, kHeight)));
}

// Updating the holder together with the box keeps the value the holders show again when the unit
// changes in step with what was put in the box.
void Corvaly::PutEditBox(OpaqueWindowPtr* dlg, long item, long value) {
    ShowEditBox(dlg, item, value, Unit::kEvpu);
    if (long* holder = EditBoxValueHolder(dlg, item)) {
        *holder = value;
    }
}

// A standard size fills width and height, narrow then wide in portrait and swapped in landscape.
// Entry 18 copies the current page's size and margins. Any other entry, such as the separator,
// changes nothing, and focus goes to the width box in every case.
void Corvaly::ChoosePageSize(OpaqueWindowPtr* dlg) {
    const auto entry = static_cast<short>(ControlValue(dlg, kPageSizes));
    if (entry >= FinPIPageSize::kFirstCode && entry <= FinPIPageSize::kLastCode) {
        const FinPIPageSize size(entry);
        const bool portrait = ControlValue(dlg, kPortrait) != 0;
        PutEditBox(dlg, kWidth, portrait ? size.Narrow() : size.Wide());
        PutEditBox(dlg, kHeight, portrait ? size.Wide() : size.Narrow());
    } else if (entry == kSetCurrentEntry && m_currentPage >= 1) {
        FinPIPage page;
        page.SetCmper1(static_cast<CMPER>(m_currentPage));
        // The page number m_currentPage is used as the page's first key; a page that fails to load
        // leaves the boxes as they were.
        if (page.Load()) {
            PutEditBox(dlg, kWidth, page.width);
            PutEditBox(dlg, kHeight, page.height);
            PutEditBox(dlg, kHorizMargin, page.leftMargin);
            // The box shows the top margin as a distance from the top, so it takes the magnitude
            // of the page's value.
            PutEditBox(dlg, kTopMargin, std::abs(page.topMargin));
        }
        // The pop-up still shows the command; this selects the entry matching the sizes just
        // copied.
        SetPageSizeMenu(dlg);
    }
    TabToEditBoxForCheckBox(dlg, kWidth);
}

// ---- Captions and enabling ----

void Corvaly::SetHorizMarginText(OpaqueWindowPtr* dlg) const {
    Util::QLFX_SetLabelStringID(dlg, kHorizMarginLabel,
                                ControlValue(dlg, kSameMargins) ? kSameMarginsStrID : kMirroredMarginsStrID);
}

// Sized to the wider of both strings plus kLabelPad, with its height kept, so switching the text
// in SetHorizMarginText never clips it.
void Corvaly::SetHorizMarginSize(OpaqueWindowPtr* dlg) const {
    eUniChar16 text[kEntryUnits];
    long widest = 0;
    for (const long id : {kMirroredMarginsStrID, kSameMarginsStrID}) {
        Util::QLFX_GetUtf16StringFromID(text, kEntryUnits, id);
        const long width = Util::QLFX_GetDlgStringWidth(dlg, text);
        widest = width > widest ? width : widest;
    }
    ERECT rect{};
    Util::QLFX_GetDlgItemRect(dlg, kHorizMarginLabel, &rect);
    Util::QLFX_SetDlgItemSize(dlg, kHorizMarginLabel, rect.bottom - rect.top, widest + kLabelPad);
}

void Corvaly::EnableNewPageSizeGroup(OpaqueWindowPtr* dlg) const {
    const bool on = ControlValue(dlg, kUseNewSize) != 0;
    // The unit formatter stays disabled whatever the group does.
    EnableItems(dlg, {kPageSizes, kWidthLabel, kWidth, kHeightLabel, kHeight, kPortrait, kLandscape}, on);
}

// Shift mode enables items 14 to 25 and scale mode items 26 to 31; the two spans do not overlap.
void Corvaly::EnableShiftScaleGroups(OpaqueWindowPtr* dlg) const {
    const bool shift = ControlValue(dlg, kShift) != 0;
    EnableItems(dlg, kShiftLabel, kReductionPercentSign, shift);
    EnableItems(dlg, kScaleLabel, kScaleReductionOnly, !shift);
}

void Corvaly::EnableDisable(OpaqueWindowPtr* dlg) const {
    EnableNewPageSizeGroup(dlg);
    EnableShiftScaleGroups(dlg);
    // The creep check box governs items 34 to 40.
    EnableItemsByCheckBox(dlg, kCreep, kFirstCreepLabel, kCreepOuterOnly);
}

// Only the current-page and all-parts ranges can lack pages; every other range, from..to included,
// leaves Go enabled.
void Corvaly::EnableGo(OpaqueWindowPtr* dlg) const {
    bool go = true;
    if (ControlValue(dlg, kCurrentPage)) {
        go = m_currentPage >= 1;
    } else if (ControlValue(dlg, kAllParts)) {
        go = m_partsExist != 0;
    }
    EnableItems(dlg, {kGo}, go);
}

// On the first call the empty buffer takes the control's own caption; later calls build on that
// stored text, so the page number is never appended twice.
void Corvaly::SetCurrentPageCaption(OpaqueWindowPtr* dlg) {
    if (m_currentPageCaption[0] == 0) {
        Util::QLFX_GetCtrlCaption(dlg, kCurrentPage, m_currentPageCaption, kCaptionUnits);
    }
    const short page = Util::QLFX_GetCurrentPage();
    // A value below 1 means no current page and becomes 0; OnKeepAlive compares against the same
    // mapping.
    m_currentPage = page >= 1 ? page : 0;
    // Sized for the caption plus a number suffix.
    eUniChar16 caption[kCaptionUnits + kEntryUnits];
    FinPIUniStringUtil::UniChar_SafeStrcpy(caption, m_currentPageCaption, kCaptionUnits);
    // For page 7 the radio reads its stored caption followed by " (7)"; with no page it shows the
    // caption alone and is disabled.
    if (m_currentPage >= 1) {
        FinPIUniStringUtil::UniChar_strcat(caption, " (");
        FinPIUniStringUtil::UniChar_numcat(caption, m_currentPage);
        FinPIUniStringUtil::UniChar_strcat(caption, ")");
    }
    Util::QLFX_SetCtrlCaption(dlg, kCurrentPage, caption);
    Util::QLFX_EnableDlgMenuItem(dlg, kPageSizes, kSetCurrentEntry, m_currentPage >= 1 ? 1 : 0);
    EnableItems(dlg, {kCurrentPage}, m_currentPage >= 1);
    EnableGo(dlg);
}

// Loading the page before kNoPage gives the last page, whose number becomes the suffix: for 12
// pages, " (1-12)". If no page loads, the caption and m_lastPage stay unchanged.
void Corvaly::SetAllPagesCaption(OpaqueWindowPtr* dlg) {
    if (m_allPagesCaption[0] == 0) {
        Util::QLFX_GetCtrlCaption(dlg, kAllPages, m_allPagesCaption, kCaptionUnits);
    }
    FinPIPage page;
    if (!page.LoadPrevPage(FinPIPage::kNoPage)) {
        return;
    }
    m_lastPage = static_cast<short>(page.Cmper1());
    eUniChar16 caption[kCaptionUnits + kEntryUnits];
    FinPIUniStringUtil::UniChar_SafeStrcpy(caption, m_allPagesCaption, kCaptionUnits);
    FinPIUniStringUtil::UniChar_strcat(caption, " (1-");
    FinPIUniStringUtil::UniChar_numcat(caption, m_lastPage);
    FinPIUniStringUtil::UniChar_strcat(caption, ")");
    Util::QLFX_SetCtrlCaption(dlg, kAllPages, caption);
}

// Only the enabling changes: the all-parts radio and Go follow m_partsExist.
void Corvaly::SetAllPartsCaption(OpaqueWindowPtr* dlg) const {
    EnableItems(dlg, {kAllParts}, m_partsExist != 0);
    EnableGo(dlg);
}

// ---- Window ----

void Corvaly::OnInitializeWindowSize(OpaqueWindowPtr* dlg) {
    // Widths are set before any placement, since placing an item after another depends on the
    // other's width.
    for (const long item : kSizedButtons) {
        Util::QLFX_SetChkRadioBtnWidth(dlg, item);
    }
    for (const long item : kSizedLabels) {
        Util::QLFX_SetLabelWidth(dlg, item);
    }
    // Done before the placements so box 17 goes behind the widened label.
    SetHorizMarginSize(dlg);
    for (const auto& [item, after] : kPlacedAfter) {
        Util::QLFX_DlgItemPlaceAfter(dlg, item, after, 0);
    }
    Util::QLFX_SetDlgItemAlignedPairs(
        dlg, 1, 0, {{kScaleSystems, kSystemPercent}, {kScaleReduction, kReductionPercent}});
    Util::QLFX_SetDlgItemAlignedPairs(dlg, 0, 0,
                                      {{kScaleLabel, kScaleTop},
                                       {kScaleBottom, kScaleWhatLabel},
                                       {kScaleSystemsAndTexts, kScaleReductionOnly}});
    Util::QLFX_SetDlgItemAlignedPairs(
        dlg, 0, 0, {{kFirstCreepLabel, kFirstCreep}, {kCreepPerSheetLabel, kCreepPerSheet}});
}

// The unit formatter is hidden and disabled before the pop-up is built, as building formats
// through it. m_partsExist is set before the caption calls, which reach EnableGo.
tbool Corvaly::OnInitializeWindow(OpaqueWindowPtr* dlg) {
    EnableItems(dlg, {kUnitFormatter}, false);
    FXBinding::ShowHideDlgItem(dlg, kUnitFormatter, 0);
    BuildPageSizeMenu(dlg, 1);
    const CorvalyConfig& config = m_config;
    ShowEditBox(dlg, kWidth, config.newWidth);
    ShowEditBox(dlg, kHeight, config.newHeight);
    ShowEditBox(dlg, kHorizMargin, config.horizMargin);
    ShowEditBox(dlg, kTopMargin, config.topMargin);
    ShowEditBox(dlg, kFirstCreep, config.firstCreep, Unit::kEfix);
    ShowEditBox(dlg, kCreepPerSheet, config.creepPerSheet, Unit::kEfix);
    ShowPercent(dlg, kSystemPercent, config.systemFactor);
    ShowPercent(dlg, kReductionPercent, config.reductionFactor);
    ShowEditBox(dlg, kFromPage, config.fromPage, Unit::kNumber);
    ShowEditBox(dlg, kToPage, config.toPage, Unit::kNumber);
    for (const Check& check : kChecks) {
        SetControlValue(dlg, check.item, config.*check.field);
    }
    for (const RadioGroup& group : kRadioGroups) {
        // A stored index past the group's last button selects nothing: range 4 selects 46, and
        // range 5 would give 47, which is skipped.
        const long chosen = group.first + config.*group.field;
        if (chosen <= group.last) {
            Util::QLFX_SetRadioButton(dlg, chosen, group.first, group.last);
        }
    }
    SetHorizMarginText(dlg);
    m_partsExist = FinPIStaffView::PartsExist() ? 1 : 0;
    if (HostVersionWord() < kPartsVersionWord) {
        m_partsExist = 0;
    }
    SetCurrentPageCaption(dlg);
    SetAllPagesCaption(dlg);
    SetAllPartsCaption(dlg);
    EnableDisable(dlg);
    SetPageSizeMenu(dlg);
    if (HostVersionWord() < kAllDocumentsVersionWord) {
        EnableItems(dlg, {kAllDocuments, kUpdatePageFormat}, false);
    }
    // The holders are set up after the boxes show the record; each number holder starts from the
    // box's value as GetEditBoxValue reads it, with percentages rounded.
    for (const LengthBox& box : kLengthBoxes) {
        m_lengthValues.Hold(dlg, {box.item, box.unit});
    }
    for (const long item : kNumberBoxes) {
        m_numberValues.Hold(dlg, {item, Unit::kNumber});
        *m_numberValues.Holder(item) = GetEditBoxValue(dlg, item);
    }
    SelectEditBoxText(dlg, kFromPage);
    // The timer drives OnKeepAlive, which keeps the range captions current while the window stays
    // open.
    StartKeepAliveTimer(dlg);
    return 1;
}

// Redraws the shift and scale radios; OnCommandExecute calls it again after the mode changes.
void Corvaly::OnInitializeAfterShowWindow(OpaqueWindowPtr* dlg) {
    Util::QLFX_RedrawDlgItem(dlg, kShift);
    Util::QLFX_RedrawDlgItem(dlg, kScale);
}

// Each page caption is rebuilt only when its number changed. With no current document the parts
// are switched off and the last-page check is skipped.
void Corvaly::OnKeepAlive(OpaqueWindowPtr* dlg) {
    const short page = Util::QLFX_GetCurrentPage();
    if ((page >= 1 ? page : 0) != m_currentPage) {
        SetCurrentPageCaption(dlg);
    }
    if (FXBinding::GetCurrentViriziDocument() == 0) {
        if (m_partsExist) {
            m_partsExist = 0;
            SetAllPartsCaption(dlg);
        }
        return;
    }
    if (static_cast<short>(FinPIPage::LastPageInView()) != m_lastPage) {
        SetAllPagesCaption(dlg);
    }
    // On older hosts parts are never polled, so m_partsExist stays 0.
    if (HostVersionWord() >= kPartsVersionWord) {
        const short parts = FinPIStaffView::PartsExist() ? 1 : 0;
        if (parts != m_partsExist) {
            m_partsExist = parts;
            SetAllPartsCaption(dlg);
        }
    }
}

// The pop-up keeps its entries and only retitles them; the length boxes are shown again from their
// holders, while number boxes have no unit to follow.
void Corvaly::OnUnitsChanged(OpaqueWindowPtr* dlg) {
    BuildPageSizeMenu(dlg, 0);
    m_lengthValues.ShowAll(dlg);
}

long* Corvaly::EditBoxValueHolder(OpaqueWindowPtr*, long item) {
    return IsNumberBox(item) ? m_numberValues.Holder(item) : m_lengthValues.Holder(item);
}

// A percentage is read as a float and rounded half away from zero, so 112.5 becomes 113; reading
// it as a whole number would fail on the decimals.
long Corvaly::GetEditBoxValue(OpaqueWindowPtr* dlg, long item) const {
    if (item == kSystemPercent || item == kReductionPercent) {
        // A percentage may have decimals: read whole, "112.5" would be no number at all.
        return FinPIRound::HalfAway(Util::QLFX_GetDlgItemFloatVal(dlg, static_cast<short>(item)));
    }
    return IsNumberBox(item) ? ReadEditBox(dlg, item, Unit::kNumber) : m_lengthValues.Read(dlg, item);
}

// Each of items 18, 20 and 23 has its edit box at the next number, so ticking one moves focus to
// 19, 21 or 24.
void Corvaly::CheckBoxTrigger(OpaqueWindowPtr* dlg, long item, short value) const {
    switch (item) {
        case kUseNewSize:
            EnableNewPageSizeGroup(dlg);
            return;
        case kSameMargins:
            SetHorizMarginText(dlg);
            return;
        case kSetTopMargin:
        case kScaleSystems:
        case kScaleReduction:
            if (value) {
                TabToEditBoxForCheckBox(dlg, item + 1);
            }
            return;
        case kCreep:
            EnableItemsByCheckBox(dlg, kCreep, kFirstCreepLabel, kCreepOuterOnly);
            return;
        default:
            return;
    }
}

// Clicking the orientation already chosen does nothing; otherwise width and height swap, so 1000 x
// 1500 becomes 1500 x 1000, and the pop-up is chosen anew for the swapped sizes.
void Corvaly::SetOrientation(OpaqueWindowPtr* dlg, long item) {
    if (ControlValue(dlg, item) != 0) {
        return;
    }
    Util::QLFX_SetRadioButton(dlg, item, kPortrait, kLandscape);
    const long width = ReadEditBox(dlg, kWidth);
    const long height = ReadEditBox(dlg, kHeight);
    PutEditBox(dlg, kWidth, height);
    PutEditBox(dlg, kHeight, width);
    SetPageSizeMenu(dlg);
}

// Choosing from..to moves focus to the from box; Go is re-enabled for the new range.
void Corvaly::SetRange(OpaqueWindowPtr* dlg, long item) {
    Util::QLFX_SetRadioButton(dlg, item, kCurrentPage, kFromTo);
    if (item == kFromTo) {
        TabToEditBoxForCheckBox(dlg, kFromPage);
    }
    EnableGo(dlg);
}

void Corvaly::OnEditBox(OpaqueWindowPtr* dlg, long item) {
    if (item == kWidth || item == kHeight) {
        if (CheckAndUpdateEditBox(dlg, item, 0, 0)) {
            SetPageSizeMenu(dlg);
        }
        return;
    }
    if (item == kFromPage || item == kToPage) {
        if (CheckAndUpdateEditBox(dlg, item, 0, 0) && ControlValue(dlg, kSignatureFromTo) == 0) {
            SetRange(dlg, kFromTo);
        }
        return;
    }
    for (const CoupledBox& box : kCoupledBoxes) {
        if (box.item == item) {
            CheckAndUpdateEditBox(dlg, item, box.checkItem, 0);
        }
    }
}

// Returns 1 for an item it handled and 0 otherwise.
tbool Corvaly::OnCommandExecute(OpaqueWindowPtr* dlg, long item) {
    switch (item) {
        case kGo:
            // Each Go asks its questions anew.
            ForgetAnswers();
            return HandleGoClose(dlg, item, kCloseAfterGo);
        case kClose:
            return HandleGoClose(dlg, item, kCloseAfterGo);
        case kPageSizes:
            ChoosePageSize(dlg);
            return 1;
        case kPortrait:
        case kLandscape:
            SetOrientation(dlg, item);
            return 1;
        case kShift:
        case kScale:
            Util::QLFX_SetRadioButton(dlg, item, kShift, kScale);
            EnableShiftScaleGroups(dlg);
            OnInitializeAfterShowWindow(dlg);
            return 1;
        case kScaleTop:
        case kScaleBottom:
        case kScaleSystemsAndTexts:
        case kScaleReductionOnly:
            // Each of these four items lies in a group, so GroupOf never returns null here.
            Util::QLFX_SetRadioButton(dlg, item, GroupOf(item)->first, GroupOf(item)->last);
            return 1;
        case kCurrentPage:
        case kAllPages:
        case kAllParts:
        case kAllDocuments:
        case kFromTo:
            SetRange(dlg, item);
            return 1;
        case kWidth:
        case kHeight:
        case kHorizMargin:
        case kTopMargin:
        case kSystemPercent:
        case kReductionPercent:
        case kFirstCreep:
        case kCreepPerSheet:
        case kFromPage:
        case kToPage:
            OnEditBox(dlg, item);
            return 1;
        case kSaveSettings:
            DoSaveSettingsDialog(dlg, 0);
            return 1;
        default:
            // A check box is toggled through SetNewCheckBoxVal, which also reaches
            // CheckBoxTrigger's enabling and focus.
            for (const Check& check : kChecks) {
                if (check.item == item) {
                    SetNewCheckBoxVal(dlg, item, ControlValue(dlg, item) == 0 ? 1 : 0, 1);
                    return 1;
                }
            }
            return 0;
    }
}

tbool Corvaly::CopyDialogToConfigData(OpaqueWindowPtr* dlg) {
    CorvalyConfig& config = m_config;
    for (const Check& check : kChecks) {
        config.*check.field = ControlValue(dlg, check.item) != 0 ? 1 : 0;
    }
    for (const RadioGroup& group : kRadioGroups) {
        // A negative value means no button is chosen, and the stored field is kept.
        const short chosen = Util::QLFX_GetRadioButtonVal(dlg, group.first, group.last);
        if (chosen >= 0) {
            config.*group.field = static_cast<utwobyte>(chosen);
        }
    }
    config.newWidth = static_cast<fourbyte>(ReadEditBox(dlg, kWidth));
    config.newHeight = static_cast<fourbyte>(ReadEditBox(dlg, kHeight));
    // The two-byte fields take their boxes' values through Saturate16; width and height fit
    // four-byte fields and are only cast.
    config.horizMargin = FinPIRound::Saturate16(ReadEditBox(dlg, kHorizMargin));
    config.topMargin = FinPIRound::Saturate16(ReadEditBox(dlg, kTopMargin));
    config.firstCreep = FinPIRound::Saturate16(ReadEditBox(dlg, kFirstCreep, Unit::kEfix));
    config.creepPerSheet = FinPIRound::Saturate16(ReadEditBox(dlg, kCreepPerSheet, Unit::kEfix));
    config.fromPage = FinPIRound::Saturate16(ReadEditBox(dlg, kFromPage, Unit::kNumber));
    config.toPage = FinPIRound::Saturate16(ReadEditBox(dlg, kToPage, Unit::kNumber));
    // TakePercentages keeps the typed floats and their rounded whole numbers, and restores a
    // percentage that is no positive number.
    config.TakePercentages(Util::QLFX_GetDlgItemFloatVal(dlg, kSystemPercent),
                           Util::QLFX_GetDlgItemFloatVal(dlg, kReductionPercent));
    return 1;
}
