// One beam group: the entries of one voice from a start entry to an end entry, possibly across barlines.
// It works out what the host draws for the group (stem direction, slope, stem lengths, beam thickness,
// where secondary beams start and end) and edits the group's beam alteration records: the primary record
// on the start entry, which moves the beam's ends and sets its width, and one secondary record per
// secondary beam level on the entries where such a beam starts.
//
// Flag changes go to the entry cursor the caller passes; the caller saves that cursor's frame.
#pragma once

#include <utility>

#include "FXRecords.h"
#include "FinPIEntryPtr.h"
#include "FinPIUtil.h"

class FinPIBeam {
public:
    using Direction = FinPIUtil::enumSTEM_DIRECTION;

    // Alteration records are written with this layout version.
    static constexpr unsigned long kAltVersion = 0x11000000;
    // The key of a primary record; a secondary record's key is 1024 >> its beam level.
    static constexpr long kPrimaryKey = 0;
    static constexpr long kLargestSecondaryKey = 256;

    // Copies of both cursors (an owning cursor reloads its frame; a temporary is taken over). Reads the beam
    // preferences and loads the start entry's primary record, or takes the default. A start without a frame
    // parks an error.
    FinPIBeam(FinPIEntryPtr start, FinPIEntryPtr end);

    const FinPIEntryPtr& Start() const { return m_start; }
    const FinPIEntryPtr& End() const { return m_end; }
    tbool IsSameFrame() const { return m_sameFrame; }
    // A group whose start and end are the same entry.
    tbool IsSingleEntry() const { return m_start.EntryNumber() == m_end.EntryNumber(); }
    // The primary record as loaded or edited, and its tag (0 when no stored record stands behind it).
    EDTBeamAltRecord& AltRecord() { return m_record; }
    const EDTBeamAltRecord& AltRecord() const { return m_record; }
    unsigned long AltTag() const { return m_tag; }

    // Membership and counts.
    tbool IsEntryInBeam(const FinPIEntryPtr& entry) const;
    // Entries from start to end, rests included.
    short GetNumberOfNotes() const;
    // The most flags among the entries whose grace status is the start's.
    short GetNumberOfBeams() const;
    tbool HasOverrideStem() const;
    // Voice-2 entries stand between the group's slots.
    tbool HasV2Embedded() const;
    tbool HasRhythmicSlashNotation() const;
    tbool HasSingletonBeamStub() const;
    tbool HasRestAtEndPoint() const;
    tbool CheckStartEndFlags(ufourbyte mask) const;
    tbool HasCustomStemAtEndPoint(Direction dir) const;

    // 1 up, 2 down, 99 unknown: an overriding entry (with useOverride), else the layout's answer for the
    // group's ends, else the notes' distances from the middle line.
    Direction GetStemDirection(short useOverride) const;
    // GetStemDirection(1) worked out without looking for a kept one, and kept: for a caller that looked.
    Direction WorkOutGroupDirection() const;
    // The tag of a primary (secondary = 0) or secondary record for a direction; 99 = the group's own.
    unsigned long GetExTag(Direction dir, long secondary) const;

    // Beam width (EFIX) and thickness (EVPU).
    long BeamWidth() const;
    long PrefBeamThickness(utwobyte beams) const;
    // The thickness of the beams at an entry down to level n (0 = all of the entry's), signed toward the
    // stem, less the start adjustment of the secondary record where the n-th beam starts.
    long BeamThickness(const FinPIEntryPtr& entry, Direction dir, short n) const;
    long GetMaxBeamThickness(Direction dir) const;
    // The entry whose beams reach farthest from the stem side; a null cursor when none.
    FinPIEntryPtr GetClosestEntryToBeam(Direction dir) const;
    // That entry's stem length less its beams' thickness; 0 without such an entry.
    long GetMinDistanceToBeam(Direction dir) const;
    // Sets every secondary record of the group to place its level sep EVPU from the previous one. Flag
    // changes go to frame's entries; the caller saves frame.
    tbool SetBeamSepTo(long sep, FinPITGFPtr& frame, Direction dir);
    // Shortens the stems of entries under French beams to end at the lowest beam over them (clear = 1
    // takes the shortening away). Flag changes go to frame's entries; the caller saves frame.
    tbool ProcessFrenchBeam(FinPITGFPtr& frame, Direction dir, short clear);

    // Slope and stem lengths.
    twobyte EffectiveBeamSlope() const;
    // The default stem lengths of the ends with the primary record's adjustments taken off.
    long BegDefaultStemLen(Direction dir) const;
    long EndDefaultStemLen(Direction dir) const;
    // The end tip's height above the start tip, EVPU.
    twobyte ActualBeamAngle(Direction dir) const;
    short ActualBeamDirection(Direction dir) const;
    // The end of the group whose stem is shorter.
    FinPIEntryPtr ShortEnd(Direction dir) const;
    tbool ShortEndIsLaunch(Direction dir) const;
    // The stem lengths of both ends, the long end's changed so that both tips lie level.
    void GetStemLengthsForFlattenedBeam(long& beg, long& end, Direction dir) const;

    // The primary record.
    void SetBeamWidth(long efix);
    // Moves the beam's ends so that the start and end stems get these lengths.
    void SetBeamStemLengths(long beg, long end);
    void RevertToDefault(EDTBeamAltRecord* rec, long key) const;
    void InitBeamAlt();
    tbool IsAltRecordEmpty(const EDTBeamAltRecord* rec) const;
    tbool LoadAltRecord();
    tbool CreateAltRecord();
    tbool SaveAltRecord();
    tbool DeleteAltRecord();
    tbool CommitAltRecord(FinPIEntryPtr& entry);

    // Secondary records of an entry: one per level, found by key among the incis of the direction's tag.
    tbool LoadSecAltRecord(const FinPIEntryPtr& entry, long key, EDTBeamAltRecord* rec, short* inci,
                           Direction dir) const;
    tbool CreateSecAltRecord(FinPIEntryPtr& entry, EDTBeamAltRecord* rec, short* inci, Direction dir) const;
    tbool SaveSecAltRecord(FinPIEntryPtr& entry, EDTBeamAltRecord* rec, short inci, Direction dir) const;
    tbool DeleteSecAltRecord(FinPIEntryPtr& entry, EDTBeamAltRecord* rec, short inci, Direction dir) const;
    tbool CommitSecAltRecord(FinPIEntryPtr& entry, EDTBeamAltRecord* rec, short inci, Direction dir) const;

    // Secondary beams, as beam levels (1 primary, 2 the first secondary ...; 0 none).
    short SecBeamStartsHere(const FinPIEntryPtr& entry) const;
    short SecBeamEndsHere(const FinPIEntryPtr& entry) const;
    short SingletonBeamStub(const FinPIEntryPtr& entry) const;
    short SecondaryBeamForFrenchBeam(const FinPIEntryPtr& entry) const;
    // The start entry's beam extension's limit on unbroken beams, dflt without one.
    short MaxUnbrokenBeam(short dflt) const;

    // Shape tests.
    // No entry of the group reaches beyond the line between its ends.
    tbool IsContinuous(long excludeEntnum) const;
    // IsContinuous's answer with what it worked out on the way: the group's stem direction
    // (GetStemDirection(1)) and the stem-side staff positions of its ends for that direction.
    struct Continuity {
        tbool continuous = 0;
        Direction dir = FinPIUtil::STEMDIR_UNKNOWN;
        short start = 0;
        short end = 0;
    };
    Continuity ContinuityOf(long excludeEntnum) const;
    // The stem-side staff position of the group's last entry minus that of its first, for a stem
    // direction: how far the beam rises from start to end, in staff steps.
    short NoteSlope(Direction stemDirection) const;
    // The inner entries run against the direction from start to end.
    tbool HasSignificantDirectionChange() const;
    // The group is one of the two halves of a beam drawn across a system break.
    tbool IsBeamOverSystemBreak(Direction dir) const;

private:
    // Preference blocks, each 12 bytes read as 16-bit words.
    using PrefBlock = decltype(EDTOther12::words);

    FinPIEntryPtr Next(const FinPIEntryPtr& entry) const { return entry.NextSameVEntry(m_sameFrame ? 1 : 0); }
    FinPIEntryPtr Prev(const FinPIEntryPtr& entry) const { return entry.PrevSameVEntry(m_sameFrame ? 1 : 0); }
    tbool HasFrames() const { return !m_start.IsNull() && !m_end.IsNull(); }
    tbool IsStart(const FinPIEntryPtr& entry) const { return entry.EntryNumber() == m_start.EntryNumber(); }
    tbool IsEnd(const FinPIEntryPtr& entry) const { return entry.EntryNumber() == m_end.EntryNumber(); }
    // Calls visit(entry) for each entry of the group in order until it returns false; whether all did.
    // visit only reads. The walk reads the start's frame as the start reads it (the document's entries
    // behind a start that owns its frame, which a copy loads anew) and the end's frame as the end reads it
    // when the end borrows it, as the caller's frame that the end stands in; any other frame as the
    // document holds it when the walk reaches it. The cursor steps in place: a frame it owns serves the
    // next entry when that stands in the same frame, which spares loading it again (the frame is the one
    // the document holds while nothing is written).
    template <class Visit>
    bool EachEntry(Visit visit) const {
        const FinPITGFPtr* held = m_end.OwnsTGF() ? nullptr : &m_end;
        for (FinPIEntryPtr entry = m_start; IsEntryInBeam(entry);
             entry.ToNextSameVEntry(m_sameFrame ? 1 : 0, held)) {
            if (!visit(entry)) {
                return false;
            }
        }
        return true;
    }

    // read(cursor) on the entry a walk of EachEntry has reached, read in place. The walk's cursor holds the
    // frame the document holds (loaded for the walk, nothing being written meanwhile) or the borrowed frame
    // itself, so a note cursor borrowing it reads what one copied from it, which loads the frame again,
    // would read. It has no cursor cache: the walk's cursors past the start have none either.
    template <class Read>
    static auto ReadInPlace(const FinPIEntryPtr& walked, Read read) {
        return walked.OwnsTGF() ? read(walked.BorrowedCursor()) : read(walked);
    }

    // Calls edit(entry) for each entry of the group on cursors borrowed from frame, the frame of the
    // start entry, until it returns false; whether all did. An entry past frame lies in a frame of its
    // own that nobody else saves, so that frame is saved after the edit.
    template <class Edit>
    bool EditEachEntry(FinPITGFPtr& frame, Edit edit) const {
        if (!frame.IsSame(m_start)) {
            return false;
        }
        for (FinPIEntryPtr entry(m_start.Slot(), frame.Borrowed()); IsEntryInBeam(entry);
             entry = Next(entry)) {
            if (!edit(entry) || (!entry.IsSame(frame) && !entry.SaveTGF())) {
                return false;
            }
        }
        return true;
    }

    // Reads the three preference blocks, or takes those read last for the document inside the step while
    // no preference has been written since.
    tbool InitPrefs();
    // The direction (1 or 2) the first overriding entry from start to end forces; 0 when none does.
    short FirstOverride() const;
    // Whether the group's direction is kept with the answers about its start's frame.
    bool KeepsDirection() const;
    // GetStemDirection worked out, nothing kept.
    Direction WorkOutStemDirection(short useOverride) const;
    Direction DirectionByNotes() const;
    Direction Resolved(Direction dir) const {
        return dir == FinPIUtil::STEMDIR_UNKNOWN ? GetStemDirection(1) : dir;
    }

    twobyte BeamStyle() const { return m_options[0]; }
    utwobyte BeamOptions() const { return static_cast<utwobyte>(m_options[1]); }
    tbool RestsInShapeTests() const { return (BeamOptions() & 0x0020) != 0; }
    tbool SecondaryBeamsOverRests() const { return (BeamOptions() & 0x0100) != 0; }
    twobyte Separation() const { return m_slope[1]; }
    long DefaultWidth() const { return m_width[5]; }
    // The record's stamp is the current beam style, so its adjustments count.
    tbool IsCurrentStamp(const EDTBeamAltRecord& rec) const { return rec.styleStamp == BeamStyle(); }
    // Whole EVPU of the beam width, rounded.
    long WidthEvpu() const { return (BeamWidth() + 32) / 64; }
    // Whether the shape tests look at the entry after the start.
    bool TakesPartInShape(const FinPIEntryPtr& entry) const;
    // Whether the entry a walk has reached is the end and has, for a known direction, the stem-side staff
    // position found for the end (EndPositions): both read the same entry.
    bool IsEndAsRead(const FinPIEntryPtr& walked, Direction dir) const;
    // The stem-side staff positions of start and end.
    void EndPositions(Direction dir, short& a, short& b) const;
    // Whether the start is the end with the shorter stem.
    bool ShortEndIsStart(Direction dir) const;
    // The end of the group that may stand for one half of a beam across a system break, and its side
    // (-1 the start, +1 the end); a null cursor when neither end does.
    FinPIEntryPtr SystemBreakCandidate(short& side) const;

    static void SetStemDetailsFlag(FinPIEntryPtr& entry, bool set);
    static twobyte Saturated(long value);

    EDTBeamAltRecord m_record{};
    PrefBlock m_options{};
    PrefBlock m_slope{};
    PrefBlock m_width{};
    FinPIEntryPtr m_start;
    FinPIEntryPtr m_end;
    tbool m_sameFrame;
    unsigned long m_tag = 0;
};
