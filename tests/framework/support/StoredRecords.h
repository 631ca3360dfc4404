// Records of the current document read and written straight through the host's record calls, for tests
// that check what the framework stored.
#pragma once

#include <gtest/gtest.h>

#include "FXFunctions.h"
#include "FXTypes.h"

template <class Record>
bool Stored(EXTAG tag, EDataID id, Record& record, ufourbyte version) {
    ufourbyte size = sizeof record;
    return FX_LoadEData(tag, &id, &record, &size, static_cast<fourbyte>(version));
}

inline bool Exists(EXTAG tag, EDataID id) {
    ufourbyte size = 0;
    return FX_LoadEData(tag, &id, nullptr, &size, 0);
}

template <class Record>
void Put(EXTAG tag, EDataID id, const Record& record, ufourbyte version) {
    ASSERT_TRUE(FX_SaveEData(tag, &id, &record, sizeof record, static_cast<fourbyte>(version)));
}
