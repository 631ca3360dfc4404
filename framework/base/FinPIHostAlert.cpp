/*
 * Formats a message, or loads it from a string resource, into a stack buffer and hands it to the
 * host's alert. MsgBox always shows OK with no window, while AlertStrID takes both from its
 * caller.
 */
#include "FinPIHostAlert.h"

#include <cstdarg>
#include <cstdio>

#include "FXBinding.h"
#include "FinPIUtil.h"

twobyte FinPIHostAlert::MsgBox(const char* format, ...) {
    char text[1024];
    va_list args;
    va_start(args, format);
    // vsnprintf cuts a longer text to fit and keeps it terminated.
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return FXBinding::AlertMessage(nullptr, kOK, text);
}

twobyte FinPIHostAlert::AlertStrID(OpaqueWindowPtr* window, utwobyte type, long strID) {
    char text[256];
    FinPIUtil::QLFX_GetStringFromID(text, sizeof text, strID);
    return FXBinding::AlertMessage(window, static_cast<twobyte>(type), text);
}
