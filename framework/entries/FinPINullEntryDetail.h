// A kind without a record that stands for entry flag bits alone (a frozen stem direction, a pair of
// plain flags): it counts as loaded when the entry carries kValue under kMask, its Commit sets the value
// and its Delete clears the bits. Any two compare the same and nothing keeps the flag needed.
#pragma once

#include "FinPIEntryDetail.h"

template <unsigned long kValue, unsigned long kAltValue, unsigned long kMask, short kSecondWord,
          unsigned long kVersion = 0x09000000>
class FinPINullEntryDetail final : public FinPIEntryDetail {
public:
    explicit FinPINullEntryDetail(const FinPIEntryPtr& entry)
        : FinPIEntryDetail(entry, kVersion, 0, 0, kValue, kSecondWord, 0, kAltValue, kMask) {}

    const void* DataBuffer() const override { return nullptr; }
    void* DataBuffer() override { return nullptr; }
    long DataSize() const override { return 0; }
    tbool IsSame(const FinPIEntryDetail&) const override { return 1; }
    tbool CopyAttributes(const FinPIEntryDetail&, tbool) override { return 1; }
    tbool IsEmpty() const override { return 0; }
    tbool EntryNeedsFlag() const override { return 0; }
};
