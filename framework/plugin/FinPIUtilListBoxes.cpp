// One-column list boxes placed over a user item of a dialog, with a vertical scroll bar inside the item's
// right edge and a border around both.
#include "FinPIUtil.h"
#include "FinPIUtilDialogs.h"
#include "platform/ListBoxes.h"
#include "platform/TextEncoding.h"

namespace {

constexpr std::int32_t kScrollBarWidth = 15;
// The bits of a modifier word that stand for keys (Command, Shift, Caps Lock, Option, Control and their
// right-hand twins); the others tell the mouse button's state.
constexpr std::uint32_t kModifierKeys = 0xFF00;
constexpr platform::lists::Pen kBorderPen{1, 8};
// A row's text is read from at most this many units of a string resource.
constexpr short kRowTextUnits = 1024;

platform::Point UnpackPoint(long point) {
    return {static_cast<std::int16_t>(point & 0xFFFF), static_cast<std::int16_t>((point >> 16) & 0xFFFF)};
}

bool Contains(const platform::Rect& rect, platform::Point point) {
    return point.h >= rect.left && point.h < rect.right && point.v >= rect.top && point.v < rect.bottom;
}

}  // namespace

ListHandle FinPIUtil::QLFX_CreateDlgItemList(OpaqueWindowPtr* dlg, long item) {
    ERECT rect{};
    QLFX_GetDlgItemRect(dlg, item, &rect);
    const platform::Rect view{rect.left, rect.top, rect.right - kScrollBarWidth, rect.bottom};
    const ListHandle list = platform::lists::create(QLFX_ConvertFXDlgToWindowPtr(dlg), view);
    QLFX_DrawListBorder(list);
    return list;
}

// The border lies one pixel outside the view and its scroll bar.
void FinPIUtil::QLFX_DrawListBorder(ListHandle list) {
    if (!platform::lists::exists(list)) {
        return;
    }
    const platform::Rect view = platform::lists::view(list);
    const platform::Rect border{view.left - 1, view.top - 1, view.right + kScrollBarWidth + 1,
                                view.bottom + 1};
    const platform::lists::Pen saved = platform::lists::pen();
    platform::lists::setPen(kBorderPen);
    platform::lists::frameRect(platform::lists::windowOf(list), border);
    platform::lists::setPen(saved);
}

void FinPIUtil::QLFX_OnListPaint(ListHandle list) {
    platform::lists::redraw(list);
    QLFX_DrawListBorder(list);
}

// event is the click's modifier word, point its position packed as (v << 16) | h.
tbool FinPIUtil::QLFX_OnListClick(ListHandle list, OpaqueWindowPtr* dlg, long item, long event, long point) {
    ERECT rect{};
    QLFX_GetDlgItemRect(dlg, item, &rect);
    const platform::Point where = UnpackPoint(point);
    if (!platform::lists::exists(list) || !Contains({rect.left, rect.top, rect.right, rect.bottom}, where)) {
        return 0;
    }
    const auto modifiers = static_cast<std::uint32_t>(event);
    if ((modifiers & kModifierKeys) == 0 && Contains(platform::lists::view(list), where)) {
        for (int row = 0; row < platform::lists::rowCount(list); ++row) {
            platform::lists::setRowSelected(list, row, false);
        }
    }
    platform::lists::click(list, where, modifiers);
    return 1;
}

short FinPIUtil::QLFX_AddDlgListItem(ListHandle list, long, const eUniChar16* text, short select) {
    const int row = platform::lists::appendRow(list, platform::text::toMacRoman(text ? text : u""));
    if (select) {
        platform::lists::setRowSelected(list, row, true);
    }
    return static_cast<short>(row);
}

short FinPIUtil::QLFX_AddDlgListItemStrID(ListHandle list, long item, long strID, short select) {
    eUniChar16 text[kRowTextUnits];
    return QLFX_AddDlgListItem(list, item, QLFX_GetUtf16StringFromID(text, kRowTextUnits, strID), select);
}

long FinPIUtil::QLFX_DlgItemListCount(ListHandle list, long) {
    return platform::lists::rowCount(list);
}

tbool FinPIUtil::QLFX_DlgListItemSelected(ListHandle list, long, short row) {
    return platform::lists::isRowSelected(list, row) ? 1 : 0;
}

long FinPIUtil::QLFX_DlgItemListCountSelected(ListHandle list, long) {
    return platform::lists::selectedCount(list);
}

void FinPIUtil::QLFX_SelectDlgListItem(ListHandle list, long, short row, short select) {
    platform::lists::setRowSelected(list, row, select != 0);
}
