// A record addressed by two record numbers and an instance: id {cmper1, cmper2, inci}.
#pragma once

#include "FinPIViriziData.h"

class FinPIDetail : public FinPIViriziData {
public:
    void SetEDataID(EDataID& id) const override;
    void GetFromEDataID(const EDataID& id) override;
    // Orders by cmper1, then cmper2.
    ufourbyte EDataIDNumber() const override { return (ufourbyte{Cmper1()} << 16) | Cmper2(); }
    short EDataIDSize(const EDataID&) const override { return 6; }
    tbool IsThis(const EDataID& id) const override;

protected:
    FinPIDetail(EXTAG tag, CMPER cmper1, CMPER cmper2, twobyte inci, ufourbyte version, twobyte zeroOnInit)
        : FinPIViriziData(tag, cmper1, cmper2, inci, version, zeroOnInit) {}
};
