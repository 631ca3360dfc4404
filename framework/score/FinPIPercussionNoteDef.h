// One note of a percussion map ('SODi', numbered by the map, one instance per note): the note code and
// the staff position of that code plus 10.
#pragma once

#include "FXRecords.h"
#include "FinPIOtherTemplate.h"

class FinPIPercussionNoteDef
    : public FinPIOtherTemplate<EDTPercussionNoteDef2012, EDTPercussionNoteDef2012_TAG,
                                EDTPercussionNoteDef2012_VERSION> {
public:
    using FinPIOtherTemplate::FinPIOtherTemplate;
};
