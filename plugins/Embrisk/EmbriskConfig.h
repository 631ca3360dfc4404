// Embrisk's settings record (settings number 21500), 30 bytes in native byte order: fifteen 16-bit fields.
// An item is a control of the window (dialog 21500).
#pragma once

#include <cstddef>

#include "FXTypes.h"
#include "FinPIConfigLayouts.h"

#pragma pack(push, 2)
struct EmbriskConfig {
    utwobyte size;          // always written as 30
    utwobyte closeAfterGo;  // check box 20
    utwobyte allDocuments;  // check box 21
    utwobyte kept1;         // kept as read, not used
    utwobyte kept2;         // kept as read, not used
    utwobyte copyMulti;     // check box 7: texts that stand on a range of pages
    utwobyte copySingle;    // check box 9: texts that stand on one page
    twobyte firstPage;      // box 11: the first source page of single-page texts
    twobyte lastPage;       // box 13: the last source page; none when below the first
    utwobyte toTargetPage;  // check box 14: single-page texts go to one target page
    twobyte targetPage;     // box 17
    utwobyte putEvery;      // check box 18: every single-page text goes there, else only those beyond the end
    utwobyte collapsed;     // button 4
    utwobyte targetIsLast;  // radio buttons 15 (last page, stored 1) and 16 (page number, stored 0)
    utwobyte skipHidden;    // check box 8

    // The record of a user who stored nothing.
    static EmbriskConfig Defaults();
    // Completes a record of which storedLength bytes were read: the fields not stored whole take their
    // defaults, and the size is this record's.
    void Complete(long storedLength);
};
#pragma pack(pop)

static_assert(sizeof(EmbriskConfig) == 30, "stored in the user's preferences");
static_assert(sizeof(EmbriskConfig) == FinPIConfigLayouts::kEmbriskConfig.Size(),
              "a record of the other byte order is converted by its layout");
static_assert(offsetof(EmbriskConfig, copyMulti) == 10);
static_assert(offsetof(EmbriskConfig, targetPage) == 20);
static_assert(offsetof(EmbriskConfig, skipHidden) == 28);
