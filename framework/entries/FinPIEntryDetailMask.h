// The bits of an entry-detail mask: which kinds of records attached to an entry (and to its notes) the
// copy, clear and cache operations of FinPIEntryPtr work on.
#pragma once

#include "FXTypes.h"

enum EntryDetailMask : FLAG_32 {
    kDetailTuplets = 0x1,
    kDetailArticulations = 0x2,
    kDetailExpressions = 0x4,
    kDetailLyrics = 0x8,  // verse, chorus and section syllables
    kDetailCrossStaff = 0x20,
    kDetailPrimaryBeamAlts = 0x40,
    kDetailSecondaryBeamAlts = 0x80,
    kDetailSecondaryBeamBreaks = 0x100,
    kDetailBeamExtensions = 0x200,
    kDetailStemAlts = 0x400,        // 'edST'
    kDetailBeamedStemAlts = 0x800,  // 'edSt'
    kDetailCustomStems = 0x1000,
    kDetailBeamStubDirection = 0x2000,
    kDetailFrozenStem = 0x4000,       // entry flags 0x101 and 0x100 under the mask 0x101
    kDetailFlags10And08 = 0x8000,     // entry flags 0x10 and 0x08
    kDetailPositionOffset = 0x10000,  // the entry's horizontal position offset
    kDetailAccidentalMods = 0x20000,
    kDetailNoteheadMods = 0x40000,
    kDetailSmartShapeMarks = 0x80000,
    kDetailTieStarts = 0x100000,
    kDetailTieEnds = 0x200000,
    // With the tie kinds: work only on notes that carry the tie already, never add or remove ties.
    kDetailTaggedTiesOnly = 0x400000,
    kDetailDotAlts = 0x800000,
    // With kDetailLyrics: the lyric smart-shape marks too.
    kDetailLyricSmartShapes = 0x1000000,
};
