// Field offsets of the staff, clef, layer and preference records that decide where notes and stems sit.
#pragma once

#include <cstddef>
#include <cstdint>

#include "FXRecords.h"
#include "FXTypes.h"

namespace fxengine {

// The fields of a staff record ('SOIS' {staff, 0}) that the layout reads.
namespace staffnotation {
inline constexpr std::size_t kAltNotation = offsetof(EDTStaffSpec2012, altNotation);  // bits 0-3 type
inline constexpr std::uint16_t kAltNotationTypeMask = 0x000F;
inline constexpr std::uint16_t kAltNotationPitchless = 2;  // every note on the middle line
inline constexpr std::uint16_t kAltNotationStemsUp = 0x0800;
inline constexpr int kAltNotationLayerShift = 4;  // bits 4-7: the layer the notation applies to
inline constexpr std::uint16_t kAltNotationOtherLayersShown = 0x2000;
inline constexpr std::uint32_t kType5HidesFromHostWord = 0x0C00;
inline constexpr std::size_t kFlags = offsetof(EDTStaffSpec2012, flags);
inline constexpr std::uint16_t kPercussion = 0x2000;
inline constexpr std::uint16_t kFlatBeams = 0x4000;
inline constexpr std::size_t kLineCount = offsetof(EDTStaffSpec2012, lineCount);  // 5 on a standard staff
inline constexpr std::size_t kTransposition = offsetof(EDTStaffSpec2012, transposition);
inline constexpr std::uint16_t kKeyTransposition = 0x2000;
inline constexpr std::uint16_t kTransposingClef = 0x8000;  // the staff shows transposedClef instead
inline constexpr std::size_t kTransposedClef = offsetof(EDTStaffSpec2012, transposedClef);  // u8
inline constexpr std::size_t kRestPositions = 24;  // four i8: whole and longer, half, quarter, shorter
inline constexpr std::size_t kMiddleLine = offsetof(EDTStaffSpec2012, middleLine);  // steps from the top line
inline constexpr std::size_t kStemFlags = 44;                                       // u16
inline constexpr std::uint16_t kStemsDown = 0x0020;
inline constexpr std::uint16_t kStemsUp = 0x0040;
}  // namespace staffnotation

// A clef definition, {clef index}.
namespace clefdef {
inline constexpr EXTAG kTag = EDTClefDef2012_TAG;
inline constexpr std::size_t kStaffOffset = offsetof(EDTClefDef2012, staffOffset);  // steps
}  // namespace clefdef

// The clef changes of a measure, {clef list, inci}; inci 0 is the clef at the measure's start.
namespace clefchange {
inline constexpr EXTAG kTag = EDTClefExtra_TAG;
inline constexpr std::size_t kClef = offsetof(EDTClefExtra, clefIndex);
inline constexpr std::size_t kPosition = offsetof(EDTClefExtra, position);  // EDU
}  // namespace clefchange

// The frame holder's words, as the store keeps them.
namespace holderwords {
inline constexpr std::size_t kClef = 0;   // i16, or the clef list with FX_GFHOLD_CLEF_LIST
inline constexpr std::size_t kFlags = 2;  // u16
}  // namespace holderwords

// A layer's preferences, {layer}.
namespace layerprefs {
inline constexpr EXTAG kTag = EDTLayerPrefs_TAG;
inline constexpr std::size_t kRestOffset = offsetof(EDTLayerPrefs, restOffset);
inline constexpr std::size_t kFlags = offsetof(EDTLayerPrefs, flags);
inline constexpr std::uint16_t kOnlyWithOtherLayers = 0x0100;
inline constexpr std::uint16_t kUseRestOffset = 0x0200;
inline constexpr std::uint16_t kStemUp = 0x0400;
inline constexpr std::uint16_t kFreezeStems = 0x0800;
}  // namespace layerprefs

// Percussion: the staff's map, its note definitions and the code of a note.
namespace percussion {
inline constexpr EXTAG kDrumStaffTag = EDTDrumStaff2010_TAG;  // {staff, 0}: +0 map number
inline constexpr EXTAG kNoteDefinitionTag =
    EDTPercussionNoteDef2012_TAG;  // {map, inci}: +0 code, +2 staff position + 10
inline constexpr std::size_t kDefinitionCode = offsetof(EDTPercussionNoteDef2012, noteCode);
inline constexpr std::size_t kDefinitionPosition = offsetof(EDTPercussionNoteDef2012, staffPosition);
inline constexpr twobyte kPositionBias = 10;
inline constexpr EXTAG kNoteCodeTag = EDTPercNoteCode_TAG;  // {entry, inci}: +0 note ID, +2 code
inline constexpr std::size_t kNoteId = offsetof(EDTPercNoteCode, noteID);
inline constexpr std::size_t kNoteCode = offsetof(EDTPercNoteCode, code);
}  // namespace percussion

// Document records of the form {0xFFFE, 0} whose word 0 is 0 while concert pitch is shown: 'ot12' up to
// host word 0x0BFF, 'otPG' from 0x0C00.
namespace concertpitch {
inline constexpr EXTAG kOldTag = 'ot12';
inline constexpr EXTAG kTag = EDTPrefPGRecord_TAG;
inline constexpr utwobyte kLastOldHostWord = 0x0BFF;
}  // namespace concertpitch

// The beam preferences, {0xFFFE, 0}: word 0 is the beam style (1 = flat beams).
namespace beamprefs {
inline constexpr EXTAG kTag = EDTBeamPreferences_TAG;
inline constexpr std::size_t kStyle = 0;
inline constexpr std::size_t kOptions = 2;
inline constexpr std::uint16_t kRestsInBeams = 0x0001;
inline constexpr twobyte kFlatStyle = 1;
}  // namespace beamprefs

// The record number of the document's own 'ot..' records.
inline constexpr std::uint32_t kDocumentRecordNumber = 0xFFFE;

}  // namespace fxengine
