#include "FinPIViriziVarLen.h"

void FinPIViriziVarLen::GetFromEDataID(const EDataID& id) {
    SetCmper1(id.other.cmper1);
    SetInci(id.other.inci);
}
