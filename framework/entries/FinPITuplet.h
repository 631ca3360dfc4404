// A tuplet: the record on the tuplet's first entry that says how many notes of which duration take the time
// of how many others, and where its number and bracket stand. One entry may start several tuplets (incis 0,
// 1, ...). The object finds the tuplet's last entry and answers where the tuplet stands: above or below the
// notes, on the stem side or the note side, at which vertical position; how its bracket and number relate to
// stems, beams and noteheads; and it moves number, bracket and slope consistently. Inside a step what
// decides whether it stands over the notes is kept with the answers about the entries of its frame
// (FinPITupletAnswers), as is its first entry's direction.
//
// Vertical positions and offsets are EVPU, 12 per staff step. Directions: 1 up, 2 down, 99 the entry's own
// StemDirection(1). The vertical direction factor vd (VerticalOffsetDirection) is -1 only for a tuplet
// placed on the beam side of a beamed entry whose stems go down; it multiplies the vertical offsets.
#pragma once

#include <functional>

#include "FXFrames.h"
#include "FXRecords.h"
#include "FinPIEntDetTemplate.h"
#include "FinPINotePtr.h"
#include "FinPITupletAnswers.h"
#include "FinPIUtil.h"

class FinPITuplet final : public FinPIEntDetTemplate<EDTTuplet2005, EDTTuplet2005_TAG, 0,
                                                     FX_ENTRY_TUPLET_START, 0, EDTTuplet2005_VERSION> {
public:
    using Direction = FinPIUtil::enumSTEM_DIRECTION;

    // Bits of the flag word (+18).
    static constexpr utwobyte kManualPlacement = 0x3000;  // also steer IsOver and the out-of-line notes
    static constexpr utwobyte kPlacementMode = 0x0070;
    static constexpr utwobyte kBeamSidePlacement = 0x0010;  // a placement mode: on the beam side when beamed
    static constexpr utwobyte kIgnoreFormatOffset = 0x0100;
    static constexpr utwobyte kUnderNotes = 0x0800;  // launched from the bottom note
    static constexpr utwobyte kEnhanced = 0x4000;
    static constexpr utwobyte kOneBeamOption = 0x8000;
    // The bits that decide, with the offsets, whether the tuplet stands over the notes.
    static constexpr utwobyte kOverBits = kManualPlacement | kPlacementMode | kUnderNotes | kOneBeamOption;
    // Indexes of offsets[]: the tuplet's (number and bracket) and the bracket's own, relative to it.
    static constexpr int kTupletH = 0;
    static constexpr int kTupletV = 1;
    static constexpr int kBracketH = 2;
    static constexpr int kBracketV = 3;

    // The tuplet inci of the entry (-1 to step through the incis from the first); the end slot unknown.
    FinPITuplet(const FinPIEntryPtr& entry, short inci);

    // Record life cycle. Hosts up to version word 0x0900 keep the end slot in +8: it is held apart from the
    // record while loaded and put back around a commit.
    tbool Load() override;
    tbool Commit(FinPIEntryPtr& entry) override;
    // Empty when the number of notes or their duration is 0.
    tbool IsEmpty() const override;
    // The same when both notated and real spans are equal.
    tbool IsSame(const FinPIEntryDetail& other) const override;
    // Copies the whole record; with keepIdentity the ratio (the first four words) stays this record's own.
    tbool CopyAttributes(const FinPIEntryDetail& other, tbool keepIdentity) override;
    tbool IsEnhanced() const;

    // The tuplet's last entry, on a copy of the tuplet's frame; found first when not known yet.
    FinPIEntryPtr EndEntry() const;
    // Finds the slot of the tuplet's last entry; an error is parked when there is none.
    void GetEndEntrySlot() const;
    // The factor from notated to actual time at the first entry, without the inner tuplets' own factors.
    double EffectiveEVPUModifier() const;
    // Whether entry lies in the tuplet: in its frame, from its first entry to its last.
    tbool IsEntryInTuplet(const FinPIEntryPtr& entry) const;
    // Whether the tuplet lies inside the beam group of its first entry.
    tbool IsInOneBeam() const;
    tbool HasRestAtEndPoint() const;
    tbool EndNeedsIgnoreFormatOffset() const;
    tbool EndsWithLongNoteValue() const;

    // The note the tuplet launches from: the bottom note when placed under the notes, else the top note.
    FinPINotePtr LaunchNote() const;
    short LaunchNoteVPos() const;
    short VerticalOffsetDirection(Direction dir) const;
    short StemSideOffset(Direction dir) const;
    // The tuplet's vertical position, and its number's (which the slope moves by half).
    short StaffVPos(Direction dir) const;
    short NumberStaffVPos(Direction dir) const;
    tbool IsOver() const;
    tbool IsStemSide(Direction dir) const;
    // The side the host itself puts the tuplet on, from its offsets and slope.
    tbool IsFinaleStemSide(Direction dir) const;
    // +1 when the tuplet stands on the stem side but the host places it on the note side, -1 the other way
    // round, 0 when they agree or the format offset is ignored.
    short HasFormatOffsetDiscrepancy(Direction dir) const;

    tbool NeedStemSlopeOffset(Direction dir) const;
    tbool NeedNoteSlopeOffset(Direction dir) const;
    tbool StemsHaveJaggedContour(Direction dir) const;
    tbool NotesHaveJaggedContour(Direction dir) const;
    short OffsetForOutOfLineStems(short limit, Direction dir) const;
    // The note-side staff position of the entry nearest the middle of the tuplet's time.
    short StaffPosInMiddle(Direction dir) const;
    short OffsetForOutOfLineNotes(short limit, short useMiddle, Direction dir) const;
    // How far the bracket reaches right to cover the last entry's full value, EVPU.
    short RightOffsetForFullValue(short unscaled, short skipGrace) const;

    // Edits of the record.
    void SetStaffVPos(short pos, Direction dir);
    // Sets the slope and keeps the number in the middle of the bracket.
    void SetSlope(long slope, Direction dir);
    // Moves the number by dy, the bracket stays.
    void NumberDisplaceY(short dy, Direction dir);
    void FixBeamSideNumber(Direction dir);
    // Moves the number by the document's tuplet stem offset (s = 1) or back (s = -1); the bracket stays.
    void DoFormatOffsetAdj(short s);
    void ApplyFormatOffsetToNumber(short s);
    void RemoveFormatOffsetFromNumber(short s);
    void FormatOffsetIgnIfAppropriate();

private:
    // The time of count notes of a duration.
    static long Span(long count, long duration) { return count * duration; }
    using EntryValue = std::function<long(const FinPIEntryPtr&)>;

    // Hosts whose version word is 0x0900 or lower keep the end slot in +8.
    static bool KeepsEndSlotInRecord();
    // A 16-bit value, saturated instead of wrapped.
    static short Saturated(long value);
    // The forced direction of the tuplet's first entry.
    Direction FirstDirection() const;
    // dir, with 99 replaced by the entry's own direction.
    Direction Resolved(Direction dir) const;
    // What decides whether the tuplet stands over the notes, with its vertical offsets, worked out.
    FinPITupletAnswers::Placement WorkOutPlacement() const;
    // The tuplet's vertical position in direction dir without its vertical offsets.
    long BaseVPos(Direction dir) const;
    // The slot of the last entry when known without a search; -1 when not.
    short KnownEndSlot() const;
    // Placement mode 0x10 on a beamed entry.
    bool IsBeamSidePlacement() const;
    // The end slot, found first when not known yet.
    short EndSlot() const;
    // The vertical offsets of the tuplet and its bracket added up.
    long VerticalOffsets() const { return static_cast<long>(offsets[kTupletV]) + offsets[kBracketV]; }
    // Whether one value per entry (stem tips when stems is set, else note-side staff positions) runs against
    // the trend from the first entry to the last.
    tbool HasJaggedContour(Direction dir, bool stems, const EntryValue& value) const;
    // The largest value over the entries after the first that lie in the tuplet, at least 0.
    long LargestAfterFirst(const EntryValue& value) const;

    mutable short m_endSlot = -1;
};
