#include "FinPILyricAssign.h"

#include "FinPIException.h"

tbool FinPILyricAssign::EntryNeedsFlag() const {
    return RecordExists(kVerseTag) || RecordExists(kChorusTag) || RecordExists(kSectionTag);
}

tbool FinPILyricAssign::IsSame(const FinPIEntryDetail& other) const {
    const auto* lyric = dynamic_cast<const FinPILyricAssign*>(&other);
    if (!lyric) {
        return Raise(FinPIAppError("virtual tbool FinPILyricAssign::IsSame(const FinPIEntryDetail&) const",
                                   "dynamic_cast failed."));
    }
    return word2 == lyric->word2 && ExTag(0) == lyric->ExTag(0) && textNumber == lyric->textNumber;
}

tbool FinPILyricAssign::CopyAttributes(const FinPIEntryDetail& other, tbool keepIdentity) {
    const auto* lyric = dynamic_cast<const FinPILyricAssign*>(&other);
    if (!lyric) {
        return Raise(
            FinPIAppError("virtual tbool FinPILyricAssign::CopyAttributes(const FinPIEntryDetail&, tbool)",
                          "dynamic_cast failed."));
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
