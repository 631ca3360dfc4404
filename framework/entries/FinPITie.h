// The alteration record of one tie of one note, at the note's start ('E\003Ts') or at its end ('E\003Te'),
// joined with the document's tie preferences: which way the tie bends, which placement type applies at
// each end, where the host puts each end by default, how long the tie is, whether slurs meet it and
// whether it lies inside the staff. It writes offsets, direction, placement and contour back into the
// record; committing goes through CommitForNote, which stamps the local preference bits first.
#pragma once

#include <memory>

#include "FinPINotePtr.h"
#include "FinPITieOffsetSpec.h"
#include "FinPITiePrefs.h"
#include "FinPITieStartRaw.h"

class FinPITie final : public FinPITieStartRaw {
public:
    // Tie directions.
    static constexpr short kOver = 1;
    static constexpr short kUnder = 2;
    static constexpr short kUnknown = 99;
    // Placement types , indexing the six offset sets.
    enum enumEDTTieOffsetType : short {
        INNER_OVER = 0,
        INNER_UNDER = 1,
        OUTER_OVER = 2,
        OUTER_UNDER = 3,
        OVER_STEM_SIDE = 4,
        UNDER_STEM_SIDE = 5,
        PLACEMENT_NONE = 99,
    };
    // Direction word bits.
    static constexpr utwobyte kDirectionUnder = 0x0001;
    static constexpr utwobyte kDirectionFrozen = 0x0800;
    static constexpr utwobyte kDoNotAvoidStaffLines = 0x1000;
    // Local bits: the stem-side placement is decided here, and is on.
    static constexpr utwobyte kLocalStemSide = 0x0001;
    static constexpr utwobyte kLocalStemSideOn = 0x0002;
    // Offset flags words.
    static constexpr utwobyte kOffsetAbsolute = 0x4000;
    static constexpr utwobyte kOffsetOver = 0x2000;
    static constexpr utwobyte kOffsetUnder = 0x1000;

    // The tie starting (isEnd 0) or ending at note; option goes to the note detail as taggedNotesOnly.
    FinPITie(const FinPINotePtr& note, short isEnd, short option);
    FinPITie(const FinPITie&) = default;

    tbool Create() override;
    tbool Save() override;
    // Stamps the bits every record carries and mirrors the preferences the host reads from it.
    void SetLocalBits();

    const FinPINotePtr& NotePtr() const { return m_note; }
    tbool IsEnd() const { return m_isEnd != 0; }
    // The tie preferences read with the tie; ties read in one step share them until one is changed here.
    FinPITiePrefs& Prefs();

    // ---- Direction and placement ----
    short Direction() const;
    short DefaultDirection() const;
    tbool IsDirectionSameAsStem() const;
    void GetPlacement(short* start, short* end, short pageView) const;
    short GetStemTieOffsetType(short farEnd, short tieDirection, short stemDirection, short noteSlot,
                               short noteCount, unsigned long noteFlags) const;

    // ---- Geometry ----
    tbool IsEndOfSystem(short pageView) const;
    tbool IsTieInStaff() const;
    // Horizontal extent in EVPU; 0 with the error parked when the layout has no metrics.
    short Length(short pageView) const;
    // 0 short, 1 medium, 2 long, 3 broken-tie contour.
    short SpanType(short pageView) const;

    // ---- Slurs; found receives the note the walk started from ----
    tbool DoesSlurStartHere(short followChain, short atFarEnd, FinPINotePtr& found) const;
    tbool DoesSlurEndHere(short followChain, short atNearEnd, FinPINotePtr& found) const;

    // ---- Offsets: packed with the horizontal value in the low and the vertical in the high 16 bits ----
    fourbyte PrefsOffset(short type, short isEndPoint, short pageView) const;
    fourbyte EffectiveOffset(short type, short isEndPoint, short pageView) const;
    short OffsetTypeFlag(short type, short isEndPoint, short pageView, short tieDirection) const;

    void Offset(const FinPITieOffsetSpec& spec, short pageView, short fromDefault);
    void Offset(const FinPITieOffsetRecord& record, short pageView, short fromDefault);
    void DoOffset(short startType, short endType, const FinPITieOffsetSpec& spec, short pageView,
                  short fromDefault);
    void OffsetOneEnd(short type, const FinPITieOffsetHV& hv, twobyte* h, twobyte* v, utwobyte* flags,
                      short isEndPoint, short pageView, short fromDefault);
    // Contour: b (inset) at the first and third value, a (height) at the second and fourth.
    void SetHeight(short a, short b);
    void RevertPositionToDefault();
    void RevertHeightToDefault();

private:
    // A tie preference word by its byte offset in the host's record.
    twobyte TiePref(int byteOffset) const;
    // The stem direction of the entry a tie start meets when its tied-to note does not tell.
    short OtherStemDirection(short stem) const;
    short ChordDirection(short stem) const;
    // The far end's placement of a tie start that has no tied-to note.
    short EndTypeWithoutTiedNote(short direction, short pageView) const;

    FinPINotePtr m_note;
    short m_isEnd;
    std::shared_ptr<FinPITiePrefs> m_prefs;
};
