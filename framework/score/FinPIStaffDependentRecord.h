// A record that hangs off a staff or a staff style, under a tag and number that its owner chooses (a
// staff may redirect them). Re-keying keeps what the record holds.
#pragma once

#include "FinPIOtherTemplate.h"

template <class Record>
class FinPIStaffDependentRecord : public Record {
public:
    using Record::Record;

    void Rekey(EXTAG tag, CMPER number) {
        this->SetTag(tag);
        this->SetCmper1(number);
    }
};

// Where a staff's redirection pair (the tag's low half, the number) keys a dependent: a low half of 0
// keeps the default tag, another one goes under the fixed high half; a number of 0 is the staff's own.
struct FinPIStaffRedirect {
    EXTAG tag;
    CMPER number;

    static FinPIStaffRedirect Of(const utwobyte (&pair)[2], EXTAG defaultTag, EXTAG high, CMPER staff) {
        return {pair[0] != 0 ? (high << 16) | pair[0] : defaultTag, pair[1] != 0 ? pair[1] : staff};
    }
};
