// A handle on one open document of the host. The host's record calls act on its current document; a
// handle switches the host to its document for one call and back, steps through the open documents,
// converts slots and fonts between documents and reads a few document-wide preferences.
#pragma once

#include "FXTypes.h"
#include "FinPIUtil.h"

class FinPIDoc {
public:
    static constexpr utwobyte kNoDocument = 0;
    // No particular document (the loose record cache).
    static constexpr utwobyte kAnyDocument = 0xFFFF;
    // Font names are 0-terminated 8-bit texts of at most this many bytes with the terminator.
    static constexpr long kFontNameSize = 256;
    // Instrument lists from this number on are the numbered sets of staves shown in scroll view (set n is
    // list kFirstStaffSetList + n - 1).
    static constexpr utwobyte kFirstStaffSetList = 65500;

    explicit FinPIDoc(utwobyte id = kNoDocument) : m_id(id) {}

    utwobyte ID() const { return m_id; }

    // Makes this document current when it is not; returns the document that was current before.
    utwobyte SetFinaleToThisDocument() const;
    // Moves to the open document after this one (from 0: the first); at the end the id becomes 0.
    tbool SetToNext();
    // True when at least two documents are open.
    static tbool AreMultipleDocsOpen();

    // Makes this document current (and leaves it so) and gives its name, as QLFX_GetCurDocName does.
    eUniChar16* DocumentDescription(eUniChar16* buf, ufourbyte max, const char* fallback,
                                    short noFallback) const;

    // Host queries answered in this document.
    twobyte InstToSlot(twobyte inst, utwobyte list) const;
    twobyte SlotToInst(twobyte slot, utwobyte list) const;
    // The selection, or the whole document when nothing is selected.
    void GetEffectiveSelRegion(EREGION& region) const;
    // EDU; staff 0 asks for the measure's own time signature.
    ufourbyte GetMeasureDuration(twobyte inst, twobyte meas) const;

    // Fonts of this document, by name and by number.
    twobyte FontNameToNum(const char (*name)[kFontNameSize]) const;
    tbool FontNumToName(twobyte font, char (*name)[kFontNameSize]) const;
    // The font's name with its terminator, or the one byte 0 when the number has none. Without a buffer
    // returns the length; otherwise copies at most size bytes and returns the count copied.
    long GetFontNameForSerialization(twobyte font, void* buf, long size) const;
    // The number in this document of a name written by GetFontNameForSerialization; 0 for the empty name.
    twobyte GetFontNumFromSerializedName(const void* data, long size) const;
    // The number in this document of the font that is number font in the source document.
    twobyte GetTargetFontID(twobyte font, const FinPIDoc& source) const;
    // Whether font a of this document and font b of the other document are the same font.
    tbool IsSameFont(twobyte a, twobyte b, const FinPIDoc& other) const;

    // Document-wide preferences of the current document. A record that cannot be read parks
    // FinPILoadEDataFailed and answers 0.
    twobyte BeamSlope() const;
    twobyte BeamSeparation() const;
    twobyte StemLengthNormal() const;
    twobyte TupletStemOff(FinPIUtil::enumSTEM_DIRECTION dir) const;
    twobyte ClefChangePercent() const;
    twobyte ClefChangeOffset() const;
    tbool IncludeRestsInBeamGroup() const;
    tbool AllowPrimaryBeamInSpace() const;
    tbool ExtendSecondaryBeamOverRests() const;
    tbool IsDisplayConcertPitchSet() const;

protected:
    void SetID(utwobyte id) { m_id = id; }

private:
    utwobyte m_id;
};
