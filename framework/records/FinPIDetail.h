// A record addressed by two record numbers and an instance: id {cmper1, cmper2, inci}.
#pragma once

#include "FinPIViriziData.h"

// The {cmper1, cmper2, inci} id form, for every class that addresses its records so.
struct FinPIDetailID {
    static void Write(EDataID& id, CMPER cmper1, CMPER cmper2, twobyte inci);
    static void Read(const EDataID& id, FinPIViriziData& data);
    static tbool Matches(const EDataID& id, CMPER cmper1, CMPER cmper2, twobyte inci);
    // Orders by cmper1, then cmper2.
    static ufourbyte Number(CMPER cmper1, CMPER cmper2) { return (ufourbyte{cmper1} << 16) | cmper2; }
};

class FinPIDetail : public FinPIViriziData {
public:
    void SetEDataID(EDataID& id) const override { FinPIDetailID::Write(id, Cmper1(), Cmper2(), Inci()); }
    void GetFromEDataID(const EDataID& id) override { FinPIDetailID::Read(id, *this); }
    ufourbyte EDataIDNumber() const override { return FinPIDetailID::Number(Cmper1(), Cmper2()); }
    short EDataIDSize(const EDataID&) const override { return 6; }
    tbool IsThis(const EDataID& id) const override {
        return FinPIDetailID::Matches(id, Cmper1(), Cmper2(), Inci());
    }

    // Instance inci of the record numbers (cmper1, cmper2), read.
    tbool LoadCmpers(CMPER cmper1, CMPER cmper2, short inci) {
        SetCmper1(cmper1);
        SetCmper2(cmper2);
        Init(inci);
        return Load();
    }

protected:
    FinPIDetail(EXTAG tag, CMPER cmper1, CMPER cmper2, twobyte inci, ufourbyte version, twobyte zeroOnInit)
        : FinPIViriziData(tag, cmper1, cmper2, inci, version, zeroOnInit) {}
};
