// Quintar's settings record (settings number 21300), six 16-bit words in native byte order.
#pragma once

#include <cstddef>

#include "FXTypes.h"
#include "FinPIConfigLayouts.h"

struct QuintarConfig {
    twobyte size;           // always written as 12
    twobyte pageCount;      // box 5: pages to add
    twobyte multipleOf4;    // check box 3: add up to a multiple of 4 instead
    twobyte closeAfterGo;   // check box 8
    twobyte allDocuments;   // check box 7
    twobyte deleteOrphans;  // check box 6: delete page records beyond the last page first

    // Completes a record read from its stored length: defaults for nothing stored, the delete-orphans
    // default for a record from before that word.
    void Complete(long storedLength);
};

static_assert(sizeof(QuintarConfig) == 12, "stored in the user's preferences");
static_assert(sizeof(QuintarConfig) == FinPIConfigLayouts::kQuintarConfig.Size(),
              "a record of the other byte order is converted by its layout");
static_assert(offsetof(QuintarConfig, deleteOrphans) == 10);
