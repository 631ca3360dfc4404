// A lyric syllable on an entry: which raw text of a verse, chorus or section it comes from and which
// syllable of it. The three kinds differ by tag only; the entry's lyric flag stays while a syllable of
// any of them remains.
#pragma once

#include "FXFrames.h"
#include "FXRecords.h"
#include "FinPIEntDetTemplateFloatExTag.h"

class FinPILyricAssign final
    : public FinPIEntDetTemplateFloatExTag<EDTLyric, FX_ENTRY_LYRICS, 0, EDTLyric_VERSION> {
public:
    static constexpr unsigned long kVerseTag = 'edve';
    static constexpr unsigned long kChorusTag = 'edch';
    static constexpr unsigned long kSectionTag = 'edse';

    FinPILyricAssign(const FinPIEntryPtr& entry, unsigned long tag, short inci)
        : FinPIEntDetTemplateFloatExTag(entry, tag, inci) {}

    tbool EntryNeedsFlag() const override;
    // Empty when it names no text.
    tbool IsEmpty() const override { return textNumber == 0; }
    // The same syllable under the same tag, of the same text: in one document the same text number; a
    // syllable of another document whose cursor has a cache, of the text that other's text became here
    // or of an equal one.
    tbool IsSame(const FinPIEntryDetail& other) const override;
    // Copies the whole record; with keepIdentity this record keeps pointing to its own text.
    tbool CopyAttributes(const FinPIEntryDetail& other, tbool keepIdentity) override;
    // Caches the syllable's text; a text that does not load is left out.
    tbool CacheDependentStructs(FinPIViriziCache& cache) const override;
    // Points this syllable at the copy, in this document, of the source syllable's text: the text the
    // source's became before, an equal one (unless copyAsNew), or a new one.
    tbool CopyDependentStructs(const FinPIEntryDetail& source, FinPIViriziCache& cache,
                               tbool copyAsNew) override;

    // The tag of the raw text the syllable's text number refers to.
    unsigned long RawTextExTag() const;
};
