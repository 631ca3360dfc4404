// Where dialog items are: handle forms, item rectangles, moving and sizing items, appending items from the
// bundle's resources, and the items' controls.
#include "FinPI.h"
#include "FinPIBundle.h"
#include "FinPIUtilDialogs.h"
#include "platform/Resources.h"
#include "platform/Windows.h"

namespace {

// From this host version value on the host's dialog handle is a window; below it, a dialog.
constexpr ufourbyte kWindowHandleVersion = 0x0B020000;
// An item placed beside another keeps this gap to it.
constexpr long kItemSpacing = 10;

// On this platform a dialog and its window are one object, so each conversion gives what it is given.
OpaqueWindowPtr* DialogWindow(DialogPtr dialog) {
    return dialog;
}
DialogPtr WindowDialog(OpaqueWindowPtr* window) {
    return window;
}

// The platform is asked with the dialog form of the host's handle.
platform::Rect ItemRect(OpaqueWindowPtr* dlg, long item) {
    return platform::windows::itemRect(FinPIUtil::QLFX_ConvertFXDlgToDialogPtr(dlg), static_cast<int>(item));
}

void SetItemRect(OpaqueWindowPtr* dlg, long item, const platform::Rect& rect) {
    platform::windows::setItemRect(FinPIUtil::QLFX_ConvertFXDlgToDialogPtr(dlg), static_cast<int>(item),
                                   rect);
}

}  // namespace

// The host version decides which form the handle is in: from kWindowHandleVersion on it is already
// a window.
OpaqueWindowPtr* FinPIUtil::QLFX_ConvertFXDlgToWindowPtr(OpaqueWindowPtr* dlg) {
    return FinPI::FinaleVersion >= kWindowHandleVersion ? dlg : DialogWindow(dlg);
}

DialogPtr FinPIUtil::QLFX_ConvertFXDlgToDialogPtr(OpaqueWindowPtr* dlg) {
    return FinPI::FinaleVersion < kWindowHandleVersion ? dlg : WindowDialog(dlg);
}

// A null r is ignored.
void FinPIUtil::QLFX_GetDlgItemRect(OpaqueWindowPtr* dlg, long item, ERECT* r) {
    if (!r) {
        return;
    }
    const platform::Rect rect = ItemRect(dlg, item);
    *r = ERECT{rect.left, rect.top, rect.right, rect.bottom};
}

// Returns the x where an item placed after this one starts; for example, right edge 120 gives 130.
long FinPIUtil::QLFX_DlgItemNextLeftPos(OpaqueWindowPtr* dlg, long item) {
    return ItemRect(dlg, item).right + kItemSpacing;
}

// A negative top or left keeps that coordinate, and when both are negative nothing moves. With
// keepRight, the right edge stays, so the width changes: for old left 20 and right 100, left 50
// gives 50..100, while without keepRight it gives 50..130. The height is always kept.
void FinPIUtil::QLFX_SetDlgItemPos(OpaqueWindowPtr* dlg, long item, long top, long left, short keepRight) {
    if (top < 0 && left < 0) {
        return;
    }
    const platform::Rect old = ItemRect(dlg, item);
    platform::Rect moved = old;
    moved.left = left >= 0 ? static_cast<std::int32_t>(left) : old.left;
    moved.top = top >= 0 ? static_cast<std::int32_t>(top) : old.top;
    moved.right = keepRight ? old.right : moved.left + (old.right - old.left);
    moved.bottom = moved.top + (old.bottom - old.top);
    SetItemRect(dlg, item, moved);
}

// A negative height or width leaves that dimension unchanged, and the top-left corner stays fixed.
void FinPIUtil::QLFX_SetDlgItemSize(OpaqueWindowPtr* dlg, long item, long height, long width) {
    if (height < 0 && width < 0) {
        return;
    }
    platform::Rect rect = ItemRect(dlg, item);
    if (width >= 0) {
        rect.right = rect.left + static_cast<std::int32_t>(width);
    }
    if (height >= 0) {
        rect.bottom = rect.top + static_cast<std::int32_t>(height);
    }
    SetItemRect(dlg, item, rect);
}

void FinPIUtil::QLFX_DlgItemPlaceAfter(OpaqueWindowPtr* dlg, long item, long after, short keepRight) {
    QLFX_SetDlgItemPos(dlg, item, -1, QLFX_DlgItemNextLeftPos(dlg, after), keepRight);
}

// For example, before.left 200 and width 60 give left 130, so the right edge at 190 sits 10 short
// of the other item.
void FinPIUtil::QLFX_DlgItemPlaceBefore(OpaqueWindowPtr* dlg, long item, long before, short keepRight) {
    const platform::Rect rect = ItemRect(dlg, item);
    const long left = ItemRect(dlg, before).left - kItemSpacing - (rect.right - rect.left);
    QLFX_SetDlgItemPos(dlg, item, -1, left, keepRight);
}

// Equal dTop and dBottom move the item; different values resize it.
void FinPIUtil::QLFX_ShiftDlgItemVerticalBy(OpaqueWindowPtr* dlg, long item, long dTop, long dBottom) {
    platform::Rect rect = ItemRect(dlg, item);
    rect.top += static_cast<std::int32_t>(dTop);
    rect.bottom += static_cast<std::int32_t>(dBottom);
    SetItemRect(dlg, item, rect);
}

// The root control is created before the items are appended. If the bundle has no item list with
// this id, nothing is appended.
void FinPIUtil::QLFX_MacAppendDITL(OpaqueWindowPtr* dlg, short ditlID) {
    OpaqueWindowPtr* window = QLFX_ConvertFXDlgToWindowPtr(dlg);
    platform::windows::createRootControl(window);
    if (const auto items = platform::resources::itemList(FinPIBundle::ResourceFile(), ditlID)) {
        platform::windows::appendItems(window, *items);
    }
}

void FinPIUtil::QLFX_RedrawDlgItem(OpaqueWindowPtr* dlg, long item) {
    platform::windows::redrawItem(QLFX_ConvertFXDlgToDialogPtr(dlg), static_cast<int>(item));
}

ControlHandle FinPIUtil::QLFX_MacGetDlgItemControlHandle(OpaqueWindowPtr* dlg, short item) {
    return platform::windows::control(QLFX_ConvertFXDlgToDialogPtr(dlg), item);
}
