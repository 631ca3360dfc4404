/*
 * Fills in a Quintar settings record according to how many bytes were stored.
 */
#include "QuintarConfig.h"

void QuintarConfig::Complete(long storedLength) {
    if (storedLength < 1) {
        *this = QuintarConfig{};
        pageCount = 1;
    }
    // A record of 10 bytes or fewer has no deleteOrphans word, so that word gets its default of 1.
    if (storedLength < static_cast<long>(offsetof(QuintarConfig, deleteOrphans)) + 1) {
        deleteOrphans = 1;
    }
    size = static_cast<twobyte>(sizeof(QuintarConfig));
}
