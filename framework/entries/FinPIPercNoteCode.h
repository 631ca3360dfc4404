// The percussion note code of a note: which instrument of the staff's percussion map the note plays.
#pragma once

#include "FXFrames.h"
#include "FXRecords.h"
#include "FinPINoteDetTemplate.h"

using FinPIPercNoteCode = FinPIPlainNoteDetail<
    FinPINoteDetTemplate<EDTPercNoteCode, EDTPercNoteCode_TAG, 0, FX_ENTRY_NOTE_DETAILS, 0, 0, 0,
                         EDTPercNoteCode_VERSION, FinPIEntryDetail::FlagNeed::NoteDetails>>;
