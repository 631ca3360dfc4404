// Questions about the host: modifier keys, the current document's region and its name.
#include "FXBinding.h"
#include "FinPIExDocWindow.h"
#include "FinPIUniStringUtil.h"
#include "FinPIUtil.h"
#include "platform/Keyboard.h"

ufourbyte FinPIUtil::EventHandlerModifiers = 0;

namespace {
// Masks of EventHandlerModifiers tested by QLFX_ShiftState and QLFX_OptionState.
constexpr ufourbyte kShiftBit = 0x0200;
constexpr ufourbyte kOptionBit = 0x0800;
}  // namespace

// The recorded bit decides first; the keyboard is asked only when that bit is clear and live is
// nonzero.
tbool FinPIUtil::QLFX_ShiftState(short live) {
    return (EventHandlerModifiers & kShiftBit) != 0 ||
           (live && platform::keyboard::isKeyDown(platform::keyboard::kShiftKey));
}

tbool FinPIUtil::QLFX_OptionState(short live) {
    return (EventHandlerModifiers & kOptionBit) != 0 ||
           (live && platform::keyboard::isKeyDown(platform::keyboard::kOptionKey));
}

// region is cleared first, and document and selection are scratch; the result tells whether a
// document is current, not whether the regions were read.
tbool FinPIUtil::QLFX_GetDocRegion(EREGION& region) {
    EREGION document{};
    EREGION selection{};
    region = EREGION{};
    FXBinding::GetCurERegions(&document, &selection, &region);
    return FXBinding::GetCurrentViriziDocument() != 0;
}

eUniChar16* FinPIUtil::QLFX_GetCurDocName(eUniChar16* buf, ufourbyte max, const char* fallback,
                                          short noFallback) {
    // A null or zero-length buffer is returned untouched; otherwise buf is emptied first, so no
    // document gives an empty name.
    if (!buf || max == 0) {
        return buf;
    }
    buf[0] = 0;
    if (FXBinding::GetCurrentViriziDocument() == 0) {
        return buf;
    }
    FinPIExDocWindow::GetCurrentDocName(buf, max);
    // The fallback is used only when a document is current but its name comes back empty.
    if (buf[0] == 0 && !noFallback && fallback) {
        FinPIUniStringUtil::UniChar_Utf16encode(buf, fallback, max, 0);
    }
    return buf;
}
