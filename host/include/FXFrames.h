/* Frames of entries: the entries (notes, chords, rests) of one staff, measure and layer, their notes,
   and the frame holder that tells which layers of a staff and measure have a frame. */
#ifndef FX_FRAMES_H
#define FX_FRAMES_H

#include "FXFieldList.h"
#include "FXTypes.h"

#ifdef __cplusplus
extern "C" {
#endif

#pragma pack(push, 2)

/* One note of an entry. */
#define FX_EXNOTE_FIELDS(FIELD, ARRAY) \
    FIELD(twobyte, harmLevel)          \
    FIELD(twobyte, harmAlter)          \
    FIELD(twobyte, noteID)             \
    FIELD(FLAG_32, flags)
FX_DECLARE_STRUCT(EXNOTE, FX_EXNOTE_FIELDS)

/* One entry of a frame. */
#define FX_EXENTRY_FIELDS(FIELD, ARRAY) \
    FIELD(ufourbyte, entryNumber)       \
    FIELD(twobyte, duration)            \
    FIELD(twobyte, posOffset)           \
    FIELD(FLAG_32, flags)               \
    FIELD(utwobyte, secondFlags)        \
    FIELD(twobyte, noteCount)           \
    ARRAY(EXNOTE, notes, 12)            \
    FIELD(TimeEdu32, elapsed)           \
    FIELD(TimeEdu32, actualDuration)    \
    FIELD(twobyte, unused)
FX_DECLARE_STRUCT(EXENTRY, FX_EXENTRY_FIELDS)

/* Where a tuplet starts and ends among a frame's entries. */
typedef struct EXTUPLETINFO {
    twobyte firstSlot; /* slot of the tuplet's entry */
    twobyte lastSlot;  /* slot of its last entry */
    twobyte inci;      /* instance of the tuplet record */
    twobyte reserved[17];
} EXTUPLETINFO;

#pragma pack(pop)

/* A loaded frame: the caller owns it until it gives it back with FX_FreeTGF. */
typedef struct EXTGF2005a {
    utwobyte instrumentList;
    twobyte slot; /* 1-based */
    twobyte staff;
    twobyte measure;
    twobyte layer; /* 0-based */
    char unused[4];
    EXENTRY* entries;
    twobyte entryCount;
    EXTUPLETINFO* tuplets;
    twobyte tupletCount;
} EXTGF2005a;

/* The frame holder of one staff and measure ('SDGF'). frameNumbers points at FX_GetMaxLayers()
   entries that the caller provides; a frame number of 0 means the layer has no frame. */
typedef struct EDTGfhold2004 {
    twobyte clefIndex; /* or the clef-change list number when flags has 0x400 */
    utwobyte flags;
    twobyte clefPercent;
    utwobyte* frameNumbers;
} EDTGfhold2004;

#ifdef __cplusplus
}
static_assert(sizeof(EXNOTE) == 10, "host record");
static_assert(offsetof(EXNOTE, flags) == 6, "host record");
static_assert(sizeof(EXENTRY) == 146, "host record");
static_assert(offsetof(EXENTRY, flags) == 8, "host record");
static_assert(offsetof(EXENTRY, secondFlags) == 12, "host record");
static_assert(offsetof(EXENTRY, noteCount) == 14, "host record");
static_assert(offsetof(EXENTRY, notes) == 16, "host record");
static_assert(offsetof(EXENTRY, elapsed) == 136, "host record");
static_assert(offsetof(EXENTRY, actualDuration) == 140, "host record");
static_assert(sizeof(EXTUPLETINFO) == 40, "host record");
#endif

#endif
