// Questions about the host: modifier keys and the current document.
#include "FXBinding.h"
#include "FinPIExDocWindow.h"
#include "FinPIUtil.h"
#include "platform/Keyboard.h"

ufourbyte FinPIUtil::EventHandlerModifiers = 0;

namespace {
constexpr ufourbyte kShiftBit = 0x0200;
constexpr ufourbyte kOptionBit = 0x0800;
}  // namespace

tbool FinPIUtil::QLFX_ShiftState(short live) {
    return (EventHandlerModifiers & kShiftBit) != 0 ||
           (live && platform::keyboard::isKeyDown(platform::keyboard::kShiftKey));
}

tbool FinPIUtil::QLFX_OptionState(short live) {
    return (EventHandlerModifiers & kOptionBit) != 0 ||
           (live && platform::keyboard::isKeyDown(platform::keyboard::kOptionKey));
}

tbool FinPIUtil::QLFX_GetDocRegion(EREGION& region) {
    EREGION document{};
    EREGION selection{};
    region = EREGION{};
    FXBinding::GetCurERegions(&document, &selection, &region);
    return FXBinding::GetCurrentViriziDocument() != 0;
}

tbool FinPIUtil::QLFX_GetPageView() {
    FinPIExDocWindow window;
    return window.LoadCurrent() && window.IsPageView() ? 1 : 0;
}
