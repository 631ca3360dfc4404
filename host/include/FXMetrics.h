/* Layout metrics the host reports for an entry and for its measure on one staff. Lengths are EVPU
   (288 per inch); vertical values grow upward. Scales are hundredths of a percent (10000 = 100 %). */
#ifndef FX_METRICS_H
#define FX_METRICS_H

#include "FXTypes.h"

#ifdef __cplusplus
extern "C" {
#endif

#pragma pack(push, 2)

/* A rectangle. */
typedef struct ERECT {
    fourbyte left;
    fourbyte top;
    fourbyte right;
    fourbyte bottom;
} ERECT;

/* Where one note of an entry sits. */
typedef struct ENoteMetrics {
    Evpu32 y; /* the note's staff position, system coordinates */
    Evpu32 x; /* left edge of the notehead */
    twobyte headWidth;
    twobyte reserved;
} ENoteMetrics;

/* One entry. */
typedef struct EEntryMetrics {
    twobyte reserved0[7];
    ERECT entryRect;        /* the noteheads (or the rest) */
    ERECT stemRect;         /* the stem; equal to entryRect for an entry without one */
    twobyte stemSideAdjust; /* horizontal adjustment by stem direction */
    twobyte reserved48[4];
    ENoteMetrics notes[12]; /* lowest note first */
} EEntryMetrics;

/* One measure on one staff. */
typedef struct EMeasureMetrics {
    twobyte system; /* staff system holding the measure */
    twobyte reserved2[2];
    fourbyte unscaledScale; /* the scale the "unscaled" option leaves out */
    twobyte width;
    twobyte reserved12;
    fourbyte edgeScale;  /* scale of the measure's edges and the entries' extents */
    fourbyte stretch;    /* horizontal stretch */
    fourbyte extentBase; /* subtracted from vertical extents */
    fourbyte staffTop;   /* the staff's top line below the system top (negative = down) */
    fourbyte reserved30[2];
    Evpu32 left; /* the measure's left edge, page coordinates */
    fourbyte reserved42;
    twobyte rightEdgeAdd; /* added to left + width for the right edge */
    twobyte reserved48[10];
} EMeasureMetrics;

#pragma pack(pop)

#ifdef __cplusplus
}
static_assert(sizeof(ERECT) == 16, "host record");
static_assert(sizeof(ENoteMetrics) == 12, "host record");
static_assert(sizeof(EEntryMetrics) == 200, "host record");
static_assert(offsetof(EEntryMetrics, entryRect) == 14, "host record");
static_assert(offsetof(EEntryMetrics, stemRect) == 30, "host record");
static_assert(offsetof(EEntryMetrics, stemSideAdjust) == 46, "host record");
static_assert(offsetof(EEntryMetrics, notes) == 56, "host record");
static_assert(sizeof(EMeasureMetrics) == 68, "host record");
static_assert(offsetof(EMeasureMetrics, unscaledScale) == 6, "host record");
static_assert(offsetof(EMeasureMetrics, width) == 10, "host record");
static_assert(offsetof(EMeasureMetrics, edgeScale) == 14, "host record");
static_assert(offsetof(EMeasureMetrics, stretch) == 18, "host record");
static_assert(offsetof(EMeasureMetrics, extentBase) == 22, "host record");
static_assert(offsetof(EMeasureMetrics, staffTop) == 26, "host record");
static_assert(offsetof(EMeasureMetrics, left) == 38, "host record");
static_assert(offsetof(EMeasureMetrics, rightEdgeAdd) == 46, "host record");
#endif

#endif
