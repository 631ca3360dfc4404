// A record without a fixed size: instead of a struct it owns a resizable buffer. Its records are
// addressed like FinPIOther ones, {cmper1, inci}.
#pragma once

#include "FinPIOther.h"
#include "FinPIVarLenStruct.h"
#include "FinPIViriziData.h"

class FinPIViriziVarLen : public FinPIViriziData, public FinPIVarLenStruct<void> {
public:
    // Starts with an empty buffer.
    FinPIViriziVarLen(EXTAG tag, CMPER cmper1, CMPER cmper2, twobyte inci, ufourbyte version)
        : FinPIViriziData(tag, cmper1, cmper2, inci, version, 1) {}

    const void* DataBuffer() const override { return Ptr(); }
    void* DataBuffer() override { return Ptr(); }
    long DataSize() const override { return static_cast<long>(Size()); }
    void SetEDataID(EDataID& id) const override { FinPIOtherID::Write(id, Cmper1(), Inci()); }
    void GetFromEDataID(const EDataID& id) override;
    ufourbyte EDataIDNumber() const override { return Cmper1(); }
    short EDataIDSize(const EDataID&) const override { return 4; }
    tbool IsThis(const EDataID& id) const override { return FinPIOtherID::Matches(id, Cmper1(), Inci()); }
    // Sizes the buffer to the cached record before reading it; a record cached empty does not load.
    tbool LoadFromCache(FinPIViriziCache& cache, EDataID& target, short& hasTarget) override;
    // Resizes the buffer to size (keeping what fits) and copies size bytes into it.
    void CopyViriziData(const void* data, ufourbyte size) override;
    // Frees the buffer, then addresses instance inci unloaded.
    void Init(short inci) override;
    // Sizes the buffer to the host's record (at least MinimumAllocation bytes) before reading it.
    tbool Load() override;

    // Whether the record waits for the host to number it.
    tbool IsNewCmper() const { return Cmper1() == kNewCmper; }
    // The fewest bytes a loaded buffer holds; a shorter record is read into that many, the rest zero.
    virtual ufourbyte MinimumAllocation() const { return 0; }
};

// A variable-length record whose buffer holds at least one T.
template <class T>
class FinPIViriziVarLenTemplate : public FinPIViriziVarLen {
public:
    using FinPIViriziVarLen::FinPIViriziVarLen;
    ufourbyte MinimumAllocation() const override { return sizeof(T); }
};
