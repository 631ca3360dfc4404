/*
 * Writes and matches the {cmper1, inci} id form, reads it back into a record, and loads a record
 * by number and instance.
 */
#include "FinPIOther.h"

void FinPIOtherID::Write(EDataID& id, CMPER cmper1, twobyte inci) {
    // Zeroing first leaves no bytes of an earlier id behind.
    id = EDataID{};
    id.other.cmper1 = cmper1;
    id.other.inci = inci;
}

tbool FinPIOtherID::Matches(const EDataID& id, CMPER cmper1, twobyte inci) {
    return id.other.cmper1 == cmper1 && id.other.inci == inci;
}

void FinPIOther::GetFromEDataID(const EDataID& id) {
    SetCmper1(id.other.cmper1);
    SetInci(id.other.inci);
}

tbool FinPIOther::LoadCmper(CMPER cmper, short inci) {
    SetCmper1(cmper);
    Init(inci);
    return Load();
}
