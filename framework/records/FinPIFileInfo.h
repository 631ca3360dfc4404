// The document's file information: header values and a free-text description that the host keeps as
// runs of 12-byte 'otHE' records (header 1 and header 2). The record has no struct and no record id of
// its own: the data and id operations of the record base are refused.
#pragma once

#include <cstdint>
#include <string>

#include "FinPIViriziData.h"

#pragma pack(push, 1)
// The header values that travel between documents, in the order in which they are serialized.
struct FinPIFileInfoValues {
    char blockA[64];
    ufourbyte values[8];
    char blockB[64];
    utwobyte valueC;
    std::uint8_t valueD;
    utwobyte valueE;
    std::uint8_t valueF;
};
#pragma pack(pop)
static_assert(sizeof(FinPIFileInfoValues) == 166, "serialized as field 1");

class FinPIFileInfo : public FinPIViriziData {
public:
    FinPIFileInfo();

    utwobyte GetSerializationVersion() const override { return 1; }
    void InitForPutSerialized() override { Init(0); }
    // The header is always rewritten whole.
    tbool Commit() override { return Save(); }
    tbool Delete() override;
    // Clears the values and drops the description.
    void Init(short inci) override;
    tbool IsSame(const FinPIViriziData&, FinPIViriziCache&) const override { return 1; }
    const void* DataBuffer() const override;
    void* DataBuffer() override;
    long DataSize() const override;
    void SetEDataID(EDataID& id) const override;
    void GetFromEDataID(const EDataID& id) override;
    ufourbyte EDataIDNumber() const override;
    short EDataIDSize(const EDataID& id) const override;
    tbool IsThis(const EDataID&) const override { return 1; }

    FinPIFileInfoValues& Values() { return m_values; }
    const FinPIFileInfoValues& Values() const { return m_values; }
    // The description in at most size - 1 characters and a terminator; empty when there is none.
    char* GetDescription(char* buf, long size) const;
    // An empty or null text removes the description.
    tbool SetDescription(const char* text);

private:
    FinPIFileInfoValues m_values{};
    std::string m_description;
};
