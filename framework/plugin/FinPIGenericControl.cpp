/*
 * Wraps one dialog item so that its number value, its UTF-16 or UTF-8 text and its enabled state
 * go through the host's dialog calls. InitializeDisplay or its UTF-16 form must come first,
 * because it stores the dialog. Before then, or with item 0, no host call is made and reads give 0
 * or an empty UTF-16 text. UTF-8 reads pass through a UTF-16 buffer of the same length.
 */
#include "FinPIGenericControl.h"

#include <cstring>
#include <vector>

#include "FXBinding.h"
#include "FinPIUniStringUtil.h"
#include "FinPIVarStringUtf16.h"

namespace {

constexpr ufourbyte kStrLenBytes = 1024;

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

}  // namespace

void FinPIGenericControl::InitializeDisplay(OpaqueWindowPtr* dlg, long value, short enable) {
    m_dlg = dlg;
    if (m_item != 0) {
        SetValue(value);
        Enable(enable);
    }
}

void FinPIGenericControl::InitializeDisplay_UTF16(OpaqueWindowPtr* dlg, const eUniChar16* text,
                                                  short enable) {
    m_dlg = dlg;
    if (m_item != 0) {
        SetValue_UTF16(text);
        Enable(enable);
    }
}

void FinPIGenericControl::OnSetFocus() const {
    if (IsBound()) {
        FXBinding::SetDlgFocus(m_dlg, m_item);
    }
}

long FinPIGenericControl::Value() const {
    return IsBound() ? FXBinding::GetDlgCntlVal(m_dlg, m_item) : 0;
}

eUniChar16* FinPIGenericControl::Value_UTF16(eUniChar16* buf, ufourbyte max) const {
    if (buf && max > 0) {
        buf[0] = 0;
        if (IsBound()) {
            FXBinding::GetDlgString_UTF16(m_dlg, m_item, buf, max);
            // The host may fill all max units, so the last one is cleared to keep the terminator
            // inside the buffer.
            buf[max - 1] = 0;
        }
    }
    return buf;
}

char* FinPIGenericControl::Value_UTF8(char* buf, ufourbyte max) const {
    if (!buf || max == 0) {
        return buf;
    }
    // Only max UTF-16 units are read, so a text longer than max - 1 units is cut before encoding.
    std::vector<eUniChar16> text(max, 0);
    Value_UTF16(text.data(), max);
    return FinPIUniStringUtil::UniChar_Utf8encode(buf, text.data(), max);
}

long FinPIGenericControl::UserSelectedValue() const {
    return Value();
}

void FinPIGenericControl::Enable(short enable) const {
    if (IsBound()) {
        FXBinding::EnableDlgItem(m_dlg, m_item, enable);
    }
    // Recorded even while unbound, so IsEnabled gives the state last asked for.
    m_enabled = enable;
}

void FinPIGenericControl::SetValue(long value) const {
    if (IsBound()) {
        FXBinding::SetDlgCntlVal(m_dlg, m_item, static_cast<fourbyte>(value));
    }
}

void FinPIGenericControl::SetValue_UTF8(const char* text) const {
    const FinPIVarStringUtf16 converted(text, 0);
    SetValue_UTF16(converted.Text());
}

void FinPIGenericControl::SetValue_UTF16(const eUniChar16* text) const {
    if (IsBound()) {
        FXBinding::SetDlgString_UTF16(m_dlg, m_item, text);
    }
}

// Only an all-blank text is emptied: two spaces and a tab become empty, while a text with any
// other character stays exactly as read, blanks included.
char* FinPIGenericControl::ValueIgnoreAllWhiteSpace_UTF8(char* buf, ufourbyte max) const {
    Value_UTF8(buf, max);
    if (!buf || max == 0) {
        return buf;
    }
    const char* c = buf;
    while (*c != '\0' && IsBlank(*c)) {
        ++c;
    }
    if (*c == '\0') {
        buf[0] = '\0';
    }
    return buf;
}

// Reads into a stack buffer of kStrLenBytes and counts bytes up to its terminator.
ufourbyte FinPIGenericControl::StrLen_UTF8() const {
    char text[kStrLenBytes];
    return static_cast<ufourbyte>(std::strlen(Value_UTF8(text, sizeof text)));
}
