/* The data records of a document as the host lays them out: measures, staves, systems, pages, texts,
   shapes, records attached to entries, and the document's preferences. Each struct is declared once from
   its field list (FXFieldList.h). Fields are named for their role where it is known, otherwise by their
   byte offset (word18, words22 for a run of words from +22). */
#ifndef FX_RECORDS_H
#define FX_RECORDS_H

#include "FXFieldList.h"
#include "FXTypes.h"

#ifdef __cplusplus
extern "C" {
#endif

#pragma pack(push, 2)

/* ---- Generic records ---- */

/* Any 12-byte record of the 'ot..' family: six words whose meaning depends on the tag. */
#define FX_EDTOther12_FIELDS(FIELD, ARRAY) ARRAY(twobyte, words, 6)
/* The field-list macro hands FIELD and ARRAY to FX_DECLARE_STRUCT, which builds the struct from
   it; the size assert near the end of the file holds EDTOther12 to exactly six two-byte words, so
   any tag of the family can be read through it whatever its words mean. */
FX_DECLARE_STRUCT(EDTOther12, FX_EDTOther12_FIELDS)

/* An enclosure drawn around a text or number. */
#define FX_EDTEnclosure_FIELDS(FIELD, ARRAY) ARRAY(twobyte, words0, 6)
FX_DECLARE_STRUCT(EDTEnclosure, FX_EDTEnclosure_FIELDS)

/* ---- Measures and measure-attached records ---- */

/* A measure, {measure, 0}. beats x beatLength is its duration in EDU. */
#define FX_EDTMeasureSpec2005_FIELDS(FIELD, ARRAY) \
    FIELD(twobyte, word0)                          \
    FIELD(twobyte, word2)                          \
    FIELD(utwobyte, beats)                         \
    FIELD(utwobyte, beatLength)                    \
    FIELD(utwobyte, flags1)                        \
    FIELD(utwobyte, flags2)                        \
    FIELD(twobyte, word12)                         \
    FIELD(twobyte, word14)                         \
    FIELD(utwobyte, flags3)                        \
    FIELD(twobyte, word18)                         \
    FIELD(twobyte, word20)                         \
    FIELD(twobyte, word22)                         \
    FIELD(twobyte, word24)
FX_DECLARE_STRUCT(EDTMeasureSpec2005, FX_EDTMeasureSpec2005_FIELDS)

/* One column (score or part) of a measure-number region. */
#define FX_EDTMeasNumberColumn_FIELDS(FIELD, ARRAY) \
    FIELD(twobyte, font0)                           \
    FIELD(twobyte, size0)                           \
    FIELD(twobyte, style0)                          \
    FIELD(twobyte, font1)                           \
    FIELD(twobyte, size1)                           \
    FIELD(twobyte, style1)                          \
    FIELD(twobyte, restFont)                        \
    FIELD(twobyte, word14)                          \
    FIELD(twobyte, word16)                          \
    FIELD(EDTEnclosure, enclosure0)                 \
    FIELD(EDTEnclosure, enclosure1)                 \
    ARRAY(twobyte, offsets, 6)                      \
    ARRAY(ufourbyte, brackets, 2)                   \
    FIELD(twobyte, word62)                          \
    FIELD(twobyte, word64)                          \
    FIELD(utwobyte, flags)                          \
    FIELD(twobyte, word68)
FX_DECLARE_STRUCT(EDTMeasNumberColumn, FX_EDTMeasNumberColumn_FIELDS)

/* A measure-number region, {region, 0}: measures firstMeasure up to endMeasure (exclusive). */
#define FX_EDTMeasNumberRegion2012_FIELDS(FIELD, ARRAY) \
    FIELD(EDTMeasNumberColumn, scoreColumn)             \
    FIELD(EDTMeasNumberColumn, partColumn)              \
    FIELD(utwobyte, firstMeasure)                       \
    FIELD(utwobyte, endMeasure)                         \
    FIELD(ufourbyte, digitZero)                         \
    FIELD(twobyte, base)                                \
    FIELD(twobyte, numberOffset)                        \
    ARRAY(eUniChar16, prefix, 48)                       \
    ARRAY(eUniChar16, suffix, 48)                       \
    FIELD(uint8_t, flags)                               \
    FIELD(uint8_t, byte345)                             \
    FIELD(utwobyte, identifier)                         \
    FIELD(twobyte, word348)
FX_DECLARE_STRUCT(EDTMeasNumberRegion2012, FX_EDTMeasNumberRegion2012_FIELDS)

/* A measure number placed separately on one staff, {staff, measure, inci}. */
#define FX_EDTMeasNumberSeparate_FIELDS(FIELD, ARRAY) \
    FIELD(utwobyte, regionIdentifier)                 \
    FIELD(twobyte, xOffset)                           \
    FIELD(twobyte, yOffset)                           \
    FIELD(twobyte, word6)                             \
    FIELD(uint8_t, flags)                             \
    FIELD(uint8_t, byte9)                             \
    ARRAY(twobyte, words10, 10)
FX_DECLARE_STRUCT(EDTMeasNumberSeparate, FX_EDTMeasNumberSeparate_FIELDS)

/* A smart shape attached to a measure, {measure, inci}. */
#define FX_EDTSmartShapeMeas_FIELDS(FIELD, ARRAY) \
    FIELD(twobyte, shapeNumber)                   \
    FIELD(twobyte, centerShapeNumber)             \
    ARRAY(twobyte, words4, 4)
FX_DECLARE_STRUCT(EDTSmartShapeMeas, FX_EDTSmartShapeMeas_FIELDS)

/* A score expression, {measure, inci}. The position is eduHigh:eduLow. */
#define FX_EDTScoreExpression2009_FIELDS(FIELD, ARRAY) \
    FIELD(twobyte, definition)                         \
    FIELD(utwobyte, eduLow)                            \
    FIELD(twobyte, evpuOffset)                         \
    FIELD(twobyte, lineAdd)                            \
    FIELD(twobyte, singleStaff)                        \
    FIELD(utwobyte, flags)                             \
    FIELD(twobyte, group)                              \
    FIELD(twobyte, staffList)                          \
    FIELD(utwobyte, eduHigh)                           \
    FIELD(twobyte, graceIndex)                         \
    FIELD(twobyte, word20)                             \
    FIELD(twobyte, word22)
FX_DECLARE_STRUCT(EDTScoreExpression2009, FX_EDTScoreExpression2009_FIELDS)

/* A score expression as older hosts store it ('otDY'), {measure, inci}. */
#define FX_EDTOldScoreExpression_FIELDS(FIELD, ARRAY) \
    FIELD(twobyte, definition)                        \
    FIELD(twobyte, position)                          \
    FIELD(twobyte, lineAdd)                           \
    FIELD(twobyte, positionIdentifier)                \
    FIELD(twobyte, word8)                             \
    FIELD(utwobyte, flags)                            \
    ARRAY(twobyte, words12, 6)
FX_DECLARE_STRUCT(EDTOldScoreExpression, FX_EDTOldScoreExpression_FIELDS)

/* A separately placed item of a measure, {measure, inci}. */
#define FX_EDTSeparatePlacement_FIELDS(FIELD, ARRAY) \
    FIELD(twobyte, staff)                            \
    FIELD(twobyte, identifier)                       \
    FIELD(twobyte, xOffset)                          \
    FIELD(twobyte, yOffset)                          \
    FIELD(twobyte, word8)                            \
    FIELD(twobyte, word10)
FX_DECLARE_STRUCT(EDTSeparatePlacement, FX_EDTSeparatePlacement_FIELDS)

/* A text attached to a staff and measure, {staff, measure, inci}. */
#define FX_EDTMeasureText_FIELDS(FIELD, ARRAY) \
    FIELD(twobyte, textNumber)                 \
    ARRAY(twobyte, words2, 4)
FX_DECLARE_STRUCT(EDTMeasureText, FX_EDTMeasureText_FIELDS)

/* A chord symbol, {staff, measure, inci}. */
#define FX_EDTChord2010_FIELDS(FIELD, ARRAY) \
    FIELD(utwobyte, word0)                   \
    FIELD(utwobyte, word2)                   \
    ARRAY(twobyte, words4, 8)                \
    FIELD(fourbyte, position)                \
    ARRAY(twobyte, words24, 3)
FX_DECLARE_STRUCT(EDTChord2010, FX_EDTChord2010_FIELDS)

/* One clef change of a clef list, {clef list, inci}; hOffset moves the drawn clef (EVPU). */
#define FX_EDTClefExtra_FIELDS(FIELD, ARRAY) \
    FIELD(twobyte, clefIndex)                \
    FIELD(twobyte, position)                 \
    FIELD(twobyte, hOffset)                  \
    FIELD(twobyte, percent)                  \
    FIELD(twobyte, word8)                    \
    FIELD(utwobyte, flags)
FX_DECLARE_STRUCT(EDTClefExtra, FX_EDTClefExtra_FIELDS)

/* A staff style assigned to a range of a staff, {staff, inci}. */
#define FX_EDTStaffStyleAssign_FIELDS(FIELD, ARRAY) \
    FIELD(twobyte, style)                           \
    ARRAY(twobyte, words2, 5)                       \
    FIELD(twobyte, startMeasure)                    \
    FIELD(fourbyte, startPosition)                  \
    FIELD(twobyte, endMeasure)                      \
    FIELD(fourbyte, endPosition)
FX_DECLARE_STRUCT(EDTStaffStyleAssign, FX_EDTStaffStyleAssign_FIELDS)

/* A multimeasure rest, {first measure, 0}, up to endMeasure (exclusive). endMeasure is unsigned: a rest
   over the last measures of a score of 32767 measures ends at 32768. */
#define FX_EDTMultimeasureRest_FIELDS(FIELD, ARRAY) \
    FIELD(twobyte, width)                           \
    FIELD(utwobyte, endMeasure)                     \
    FIELD(twobyte, word4)                           \
    FIELD(twobyte, shape)                           \
    FIELD(twobyte, word8)                           \
    FIELD(twobyte, word10)                          \
    FIELD(twobyte, word12)                          \
    FIELD(twobyte, word14)                          \
    FIELD(twobyte, word16)                          \
    FIELD(twobyte, word18)                          \
    FIELD(utwobyte, word20)                         \
    FIELD(utwobyte, flags)
FX_DECLARE_STRUCT(EDTMultimeasureRest, FX_EDTMultimeasureRest_FIELDS)

/* Six staff numbers of a staff list; -1 top, -2 bottom placeholder, 0 fill. */
#define FX_EDTStaffList_FIELDS(FIELD, ARRAY) ARRAY(twobyte, staves, 6)
FX_DECLARE_STRUCT(EDTStaffList, FX_EDTStaffList_FIELDS)

/* ---- Staves, groups, clefs, styles ---- */

/* The first 72 bytes of a staff, shared by the staff, its raw record and staff styles. */
#define FX_STAFF_HEAD_FIELDS(FIELD, ARRAY) \
    FIELD(twobyte, word0)                  \
    FIELD(twobyte, word2)                  \
    FIELD(utwobyte, altNotation)           \
    FIELD(twobyte, font)                   \
    FIELD(twobyte, word8)                  \
    FIELD(utwobyte, flags)                 \
    FIELD(uint8_t, firstClef)              \
    FIELD(uint8_t, transposedClef)         \
    FIELD(utwobyte, customLine)            \
    FIELD(utwobyte, lineCount)             \
    FIELD(twobyte, word18)                 \
    FIELD(utwobyte, transposition)         \
    FIELD(utwobyte, flags2)                \
    ARRAY(twobyte, restPositions, 2)       \
    FIELD(twobyte, middleLine)             \
    FIELD(twobyte, fullNameText)           \
    FIELD(twobyte, abbrNameText)           \
    ARRAY(twobyte, words34, 5)             \
    FIELD(utwobyte, flags3)                \
    FIELD(twobyte, fretInstrument)         \
    ARRAY(twobyte, words48, 12)

/* A staff, {staff, 0}. */
#define FX_EDTStaffSpec2012_FIELDS(FIELD, ARRAY) \
    FX_STAFF_HEAD_FIELDS(FIELD, ARRAY)           \
    ARRAY(twobyte, words72, 6)                   \
    FIELD(twobyte, word84)                       \
    ARRAY(utwobyte, shapeNoteRedirect, 2)        \
    ARRAY(utwobyte, drumStaffRedirect, 2)        \
    ARRAY(utwobyte, fullNamePositionRedirect, 2) \
    ARRAY(utwobyte, abbrNamePositionRedirect, 2) \
    ARRAY(twobyte, words102, 15)
FX_DECLARE_STRUCT(EDTStaffSpec2012, FX_EDTStaffSpec2012_FIELDS)

/* Bits of a staff's flags3: with both beaming bits set entries beam by the usual rules, across barlines
   too; without them every entry stands alone. */
#define FX_STAFF3_BEAMING_BIT4 0x0010u
#define FX_STAFF3_BEAMING_BIT10 0x0400u
#define FX_STAFF3_BEAMS_ACROSS_BARLINES (FX_STAFF3_BEAMING_BIT4 | FX_STAFF3_BEAMING_BIT10)

/* The raw form of a staff: its first 72 bytes, {staff, 0}. */
#define FX_EDTStaffRaw_FIELDS(FIELD, ARRAY) FX_STAFF_HEAD_FIELDS(FIELD, ARRAY)
FX_DECLARE_STRUCT(EDTStaffRaw, FX_EDTStaffRaw_FIELDS)

/* A staff style, {style, 0}: staff fields, the masks saying which of them the style sets, and a name. */
#define FX_EDTStaffStyle2012_FIELDS(FIELD, ARRAY) \
    FX_STAFF_HEAD_FIELDS(FIELD, ARRAY)            \
    FIELD(twobyte, word72)                        \
    FIELD(utwobyte, useMask1)                     \
    FIELD(utwobyte, useMask2)                     \
    FIELD(utwobyte, useMask3)                     \
    FIELD(utwobyte, styleFlags)                   \
    ARRAY(eUniChar16, name, 105)
FX_DECLARE_STRUCT(EDTStaffStyle2012, FX_EDTStaffStyle2012_FIELDS)

/* Where a staff name is placed, {staff, 0}. */
#define FX_MyEDTNamePos_FIELDS(FIELD, ARRAY) \
    ARRAY(twobyte, words0, 5)                \
    FIELD(utwobyte, flags)
FX_DECLARE_STRUCT(MyEDTNamePos, FX_MyEDTNamePos_FIELDS)

/* A fretted instrument, {number, 0}; carried as it is. */
#define FX_EDTFretInstrument2012_FIELDS(FIELD, ARRAY) ARRAY(twobyte, words0, 126)
FX_DECLARE_STRUCT(EDTFretInstrument2012, FX_EDTFretInstrument2012_FIELDS)

/* Shape-note heads of a staff, {staff, 0..3, 0}; carried as they are. */
#define FX_EDTShapeNotes2012_FIELDS(FIELD, ARRAY) ARRAY(twobyte, words0, 205)
FX_DECLARE_STRUCT(EDTShapeNotes2012, FX_EDTShapeNotes2012_FIELDS)

/* The percussion map of a drum staff, {staff, 0}. */
#define FX_EDTDrumStaff2010_FIELDS(FIELD, ARRAY) \
    FIELD(twobyte, percussionMap)                \
    ARRAY(twobyte, words2, 5)
FX_DECLARE_STRUCT(EDTDrumStaff2010, FX_EDTDrumStaff2010_FIELDS)

/* One note of a percussion map, {map, inci}. staffPosition is the position + 10. */
#define FX_EDTPercussionNoteDef2012_FIELDS(FIELD, ARRAY) \
    FIELD(twobyte, noteCode)                             \
    FIELD(twobyte, staffPosition)                        \
    ARRAY(twobyte, words4, 8)
FX_DECLARE_STRUCT(EDTPercussionNoteDef2012, FX_EDTPercussionNoteDef2012_FIELDS)

/* An instrument played on several staves, {number, 0}. */
#define FX_EDTMultiStaffInstGroup_FIELDS(FIELD, ARRAY) \
    ARRAY(twobyte, staves, 3)                          \
    FIELD(twobyte, groupNumber)                        \
    ARRAY(twobyte, words8, 2)
FX_DECLARE_STRUCT(EDTMultiStaffInstGroup, FX_EDTMultiStaffInstGroup_FIELDS)

/* A staff group (bracket), {list, group, inci}. */
#define FX_EDTGroupSpec_FIELDS(FIELD, ARRAY) \
    FIELD(twobyte, startStaff)               \
    FIELD(twobyte, endStaff)                 \
    FIELD(twobyte, fullNameText)             \
    ARRAY(twobyte, words6, 7)                \
    FIELD(utwobyte, flags)                   \
    FIELD(twobyte, abbrNameText)             \
    FIELD(twobyte, xPosition)                \
    FIELD(twobyte, yPosition)                \
    FIELD(utwobyte, flags2)                  \
    FIELD(twobyte, word30)                   \
    FIELD(twobyte, firstMeasure)             \
    FIELD(twobyte, lastMeasure)
FX_DECLARE_STRUCT(EDTGroupSpec, FX_EDTGroupSpec_FIELDS)

/* A clef definition, {clef index}. */
#define FX_EDTClefDef2012_FIELDS(FIELD, ARRAY) \
    FIELD(twobyte, staffOffset)                \
    ARRAY(twobyte, words2, 4)                  \
    FIELD(twobyte, shape)                      \
    FIELD(twobyte, font)                       \
    FIELD(twobyte, word14)                     \
    FIELD(twobyte, word16)                     \
    FIELD(utwobyte, flags)
FX_DECLARE_STRUCT(EDTClefDef2012, FX_EDTClefDef2012_FIELDS)

/* ---- Systems, pages, views ---- */

/* A staff system, {system, 0}: measures firstMeasure up to endMeasure (exclusive). endMeasure is unsigned:
   the last system of a score of 32767 measures ends at 32768. */
#define FX_EDTStaffSystemSpec2005_FIELDS(FIELD, ARRAY) \
    FIELD(twobyte, topMargin)                          \
    FIELD(twobyte, leftMargin)                         \
    FIELD(twobyte, rightMargin)                        \
    FIELD(twobyte, distance)                           \
    FIELD(twobyte, firstMeasure)                       \
    FIELD(utwobyte, flags)                             \
    FIELD(utwobyte, endMeasure)                        \
    FIELD(twobyte, word14)                             \
    FIELD(twobyte, word16)                             \
    FIELD(twobyte, staffPercent)                       \
    FIELD(twobyte, word20)                             \
    FIELD(twobyte, staffHeight)                        \
    FIELD(twobyte, word24)                             \
    FIELD(twobyte, word26)
FX_DECLARE_STRUCT(EDTStaffSystemSpec2005, FX_EDTStaffSystemSpec2005_FIELDS)

/* One slot of an instrument list, {list, slot - 1}. distance is the staff's top line below the system
   top (negative = down). */
#define FX_EDTInstrumentUsed_FIELDS(FIELD, ARRAY) \
    FIELD(twobyte, staff)                         \
    ARRAY(twobyte, words2, 3)                     \
    FIELD(fourbyte, distance)                     \
    FIELD(utwobyte, word12)                       \
    FIELD(utwobyte, word14)                       \
    FIELD(utwobyte, word16)                       \
    FIELD(utwobyte, word18)                       \
    FIELD(fourbyte, long20)
FX_DECLARE_STRUCT(EDTInstrumentUsed, FX_EDTInstrumentUsed_FIELDS)

/* The reduction of one staff in one system, {system, staff, 0}. */
#define FX_EDTStaffEnduction_FIELDS(FIELD, ARRAY) \
    FIELD(twobyte, percent)                       \
    ARRAY(twobyte, words2, 4)
FX_DECLARE_STRUCT(EDTStaffEnduction, FX_EDTStaffEnduction_FIELDS)

/* A page, {page, 0}. firstSystem -1 is a blank page; topMargin and rightMargin are negative. */
#define FX_EDTPageSpec_FIELDS(FIELD, ARRAY) \
    FIELD(fourbyte, height)                 \
    FIELD(fourbyte, width)                  \
    FIELD(twobyte, firstSystem)             \
    FIELD(utwobyte, flags)                  \
    FIELD(twobyte, topMargin)               \
    FIELD(twobyte, leftMargin)              \
    FIELD(twobyte, bottomMargin)            \
    FIELD(twobyte, rightMargin)             \
    FIELD(twobyte, percent)
FX_DECLARE_STRUCT(EDTPageSpec, FX_EDTPageSpec_FIELDS)

/* A text placed on pages, {stored page, inci}. */
#define FX_EDTPageText_FIELDS(FIELD, ARRAY) \
    FIELD(twobyte, textNumber)              \
    FIELD(twobyte, xOffset)                 \
    FIELD(twobyte, yOffset)                 \
    FIELD(twobyte, startPage)               \
    FIELD(twobyte, endPage)                 \
    FIELD(utwobyte, flags)                  \
    FIELD(twobyte, word12)                  \
    FIELD(twobyte, word14)                  \
    ARRAY(twobyte, words16, 4)
FX_DECLARE_STRUCT(EDTPageText, FX_EDTPageText_FIELDS)

/* A graphic placed on pages, {stored page, inci}. */
#define FX_EDTPageGraphic_FIELDS(FIELD, ARRAY) \
    ARRAY(twobyte, words0, 7)                  \
    FIELD(utwobyte, flags)                     \
    FIELD(twobyte, word16)                     \
    FIELD(twobyte, startPage)                  \
    FIELD(twobyte, endPage)                    \
    ARRAY(twobyte, words22, 7)
FX_DECLARE_STRUCT(EDTPageGraphic, FX_EDTPageGraphic_FIELDS)

/* A linked part, {part, 0}: nameText is the number of the text block ('SOTX') that holds its name (0 =
   none). */
#define FX_EDTPartDefinition_FIELDS(FIELD, ARRAY) \
    FIELD(twobyte, nameText)                      \
    ARRAY(twobyte, words2, 5)
FX_DECLARE_STRUCT(EDTPartDefinition, FX_EDTPartDefinition_FIELDS)

/* ---- Texts, shapes, fonts, expressions, definitions, smart shapes ---- */

/* A text block, {number, 0}. textKind is the low half of the raw text's tag. */
#define FX_EDTTextBlock2004_FIELDS(FIELD, ARRAY) \
    FIELD(twobyte, textNumber)                   \
    FIELD(twobyte, word2)                        \
    FIELD(twobyte, word4)                        \
    FIELD(twobyte, shape)                        \
    ARRAY(twobyte, words8, 8)                    \
    FIELD(utwobyte, textKind)
FX_DECLARE_STRUCT(EDTTextBlock2004, FX_EDTTextBlock2004_FIELDS)

/* The sizes of a shape's data, {number, 0}. */
#define FX_EDTRawShape_FIELDS(FIELD, ARRAY) \
    ARRAY(twobyte, sizes, 2)                \
    ARRAY(twobyte, words4, 4)
FX_DECLARE_STRUCT(EDTRawShape, FX_EDTRawShape_FIELDS)

/* The header of a shape's data, {number, 0}: the instruction list and the path-data list follow it, at
   the offsets it gives from the start of the data, the path data up to the data's end. */
#define FX_EDTShape_FIELDS(FIELD, ARRAY) \
    FIELD(utwobyte, word0)               \
    ARRAY(twobyte, words2, 24)           \
    FIELD(ufourbyte, instructionOffset)  \
    FIELD(ufourbyte, pathDataOffset)     \
    FIELD(ufourbyte, instructionCount)   \
    FIELD(ufourbyte, pathDataCount)
FX_DECLARE_STRUCT(EDTShape, FX_EDTShape_FIELDS)

/* One font entry, {entry}: font, size (0 = invalid entry) and effects. */
#define FX_EViriziFont_FIELDS(FIELD, ARRAY) \
    FIELD(twobyte, fontID)                  \
    FIELD(twobyte, size)                    \
    FIELD(utwobyte, efx)
FX_DECLARE_STRUCT(EViriziFont, FX_EViriziFont_FIELDS)

/* A custom line of smart shapes, {number, 0}. */
#define FX_EDTCustomLineDefinition2012_FIELDS(FIELD, ARRAY) \
    FIELD(twobyte, lineStyle)                               \
    ARRAY(twobyte, parameters, 2)                           \
    FIELD(twobyte, font)                                    \
    ARRAY(twobyte, words8, 4)                               \
    ARRAY(twobyte, kinds, 2)                                \
    ARRAY(ufourbyte, values, 2)                             \
    FIELD(twobyte, word28)                                  \
    ARRAY(twobyte, textNumbers, 5)                          \
    ARRAY(twobyte, words40, 15)                             \
    FIELD(twobyte, word70)
FX_DECLARE_STRUCT(EDTCustomLineDefinition2012, FX_EDTCustomLineDefinition2012_FIELDS)

/* An articulation definition, {number, 0}. */
#define FX_EDTArticulationDefinition2012_FIELDS(FIELD, ARRAY) \
    FIELD(ufourbyte, mainCharacter)                           \
    FIELD(twobyte, mainFont)                                  \
    ARRAY(twobyte, words6, 3)                                 \
    FIELD(ufourbyte, altCharacter)                            \
    FIELD(twobyte, altFont)                                   \
    ARRAY(twobyte, words18, 3)                                \
    FIELD(utwobyte, flags)                                    \
    ARRAY(twobyte, words26, 4)                                \
    FIELD(twobyte, mainShape)                                 \
    FIELD(twobyte, altShape)                                  \
    ARRAY(twobyte, words38, 11)
FX_DECLARE_STRUCT(EDTArticulationDefinition2012, FX_EDTArticulationDefinition2012_FIELDS)

/* A meta-tool key, {number, 0}: the definition it places, and a text (non-zero) or shape. */
#define FX_EDTMetaTool_FIELDS(FIELD, ARRAY) \
    FIELD(twobyte, definition)              \
    FIELD(twobyte, textOrShape)             \
    ARRAY(twobyte, words4, 4)
FX_DECLARE_STRUCT(EDTMetaTool, FX_EDTMetaTool_FIELDS)

/* A smart shape, {number, 0}. leftValue and rightValue are EDU positions or entry numbers. */
#define FX_EDTSmartShape_FIELDS(FIELD, ARRAY) \
    FIELD(twobyte, shapeType)                 \
    FIELD(twobyte, word2)                     \
    FIELD(utwobyte, flags)                    \
    FIELD(twobyte, leftStaff)                 \
    FIELD(twobyte, leftMeasure)               \
    FIELD(ufourbyte, leftValue)               \
    ARRAY(twobyte, words14, 3)                \
    ARRAY(twobyte, words20, 5)                \
    ARRAY(twobyte, words30, 3)                \
    FIELD(twobyte, rightStaff)                \
    FIELD(twobyte, rightMeasure)              \
    FIELD(ufourbyte, rightValue)              \
    ARRAY(twobyte, words44, 16)               \
    FIELD(twobyte, leftNoteID)                \
    FIELD(twobyte, rightNoteID)               \
    FIELD(twobyte, customLine)                \
    ARRAY(twobyte, words82, 7)
FX_DECLARE_STRUCT(EDTSmartShape, FX_EDTSmartShape_FIELDS)

/* The middle part of a smart shape across systems, {shape, center number, inci}. */
#define FX_EDTCenterShape_FIELDS(FIELD, ARRAY) \
    ARRAY(twobyte, words0, 6)                  \
    ARRAY(twobyte, shapeWords, 5)              \
    ARRAY(twobyte, words22, 4)
FX_DECLARE_STRUCT(EDTCenterShape, FX_EDTCenterShape_FIELDS)

/* A bookmark, {number, 0}, whose name is the raw text textNumber. */
#define FX_EDTBookmark2012_FIELDS(FIELD, ARRAY) \
    ARRAY(twobyte, values, 3)                   \
    FIELD(twobyte, textNumber)                  \
    ARRAY(twobyte, words8, 2)                   \
    ARRAY(uint8_t, bytes12, 8)                  \
    ARRAY(twobyte, words20, 2)
FX_DECLARE_STRUCT(EDTBookmark2012, FX_EDTBookmark2012_FIELDS)

/* A bookmark as older hosts pass it, with its 8-bit name inside. */
#define FX_EDTBookmarkPre2012_FIELDS(FIELD, ARRAY) \
    ARRAY(char, name, 48)                          \
    ARRAY(twobyte, values, 3)                      \
    ARRAY(twobyte, words54, 3)                     \
    ARRAY(uint8_t, bytes60, 8)                     \
    ARRAY(twobyte, words68, 2)
FX_DECLARE_STRUCT(EDTBookmarkPre2012, FX_EDTBookmarkPre2012_FIELDS)

/* ---- Records attached to entries, {entry number, inci} ---- */

/* A tuplet starting at an entry: count notes of duration in the time of refCount of refDuration. */
#define FX_EDTTuplet2005_FIELDS(FIELD, ARRAY) \
    FIELD(twobyte, count)                     \
    FIELD(twobyte, duration)                  \
    FIELD(twobyte, refCount)                  \
    FIELD(twobyte, refDuration)               \
    FIELD(utwobyte, endSlotOrFlags)           \
    ARRAY(twobyte, offsets, 4)                \
    FIELD(utwobyte, flags)                    \
    ARRAY(twobyte, hooks, 4)                  \
    FIELD(twobyte, slope)
FX_DECLARE_STRUCT(EDTTuplet2005, FX_EDTTuplet2005_FIELDS)

/* An articulation on an entry. */
#define FX_EDTArticulation_FIELDS(FIELD, ARRAY) \
    FIELD(twobyte, definition)                  \
    ARRAY(twobyte, words2, 4)
FX_DECLARE_STRUCT(EDTArticulation, FX_EDTArticulation_FIELDS)

/* An expression attached to an entry. */
#define FX_EDTStaffExpression_FIELDS(FIELD, ARRAY) \
    FIELD(twobyte, definition)                     \
    FIELD(twobyte, xOffset)                        \
    FIELD(twobyte, yOffset)                        \
    FIELD(twobyte, word6)                          \
    FIELD(utwobyte, flags)
FX_DECLARE_STRUCT(EDTStaffExpression, FX_EDTStaffExpression_FIELDS)

/* A lyric syllable on an entry: the raw text and the syllable in it. */
#define FX_EDTLyric_FIELDS(FIELD, ARRAY) \
    FIELD(twobyte, textNumber)           \
    FIELD(twobyte, word2)                \
    ARRAY(twobyte, words4, 3)
FX_DECLARE_STRUCT(EDTLyric, FX_EDTLyric_FIELDS)

/* Marks an entry as an end of a smart shape. */
#define FX_EDTSmartShapeEntMark_FIELDS(FIELD, ARRAY) \
    FIELD(twobyte, shapeNumber)                      \
    ARRAY(twobyte, words2, 4)
FX_DECLARE_STRUCT(EDTSmartShapeEntMark, FX_EDTSmartShapeEntMark_FIELDS)

/* A note of an entry shown on another staff. */
#define FX_EDTCrossStaff_FIELDS(FIELD, ARRAY) \
    FIELD(twobyte, noteID)                    \
    FIELD(twobyte, staff)                     \
    ARRAY(twobyte, words4, 3)
FX_DECLARE_STRUCT(EDTCrossStaff, FX_EDTCrossStaff_FIELDS)

/* An altered beam: start adjustment, end adjustment relative to the start, and width (-1 default). */
#define FX_EDTBeamAltRecord_FIELDS(FIELD, ARRAY) \
    FIELD(twobyte, word0)                        \
    FIELD(twobyte, startAdjust)                  \
    FIELD(twobyte, word4)                        \
    FIELD(twobyte, endAdjust)                    \
    FIELD(twobyte, key)                          \
    FIELD(twobyte, styleStamp)                   \
    FIELD(twobyte, width)                        \
    ARRAY(twobyte, words14, 3)
FX_DECLARE_STRUCT(EDTBeamAltRecord, FX_EDTBeamAltRecord_FIELDS)

/* Where the secondary beams break, one byte per level. */
#define FX_EDTSecondaryBeamBreak_FIELDS(FIELD, ARRAY) ARRAY(uint8_t, levels, 10)
FX_DECLARE_STRUCT(EDTSecondaryBeamBreak, FX_EDTSecondaryBeamBreak_FIELDS)

/* A beam extended to the left and right. */
#define FX_EDTBeamExtension_FIELDS(FIELD, ARRAY) \
    FIELD(twobyte, left)                         \
    FIELD(twobyte, right)                        \
    ARRAY(twobyte, words4, 2)                    \
    FIELD(utwobyte, flags)
FX_DECLARE_STRUCT(EDTBeamExtension, FX_EDTBeamExtension_FIELDS)

/* A stem's length offsets, stem up and stem down. */
#define FX_STHG_FIELDS(FIELD, ARRAY) \
    FIELD(twobyte, upOffset)         \
    FIELD(twobyte, downOffset)       \
    ARRAY(twobyte, words4, 3)
FX_DECLARE_STRUCT(STHG, FX_STHG_FIELDS)

/* A stem drawn as a shape. */
#define FX_EDTCustomStemMods_FIELDS(FIELD, ARRAY) \
    FIELD(twobyte, shape)                         \
    ARRAY(twobyte, words2, 4)
FX_DECLARE_STRUCT(EDTCustomStemMods, FX_EDTCustomStemMods_FIELDS)

/* A beam stub; carried as it is. */
#define FX_BEAMSTUB_FIELDS(FIELD, ARRAY) ARRAY(twobyte, words0, 5)
FX_DECLARE_STRUCT(BEAMSTUB, FX_BEAMSTUB_FIELDS)

/* An accidental's size, font and flags for one note. */
#define FX_EDTAccidentalMods2012_FIELDS(FIELD, ARRAY) \
    FIELD(twobyte, noteID)                            \
    FIELD(twobyte, sizePercent)                       \
    ARRAY(twobyte, words4, 4)                         \
    FIELD(twobyte, font)                              \
    ARRAY(twobyte, words14, 2)                        \
    FIELD(utwobyte, flags)
FX_DECLARE_STRUCT(EDTAccidentalMods2012, FX_EDTAccidentalMods2012_FIELDS)

/* A notehead's size, character, flags and font for one note. */
#define FX_EDTNoteheadMods2012_FIELDS(FIELD, ARRAY) \
    FIELD(twobyte, noteID)                          \
    FIELD(twobyte, sizePercent)                     \
    FIELD(twobyte, word4)                           \
    FIELD(fourbyte, character)                      \
    FIELD(utwobyte, flags)                          \
    FIELD(twobyte, font)                            \
    ARRAY(twobyte, words14, 3)
FX_DECLARE_STRUCT(EDTNoteheadMods2012, FX_EDTNoteheadMods2012_FIELDS)

/* A tie's placement and contour for one note, at its start or its end. */
#define FX_EDTTieMods_FIELDS(FIELD, ARRAY) \
    FIELD(twobyte, noteID)                 \
    FIELD(twobyte, startH)                 \
    FIELD(twobyte, endH)                   \
    FIELD(utwobyte, localBits)             \
    FIELD(utwobyte, direction)             \
    FIELD(twobyte, word10)                 \
    FIELD(twobyte, startV)                 \
    FIELD(twobyte, endV)                   \
    ARRAY(utwobyte, offsetFlags, 2)        \
    ARRAY(twobyte, contour, 4)             \
    FIELD(twobyte, mode)
FX_DECLARE_STRUCT(EDTTieMods, FX_EDTTieMods_FIELDS)

/* A dot's placement for one note. */
#define FX_EDTDotMods_FIELDS(FIELD, ARRAY) \
    FIELD(twobyte, noteID)                 \
    ARRAY(twobyte, words2, 4)
FX_DECLARE_STRUCT(EDTDotMods, FX_EDTDotMods_FIELDS)

/* The percussion note code of one note. */
#define FX_EDTPercNoteCode_FIELDS(FIELD, ARRAY) \
    FIELD(twobyte, noteID)                      \
    FIELD(twobyte, code)                        \
    ARRAY(twobyte, words4, 3)
FX_DECLARE_STRUCT(EDTPercNoteCode, FX_EDTPercNoteCode_FIELDS)

/* An entry drawn at another size ('edAS'). */
#define FX_EDTEntrySize_FIELDS(FIELD, ARRAY) \
    FIELD(twobyte, word0)                    \
    FIELD(twobyte, sizePercent)              \
    ARRAY(twobyte, words4, 3)
FX_DECLARE_STRUCT(EDTEntrySize, FX_EDTEntrySize_FIELDS)

/* ---- Preferences, {0} unless stated ---- */

#define FX_EDTDistancePrefs_FIELDS(FIELD, ARRAY) \
    ARRAY(twobyte, words0, 9)                    \
    FIELD(fourbyte, long18)                      \
    ARRAY(twobyte, words22, 16)                  \
    FIELD(fourbyte, long54)                      \
    ARRAY(twobyte, words58, 9)
FX_DECLARE_STRUCT(EDTDistancePrefs, FX_EDTDistancePrefs_FIELDS)

#define FX_EDTSizePrefs_FIELDS(FIELD, ARRAY) \
    ARRAY(twobyte, words0, 2)                \
    FIELD(fourbyte, long4)                   \
    FIELD(fourbyte, long8)                   \
    ARRAY(twobyte, words12, 11)              \
    FIELD(fourbyte, long34)                  \
    ARRAY(twobyte, words38, 8)
FX_DECLARE_STRUCT(EDTSizePrefs, FX_EDTSizePrefs_FIELDS)

/* word80 receives 'otPG' word 3 each time the framework loads these preferences. */
#define FX_EDTMiscDocPrefs_FIELDS(FIELD, ARRAY) \
    ARRAY(twobyte, words0, 10)                  \
    FIELD(twobyte, systemClefsHidden)           \
    ARRAY(twobyte, words22, 17)                 \
    FIELD(utwobyte, flags56)                    \
    ARRAY(twobyte, words58, 11)                 \
    FIELD(twobyte, word80)                      \
    FIELD(twobyte, word82)                      \
    FIELD(fourbyte, long84)                     \
    FIELD(fourbyte, long88)                     \
    ARRAY(twobyte, words92, 6)
FX_DECLARE_STRUCT(EDTMiscDocPrefs, FX_EDTMiscDocPrefs_FIELDS)

#define FX_EDTMusicCharsPrefs2012_FIELDS(FIELD, ARRAY) \
    ARRAY(twobyte, words0, 102)                        \
    FIELD(ufourbyte, long204)                          \
    ARRAY(twobyte, words208, 28)                       \
    ARRAY(twobyte, words264, 5)                        \
    ARRAY(twobyte, words274, 23)
FX_DECLARE_STRUCT(EDTMusicCharsPrefs2012, FX_EDTMusicCharsPrefs2012_FIELDS)

/* Tie preferences ('pfTI'). */
#define FX_EDTTiePrefs_FIELDS(FIELD, ARRAY) \
    ARRAY(twobyte, words0, 8)               \
    ARRAY(twobyte, words16, 15)             \
    FIELD(twobyte, word46)
FX_DECLARE_STRUCT(EDTTiePrefs, FX_EDTTiePrefs_FIELDS)

/* Where a tie starts and ends. */
#define FX_EDTTiePlacement_FIELDS(FIELD, ARRAY) \
    FIELD(twobyte, startH)                      \
    FIELD(twobyte, startV)                      \
    FIELD(twobyte, endH)                        \
    FIELD(twobyte, endV)
FX_DECLARE_STRUCT(EDTTiePlacement, FX_EDTTiePlacement_FIELDS)

/* Tie placement preferences ('pfTp'): six kinds of ties. */
#define FX_EDTTiePlacementPrefs_FIELDS(FIELD, ARRAY) ARRAY(EDTTiePlacement, placements, 6)
FX_DECLARE_STRUCT(EDTTiePlacementPrefs, FX_EDTTiePlacementPrefs_FIELDS)

/* Tie contour preferences ('pfTC'). */
#define FX_EDTTieContourPrefs_FIELDS(FIELD, ARRAY) \
    FIELD(twobyte, word0)                          \
    ARRAY(twobyte, words2, 13)                     \
    FIELD(twobyte, word28)                         \
    ARRAY(twobyte, words30, 15)
FX_DECLARE_STRUCT(EDTTieContourPrefs, FX_EDTTieContourPrefs_FIELDS)

/* endSlotOrFlags is the default of a tuplet's +8 word ('ot56' word 4 holds the same). */
#define FX_EDTTupletPrefs2005_FIELDS(FIELD, ARRAY) \
    ARRAY(twobyte, words0, 4)                      \
    FIELD(utwobyte, endSlotOrFlags)                \
    ARRAY(twobyte, words10, 10)
FX_DECLARE_STRUCT(EDTTupletPrefs2005, FX_EDTTupletPrefs2005_FIELDS)

/* Page format, {0} for the score and {1} for parts. Margins are signed as in a page record: topMargin
   and rightMargin negative. */
#define FX_EDTPageFormatPrefs_FIELDS(FIELD, ARRAY) \
    FIELD(fourbyte, pageHeight)                    \
    FIELD(fourbyte, pageWidth)                     \
    FIELD(twobyte, pageScaling)                    \
    FIELD(twobyte, topMargin)                      \
    FIELD(twobyte, leftMargin)                     \
    FIELD(twobyte, bottomMargin)                   \
    FIELD(twobyte, rightMargin)                    \
    FIELD(twobyte, evenTopMargin)                  \
    FIELD(twobyte, evenLeftMargin)                 \
    FIELD(twobyte, evenBottomMargin)               \
    FIELD(twobyte, evenRightMargin)                \
    ARRAY(twobyte, words26, 5)                     \
    FIELD(twobyte, facingPages)                    \
    ARRAY(twobyte, words38, 5)
FX_DECLARE_STRUCT(EDTPageFormatPrefs, FX_EDTPageFormatPrefs_FIELDS)

#define FX_EDTChordPrefs_FIELDS(FIELD, ARRAY) ARRAY(twobyte, words0, 6)
FX_DECLARE_STRUCT(EDTChordPrefs, FX_EDTChordPrefs_FIELDS)

/* Defaults of new multimeasure rests; +4..+19 are copied into each one. */
#define FX_EDTMMRestDefaultPrefs_FIELDS(FIELD, ARRAY) \
    FIELD(twobyte, width)                             \
    FIELD(twobyte, word2)                             \
    FIELD(twobyte, word4)                             \
    FIELD(twobyte, shape)                             \
    ARRAY(twobyte, words8, 6)                         \
    FIELD(utwobyte, word20)                           \
    FIELD(utwobyte, flags)
FX_DECLARE_STRUCT(EDTMMRestDefaultPrefs, FX_EDTMMRestDefaultPrefs_FIELDS)

#define FX_EDTSmartShapePrefs_FIELDS(FIELD, ARRAY) \
    ARRAY(twobyte, recordNumbers, 4)               \
    ARRAY(twobyte, words8, 50)
FX_DECLARE_STRUCT(EDTSmartShapePrefs, FX_EDTSmartShapePrefs_FIELDS)

/* One layer's preferences, {layer 0..max-1}. */
#define FX_EDTLayerPrefs_FIELDS(FIELD, ARRAY) \
    FIELD(twobyte, restOffset)                \
    FIELD(utwobyte, flags)
FX_DECLARE_STRUCT(EDTLayerPrefs, FX_EDTLayerPrefs_FIELDS)

#define FX_EDTGridsGuidesPrefs_FIELDS(FIELD, ARRAY) \
    ARRAY(twobyte, words0, 42)                      \
    FIELD(twobyte, word84)                          \
    FIELD(twobyte, word86)                          \
    ARRAY(twobyte, words88, 22)
FX_DECLARE_STRUCT(EDTGridsGuidesPrefs, FX_EDTGridsGuidesPrefs_FIELDS)

/* General preferences. measurementUnit: 1 EVPU, 2 inches, 3 centimetres, 4 points, 5 picas, 6 spaces. */
#define FX_EDTGeneralPrefs2008_FIELDS(FIELD, ARRAY) \
    FIELD(twobyte, measurementUnit)                 \
    FIELD(twobyte, autoUpdateLayout)                \
    ARRAY(twobyte, words4, 31)
FX_DECLARE_STRUCT(EDTGeneralPrefs2008, FX_EDTGeneralPrefs2008_FIELDS)

/* Beam preferences ('ot41'). */
#define FX_EDTBeamPreferences_FIELDS(FIELD, ARRAY) \
    FIELD(twobyte, beamStyle)                      \
    FIELD(utwobyte, flags)                         \
    ARRAY(twobyte, words4, 4)
FX_DECLARE_STRUCT(EDTBeamPreferences, FX_EDTBeamPreferences_FIELDS)

/* Pitch display ('otPG'); pitchDisplay 0 shows concert pitch. */
#define FX_EDTPrefPGRecord_FIELDS(FIELD, ARRAY) \
    FIELD(twobyte, pitchDisplay)                \
    FIELD(twobyte, word2)                       \
    FIELD(twobyte, word4)                       \
    FIELD(twobyte, word6)                       \
    ARRAY(twobyte, words8, 2)
FX_DECLARE_STRUCT(EDTPrefPGRecord, FX_EDTPrefPGRecord_FIELDS)

#pragma pack(pop)

/* ---- Tags and layout versions ----
   A struct stored under exactly one tag with one layout version gets Name_TAG and Name_VERSION; one with a
   single tag but several versions gets Name_TAG only, and one with a single version but several tags
   Name_VERSION only. */
#define FX_RECORD_LIST(RECORD)                                   \
    RECORD(EDTMeasureSpec2005, 'SOMS', 0x0A010000)               \
    RECORD(EDTMeasNumberRegion2012, 'SOMN', 0x11000000)          \
    RECORD(EDTMeasNumberSeparate, 'D\003MI', 0x09000000)         \
    RECORD(EDTSmartShapeMeas, 'otMx', 0x09000000)                \
    RECORD(EDTScoreExpression2009, 'SODY', 0x0E000000)           \
    RECORD(EDTOldScoreExpression, 'otDY', 0x0C000000)            \
    RECORD(EDTSeparatePlacement, 'otDI', 0x09000000)             \
    RECORD(EDTMeasureText, 'dtmt', 0x09000000)                   \
    RECORD(EDTChord2010, 'SDCh', 0x11000000)                     \
    RECORD(EDTClefExtra, 'otCE', 0x09000000)                     \
    RECORD(EDTStaffStyleAssign, 'O\002Sy', 0x0C000000)           \
    RECORD(EDTMultimeasureRest, 'O\002XI', 0x09000000)           \
    RECORD(EDTStaffSpec2012, 'SOIS', 0x11000000)                 \
    RECORD(EDTStaffStyle2012, 'SOSY', 0x11000000)                \
    RECORD(EDTFretInstrument2012, 'SOfI', 0x11000000)            \
    RECORD(EDTDrumStaff2010, 'otDS', 0x11000000)                 \
    RECORD(EDTPercussionNoteDef2012, 'SODi', 0x11000000)         \
    RECORD(EDTMultiStaffInstGroup, 'otMG', 0x11000000)           \
    RECORD(EDTGroupSpec, 'SDNG', 0x09000000)                     \
    RECORD(EDTStaffSystemSpec2005, 'SOSS', 0x11000000)           \
    RECORD(EDTInstrumentUsed, 'SOIu', 0x09000000)                \
    RECORD(EDTStaffEnduction, 'dtLP', 0x09000000)                \
    RECORD(EDTPageSpec, 'SOPS', 0x11000000)                      \
    RECORD(EDTPageText, 'O\002pT', 0x09000000)                   \
    RECORD(EDTPageGraphic, 'O\003pg', 0x09000000)                \
    RECORD(EDTPartDefinition, 'otpD', 0x11000000)                \
    RECORD(EDTTextBlock2004, 'SOTX', 0x11000000)                 \
    RECORD(EDTRawShape, 'otSD', 0x09000000)                      \
    RECORD(EDTShape, 'SOSD', 0x09000000)                         \
    RECORD(EViriziFont, 'pfdf', 0x09000000)                      \
    RECORD(EDTCustomLineDefinition2012, 'SOls', 0x11000000)      \
    RECORD(EDTArticulationDefinition2012, 'O\004IX', 0x11000000) \
    RECORD(EDTCenterShape, 'D\003Cx', 0x09000000)                \
    RECORD(EDTBookmark2012, 'SOBK', 0x11000000)                  \
    RECORD(EDTBookmarkPre2012, 'SOBK', 0x09000000)               \
    RECORD(EDTTuplet2005, 'E\003TP', 0x0A000000)                 \
    RECORD(EDTArticulation, 'edIM', 0x09000000)                  \
    RECORD(EDTStaffExpression, 'edED', 0x09000000)               \
    RECORD(EDTCrossStaff, 'edCD', 0x09000000)                    \
    RECORD(EDTSecondaryBeamBreak, 'edsB', 0x09000000)            \
    RECORD(BEAMSTUB, 'edub', 0x09000000)                         \
    RECORD(EDTAccidentalMods2012, 'E\002Ah', 0x09000000)         \
    RECORD(EDTDotMods, 'eddo', 0x09000000)                       \
    RECORD(EDTPercNoteCode, 'ednC', 0x0F000000)                  \
    RECORD(EDTEntrySize, 'edAS', 0x11000000)                     \
    RECORD(EDTDistancePrefs, 'pfDP', 0x09000000)                 \
    RECORD(EDTSizePrefs, 'pfSI', 0x09000000)                     \
    RECORD(EDTMiscDocPrefs, 'pfMS', 0x09000000)                  \
    RECORD(EDTMusicCharsPrefs2012, 'pfmc', 0x11000000)           \
    RECORD(EDTTiePrefs, 'pfTI', 0x09000000)                      \
    RECORD(EDTTiePlacementPrefs, 'pfTp', 0x09000000)             \
    RECORD(EDTTieContourPrefs, 'pfTC', 0x09000000)               \
    RECORD(EDTPageFormatPrefs, 'pfPF', 0x09000000)               \
    RECORD(EDTChordPrefs, 'pfcp', 0x09000000)                    \
    RECORD(EDTMMRestDefaultPrefs, 'pfMM', 0x09000000)            \
    RECORD(EDTSmartShapePrefs, 'pfSS', 0x09000000)               \
    RECORD(EDTLayerPrefs, 'pfLA', 0x09000000)                    \
    RECORD(EDTGridsGuidesPrefs, 'pfGG', 0x11000000)              \
    RECORD(EDTGeneralPrefs2008, 'pfgp', 0x11000000)              \
    RECORD(EDTPrefPGRecord, 'otPG', 0x0C000000)

/* One tag, several layout versions. */
#define FX_RECORD_TAG_LIST(RECORD_TAG)         \
    RECORD_TAG(EDTClefDef2012, 'gbcf')         \
    RECORD_TAG(EDTNoteheadMods2012, 'E\002cn') \
    RECORD_TAG(EDTTupletPrefs2005, 'pfTP')     \
    RECORD_TAG(EDTBeamPreferences, 'ot41')

/* One layout version, several tags. */
#define FX_RECORD_VERSION_LIST(RECORD_VERSION)       \
    RECORD_VERSION(EDTSmartShape, 0x09000000)        \
    RECORD_VERSION(EDTMetaTool, 0x09000000)          \
    RECORD_VERSION(EDTEnclosure, 0x09000000)         \
    RECORD_VERSION(EDTStaffRaw, 0x09000000)          \
    RECORD_VERSION(MyEDTNamePos, 0x0C000000)         \
    RECORD_VERSION(EDTShapeNotes2012, 0x11000000)    \
    RECORD_VERSION(EDTStaffList, 0x0E000000)         \
    RECORD_VERSION(EDTLyric, 0x09000000)             \
    RECORD_VERSION(EDTSmartShapeEntMark, 0x09000000) \
    RECORD_VERSION(EDTBeamAltRecord, 0x09000000)     \
    RECORD_VERSION(EDTBeamExtension, 0x09000000)     \
    RECORD_VERSION(STHG, 0x09000000)                 \
    RECORD_VERSION(EDTCustomStemMods, 0x09000000)    \
    RECORD_VERSION(EDTTieMods, 0x09000000)

/* Tags of records that share their struct with other tags, or have no struct of their own. */
#define FX_TAG_LIST(TAG)              \
    TAG(PrimaryBeamUp, 'E\002BH')     \
    TAG(PrimaryBeamDown, 'E\002BL')   \
    TAG(SecondaryBeamUp, 'E\002bH')   \
    TAG(SecondaryBeamDown, 'E\002bL') \
    TAG(UnbeamedStem, 'edST')         \
    TAG(BeamedStem, 'edSt')           \
    TAG(CustomStemUp, 'edSU')         \
    TAG(CustomStemDown, 'edsl')       \
    TAG(BeamExtensionUp, 'edUE')      \
    TAG(BeamExtensionDown, 'edDE')    \
    TAG(CompositeStaff, 'SOSC')       \
    TAG(FileInfo, 'otHE')             \
    TAG(TextExpression, 'SODT')       \
    TAG(ShapeExpression, 'O\003DO')

#define FX_RECORD_CONSTANTS(Name, TAG, VERSION) \
    static const EXTAG Name##_TAG = TAG;        \
    static const ufourbyte Name##_VERSION = VERSION;
#define FX_RECORD_TAG_CONSTANT(Name, TAG) static const EXTAG Name##_TAG = TAG;
#define FX_RECORD_VERSION_CONSTANT(Name, VERSION) static const ufourbyte Name##_VERSION = VERSION;

FX_RECORD_LIST(FX_RECORD_CONSTANTS)
FX_RECORD_TAG_LIST(FX_RECORD_TAG_CONSTANT)
FX_RECORD_VERSION_LIST(FX_RECORD_VERSION_CONSTANT)
FX_TAG_LIST(FX_RECORD_TAG_CONSTANT)

#ifdef __cplusplus
}

/* These asserts sit after the closing brace of the extern "C" block, so they run only when the
   header is compiled as C++. A failing one stops the build, which catches a field-list edit that
   moves a field the host reads at a fixed byte offset. */
static_assert(sizeof(EDTOther12) == 12, "host record");
/* EDTEnclosure is embedded twice in EDTMeasNumberColumn, so its 12 bytes also fix the offsets 18
   and 30 asserted there. */
static_assert(sizeof(EDTEnclosure) == 12, "host record");

/* Thirteen two-byte fields and nothing else give 13 × 2 = 26 bytes, so no padding may creep in
   between them. */
static_assert(sizeof(EDTMeasureSpec2005) == 26, "host record");
/* beats comes after word0 and word2, so it starts at 2 × 2 = 4; beatLength follows at 6, and beats
   × beatLength gives the measure's length in EDU. */
static_assert(offsetof(EDTMeasureSpec2005, beats) == 4, "host record");
static_assert(offsetof(EDTMeasureSpec2005, beatLength) == 6, "host record");
/* flags1 and flags2 are the fifth and sixth words, at 8 and 10. */
static_assert(offsetof(EDTMeasureSpec2005, flags1) == 8, "host record");
static_assert(offsetof(EDTMeasureSpec2005, flags2) == 10, "host record");
/* word12 and word14 sit between flags2 and flags3, so flags3 lands at 16, not at 12. */
static_assert(offsetof(EDTMeasureSpec2005, flags3) == 16, "host record");
/* Nine words (18 bytes), two 12-byte enclosures, six offset words (12), two four-byte brackets (8)
   and four more words (8) add up to 18 + 24 + 12 + 8 + 8 = 70. */
static_assert(sizeof(EDTMeasNumberColumn) == 70, "host record");
/* restFont follows the two font, size and style triples, 6 × 2 = 12 bytes in. */
static_assert(offsetof(EDTMeasNumberColumn, restFont) == 12, "host record");
/* word14 and word16 follow restFont, so the first enclosure begins at 18. */
static_assert(offsetof(EDTMeasNumberColumn, enclosure0) == 18, "host record");
/* The second enclosure begins right after the first: 18 + 12 = 30. */
static_assert(offsetof(EDTMeasNumberColumn, enclosure1) == 30, "host record");
/* The offsets array follows both enclosures: 30 + 12 = 42. */
static_assert(offsetof(EDTMeasNumberColumn, offsets) == 42, "host record");
/* 42 + 6 × 2 = 54. That offset is not a multiple of four, so the two four-byte brackets sit where
   they are only because the record is packed to two bytes; natural alignment would push them to
   56. */
static_assert(offsetof(EDTMeasNumberColumn, brackets) == 54, "host record");
/* Eight bytes of brackets end at 62; word62 and word64 come next, which puts flags at 66 and the
   last word at 68. */
static_assert(offsetof(EDTMeasNumberColumn, flags) == 66, "host record");
/* Two 70-byte columns (140), two measure words (4), digitZero (4), base and numberOffset (4), two
   96-byte name arrays (192), two bytes and two words (6) add up to 350. */
static_assert(sizeof(EDTMeasNumberRegion2012) == 350, "host record");
/* The part column starts where the score column ends, at its own size of 70 bytes. */
static_assert(offsetof(EDTMeasNumberRegion2012, partColumn) == 70, "host record");
/* firstMeasure follows both columns at 2 × 70 = 140; endMeasure at 142 is exclusive, so a region
   of measures 5 to 8 stores 5 and 9. */
static_assert(offsetof(EDTMeasNumberRegion2012, firstMeasure) == 140, "host record");
/* digitZero comes after the two measure words, 140 + 4 = 144; as a four-byte field it takes bytes
   144 to 147. */
static_assert(offsetof(EDTMeasNumberRegion2012, digitZero) == 144, "host record");
/* base takes 148, so numberOffset is at 150. */
static_assert(offsetof(EDTMeasNumberRegion2012, numberOffset) == 150, "host record");
/* prefix begins right after numberOffset, at 152. */
static_assert(offsetof(EDTMeasNumberRegion2012, prefix) == 152, "host record");
/* 152 + 48 × 2 = 248. This holds only while eUniChar16 is two bytes, so the assert also checks the
   width of that type. */
static_assert(offsetof(EDTMeasNumberRegion2012, suffix) == 248, "host record");
/* The suffix also takes 96 bytes, 248 + 96 = 344, where the two single-byte fields flags and
   byte345 begin. */
static_assert(offsetof(EDTMeasNumberRegion2012, flags) == 344, "host record");
/* flags and byte345 share one word, so identifier starts on the even offset 346 with no padding
   byte before it. */
static_assert(offsetof(EDTMeasNumberRegion2012, identifier) == 346, "host record");
/* Four words (8), two single bytes (2) and ten words (20) make 30. */
static_assert(sizeof(EDTMeasNumberSeparate) == 30, "host record");
/* flags is a single byte at 8 after four words; byte9 fills the rest of that word, so words10
   starts at 10. */
static_assert(offsetof(EDTMeasNumberSeparate, flags) == 8, "host record");
/* Two shape words and four more words make 6 × 2 = 12. */
static_assert(sizeof(EDTSmartShapeMeas) == 12, "host record");
/* Twelve two-byte fields, 24 bytes. The position is split: eduLow at 2 and eduHigh at 16 are not
   next to each other, so a reader joins them as eduHigh × 65536 + eduLow; eduHigh 1 with eduLow
   512 gives 66048. */
static_assert(sizeof(EDTScoreExpression2009) == 24, "host record");
/* definition, eduLow, evpuOffset, lineAdd and singleStaff take the first five words, so flags is
   at 10. */
static_assert(offsetof(EDTScoreExpression2009, flags) == 10, "host record");
/* group and staffList follow flags at 12 and 14, so eduHigh lands at 16. */
static_assert(offsetof(EDTScoreExpression2009, eduHigh) == 16, "host record");
/* graceIndex follows eduHigh at 18; word20 and word22 end the record at 24. */
static_assert(offsetof(EDTScoreExpression2009, graceIndex) == 18, "host record");
/* Same 24 bytes and the same flags offset as EDTScoreExpression2009, yet the layouts differ before
   flags: lineAdd is at 4 here and at 6 there, so one record can't be read as the other. */
static_assert(sizeof(EDTOldScoreExpression) == 24, "host record");
/* definition, position, lineAdd, positionIdentifier and word8 take five words, so flags is at 10,
   as in the newer record. */
static_assert(offsetof(EDTOldScoreExpression, flags) == 10, "host record");
/* Six words, 12 bytes. */
static_assert(sizeof(EDTSeparatePlacement) == 12, "host record");
/* textNumber and four words, 10 bytes. */
static_assert(sizeof(EDTMeasureText) == 10, "host record");
/* Two words (4), eight words (16), one four-byte position (4) and three words (6) make 30. */
static_assert(sizeof(EDTChord2010) == 30, "host record");
/* position follows 4 + 16 = 20 bytes of words; 20 is a multiple of four, so this field would stand
   there even without the packing. */
static_assert(offsetof(EDTChord2010, position) == 20, "host record");
/* Six two-byte fields, 12 bytes. */
static_assert(sizeof(EDTClefExtra) == 12, "host record");
/* percent follows clefIndex, position and hOffset, at 6. */
static_assert(offsetof(EDTClefExtra, percent) == 6, "host record");
/* word8 sits between percent and flags, so flags is the sixth word, at 10. */
static_assert(offsetof(EDTClefExtra, flags) == 10, "host record");
/* style and five words take 12 bytes, the two measure words 4 more and the two four-byte positions
   8, 24 in all; natural alignment would make it 28. */
static_assert(sizeof(EDTStaffStyleAssign) == 24, "host record");
/* startMeasure follows style and the five-word run, 2 + 10 = 12. */
static_assert(offsetof(EDTStaffStyleAssign, startMeasure) == 12, "host record");
/* startPosition begins at 14, two bytes off a four-byte boundary; it lies here only because of the
   two-byte packing. */
static_assert(offsetof(EDTStaffStyleAssign, startPosition) == 14, "host record");
/* The four-byte startPosition ends at 18, where endMeasure begins. */
static_assert(offsetof(EDTStaffStyleAssign, endMeasure) == 18, "host record");
/* endPosition follows endMeasure at 20 and ends the record at 24. */
static_assert(offsetof(EDTStaffStyleAssign, endPosition) == 20, "host record");
/* Twelve two-byte fields, 24 bytes, the same size as EDTMMRestDefaultPrefs. */
static_assert(sizeof(EDTMultimeasureRest) == 24, "host record");
/* shape is at 6 in both this record and EDTMMRestDefaultPrefs, so the defaults' bytes +4..+19 land
   on the same fields of the rest when copied as one block. */
static_assert(offsetof(EDTMultimeasureRest, shape) == 6, "host record");
/* flags at 22 also matches the defaults record; width and endMeasure, at 0 and 2, lie outside the
   copied span and are set for each rest on its own. */
static_assert(offsetof(EDTMultimeasureRest, flags) == 22, "host record");
/* Six staff numbers of two bytes, 12. */
static_assert(sizeof(EDTStaffList) == 12, "host record");

/* The shared 72-byte head plus six words (12), word84 (2), four two-word redirect pairs (16) and
   fifteen words (30) make 72 + 60 = 132. */
static_assert(sizeof(EDTStaffSpec2012) == 132, "host record");
/* altNotation follows word0 and word2, at 4. */
static_assert(offsetof(EDTStaffSpec2012, altNotation) == 4, "host record");
static_assert(offsetof(EDTStaffSpec2012, font) == 6, "host record");
/* font and word8 sit between altNotation and flags, so flags is at 10. */
static_assert(offsetof(EDTStaffSpec2012, flags) == 10, "host record");
/* firstClef and transposedClef are single bytes that share the word at 12, so customLine starts on
   the even offset 14. */
static_assert(offsetof(EDTStaffSpec2012, firstClef) == 12, "host record");
static_assert(offsetof(EDTStaffSpec2012, transposedClef) == 13, "host record");
static_assert(offsetof(EDTStaffSpec2012, customLine) == 14, "host record");
/* lineCount follows customLine at 16; word18 separates it from transposition. */
static_assert(offsetof(EDTStaffSpec2012, lineCount) == 16, "host record");
static_assert(offsetof(EDTStaffSpec2012, transposition) == 20, "host record");
/* flags2 follows transposition at 22, and the two rest positions take 24 to 27. */
static_assert(offsetof(EDTStaffSpec2012, flags2) == 22, "host record");
static_assert(offsetof(EDTStaffSpec2012, restPositions) == 24, "host record");
/* middleLine comes right after the two rest-position words, 24 + 4 = 28. */
static_assert(offsetof(EDTStaffSpec2012, middleLine) == 28, "host record");
/* The two name-text numbers follow middleLine at 30 and 32. */
static_assert(offsetof(EDTStaffSpec2012, fullNameText) == 30, "host record");
static_assert(offsetof(EDTStaffSpec2012, abbrNameText) == 32, "host record");
/* abbrNameText at 32 and five words (10) put flags3 at 44; the beaming bits FX_STAFF3_BEAMING_BIT4
   and FX_STAFF3_BEAMING_BIT10 are read from this word. */
static_assert(offsetof(EDTStaffSpec2012, flags3) == 44, "host record");
/* fretInstrument follows flags3 at 46; twelve words from 48 close the head at 48 + 24 = 72. */
static_assert(offsetof(EDTStaffSpec2012, fretInstrument) == 46, "host record");
/* Past the 72-byte head come six words (12 bytes), so word84 is at 72 + 12 = 84. */
static_assert(offsetof(EDTStaffSpec2012, word84) == 84, "host record");
/* Each redirect is two two-byte values, 4 bytes, so the four pairs follow one another at 86, 90,
   94 and 98. */
static_assert(offsetof(EDTStaffSpec2012, shapeNoteRedirect) == 86, "host record");
/* drumStaffRedirect follows shapeNoteRedirect: 86 + 4 = 90. */
static_assert(offsetof(EDTStaffSpec2012, drumStaffRedirect) == 90, "host record");
/* fullNamePositionRedirect follows drumStaffRedirect: 90 + 4 = 94. */
static_assert(offsetof(EDTStaffSpec2012, fullNamePositionRedirect) == 94, "host record");
/* abbrNamePositionRedirect starts at 98, and fifteen words from 102 end the record at 102 + 30 =
   132. */
static_assert(offsetof(EDTStaffSpec2012, abbrNamePositionRedirect) == 98, "host record");
/* The raw staff is built from the same head field list, so its 72 bytes have the layout of the
   first 72 bytes of EDTStaffSpec2012 and EDTStaffStyle2012. */
static_assert(sizeof(EDTStaffRaw) == 72, "host record");
/* The 72-byte head, word72 (2), three masks (6), styleFlags (2) and a 105-unit name (210) make
   292. */
static_assert(sizeof(EDTStaffStyle2012) == 292, "host record");
/* word72 follows the head, so the three use-masks sit at 74, 76 and 78. */
static_assert(offsetof(EDTStaffStyle2012, useMask1) == 74, "host record");
static_assert(offsetof(EDTStaffStyle2012, useMask2) == 76, "host record");
static_assert(offsetof(EDTStaffStyle2012, useMask3) == 78, "host record");
/* styleFlags follows the three masks, 74 + 6 = 80. */
static_assert(offsetof(EDTStaffStyle2012, styleFlags) == 80, "host record");
/* The name starts right after styleFlags, at 82, and its 105 two-byte units run to 292. */
static_assert(offsetof(EDTStaffStyle2012, name) == 82, "host record");
/* Five words and one flags word, 12 bytes. */
static_assert(sizeof(MyEDTNamePos) == 12, "host record");
/* flags follows the five-word run, 5 × 2 = 10. */
static_assert(offsetof(MyEDTNamePos, flags) == 10, "host record");
/* 126 words, 252 bytes, with no named fields to check. */
static_assert(sizeof(EDTFretInstrument2012) == 252, "host record");
/* 205 words, 410 bytes, with no named fields to check. */
static_assert(sizeof(EDTShapeNotes2012) == 410, "host record");
/* percussionMap and five words, 12 bytes. */
static_assert(sizeof(EDTDrumStaff2010) == 12, "host record");
/* noteCode, staffPosition and eight words make 20; staffPosition is stored as the position plus
   10, so a stored 7 means position -3. */
static_assert(sizeof(EDTPercussionNoteDef2012) == 20, "host record");
/* Three staff numbers, groupNumber and two words, 12 bytes. */
static_assert(sizeof(EDTMultiStaffInstGroup) == 12, "host record");
/* groupNumber follows the three staff numbers, 3 × 2 = 6. */
static_assert(offsetof(EDTMultiStaffInstGroup, groupNumber) == 6, "host record");
/* Eighteen two-byte fields, 36 bytes. */
static_assert(sizeof(EDTGroupSpec) == 36, "host record");
/* startStaff, endStaff and fullNameText take 6 bytes and seven words 14 more, so flags is at 20. */
static_assert(offsetof(EDTGroupSpec, flags) == 20, "host record");
/* The abbreviated name's text number follows flags at 22; xPosition and yPosition come next at 24
   and 26. */
static_assert(offsetof(EDTGroupSpec, abbrNameText) == 22, "host record");
/* flags2 follows yPosition at 28; word30 separates it from the measure range. */
static_assert(offsetof(EDTGroupSpec, flags2) == 28, "host record");
/* firstMeasure and lastMeasure are the last two words, at 32 and 34. */
static_assert(offsetof(EDTGroupSpec, firstMeasure) == 32, "host record");
static_assert(offsetof(EDTGroupSpec, lastMeasure) == 34, "host record");
/* staffOffset (2), four words (8), shape, font, word14, word16 and flags (10) make 20. */
static_assert(sizeof(EDTClefDef2012) == 20, "host record");
/* shape follows staffOffset and the four-word run, 2 + 8 = 10. */
static_assert(offsetof(EDTClefDef2012, shape) == 10, "host record");
static_assert(offsetof(EDTClefDef2012, font) == 12, "host record");
/* font at 12 and word14 and word16 at 14 and 16 put flags at 18. */
static_assert(offsetof(EDTClefDef2012, flags) == 18, "host record");

/* Fourteen two-byte fields, 28 bytes. */
static_assert(sizeof(EDTStaffSystemSpec2005) == 28, "host record");
/* firstMeasure follows the three margins and distance, 4 × 2 = 8. */
static_assert(offsetof(EDTStaffSystemSpec2005, firstMeasure) == 8, "host record");
/* flags sits between firstMeasure and endMeasure, so the two measure bounds are not adjacent
   words. */
static_assert(offsetof(EDTStaffSystemSpec2005, flags) == 10, "host record");
/* endMeasure is at 12; as an unsigned word it can hold 32768, one past the last measure of a score
   of 32767 measures. */
static_assert(offsetof(EDTStaffSystemSpec2005, endMeasure) == 12, "host record");
/* word14 and word16 follow endMeasure, so staffPercent is at 18. */
static_assert(offsetof(EDTStaffSystemSpec2005, staffPercent) == 18, "host record");
static_assert(offsetof(EDTStaffSystemSpec2005, word20) == 20, "host record");
/* staffHeight follows word20 at 22; word24 and word26 end the record at 28. */
static_assert(offsetof(EDTStaffSystemSpec2005, staffHeight) == 22, "host record");
/* staff and three words (8), a four-byte distance (4), four words (8) and a four-byte long20 (4)
   make 24. */
static_assert(sizeof(EDTInstrumentUsed) == 24, "host record");
/* distance follows staff and the three-word run at 8, a four-byte boundary, so it would stand here
   even without packing. */
static_assert(offsetof(EDTInstrumentUsed, distance) == 8, "host record");
/* The four-byte distance ends at 12, where word12 begins. */
static_assert(offsetof(EDTInstrumentUsed, word12) == 12, "host record");
/* word12 through word18 are four consecutive words, 12 to 19, so long20 begins at 20 and ends the
   record. */
static_assert(offsetof(EDTInstrumentUsed, word18) == 18, "host record");
static_assert(offsetof(EDTInstrumentUsed, long20) == 20, "host record");
/* percent and four words, 10 bytes. */
static_assert(sizeof(EDTStaffEnduction) == 10, "host record");
/* Two four-byte sizes (8) and seven words (14) make 22, which is not a multiple of four; packed to
   two bytes the struct gets no tail padding, where natural alignment would give 24. */
static_assert(sizeof(EDTPageSpec) == 22, "host record");
/* firstSystem follows height and width, 2 × 4 = 8; -1 there marks a blank page. */
static_assert(offsetof(EDTPageSpec, firstSystem) == 8, "host record");
/* flags sits at 10, so topMargin is at 12. EDTPageFormatPrefs has topMargin at 10, so page and
   page-format margins don't line up byte for byte. */
static_assert(offsetof(EDTPageSpec, topMargin) == 12, "host record");
/* topMargin, leftMargin and bottomMargin take 12 to 17, so rightMargin is at 18. */
static_assert(offsetof(EDTPageSpec, rightMargin) == 18, "host record");
/* percent is the last word, at 20. */
static_assert(offsetof(EDTPageSpec, percent) == 20, "host record");
/* Eight two-byte fields (16) and four words (8) make 24. */
static_assert(sizeof(EDTPageText) == 24, "host record");
/* flags follows textNumber, the two offsets and the page range, 5 × 2 = 10. */
static_assert(offsetof(EDTPageText, flags) == 10, "host record");
/* Seven words (14), flags, word16, startPage, endPage (8) and seven words (14) make 36. */
static_assert(sizeof(EDTPageGraphic) == 36, "host record");
/* flags follows the seven-word run at 7 × 2 = 14, so the flags of page graphics and page texts sit
   at different offsets. */
static_assert(offsetof(EDTPageGraphic, flags) == 14, "host record");
/* word16 sits between flags and startPage, so the page range is at 18 and 20. */
static_assert(offsetof(EDTPageGraphic, startPage) == 18, "host record");
/* nameText and five words, 12 bytes. */
static_assert(sizeof(EDTPartDefinition) == 12, "host record");

/* Four words (8), eight words (16) and textKind (2) make 26. */
static_assert(sizeof(EDTTextBlock2004) == 26, "host record");
/* shape follows textNumber, word2 and word4, at 6. */
static_assert(offsetof(EDTTextBlock2004, shape) == 6, "host record");
/* textKind follows the eight-word run, 8 + 16 = 24, and ends the record. */
static_assert(offsetof(EDTTextBlock2004, textKind) == 24, "host record");
/* Two sizes and four words, 12 bytes. */
static_assert(sizeof(EDTRawShape) == 12, "host record");
/* word0 (2), 24 words (48) and four four-byte fields (16) make 66. */
static_assert(sizeof(EDTShape) == 66, "host record");
/* word0 and the 24-word run end at 2 + 48 = 50, so the four-byte fields sit at 50, 54, 58 and 62,
   none on a four-byte boundary; the packing is what lets the host's offsets be read in place. */
static_assert(offsetof(EDTShape, instructionOffset) == 50, "host record");
/* Three two-byte fields, 6 bytes; an entry whose size is 0 counts as invalid. */
static_assert(sizeof(EViriziFont) == 6, "host record");
/* size follows fontID at 2, and efx follows at 4. */
static_assert(offsetof(EViriziFont, size) == 2, "host record");
static_assert(offsetof(EViriziFont, efx) == 4, "host record");
/* lineStyle (2), two parameters (4), font (2), four words (8), two kinds (4), two four-byte values
   (8), word28 (2), five text numbers (10), fifteen words (30) and word70 (2) make 72. */
static_assert(sizeof(EDTCustomLineDefinition2012) == 72, "host record");
/* font follows lineStyle and the two parameters, 2 + 4 = 6. */
static_assert(offsetof(EDTCustomLineDefinition2012, font) == 6, "host record");
/* The four-word run after font ends at 8 + 8 = 16, where the two kinds begin. */
static_assert(offsetof(EDTCustomLineDefinition2012, kinds) == 16, "host record");
/* The two values follow the kinds at 20; four-byte fields at 20 and 24 need no packing. */
static_assert(offsetof(EDTCustomLineDefinition2012, values) == 20, "host record");
/* The values end at 20 + 8 = 28, where word28 sits. */
static_assert(offsetof(EDTCustomLineDefinition2012, word28) == 28, "host record");
/* The five text numbers follow word28 at 30 and run to 39. */
static_assert(offsetof(EDTCustomLineDefinition2012, textNumbers) == 30, "host record");
/* fifteen words from 40 end at 70; word70 closes the record at 72. */
static_assert(offsetof(EDTCustomLineDefinition2012, words40) == 40, "host record");
/* A four-byte character, a font and three words form one 12-byte group, twice (24), then flags
   (2), four words (8), two shape numbers (4) and eleven words (22): 24 + 2 + 8 + 4 + 22 = 60. */
static_assert(sizeof(EDTArticulationDefinition2012) == 60, "host record");
/* mainFont follows the four-byte mainCharacter at 4. */
static_assert(offsetof(EDTArticulationDefinition2012, mainFont) == 4, "host record");
/* The alternate group repeats the main one 12 bytes later: character at 0 and 12, font at 4 and
   16. */
static_assert(offsetof(EDTArticulationDefinition2012, altCharacter) == 12, "host record");
/* altFont follows the four-byte altCharacter at 16. */
static_assert(offsetof(EDTArticulationDefinition2012, altFont) == 16, "host record");
/* The two 12-byte groups end at 24, where flags sits. */
static_assert(offsetof(EDTArticulationDefinition2012, flags) == 24, "host record");
/* flags and the four-word run end at 24 + 2 + 8 = 34, where mainShape begins; altShape follows at
   36. */
static_assert(offsetof(EDTArticulationDefinition2012, mainShape) == 34, "host record");
static_assert(offsetof(EDTArticulationDefinition2012, altShape) == 36, "host record");
/* definition, textOrShape and four words, 12 bytes. */
static_assert(sizeof(EDTMetaTool) == 12, "host record");
/* The left end's staff, measure and four-byte value take 8 bytes from 6; the right end's take the
   same 8 bytes from 36. After the second run, 16 words (32), three two-byte fields (6) and seven
   words (14) end the record at 96. */
static_assert(sizeof(EDTSmartShape) == 96, "host record");
/* flags follows shapeType and word2, at 4. */
static_assert(offsetof(EDTSmartShape, flags) == 4, "host record");
/* leftStaff follows flags at 6, then leftMeasure at 8. */
static_assert(offsetof(EDTSmartShape, leftStaff) == 6, "host record");
/* leftValue begins at 10, two bytes off a four-byte boundary, and is readable in place only
   because of the packing. */
static_assert(offsetof(EDTSmartShape, leftValue) == 10, "host record");
/* The three-word run after leftValue ends at 14 + 6 = 20, where words20 begins. */
static_assert(offsetof(EDTSmartShape, words20) == 20, "host record");
/* words20 (10) and words30 (6) end at 36, so the right end starts 30 bytes after the left:
   leftStaff 6, rightStaff 36. */
static_assert(offsetof(EDTSmartShape, rightStaff) == 36, "host record");
/* rightValue keeps the same 30-byte stride: leftValue 10, rightValue 40, also off a four-byte
   boundary. */
static_assert(offsetof(EDTSmartShape, rightValue) == 40, "host record");
/* The 16-word run after rightValue ends at 44 + 32 = 76, where the two note IDs begin. */
static_assert(offsetof(EDTSmartShape, leftNoteID) == 76, "host record");
static_assert(offsetof(EDTSmartShape, rightNoteID) == 78, "host record");
/* customLine follows the two note IDs at 80; seven words end the record at 96. */
static_assert(offsetof(EDTSmartShape, customLine) == 80, "host record");
/* Six words (12), five shape words (10) and four words (8) make 30. */
static_assert(sizeof(EDTCenterShape) == 30, "host record");
/* The shape words follow the six-word run at 12. */
static_assert(offsetof(EDTCenterShape, shapeWords) == 12, "host record");
/* Three values (6), textNumber (2), two words (4), eight bytes (8) and two words (4) make 24. */
static_assert(sizeof(EDTBookmark2012) == 24, "host record");
/* textNumber follows the three values at 6. */
static_assert(offsetof(EDTBookmark2012, textNumber) == 6, "host record");
/* The eight-byte run follows words8 at 12. */
static_assert(offsetof(EDTBookmark2012, bytes12) == 12, "host record");
/* The 48-byte name, then a 24-byte tail that repeats the 2012 record's layout shifted by 48: 48 +
   24 = 72. */
static_assert(sizeof(EDTBookmarkPre2012) == 72, "host record");
/* values sits at 48 here and at 0 in EDTBookmark2012, exactly the name's length later. */
static_assert(offsetof(EDTBookmarkPre2012, values) == 48, "host record");
/* The eight-byte run keeps the same 48-byte shift, 12 + 48 = 60, and words54 lies where textNumber
   and words8 sit in the 2012 layout. */
static_assert(offsetof(EDTBookmarkPre2012, bytes60) == 60, "host record");

/* Five words (10), four offsets (8), flags (2), four hooks (8) and slope (2) make 30, the same
   size as EDTTupletPrefs2005. */
static_assert(sizeof(EDTTuplet2005) == 30, "host record");
/* endSlotOrFlags follows the four count and duration words at 8, the offset EDTTupletPrefs2005
   uses for its default of this word. */
static_assert(offsetof(EDTTuplet2005, endSlotOrFlags) == 8, "host record");
/* The four offsets run from 10 to 17. */
static_assert(offsetof(EDTTuplet2005, offsets) == 10, "host record");
/* flags follows the offsets at 18. */
static_assert(offsetof(EDTTuplet2005, flags) == 18, "host record");
/* The four hooks run from 20 to 27. */
static_assert(offsetof(EDTTuplet2005, hooks) == 20, "host record");
/* slope is the last word, at 28. */
static_assert(offsetof(EDTTuplet2005, slope) == 28, "host record");
/* Most records attached to an entry are five words, 10 bytes; this one holds the definition and
   four words. */
static_assert(sizeof(EDTArticulation) == 10, "host record");
/* Five two-byte fields, 10 bytes. */
static_assert(sizeof(EDTStaffExpression) == 10, "host record");
/* flags follows definition, the two offsets and word6, at 8. */
static_assert(offsetof(EDTStaffExpression, flags) == 8, "host record");
/* textNumber, word2 and three words, 10 bytes. */
static_assert(sizeof(EDTLyric) == 10, "host record");
/* shapeNumber and four words, 10 bytes. */
static_assert(sizeof(EDTSmartShapeEntMark) == 10, "host record");
/* noteID, staff and three words, 10 bytes. */
static_assert(sizeof(EDTCrossStaff) == 10, "host record");
/* Seven two-byte fields and three words make 20. The adjustments alternate with other words:
   startAdjust at 2, endAdjust at 6. */
static_assert(sizeof(EDTBeamAltRecord) == 20, "host record");
/* startAdjust follows word0 at 2. */
static_assert(offsetof(EDTBeamAltRecord, startAdjust) == 2, "host record");
/* word4 separates the two adjustments, so endAdjust is at 6; it is taken relative to the start, so
   a start of 12 and an end of -4 leave the beam's end 8 above the default. */
static_assert(offsetof(EDTBeamAltRecord, endAdjust) == 6, "host record");
/* key follows endAdjust at 8, and styleStamp follows at 10. */
static_assert(offsetof(EDTBeamAltRecord, key) == 8, "host record");
static_assert(offsetof(EDTBeamAltRecord, styleStamp) == 10, "host record");
/* width is at 12 and holds -1 for the default width; three words end the record at 20. */
static_assert(offsetof(EDTBeamAltRecord, width) == 12, "host record");
/* Ten single bytes, one per beam level, 10 bytes. */
static_assert(sizeof(EDTSecondaryBeamBreak) == 10, "host record");
/* left, right, two words and flags, 10 bytes. */
static_assert(sizeof(EDTBeamExtension) == 10, "host record");
/* flags follows left, right and the two-word run, at 8. */
static_assert(offsetof(EDTBeamExtension, flags) == 8, "host record");
/* The two stem offsets and three words, 10 bytes. */
static_assert(sizeof(STHG) == 10, "host record");
/* shape and four words, 10 bytes. */
static_assert(sizeof(EDTCustomStemMods) == 10, "host record");
/* Five words, 10 bytes, with no named fields to check. */
static_assert(sizeof(BEAMSTUB) == 10, "host record");
/* noteID, sizePercent and four words (12), font, two words and flags (8) make 20. */
static_assert(sizeof(EDTAccidentalMods2012) == 20, "host record");
/* font follows noteID, sizePercent and the four-word run at 12, the same offset
   EDTNoteheadMods2012 uses for its font. */
static_assert(offsetof(EDTAccidentalMods2012, font) == 12, "host record");
/* flags sits at 18 here but at 10 in the notehead record, so the two flags words are not
   interchangeable. */
static_assert(offsetof(EDTAccidentalMods2012, flags) == 18, "host record");
/* noteID, sizePercent and word4 (6), a four-byte character (4), flags and font (4) and three words
   (6) make 20. */
static_assert(sizeof(EDTNoteheadMods2012) == 20, "host record");
/* character starts at 6, off a four-byte boundary, and lies here only because of the packing. */
static_assert(offsetof(EDTNoteheadMods2012, character) == 6, "host record");
/* The four-byte character ends at 10, where flags sits. */
static_assert(offsetof(EDTNoteheadMods2012, flags) == 10, "host record");
/* font follows flags at 12; three words end the record at 20. */
static_assert(offsetof(EDTNoteheadMods2012, font) == 12, "host record");
/* Six words (12), two vertical words (4), two offset flags (4), four contour words (8) and mode
   (2) make 30. */
static_assert(sizeof(EDTTieMods) == 30, "host record");
/* The two horizontal values sit at 2 and 4 ahead of localBits, while the vertical ones come later,
   so the order differs from EDTTiePlacement's startH, startV, endH, endV. */
static_assert(offsetof(EDTTieMods, localBits) == 6, "host record");
/* direction follows localBits at 8. */
static_assert(offsetof(EDTTieMods, direction) == 8, "host record");
/* word10 separates direction from the vertical values, so startV is at 12 and endV at 14. */
static_assert(offsetof(EDTTieMods, startV) == 12, "host record");
/* The two offset-flag words follow endV at 16. */
static_assert(offsetof(EDTTieMods, offsetFlags) == 16, "host record");
/* The four contour words follow the offset flags at 20 and run to 27. */
static_assert(offsetof(EDTTieMods, contour) == 20, "host record");
/* mode is the last word, at 28. */
static_assert(offsetof(EDTTieMods, mode) == 28, "host record");
/* noteID and four words, 10 bytes. */
static_assert(sizeof(EDTDotMods) == 10, "host record");
/* noteID, code and three words, 10 bytes. */
static_assert(sizeof(EDTPercNoteCode) == 10, "host record");
/* word0, sizePercent and three words, 10 bytes. */
static_assert(sizeof(EDTEntrySize) == 10, "host record");
/* sizePercent is at 2 here, as in the accidental and notehead records. */
static_assert(offsetof(EDTEntrySize, sizePercent) == 2, "host record");

/* Nine words (18), a long (4), sixteen words (32), a long (4) and nine words (18) make 76. */
static_assert(sizeof(EDTDistancePrefs) == 76, "host record");
/* long18 begins at 18, off a four-byte boundary. */
static_assert(offsetof(EDTDistancePrefs, long18) == 18, "host record");
/* The sixteen-word run ends at 22 + 32 = 54, so long54 is also off a four-byte boundary. */
static_assert(offsetof(EDTDistancePrefs, long54) == 54, "host record");
/* Two words (4), two longs (8), eleven words (22), a long (4) and eight words (16) make 54. */
static_assert(sizeof(EDTSizePrefs) == 54, "host record");
/* long4 and long8 sit on four-byte boundaries, right after the first two words. */
static_assert(offsetof(EDTSizePrefs, long4) == 4, "host record");
static_assert(offsetof(EDTSizePrefs, long8) == 8, "host record");
/* long8 ends at 12, and eleven words take it to 34, off a four-byte boundary. */
static_assert(offsetof(EDTSizePrefs, long34) == 34, "host record");
/* Ten words, systemClefsHidden, seventeen words, flags56 and eleven words reach 80; word80 and
   word82, two longs and six words end at 104. */
static_assert(sizeof(EDTMiscDocPrefs) == 104, "host record");
/* systemClefsHidden follows the ten-word run, 10 × 2 = 20. */
static_assert(offsetof(EDTMiscDocPrefs, systemClefsHidden) == 20, "host record");
/* The seventeen-word run ends at 22 + 34 = 56, where flags56 sits. */
static_assert(offsetof(EDTMiscDocPrefs, flags56) == 56, "host record");
/* The eleven-word run ends at 58 + 22 = 80; word80 is the slot that takes 'otPG' word 3 on each
   load. */
static_assert(offsetof(EDTMiscDocPrefs, word80) == 80, "host record");
/* word82 ends at 84, so long84 and long88 sit on four-byte boundaries. */
static_assert(offsetof(EDTMiscDocPrefs, long84) == 84, "host record");
static_assert(offsetof(EDTMiscDocPrefs, long88) == 88, "host record");
/* 102 words (204), a long (4) and 28, 5 and 23 words (112) make 320. */
static_assert(sizeof(EDTMusicCharsPrefs2012) == 320, "host record");
/* long204 follows the 102-word run at 204. */
static_assert(offsetof(EDTMusicCharsPrefs2012, long204) == 204, "host record");
/* The long ends at 208, and 28 words take it to 208 + 56 = 264, where the five-word run begins. */
static_assert(offsetof(EDTMusicCharsPrefs2012, words264) == 264, "host record");
/* Eight words (16), fifteen words (30) and word46 (2) make 48. */
static_assert(sizeof(EDTTiePrefs) == 48, "host record");
/* The second run follows the first eight words at 16. */
static_assert(offsetof(EDTTiePrefs, words16) == 16, "host record");
/* Four two-byte fields, 8 bytes; EDTTiePlacementPrefs lays six of them end to end. */
static_assert(sizeof(EDTTiePlacement) == 8, "host record");
/* Six 8-byte placements make 48; placement k starts at 8 × k, so the fourth (k = 3) starts at 24. */
static_assert(sizeof(EDTTiePlacementPrefs) == 48, "host record");
/* word0, thirteen words, word28 and fifteen words: 2 + 26 + 2 + 30 = 60. */
static_assert(sizeof(EDTTieContourPrefs) == 60, "host record");
/* word0 and the thirteen-word run end at 2 + 26 = 28. */
static_assert(offsetof(EDTTieContourPrefs, word28) == 28, "host record");
/* Four words (8), endSlotOrFlags (2) and ten words (20) make 30, the size of EDTTuplet2005. */
static_assert(sizeof(EDTTupletPrefs2005) == 30, "host record");
/* endSlotOrFlags is at 8, matching the tuplet record's +8 word that takes this default. */
static_assert(offsetof(EDTTupletPrefs2005, endSlotOrFlags) == 8, "host record");
/* Two longs (8), pageScaling (2), eight margins (16), five words (10), facingPages (2) and five
   words (10) make 48. */
static_assert(sizeof(EDTPageFormatPrefs) == 48, "host record");
/* pageWidth follows the four-byte pageHeight at 4. */
static_assert(offsetof(EDTPageFormatPrefs, pageWidth) == 4, "host record");
/* pageScaling follows the two longs at 8, so the margins start two bytes earlier than in
   EDTPageSpec. */
static_assert(offsetof(EDTPageFormatPrefs, pageScaling) == 8, "host record");
/* topMargin is at 10 here against 12 in a page record, so copying margins between the two goes
   field by field. */
static_assert(offsetof(EDTPageFormatPrefs, topMargin) == 10, "host record");
/* The four odd-page margins take 10 to 17; the even-page set follows at 18. */
static_assert(offsetof(EDTPageFormatPrefs, evenTopMargin) == 18, "host record");
/* The even margins end at 26, and five words take it to 36, where facingPages sits. */
static_assert(offsetof(EDTPageFormatPrefs, facingPages) == 36, "host record");
/* Six words, 12 bytes. */
static_assert(sizeof(EDTChordPrefs) == 12, "host record");
/* width, word2, word4, shape (8), six words (12), word20 and flags (4) make 24, the size of
   EDTMultimeasureRest. */
static_assert(sizeof(EDTMMRestDefaultPrefs) == 24, "host record");
/* shape at 6 matches EDTMultimeasureRest; the copied span +4..+19 is 16 bytes, word4 through the
   end of the six-word run. */
static_assert(offsetof(EDTMMRestDefaultPrefs, shape) == 6, "host record");
/* flags at 22 matches the rest record and lies past the copied span, as do width at 0 and word2 at
   2. */
static_assert(offsetof(EDTMMRestDefaultPrefs, flags) == 22, "host record");
/* Four record numbers (8) and fifty words (100) make 108. */
static_assert(sizeof(EDTSmartShapePrefs) == 108, "host record");
/* restOffset and flags, 4 bytes for each layer's record. */
static_assert(sizeof(EDTLayerPrefs) == 4, "host record");
/* flags follows restOffset at 2. */
static_assert(offsetof(EDTLayerPrefs, flags) == 2, "host record");
/* 42 words (84), word84, word86 (4) and 22 words (44) make 132. */
static_assert(sizeof(EDTGridsGuidesPrefs) == 132, "host record");
/* word84 follows the 42-word run, 42 × 2 = 84. */
static_assert(offsetof(EDTGridsGuidesPrefs, word84) == 84, "host record");
static_assert(offsetof(EDTGridsGuidesPrefs, word86) == 86, "host record");
/* measurementUnit, autoUpdateLayout and 31 words: 2 + 2 + 62 = 66. */
static_assert(sizeof(EDTGeneralPrefs2008) == 66, "host record");
/* autoUpdateLayout follows measurementUnit at 2. */
static_assert(offsetof(EDTGeneralPrefs2008, autoUpdateLayout) == 2, "host record");
/* beamStyle, flags and four words, 12 bytes. */
static_assert(sizeof(EDTBeamPreferences) == 12, "host record");
/* Four named words and two more, 12 bytes. */
static_assert(sizeof(EDTPrefPGRecord) == 12, "host record");
/* word6 is word number 3 counting from 0 (3 × 2 = 6), the word EDTMiscDocPrefs.word80 receives on
   each load, so this offset and that field stay tied together. */
static_assert(offsetof(EDTPrefPGRecord, word6) == 6, "host record");
#endif

#endif
