// A note-detail kind over one host struct whose first field is the note ID. kFlagOnly marks a kind whose
// note flag means something without a record; taggedNotesOnly makes a detail work only on notes that
// carry the flag already and never clear note flags.
#pragma once

#include <algorithm>
#include <iterator>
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

    // What CopiesNothing tells of a detail built on entry, as the source, told from the entry without
    // building the detail, for a kind with one tag and one note flag: no note carries the flag and no record
    // of the kind is stored at inci 0.
    static bool CopiesNothingFrom(const FinPIEntryPtr& entry) requires(kAltTag == 0) {
        const EXENTRY* record = entry.Entry();
        if (record && record->noteCount > 0) {
            if (kNoteFlag == 0) {
                return false;
            }
            const short notes =
                std::min<short>(record->noteCount, static_cast<short>(std::size(record->notes)));
            for (short n = 0; n < notes; ++n) {
                if ((record->notes[n].flags & kNoteFlag) == kNoteFlag) {
                    return false;
                }
            }
        }
        return !entry.LoadEntryDetail(kTag, 0, nullptr, 0, kVersion);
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
