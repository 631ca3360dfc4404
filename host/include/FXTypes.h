/* Scalar types and the small records that the host's plug-in interface passes around. */
#ifndef FX_TYPES_H
#define FX_TYPES_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef int16_t twobyte;
typedef uint16_t utwobyte;
typedef int32_t fourbyte;
typedef uint32_t ufourbyte;
typedef int32_t tbool; /* 0 = false, anything else = true */
typedef uint32_t FLAG_32;
#ifdef __cplusplus
typedef char16_t eUniChar16; /* one UTF-16 code unit; u"" literals and std::u16string fit it */
#else
typedef uint16_t eUniChar16;
#endif
typedef uint32_t eUniChar32; /* one Unicode code point */
typedef int32_t Evpu32;      /* page units, 288 per inch, 12 per staff step */
typedef int32_t TimeEdu32;   /* durations, 1024 per quarter note */
typedef uint16_t CMPER;      /* record number */
typedef uint32_t EXTAG;      /* four-character record tag, highest byte first */

/* Interface versions passed as the last argument of host calls. */
#define FX_INTERFACE_VERSION 0x11000000
#define FX_FRAME_CALL_VERSION 0x0A010000

/* A host window or dialog. Its contents belong to the platform. */
typedef struct OpaqueWindowPtr OpaqueWindowPtr;

#pragma pack(push, 2)

/* One point of the score: instrument list, slot, measure and position in EDU from the measure start. */
typedef struct EMUSICPOINT {
    utwobyte instrumentList;
    twobyte slot;
    twobyte measure;
    TimeEdu32 position; /* 0x7FFFFFFF = end of the measure */
} EMUSICPOINT;

/* A region of the score from its start point to its end point. */
typedef struct EREGION {
    EMUSICPOINT start;
    EMUSICPOINT end;
} EREGION;

/* A range of measures with positions. */
typedef struct EXMEASRANGE {
    twobyte startMeasure;
    TimeEdu32 startPosition;
    twobyte endMeasure;
    TimeEdu32 endPosition;
} EXMEASRANGE;

/* The id of a data record. Each tag has one of these forms. */
typedef struct EDataID {
    union {
        struct {
            CMPER cmper1;
            twobyte inci;
            twobyte reserved[2];
        } other;
        struct {
            CMPER cmper1;
            CMPER cmper2;
            twobyte inci;
            twobyte reserved;
        } detail;
        struct {
            ufourbyte entryNumber;
            twobyte inci;
            twobyte reserved;
        } entryDetail;
        struct {
            CMPER number;
            twobyte reserved[3];
        } prefs;
        struct {
            CMPER staff;
            CMPER measure;
            fourbyte position;
        } staffComposite;
        utwobyte words[4];
    };
} EDataID;

/* What the host knows of the current document window. */
typedef struct EWindowInfo {
    twobyte pageView;    /* non-zero in page view, zero in scroll view */
    twobyte zoomPercent; /* 100 = actual size */
    twobyte pageShown;   /* 1-based */
    twobyte reserved[5];
} EWindowInfo;

/* Where a document's file is; only the file name is filled in. */
typedef struct EDocumentPath {
    utwobyte nameLength; /* in UTF-16 units */
    eUniChar16 name[255];
} EDocumentPath;

/* One plug-in menu item as the enumerator fills it for the host. */
typedef struct FXMenuItemRecord {
    eUniChar16 menuText[128];
    eUniChar16 helpText[128];
    eUniChar16 menuTextAgain[128];
    utwobyte formA;
    utwobyte formB;
    utwobyte unused[3];
    ufourbyte flags;
} FXMenuItemRecord;

#pragma pack(pop)

#ifdef __cplusplus
}
static_assert(sizeof(EMUSICPOINT) == 10, "host record");
static_assert(offsetof(EMUSICPOINT, position) == 6, "host record");
static_assert(sizeof(EREGION) == 20, "host record");
static_assert(offsetof(EREGION, end) == 10, "host record");
static_assert(sizeof(EXMEASRANGE) == 12, "host record");
static_assert(offsetof(EXMEASRANGE, endPosition) == 8, "host record");
static_assert(sizeof(EDataID) == 8, "host record");
static_assert(sizeof(EWindowInfo) == 16, "host record");
static_assert(sizeof(EDocumentPath) == 512, "host record");
static_assert(sizeof(FXMenuItemRecord) == 782, "the host passes exactly this many bytes");
static_assert(offsetof(FXMenuItemRecord, helpText) == 256, "host record");
static_assert(offsetof(FXMenuItemRecord, menuTextAgain) == 512, "host record");
static_assert(offsetof(FXMenuItemRecord, formA) == 768, "host record");
static_assert(offsetof(FXMenuItemRecord, formB) == 770, "host record");
static_assert(offsetof(FXMenuItemRecord, flags) == 778, "host record");
#endif

#endif
