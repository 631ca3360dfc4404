// Tie-start alterations of the notes of an entry: a note-detail kind whose note flag, the tie itself, is
// carried over by a copy even where the note has no alteration.
#pragma once

#include "FXFrames.h"
#include "FXRecords.h"
#include "FinPINoteDetTemplate.h"

using FinPITieStartRaw =
    FinPINoteDetTemplate<EDTTieMods, 'E\003Ts', 0, FX_ENTRY_SPECIAL_ALTS, 0, FX_NOTE_TIE_START, 1,
                         EDTTieMods_VERSION, FinPIEntryDetail::FlagNeed::SpecialAlts>;
