// A window's last position, kept in the settings store under code 'WPOS', the key number of the dialog
// (or of the saved setting the window was opened from) and the dialog's name.
#pragma once

#include <cstddef>

#include "FXTypes.h"

// A window's last position, as stored in the preferences under code 'WPOS'.
struct FinPIWindowPosRecord {
    twobyte h;  // top-left corner, global coordinates
    twobyte v;
    char reserved[24];  // always zero
};
static_assert(sizeof(FinPIWindowPosRecord) == 28, "stored in the user's preferences");
static_assert(offsetof(FinPIWindowPosRecord, v) == 2);

class FinPIWindowPos {
public:
    static constexpr ufourbyte kCode = 'WPOS';

    FinPIWindowPos(twobyte h, twobyte v);

    // Reads the record stored under number and name; returns the stored length (0: none).
    long GetFromStorage(short number, const eUniChar16* name);
    tbool PutToStorage(short number, const eUniChar16* name) const;
    static void DeleteFromStorage(short number, const eUniChar16* name);

    // Whether a stored length covers both coordinates.
    static bool HoldsPosition(long storedLength) {
        return storedLength >= static_cast<long>(offsetof(FinPIWindowPosRecord, v) + sizeof(twobyte));
    }

    twobyte H() const { return m_record.h; }
    twobyte V() const { return m_record.v; }

private:
    FinPIWindowPosRecord m_record;
};
