// The modifier keys: those of the command event being handled, or the keyboard's state now.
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
