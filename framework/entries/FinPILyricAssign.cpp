/*
 * Lyric syllable details of an entry: one class serves verse, chorus and section syllables, told
 * apart by tag. The tag picks the raw text kind that textNumber refers to (RawTextExTag), and
 * comparing, caching and copying all reach the syllable's text through FinPIRawText under that
 * kind.
 */
#include "FinPILyricAssign.h"

#include "FinPIRawText.h"
#include "FinPIViriziCache.h"

tbool FinPILyricAssign::EntryNeedsFlag() const {
    return RecordExists(kVerseTag) || RecordExists(kChorusTag) || RecordExists(kSectionTag);
}

tbool FinPILyricAssign::IsSame(const FinPIEntryDetail& other) const {
    const auto* lyric = AsOwnKind<FinPILyricAssign>(
        other, "virtual tbool FinPILyricAssign::IsSame(const FinPIEntryDetail&) const");
    // A detail of another kind, another word2 or another tag is never the same.
    if (!lyric || word2 != lyric->word2 || ExTag(0) != lyric->ExTag(0)) {
        return 0;
    }
    FinPIViriziCache* cache = lyric->EntryPtr().Cache();
    // When the IDs differ and the other's cursor has a cache, the texts are compared through the
    // cache rather than by number.
    if (cache && EntryPtr().ID() != lyric->EntryPtr().ID()) {
        FinPIRawText mine(RawTextExTag(), textNumber);
        FinPIRawText theirs(lyric->RawTextExTag(), lyric->textNumber);
        return mine.CheckIsSame(theirs, *cache);
    }
    return textNumber == lyric->textNumber;
}

tbool FinPILyricAssign::CopyAttributes(const FinPIEntryDetail& other, tbool keepIdentity) {
    const auto* lyric = AsOwnKind<FinPILyricAssign>(
        other, "virtual tbool FinPILyricAssign::CopyAttributes(const FinPIEntryDetail&, tbool)");
    if (!lyric) {
        return 0;
    }
    const twobyte ownText = textNumber;
    // Every field of the lyric record is copied; with keepIdentity the saved text number is then
    // put back.
    static_cast<EDTLyric&>(*this) = static_cast<const EDTLyric&>(*lyric);
    if (keepIdentity) {
        textNumber = ownText;
    }
    return 1;
}

tbool FinPILyricAssign::CacheDependentStructs(FinPIViriziCache& cache) const {
    return FinPIRawText(RawTextExTag(), textNumber).LoadAndCacheThis(cache, 1, 1, 0);
}

tbool FinPILyricAssign::CopyDependentStructs(const FinPIEntryDetail& source, FinPIViriziCache& cache,
                                             tbool copyAsNew) {
    const auto* lyric = AsOwnKind<FinPILyricAssign>(
        source,
        "virtual tbool FinPILyricAssign::CopyDependentStructs(const FinPIEntryDetail&, FinPIViriziCache&, "
        "tbool)");
    if (!lyric) {
        return 0;
    }
    // The source text is read under this syllable's tag, not the source's.
    FinPIRawText from(RawTextExTag(), lyric->textNumber);
    FinPIRawText copy(RawTextExTag(), -1);
    return copy.CopyThis(from, cache, copyAsNew, textNumber, 1);
}

unsigned long FinPILyricAssign::RawTextExTag() const {
    switch (ExTag(0)) {
        case kVerseTag:
            return 'txve';
        case kChorusTag:
            return 'txch';
        default:
            // Any tag other than verse or chorus, section included, maps to the section text kind.
            return 'txse';
    }
}
