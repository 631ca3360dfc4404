// The records that hang off a staff or a staff style: the full and abbreviated name texts, the positions
// of those names, the fretted instrument, the four shape-note details and the drum staff. A staff and a
// style keep the same kinds under tags of their own; the one set here serves both.
#pragma once

#include <array>

#include "FinPIDrumStaff.h"
#include "FinPIFretInstrument.h"
#include "FinPINamePos.h"
#include "FinPIShapeNotes.h"
#include "FinPIText.h"

class FinPIViriziCache;

class FinPIStaffDependents {
public:
    // The owner's own tags of its name positions, shape notes and drum staff.
    struct Tags {
        EXTAG fullNamePos;
        EXTAG abbrNamePos;
        EXTAG shapeNotes;
        EXTAG drumStaff;
    };
    static constexpr Tags kStaffTags{'otNS', 'otns', FinPIShapeNotes::kStaffTag, EDTDrumStaff2010_TAG};
    static constexpr Tags kStyleTags{'otNy', 'otNY', FinPIShapeNotes::kStyleTag, FinPIDrumStaff::kStyleTag};

    // One dependent, as the serialized fields of staves and styles name them; kFont is the owner's font.
    enum class Kind {
        kFullName,
        kAbbrName,
        kFullNamePos,
        kAbbrNamePos,
        kFretInstrument,
        kShapeDoubleWhole,
        kShapeWhole,
        kShapeHalf,
        kShapeQuarter,
        kDrumStaff,
        kFont,
    };
    static constexpr int kRecordCount = 10;

    // Every dependent keyed to the owner under its tags; name texts and the instrument unnumbered.
    FinPIStaffDependents(const Tags& tags, CMPER owner);

    // The record of a kind (null for kFont).
    FinPIViriziData* Record(Kind kind);
    const FinPIViriziData* Record(Kind kind) const;
    // The records in the order they are cached and copied: both names, the instrument, both positions,
    // the shape notes and the drum staff.
    std::array<FinPIViriziData*, kRecordCount> InCopyOrder();
    FinPIShapeNotes& ShapeNotes(int durationClass);
    const FinPIShapeNotes& ShapeNotes(int durationClass) const;

    // A name text by its number: 0 leaves an empty new text. False when a numbered text does not load.
    static tbool LoadName(FinPIText& text, twobyte number);
    // Writes a name text and gives the number the owner keeps: the text's, or 0 when it holds nothing
    // (a stored empty text is then deleted, so that no block is left that nothing names).
    static tbool SaveName(FinPIText& text, twobyte& number);
    // All four shape-note details; true only when all four load.
    tbool LoadShapeNotes();
    // Commits all four; false at the first failure.
    tbool CommitShapeNotes();
    // How many of the four are loaded.
    int ShapeNotesLoaded() const;
    // Deletes each loaded detail; true when every deletion succeeded.
    tbool DeleteShapeNotes();
    // Loads and caches every dependent, in copy order; false at the first failure.
    tbool Cache(FinPIViriziCache& cache);

    FinPIText fullName;
    FinPIText abbrName;
    FinPINamePos fullNamePos;
    FinPINamePos abbrNamePos;
    FinPIFretInstrument fretInstrument;
    FinPIShapeNoteDoubleWhole shapeDoubleWhole;
    FinPIShapeNoteWhole shapeWhole;
    FinPIShapeNoteHalf shapeHalf;
    FinPIShapeNoteQuarter shapeQuarter;
    FinPIDrumStaff drumStaff;
};
