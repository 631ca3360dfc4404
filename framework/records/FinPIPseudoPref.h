// Not a host record: values of several host records gathered into one struct T of the framework's own,
// so that they can be serialized, compared and copied as one record. Each deriving class reads its
// host records in Load and writes them in Commit.
#pragma once

#include "FinPIViriziData.h"

template <class T>
class FinPIPseudoPref : public FinPIViriziData, public T {
public:
    FinPIPseudoPref() : FinPIViriziData(0, 0, 0, 0, kVersion, 1), T{} { Init(0); }

    void InitForPutSerialized() override { ClearData(); }
    tbool Load() override = 0;
    tbool LoadNext() override { return 0; }
    tbool Commit() override = 0;
    tbool Delete() override { return 0; }
    tbool Save() override { return 0; }
    tbool Create() override { return 0; }
    tbool IsSame(const FinPIViriziData&, FinPIViriziCache&) const override { return 1; }
    const void* DataBuffer() const override { return static_cast<const T*>(this); }
    void* DataBuffer() override { return static_cast<T*>(this); }
    long DataSize() const override { return sizeof(T); }
    void SetEDataID(EDataID& id) const override { id = EDataID{}; }
    void GetFromEDataID(const EDataID&) override {}
    ufourbyte EDataIDNumber() const override { return 0; }
    short EDataIDSize(const EDataID&) const override { return 0; }
    tbool IsThis(const EDataID&) const override { return 1; }

private:
    static constexpr ufourbyte kVersion = 0x09000000;
};
