// A note-detail kind over one host struct whose first field is the note ID. kFlagOnly marks a kind whose
// note flag means something without a record; taggedNotesOnly makes a detail work only on notes that
// carry the flag already and never clear note flags.
#pragma once

#include <memory>

#include "FinPINoteDetail.h"

template <class EDT, unsigned long kTag, unsigned long kAltTag, unsigned long kEntryFlag, short kSecondWord,
          unsigned long kNoteFlag, short kFlagOnly, unsigned long kVersion,
          FinPIEntryDetail::FlagNeed kNeed = FinPIEntryDetail::FlagNeed::OwnRecord>
class FinPINoteDetTemplate : public FinPINoteDetail, public EDT {
public:
    FinPINoteDetTemplate(const FinPIEntryPtr& entry, short inci, short taggedNotesOnly)
        : FinPINoteDetail(entry, kVersion, kTag, inci, kEntryFlag, kSecondWord, kNoteFlag, taggedNotesOnly,
                          kFlagOnly, kAltTag, 0, 0, 0, 0),
          EDT{} {
        Init(inci);
    }

    const void* DataBuffer() const override { return static_cast<const EDT*>(this); }
    void* DataBuffer() override { return static_cast<EDT*>(this); }
    long DataSize() const override { return sizeof(EDT); }
    tbool EntryNeedsFlag() const override { return NeedsFlag(kNeed); }

protected:
    ~FinPINoteDetTemplate() override = default;
};

// A note-detail kind that is its template as it stands.
template <class Template>
class FinPIPlainNoteDetail final : public Template {
public:
    using Template::Template;

    std::unique_ptr<FinPINoteDetail> Clone() const override {
        return std::make_unique<FinPIPlainNoteDetail>(*this);
    }
};
