// Record ids of each form, for tests that call the host's record functions directly.
#pragma once

#include "FXTypes.h"

inline EDataID OtherId(CMPER cmper, twobyte inci) {
    EDataID id{};
    id.other.cmper1 = cmper;
    id.other.inci = inci;
    return id;
}

inline EDataID DetailId(CMPER cmper1, CMPER cmper2, twobyte inci) {
    EDataID id{};
    id.detail.cmper1 = cmper1;
    id.detail.cmper2 = cmper2;
    id.detail.inci = inci;
    return id;
}

inline EDataID EntryId(ufourbyte entry, twobyte inci) {
    EDataID id{};
    id.entryDetail.entryNumber = entry;
    id.entryDetail.inci = inci;
    return id;
}

inline EDataID PrefsId(CMPER number) {
    EDataID id{};
    id.prefs.number = number;
    return id;
}
