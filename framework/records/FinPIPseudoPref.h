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

    // Field 1 is T; fields 2, 3, ... are the whole blocks of the member records, in member order.
    long GetFieldSize(short field, utwobyte version) const override {
        if (field < 2) {
            return FinPIViriziData::GetFieldSize(field, version);
        }
        const FinPIViriziData* member = Member(static_cast<short>(field - 2));
        return member ? member->GetSerializedSize() : 0;
    }
    tbool GetField(short field, utwobyte version, void* buf, long size) const override {
        if (field < 2) {
            return FinPIViriziData::GetField(field, version, buf, size);
        }
        const FinPIViriziData* member = Member(static_cast<short>(field - 2));
        return member && member->GetSerialized(buf, size);
    }
    tbool PutField(short field, utwobyte version, const void* data, long size) override {
        if (field < 2) {
            return FinPIViriziData::PutField(field, version, data, size);
        }
        FinPIViriziData* member = Member(static_cast<short>(field - 2));
        return member && member->PutSerialized(data, size);
    }
    tbool PutFieldToCache(short field, utwobyte version, const void* data, long size,
                          FinPIViriziCache& cache) override {
        if (field < 2) {
            return FinPIViriziData::PutFieldToCache(field, version, data, size, cache);
        }
        FinPIViriziData* member = Member(static_cast<short>(field - 2));
        return member && member->PutSerializedToCache(data, size, cache);
    }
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

protected:
    // The member records that travel with the wrapper, 0-based; null past the last. A wrapper with
    // members gives both from one lookup written for a const and a writable wrapper alike.
    virtual const FinPIViriziData* Member(short) const { return nullptr; }
    virtual FinPIViriziData* Member(short) { return nullptr; }

private:
    static constexpr ufourbyte kVersion = 0x09000000;
};
