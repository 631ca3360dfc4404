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

/* Bits of EXNOTE.flags. */
#define FX_NOTE_BIT31 0x80000000u       /* compared with the note, otherwise unread */
#define FX_NOTE_TIE_START 0x40000000u   /* a tie starts at the note */
#define FX_NOTE_TIE_END 0x20000000u     /* a tie ends at the note */
#define FX_NOTE_CROSS_STAFF 0x10000000u /* the note sits on another staff ('edCD' of the entry) */
/* Accidental display, set together to force the accidental (tie ends at a system's start). */
#define FX_NOTE_ACCIDENTAL_SHOWN 0x01000000u
#define FX_NOTE_ACCIDENTAL_FROZEN 0x00000002u
#define FX_NOTE_ACCIDENTAL_PARENTHESIZED 0x00800000u /* the shown accidental is in parentheses */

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

/* Bits of EXENTRY.flags. */
#define FX_ENTRY_BIT31 0x80000000u             /* compared with the entry, otherwise unread */
#define FX_ENTRY_NOTE 0x40000000u              /* a note or chord; clear: a rest */
#define FX_ENTRY_LAUNCHES_VOICE2 0x20000000u   /* the voice-2 entries that follow belong to this one */
#define FX_ENTRY_VOICE2 0x10000000u            /* the entry is in voice 2 */
#define FX_ENTRY_REST_WITHOUT_NOTE 0x01000000u /* a rest laid out without its note's position */
#define FX_ENTRY_GRACE 0x00800000u             /* a grace note, outside the measure's time */
#define FX_ENTRY_NOTE_DETAILS 0x00400000u      /* its notes have attached records */
#define FX_ENTRY_ARTICULATIONS 0x00200000u     /* the entry has articulations ('edIM') */
#define FX_ENTRY_LYRICS 0x00100000u            /* the entry has lyric syllables */
#define FX_ENTRY_TUPLET_START 0x00080000u      /* a tuplet starts at the entry */
#define FX_ENTRY_HIDDEN 0x00008000u            /* not shown */
#define FX_ENTRY_BEAM_EXTENSION 0x00004000u    /* the entry has beam extension records */
#define FX_ENTRY_SPECIAL_ALTS 0x00001000u      /* the entry has tie or dot alteration records */
#define FX_ENTRY_BEAM_START 0x00000800u        /* a beam group starts at the entry */
#define FX_ENTRY_BEAM_BREAKS 0x00000400u       /* the entry has secondary beam break records */
#define FX_ENTRY_STEM_FROZEN 0x00000100u       /* the stem direction is fixed by FX_ENTRY_STEM_UP */
#define FX_ENTRY_STEM_DETAILS 0x00000080u      /* the entry has stem or beam alteration records */
#define FX_ENTRY_CROSS_STAFF 0x00000040u       /* some of its notes sit on another staff */
#define FX_ENTRY_STEM_UP 0x00000001u           /* stem up, for a frozen stem or an entry of either voice */

/* Bits of EXENTRY.secondFlags. */
#define FX_ENTRY2_EXPRESSIONS 0x0001u  /* the entry has note-attached expressions ('edED') */
#define FX_ENTRY2_SMART_SHAPES 0x0020u /* the entry has smart-shape marks ('edEx') */
#define FX_ENTRY2_BIT7 0x0080u         /* compared with the entry, otherwise unread */
#define FX_ENTRY2_FLAT_BEAM 0x0200u    /* the beam that starts at the entry is flat */
/* Marks of beams joined across a barline. */
#define FX_ENTRY2_JOIN_COMPANION \
    0x0040u                           /* added beside an entry at a system break, its position offset moved */
#define FX_ENTRY2_BEAM_JOINED 0x0400u /* the entry's beam goes on in a copy or a companion */
#define FX_ENTRY2_JOIN_COPY 0x0800u   /* a copy, in the measure before, of an entry after the barline */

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
    twobyte clefIndex; /* or the clef-change list number with FX_GFHOLD_CLEF_LIST */
    utwobyte flags;
    twobyte clefPercent;
    utwobyte* frameNumbers;
} EDTGfhold2004;

/* One tag, several layout versions. */
static const EXTAG EDTGfhold2004_TAG = 'SDGF';

/* Bits of EDTGfhold2004.flags. */
#define FX_GFHOLD_CLEF_LIST 0x0400u /* clefIndex holds a clef-change list number */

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
