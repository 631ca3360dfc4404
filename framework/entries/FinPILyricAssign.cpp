#include "FinPILyricAssign.h"

tbool FinPILyricAssign::EntryNeedsFlag() const {
    return RecordExists(kVerseTag) || RecordExists(kChorusTag) || RecordExists(kSectionTag);
}

tbool FinPILyricAssign::IsSame(const FinPIEntryDetail& other) const {
    const auto* lyric = AsOwnKind<FinPILyricAssign>(
        other, "virtual tbool FinPILyricAssign::IsSame(const FinPIEntryDetail&) const");
    if (!lyric) {
        return 0;
    }
    return word2 == lyric->word2 && ExTag(0) == lyric->ExTag(0) && textNumber == lyric->textNumber;
}

tbool FinPILyricAssign::CopyAttributes(const FinPIEntryDetail& other, tbool keepIdentity) {
    const auto* lyric = AsOwnKind<FinPILyricAssign>(
        other, "virtual tbool FinPILyricAssign::CopyAttributes(const FinPIEntryDetail&, tbool)");
    if (!lyric) {
        return 0;
    }
    const twobyte ownText = textNumber;
    static_cast<EDTLyric&>(*this) = static_cast<const EDTLyric&>(*lyric);
    if (keepIdentity) {
        textNumber = ownText;
    }
    return 1;
}

unsigned long FinPILyricAssign::RawTextExTag() const {
    switch (ExTag(0)) {
        case kVerseTag:
            return 'txve';
        case kChorusTag:
            return 'txch';
        default:
            return 'txse';
    }
}
