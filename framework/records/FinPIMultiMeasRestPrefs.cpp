#include "FinPIMultiMeasRestPrefs.h"

void FinPIMultiMeasRestPrefs::CopyButSaveIDs(const void* data, short size) {
    const twobyte kept = shape;
    FinPIPrefTemplate::CopyButSaveIDs(data, size);
    shape = kept;
}
