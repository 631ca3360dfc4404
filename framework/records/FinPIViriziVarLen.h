// A record without a fixed size: instead of a struct it owns a resizable buffer, sized from the host's
// answer before each read. Its records are addressed like FinPIOther ones, {cmper1, inci}.
#pragma once

#include "FinPIOther.h"
#include "FinPIVarLenStruct.h"
#include "FinPIViriziData.h"

class FinPIViriziVarLen : public FinPIViriziData, public FinPIVarLenStruct<void> {
public:
    // Starts with an empty buffer; nothing is loaded.
    FinPIViriziVarLen(EXTAG tag, CMPER cmper1, CMPER cmper2, twobyte inci, ufourbyte version)
        : FinPIViriziData(tag, cmper1, cmper2, inci, version, 1) {}

    // Whether the record waits for the host to number it.
    tbool IsNewCmper() const { return Cmper1() == kNewCmper; }
    // The fewest bytes a loaded buffer has; a shorter record is read into that many, the rest zero.
    virtual ufourbyte MinimumAllocation() const { return 0; }

    // Frees the buffer before the base clears what is left.
    void Init(short inci) override;
    // A new record is instance 0 of a number for the host to assign, whatever inci is asked for.
    void InitNew(short inci) override;
    tbool Load() override;
    tbool LoadNext() override;
    // Sizes the buffer to the cached record before reading it; a record cached empty does not load.
    tbool LoadFromCache(FinPIViriziCache& cache, EDataID& target, short& hasTarget) override;
    // Resizes the buffer to size (keeping what fits) and copies size bytes in; fails when no buffer of
    // that size can be had.
    tbool CopyViriziData(const void* data, ufourbyte size) override;
    // Two empty buffers are the same, an empty and a filled one are not; otherwise size and bytes.
    tbool IsSame(const FinPIViriziData& other, FinPIViriziCache& cache) const override;

    const void* DataBuffer() const override { return Ptr(); }
    void* DataBuffer() override { return Ptr(); }
    long DataSize() const override { return static_cast<long>(Size()); }
    void SetEDataID(EDataID& id) const override { FinPIOtherID::Write(id, Cmper1(), Inci()); }
    void GetFromEDataID(const EDataID& id) override;
    ufourbyte EDataIDNumber() const override { return Cmper1(); }
    short EDataIDSize(const EDataID&) const override { return 4; }
    tbool IsThis(const EDataID& id) const override { return FinPIOtherID::Matches(id, Cmper1(), Inci()); }
};

// A variable-length record whose buffer holds at least one T.
template <class T>
class FinPIViriziVarLenTemplate : public FinPIViriziVarLen {
public:
    using FinPIViriziVarLen::FinPIViriziVarLen;
    ufourbyte MinimumAllocation() const override { return sizeof(T); }
};
