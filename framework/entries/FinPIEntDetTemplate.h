// An entry-detail kind with fixed tags over one host struct: the object is the detail base followed by
// the struct, which it reads and writes whole. kAltTag, when non-zero, is the tag for stem down (kTag is
// then the stem-up tag); kNeed tells what keeps the kind's entry flag needed.
#pragma once

#include "FinPIEntryDetail.h"

template <class EDT, unsigned long kTag, unsigned long kAltTag, unsigned long kEntryFlag, short kSecondWord,
          unsigned long kVersion, FinPIEntryDetail::FlagNeed kNeed = FinPIEntryDetail::FlagNeed::OwnRecord>
class FinPIEntDetTemplate : public FinPIEntryDetail, public EDT {
public:
    FinPIEntDetTemplate(const FinPIEntryPtr& entry, short inci)
        : FinPIEntryDetail(entry, kVersion, kTag, inci, kEntryFlag, kSecondWord, kAltTag, 0, 0), EDT{} {
        Init(inci);
    }

    const void* DataBuffer() const override { return static_cast<const EDT*>(this); }
    void* DataBuffer() override { return static_cast<EDT*>(this); }
    long DataSize() const override { return sizeof(EDT); }
    tbool EntryNeedsFlag() const override { return NeedsFlag(kNeed); }

protected:
    ~FinPIEntDetTemplate() = default;
};
