/*
 * Reads, writes and deletes a window's position record in the settings store under kCode, a number
 * and the dialog name, which KeyName turns into UTF-8 for the key. A read replaces the current
 * position only when the stored bytes cover both coordinates.
 */
#include "FinPIWindowPos.h"

#include "FinPIUniStringUtil.h"
#include "FinPIUtil.h"

namespace {

// The key name: the dialog's name in UTF-8 (three bytes at most per unit of a 255-unit name).
class KeyName {
public:
    explicit KeyName(const eUniChar16* name) {
        m_text[0] = '\0';
        if (name) {
            FinPIUniStringUtil::UniChar_Utf8encode(m_text, name, sizeof m_text);
        }
    }
    const char* Text() const { return m_text; }

private:
    char m_text[1024];
};

}  // namespace

FinPIWindowPos::FinPIWindowPos(twobyte h, twobyte v) : m_record{h, v, {}} {}

long FinPIWindowPos::GetFromStorage(short number, const eUniChar16* name) {
    FinPIWindowPosRecord stored{};
    const long length =
        FinPIUtil::QLFX_GetSettings(kCode, number, &stored, sizeof stored, KeyName(name).Text(), nullptr);
    // Fewer than 4 stored bytes leave m_record as it was, so the position given to the constructor
    // stands.
    if (HoldsPosition(length)) {
        m_record = stored;
    }
    return length;
}

tbool FinPIWindowPos::PutToStorage(short number, const eUniChar16* name) const {
    // The reserved bytes are written as zeros whatever m_record holds.
    const FinPIWindowPosRecord record{m_record.h, m_record.v, {}};
    return FinPIUtil::QLFX_PutSettings(kCode, number, &record, sizeof record, KeyName(name).Text(), 0);
}

void FinPIWindowPos::DeleteFromStorage(short number, const eUniChar16* name) {
    FinPIUtil::QLFX_DeleteSettings(kCode, number, KeyName(name).Text());
}
