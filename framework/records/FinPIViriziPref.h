// A document preference: a record that exists in every document, is read and rewritten but never created
// or deleted. The preference number is cmper1. Tags 'pf..' and 'gb..' are addressed by the number alone
// ({n}); the older 'ot..' records are 12-byte records under record number 0xFFFE with the number as
// instance ({0xFFFE, n}).
#pragma once

#include "FinPIViriziData.h"

class FinPIViriziPref : public FinPIViriziData {
public:
    static constexpr CMPER kMiscRecordNumber = 0xFFFE;

    // Always saves: the record exists whether or not this wrapper read it.
    tbool Commit() override;
    tbool Delete() override;
    tbool Save() override;
    tbool Create() override;
    tbool IsEmpty() const override { return 0; }
    tbool IsSame(const FinPIViriziData&, FinPIViriziCache&) const override { return 1; }
    void SetEDataID(EDataID& id) const override;
    void GetFromEDataID(const EDataID& id) override;
    // The preference number read as a signed value.
    ufourbyte EDataIDNumber() const override;
    short EDataIDSize(const EDataID& id) const override;
    tbool IsThis(const EDataID& id) const override;

    tbool LoadPrefNum(short n);
    // Whether the tag is addressed by the preference number alone ('pf..', 'gb..').
    tbool IsNumberedPref() const;

protected:
    FinPIViriziPref(EXTAG tag, CMPER prefNumber, ufourbyte version)
        : FinPIViriziData(tag, prefNumber, kNewCmper, 0, version, 1) {}
};
