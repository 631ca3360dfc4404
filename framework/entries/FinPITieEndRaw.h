// Tie-end alterations of the notes of an entry, announced by the note's tie-end flag, which a copy
// carries over even where the note has no alteration.
#pragma once

#include "FXFrames.h"
#include "FXRecords.h"
#include "FinPINoteDetTemplate.h"

using FinPITieEndRaw = FinPIPlainNoteDetail<
    FinPINoteDetTemplate<EDTTieMods, 'E\003Te', 0, FX_ENTRY_SPECIAL_ALTS, 0, FX_NOTE_TIE_END, 1,
                         EDTTieMods_VERSION, FinPIEntryDetail::FlagNeed::SpecialAlts>>;
