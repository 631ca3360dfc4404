// A record addressed by one record number and an instance: id {cmper1, inci}.
#pragma once

#include "FinPIViriziData.h"

// The {cmper1, inci} id form, for every class that addresses its records so.
struct FinPIOtherID {
    static void Write(EDataID& id, CMPER cmper1, twobyte inci);
    static tbool Matches(const EDataID& id, CMPER cmper1, twobyte inci);
};

class FinPIOther : public FinPIViriziData {
public:
    void SetEDataID(EDataID& id) const override { FinPIOtherID::Write(id, Cmper1(), Inci()); }
    void GetFromEDataID(const EDataID& id) override;
    ufourbyte EDataIDNumber() const override { return Cmper1(); }
    short EDataIDSize(const EDataID&) const override { return 4; }
    tbool IsThis(const EDataID& id) const override { return FinPIOtherID::Matches(id, Cmper1(), Inci()); }

    // Instance inci of record number cmper.
    tbool LoadCmper(CMPER cmper, short inci);

protected:
    FinPIOther(EXTAG tag, CMPER cmper, twobyte inci, ufourbyte version, twobyte zeroOnInit)
        : FinPIViriziData(tag, cmper, kNewCmper, inci, version, zeroOnInit) {}
};
