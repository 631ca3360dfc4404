#include "FinPIDetail.h"

// Copies a record's cmper1, cmper2 and inci into an EDataID and back, and compares all three.
void FinPIDetailID::Write(EDataID& id, CMPER cmper1, CMPER cmper2, twobyte inci) {
    // The id is cleared first, so bytes outside these fields are zero.
    id = EDataID{};
    id.detail.cmper1 = cmper1;
    id.detail.cmper2 = cmper2;
    id.detail.inci = inci;
}

void FinPIDetailID::Read(const EDataID& id, FinPIViriziData& data) {
    data.SetCmper1(id.detail.cmper1);
    data.SetCmper2(id.detail.cmper2);
    data.SetInci(id.detail.inci);
}

tbool FinPIDetailID::Matches(const EDataID& id, CMPER cmper1, CMPER cmper2, twobyte inci) {
    return id.detail.cmper1 == cmper1 && id.detail.cmper2 == cmper2 && id.detail.inci == inci;
}
