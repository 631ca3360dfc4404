#include "FinPIDetail.h"

void FinPIDetail::SetEDataID(EDataID& id) const {
    id = EDataID{};
    id.detail.cmper1 = Cmper1();
    id.detail.cmper2 = Cmper2();
    id.detail.inci = Inci();
}

void FinPIDetail::GetFromEDataID(const EDataID& id) {
    SetCmper1(id.detail.cmper1);
    SetCmper2(id.detail.cmper2);
    SetInci(id.detail.inci);
}

tbool FinPIDetail::IsThis(const EDataID& id) const {
    return id.detail.cmper1 == Cmper1() && id.detail.cmper2 == Cmper2() && id.detail.inci == Inci();
}
