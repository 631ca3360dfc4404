// An entry-detail kind over one host struct whose tag is chosen when the detail is made (the same struct
// serves several tags, such as the three lyric kinds or the two stem alterations). No alternate tag.
#pragma once

#include "FinPIEntryDetail.h"

template <class EDT, unsigned long kEntryFlag, short kSecondWord, unsigned long kVersion,
          FinPIEntryDetail::FlagNeed kNeed = FinPIEntryDetail::FlagNeed::OwnRecord>
class FinPIEntDetTemplateFloatExTag : public FinPIEntryDetail, public EDT {
public:
    FinPIEntDetTemplateFloatExTag(const FinPIEntryPtr& entry, unsigned long tag, short inci)
        : FinPIEntryDetail(entry, kVersion, tag, inci, kEntryFlag, kSecondWord, 0, 0, 0), EDT{} {
        Init(inci);
    }

    const void* DataBuffer() const override { return static_cast<const EDT*>(this); }
    void* DataBuffer() override { return static_cast<EDT*>(this); }
    long DataSize() const override { return sizeof(EDT); }
    tbool EntryNeedsFlag() const override { return NeedsFlag(kNeed); }

protected:
    ~FinPIEntDetTemplateFloatExTag() = default;
};
