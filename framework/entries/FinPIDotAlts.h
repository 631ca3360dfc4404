// Dot alterations of the notes of an entry.
#pragma once

#include "FXFrames.h"
#include "FXRecords.h"
#include "FinPINoteDetTemplate.h"

using FinPIDotAlts =
    FinPIPlainNoteDetail<FinPINoteDetTemplate<EDTDotMods, EDTDotMods_TAG, 0, FX_ENTRY_SPECIAL_ALTS, 0, 0, 0,
                                              EDTDotMods_VERSION, FinPIEntryDetail::FlagNeed::SpecialAlts>>;
