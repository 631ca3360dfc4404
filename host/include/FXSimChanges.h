/* Control interface: what changed in a document since its mark (FXSim_MarkDocument), for the command-line
   host and the tests, which name each change the way score files name what they hold. Plug-ins never call
   these. */
#ifndef FX_SIM_CHANGES_H
#define FX_SIM_CHANGES_H

#include <stddef.h>

#include "FXFrames.h"
#include "FXTypes.h"

#ifdef __cplusplus
extern "C" {
#endif

/* A host struct field by field, as score files name its fields. */
typedef struct FXSimStructLayout FXSimStructLayout;
typedef struct FXSimField {
    const char* name;
    size_t offset;
    size_t count; /* elements of an array, 1 for a single field */
    tbool isArray;
    size_t elementSize;              /* bytes of one element */
    tbool isSigned;                  /* of a scalar element */
    const FXSimStructLayout* nested; /* the element's own struct, NULL for a scalar */
    /* For flags whose bits score files list by name (an entry's, a note's): the name of a bit, NULL for a
       bit without one (FXSim_EntryFlagName, FXSim_NoteFlagName). NULL for any other field. */
    const char* (*bitName)(ufourbyte bit);
} FXSimField;
struct FXSimStructLayout {
    const char* name;
    size_t size;
    size_t fieldCount;
    const FXSimField* fields;
};

/* A frame as it was at the mark (before) or is now (after). The list FXSim_ChangesSinceMark gives holds
   no entries (entries and ownTiming NULL): FXSim_ChangedFrame gives a frame's, one frame at a time. */
typedef struct FXSimFrameSide {
    tbool present;
    utwobyte number;
    size_t entryCount;
    const EXENTRY* entries;
    /* Per entry, which of its elapsed position (FXSIM_OWN_ELAPSED) and actual duration
       (FXSIM_OWN_DURATION) are its own, as a score file holding only what differs between the two states
       writes them: those that differ from what the frame's durations and the tuplets of that state that
       differ from the other state's give. */
    const unsigned char* ownTiming;
} FXSimFrameSide;
#define FXSIM_OWN_ELAPSED 1
#define FXSIM_OWN_DURATION 2

typedef struct FXSimFrameChange {
    twobyte staff;
    twobyte measure;
    twobyte layer; /* 0-based */
    FXSimFrameSide before, after;
} FXSimFrameChange;

/* A record as it was at the mark or is now. */
typedef struct FXSimRecordSide {
    tbool present;
    size_t size;
    const unsigned char* bytes;
    const char* text;                /* a raw text's UTF-8 where the bytes are exactly one, else NULL */
    const FXSimStructLayout* layout; /* the tag's struct of exactly this size, NULL for none */
    /* The text a text block ('SOTX') shows, or the block of a page text ('O\x02pT'), as UTF-8 with its
       caret commands, in that state; NULL for other records and a block that shows no text. */
    const char* shownText;
} FXSimRecordSide;

/* A list of a large edit holds many of these: the fields are ordered to leave little padding, and the
   names of the id's words are shared. */
typedef struct FXSimRecordChange {
    EXTAG tag;
    twobyte part; /* the linked part whose own view holds the record; 0 for the score's and shared records */
    const char* tagText; /* as score files write it: "E\\x03TP" */
    /* The id's words as score files name them ("entryNumber", "inci"), in the order of the id: idWords
       names, shared by every record of the tag. */
    const char* const* idNames;
    ufourbyte idValues[3];
    ufourbyte idWords;
    FXSimRecordSide before, after;
} FXSimRecordChange;

/* The rest of what score files hold, at the mark or now. Each list is as score files write it without a
   base: keys as the changes from measure 1 on (the last repeated at the last measure that has one),
   fonts and staves' own times in order of their numbers. */
typedef struct FXSimFont {
    twobyte number;
    const char* name;
} FXSimFont;
typedef struct FXSimKeyChange {
    twobyte measure;
    twobyte key; /* low byte the signed sharps, high byte 1 for minor */
} FXSimKeyChange;
typedef struct FXSimStaffTime {
    twobyte staff;
    twobyte measure;
    utwobyte beats;
    utwobyte beatLength;
} FXSimStaffTime;
/* One slot of one of the scroll view's eight sets of staves (instrument list 65499 + set, in the score). */
typedef struct FXSimStaffSetRow {
    twobyte set;
    twobyte slot;
    twobyte staff;
    fourbyte distance;
} FXSimStaffSetRow;
typedef struct FXSimScoreState {
    tbool hasSelection;
    EREGION selection;
    tbool windowChanged; /* the window differs from a new document's */
    twobyte pageView, zoomPercent, pageShown, partShown;
    twobyte staffSet; /* the set scroll view shows: 0 all staves, 1..8 set n */
    size_t fontCount;
    const FXSimFont* fonts;
    size_t keyCount;
    const FXSimKeyChange* keys;
    size_t staffTimeCount;
    const FXSimStaffTime* staffTimes;
    size_t staffSetRowCount; /* by set, then slot */
    const FXSimStaffSetRow* staffSetRows;
} FXSimScoreState;

typedef struct FXSimChanges {
    const FXSimStructLayout* entryLayout; /* EXENTRY's */
    size_t frameCount;
    const FXSimFrameChange* frames; /* frames that differ, by staff, measure and layer */
    size_t recordCount;
    /* records that differ: the score's and shared ones (part 0) first, then each linked part's own in the
       order of the parts; each part's by tag and id */
    const FXSimRecordChange* records;
    FXSimScoreState before, after;
} FXSimChanges;

/* The frames and records that differ between the document's mark and now (a frame by its number or its
   entries, a record by its bytes), and the rest of both states whole. What the mark still shares with the
   document is skipped unread. NULL for a document that is not open or has no mark (reason in
   FXSim_LastError). Owned by the engine and valid until the next call. */
const FXSimChanges* FXSim_ChangesSinceMark(utwobyte document);

/* The frame change at index of the list, with the entries and own timing of both its sides, expanded
   now. The list keeps its frames as they were when it was made: edits made since, or closing the
   document, do not change what this gives. NULL past the list, or for a list other than the one
   FXSim_ChangesSinceMark last gave (reason in FXSim_LastError). Owned by the engine and valid until the
   next call of either function. */
const FXSimFrameChange* FXSim_ChangedFrame(const FXSimChanges* list, size_t index);

/* Frees the list FXSim_ChangesSinceMark last gave, and the frame FXSim_ChangedFrame gave from it, once they
   are read: a list of a large edit holds both states of what it changed. Nothing is read from either
   afterwards. False, with the reason in FXSim_LastError, for any other list. */
tbool FXSim_ReleaseChanges(const FXSimChanges* list);

#ifdef __cplusplus
}
#endif

#endif
