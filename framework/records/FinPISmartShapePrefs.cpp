#include "FinPISmartShapePrefs.h"

#include <algorithm>
#include <iterator>

void FinPISmartShapePrefs::CopyButSaveIDs(const void* data, short size) {
    decltype(recordNumbers) kept;
    std::copy(std::begin(recordNumbers), std::end(recordNumbers), std::begin(kept));
    FinPIPrefTemplate::CopyButSaveIDs(data, size);
    std::copy(std::begin(kept), std::end(kept), std::begin(recordNumbers));
}
