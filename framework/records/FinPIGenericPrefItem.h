// One 16-bit word of a document preference record 'ot' + N (a 12-byte record), rewritten on its own.
#pragma once

#include "FXRecords.h"
#include "FinPIPrefTemplate.h"
#include "FinPIUtil.h"

template <short N, CMPER kRecord, short kWord, ufourbyte kVersion>
class FinPIGenericPrefItem : public FinPIPrefTemplate<EDTOther12, FinPIUtil::MiscPrefTag(N), kVersion> {
public:
    static_assert(N >= 0 && N <= 99, "the tag holds N in two digits");
    static_assert(kWord >= 0 && kWord < 6, "a word of the 12-byte record");

    FinPIGenericPrefItem() : FinPIPrefTemplate<EDTOther12, FinPIUtil::MiscPrefTag(N), kVersion>(kRecord) {}

    twobyte Value() const { return this->words[kWord]; }

    // Reads the record unless it is loaded, sets the word and writes the record back.
    tbool CommitNewValue(twobyte value) {
        if (!this->IsLoaded() && !this->Load()) {
            return 0;
        }
        this->words[kWord] = value;
        return this->Commit();
    }
};
