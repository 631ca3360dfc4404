// The document's file information: header values and a free-text description that the host keeps as
// runs of 12-byte 'otHE' records (header 1 and header 2). The record has no struct and no record id of
// its own: the data and id operations of the record base are refused.
#pragma once

#include <cstdint>
#include <string>

#include "FinPIVarLenStruct.h"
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

    // Blocks: version 1; field 1 the 166 bytes of values, field 2 the description with its terminator
    // (the one byte 0 when there is none).
    utwobyte GetSerializationVersion() const override { return 1; }
    long GetFieldSize(short field, utwobyte version) const override;
    tbool GetField(short field, utwobyte version, void* buf, long size) const override;
    tbool PutField(short field, utwobyte version, const void* data, long size) override;
    void InitForPutSerialized() override { Init(0); }
    // Reads header 1 (and header 2 from host generation 6 on) of the current document.
    tbool Load() override;
    // Writes the values and the description into the headers of the current document.
    tbool Save() override;
    // The header is always rewritten whole.
    tbool Commit() override { return Save(); }
    tbool Delete() override;
    // The other must be file information too.
    tbool CopyAttributes(const FinPIViriziData& other) override;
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
    // Takes the text (from malloc, or null) as the description; it is freed here.
    void SetDescPtr(char* text);
    void Copy(const FinPIFileInfo& other);

    // Header n of the current document as a whole number of 12-byte records; an empty buffer and 0 when
    // there is none.
    tbool GetHeaderBuf(utwobyte n, FinPIVarLenStruct<unsigned char>& buf) const;
    // Writes size bytes as header n of the current document and removes the records after them; a size
    // of 0 removes the header. 0 when nothing could be written or the size is beyond what a header holds.
    tbool PutHeaderBuf(utwobyte n, const char* data, long size) const;

private:
    tbool SaveCurrent();
    tbool SaveEarlier();

    FinPIFileInfoValues m_values{};
    std::string m_description;
};
