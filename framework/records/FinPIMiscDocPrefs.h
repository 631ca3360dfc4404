// The document preferences ('pfMS'). Each load also takes word 3 of the pitch-display record into +80.
#pragma once

#include "FXRecords.h"
#include "FinPIPrefTemplate.h"

class FinPIMiscDocPrefs
    : public FinPIPrefTemplate<EDTMiscDocPrefs, EDTMiscDocPrefs_TAG, EDTMiscDocPrefs_VERSION> {
public:
    FinPIMiscDocPrefs() = default;

    tbool Load() override;
};
