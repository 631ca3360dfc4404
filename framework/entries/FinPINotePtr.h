// A cursor on one note of an entry: an entry cursor plus the note's slot in the entry (slot 0 is the
// lowest note). It answers the pitch questions that placing things and following ties need: the note's
// step from C and its alteration through the key and the staff's transposition, its staff position under
// the clef in force, seconds in chords, its layout metrics, notehead and MIDI number, and the notes a tie
// joins. A slot outside the entry's notes is an invalid note, which answers neutral values.
#pragma once

#include "FXFrames.h"
#include "FXMetrics.h"
#include "FinPIEntryAnswers.h"
#include "FinPIEntryPtr.h"
#include "FinPIUtil.h"

class FinPINotePtr : public FinPIEntryPtr {
public:
    // A null cursor: no entry, no note.
    FinPINotePtr();
    // A note of a copy of an entry cursor.
    FinPINotePtr(short noteSlot, const FinPIEntryPtr& entry);
    // A note of the entry at entrySlot of a frame the caller loaded; own hands the frame's release over.
    FinPINotePtr(short noteSlot, short entrySlot, EXTGF2005a* frame, short own);
    // The host's note of a host entry inside a frame the caller holds, found by its note ID.
    FinPINotePtr(const EXNOTE* note, const EXENTRY* entry, EXTGF2005a* frame);
    void InitNoteSlot(short n);

    short NoteSlotIndex() const { return m_noteSlot; }
    tbool IsValidNote() const;
    // The note record in its entry; null for an invalid note.
    EXNOTE* Note() const { return IsValidNote() ? &Entry()->notes[m_noteSlot] : nullptr; }

    tbool HasFlag(unsigned long value, unsigned long mask) const;
    // Same step and alteration; unless ignoreFlags, also the same tie and cross-staff bits.
    tbool IsEqual(const FinPINotePtr& other, short ignoreFlags) const;
    // The note lies less than two steps above (below) its neighbour in the chord.
    tbool IsUpper2nd() const;
    tbool IsLower2nd() const;
    // The note sits on the other side of the stem in a second.
    tbool IsNonAligned2nd(FinPIUtil::enumSTEM_DIRECTION dir) const;

    // The note's staff: the frame's, or the staff a cross-staff note is shown on.
    short Inst() const;
    FinPIStaff Staff() const;

    // The staff position (steps, top line 0); 0 on failure. third receives the middle line's position.
    short GetStaffPos(short* third) const;
    tbool GetStaffInfo(short* pos, short* onLine, short* third) const;

    // The note's diatonic step counted from C (octaves included), with its alteration from the natural
    // note: as written on the staff, at concert pitch, and in a given key.
    short TCDNormal(short* alter) const;
    short TCDNormalConcert(short* alter) const;
    short GetTCDNormal(utwobyte key, short* alter) const;

    // The alteration the note shows on a staff with key-signature transposition; elsewhere the stored one.
    short EffectiveAlteration() const;
    // The note's MIDI number in the key its staff shows; -1 for an invalid note or a measure that does
    // not load.
    short MidiNote() const;

    // The notes a tie joins: the note this note's tie goes to and the note whose tie ends here; null
    // cursors when there is none.
    FinPINotePtr TiedToNote() const;
    FinPINotePtr TiedFromNote() const;

    // The character of the note's notehead alteration; 0 when it has none.
    short GetNotehead() const;
    // Gives the note's notehead alteration this character, making the alteration when there is none; one
    // left with nothing but defaults is removed.
    tbool SetNoteheadTo(short ch);

    // The note's layout metrics, from the entry's metrics or asked of the host (mm may be null).
    tbool GetNoteMetrics(ENoteMetrics* nm, const EEntryMetrics& em) const;
    tbool GetNoteMetrics(ENoteMetrics* nm, short flag, EMeasureMetrics* mm) const;

    // A diatonic step's place on the circle of fifths from C.
    static short AcciOffsetForTCDKey(short step, short unused);
    // The key moved by the fifths of a step.
    static utwobyte KeyOfTCD(short step, utwobyte key);

    // The entry's record of tag whose first word is this note's ID.
    tbool LoadNoteData(unsigned long tag, void* buf, long size) const;
    // The same, or a new record holding only the note ID when there is none.
    tbool LoadCreateNoteData(unsigned long tag, void* buf, long size);

private:
    // The staff position the percussion map gives the note, when it gives one.
    bool PercussionPosition(const FinPIStaff& staff, short* pos) const;
    // GetStaffInfo's answer, asked of the host; found is 0 when the clef, the staff or the layer does
    // not load, or when the error it parked says why.
    FinPIEntryAnswers::StaffInfo WorkOutStaffInfo() const;

    short m_noteSlot = -1;
};
