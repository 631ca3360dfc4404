// Grelvin's settings record (settings number 20500), 84 bytes in native byte order: forty-two unsigned
// 16-bit words. "main N" is item N of the window (dialog 20500), "options N" of the options dialog
// (20501), "stems N" of the stems-and-beams dialog (20502) and "notes N" of the note-alterations dialog
// (20503).
#pragma once

#include <cstddef>

#include "FXTypes.h"
#include "FinPIConfigLayouts.h"

#pragma pack(push, 2)
struct GrelvinConfig {
    utwobyte size;                 // always written as 84
    utwobyte closeAfterGo;         // options 3
    utwobyte goOnReinvoke;         // options 4: the menu item chosen again runs Go
    utwobyte changeExistingOnly;   // options 6: Go changes only items the target has already
    utwobyte tuplets;              // main 22
    utwobyte articulations;        // main 14
    utwobyte trackingExprs;        // main 16: score expressions that track entries
    utwobyte smartShapeMarks;      // main 20
    utwobyte lyrics;               // main 17
    utwobyte chords;               // main 15 (same document only)
    utwobyte measSmartShapes;      // main 9
    utwobyte shiftCapturesSource;  // options 5: the menu item chosen again with Shift captures a source
    utwobyte useTolerance;         // options 7
    twobyte tolerance;             // options 8, EDU
    utwobyte stemsBeams;           // main 21: the stems-and-beams group
    utwobyte primaryBeamAlts;      // stems 3
    utwobyte secondaryBeamAlts;    // stems 4
    utwobyte stemAlts;             // stems 7: unbeamed entries
    utwobyte beamedStemAlts;       // stems 8
    utwobyte customStems;          // stems 9
    utwobyte beamStubs;            // stems 10
    utwobyte collapsed;            // main 4: the window is collapsed
    utwobyte crossStaff;           // notes 4
    utwobyte flags10And08;         // stems 12
    utwobyte frozenStems;          // stems 11
    utwobyte beamExtensions;       // stems 6
    utwobyte positionOffsets;      // main 18
    utwobyte secondaryBeamBreaks;  // stems 5
    utwobyte noteAlts;             // main 19: the note-alterations group
    utwobyte accidentals;          // notes 3
    utwobyte noteheads;            // notes 6
    utwobyte copyAsNew;            // options 10: dependent definitions copied as new records
    utwobyte clefs;                // main 7
    utwobyte scoreExprs;           // main 8: expressions that do not track entries (same document only)
    utwobyte ties;                 // notes 7
    utwobyte taggedTiesOnly;       // notes 8
    utwobyte dots;                 // notes 5
    utwobyte measureText;          // main 12
    utwobyte skipEmptyTargets;     // options 11: target measures without notes left alone
    utwobyte stylesFlagged;        // main 10: staff styles with style flag 0x0002 (same document only)
    utwobyte stylesOther;          // main 11: the other staff styles (same document only)
    utwobyte exprsOtherSort;       // options 12: tracking expressions onto entries of another sort too

    // The record read from storedLength bytes (fewer than 1: none stored); the words past what was
    // stored take their defaults, and the size is this record's.
    void Complete(long storedLength);
    // Tolerance in EDU, 0 when it is not used or negative.
    TimeEdu32 Tolerance() const { return useTolerance && tolerance > 0 ? tolerance : 0; }
    // Whether any stem-and-beam word, or any note-alteration word, is set.
    bool AnyStemBeam() const;
    bool AnyNoteAlt() const;
};
#pragma pack(pop)

static_assert(sizeof(GrelvinConfig) == 84, "stored in the user's preferences");
static_assert(sizeof(GrelvinConfig) == FinPIConfigLayouts::kGrelvinConfig.Size(),
              "a record of the other byte order is converted by its layout");
static_assert(offsetof(GrelvinConfig, tuplets) == 8);
static_assert(offsetof(GrelvinConfig, tolerance) == 26);
static_assert(offsetof(GrelvinConfig, collapsed) == 42);
static_assert(offsetof(GrelvinConfig, noteAlts) == 56);
static_assert(offsetof(GrelvinConfig, skipEmptyTargets) == 76);
static_assert(offsetof(GrelvinConfig, exprsOtherSort) == 82);
