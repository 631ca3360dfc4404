/*
 * Copies the record-number words aside before the base copy and puts them back afterwards, whether
 * or not the copy succeeded.
 */
#include "FinPISmartShapePrefs.h"

#include <algorithm>
#include <iterator>

tbool FinPISmartShapePrefs::CopyButSaveIDs(const void* data, long size) {
    decltype(recordNumbers) kept;
    std::copy(std::begin(recordNumbers), std::end(recordNumbers), std::begin(kept));
    const tbool copied = FinPIPrefTemplate::CopyButSaveIDs(data, size);
    std::copy(std::begin(kept), std::end(kept), std::begin(recordNumbers));
    return copied;
}
