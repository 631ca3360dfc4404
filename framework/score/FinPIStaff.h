// A staff ('SOIS', {staff, 0}), or the composite staff in effect at a measure and position ('SOSC',
// {staff, measure, position}: the staff with its staff styles applied), which is read-only. Staff
// positions count steps upward from the top line of a standard staff; 12 EVPU per step.
//
// The staff carries the records that hang off it (name texts, name positions, fretted instrument, shape
// notes, drum staff): they are loaded, committed, deleted and serialized with it. Name texts and shape
// notes are loaded on request; the others with the staff.
#pragma once

#include "FXRecords.h"
#include "FinPIOtherTemplate.h"
#include "FinPIStaffDependents.h"
#include "FinPIVarStringUtf16.h"

class FinPIStaffGroup;

class FinPIStaff
    : public FinPIOtherTemplate<EDTStaffSpec2012, EDTStaffSpec2012_TAG, EDTStaffSpec2012_VERSION> {
public:
    // The staff, loaded; with measure > 0 the composite staff in effect at that measure and position. A
    // failed load is parked.
    FinPIStaff(CMPER staff, twobyte measure, TimeEdu32 edu);
    // A copy of a composite staff read at another place inside the same staff state, placed at measure and
    // edu (a plain staff is copied as it is).
    FinPIStaff(const FinPIStaff& state, twobyte measure, TimeEdu32 edu);
    // The staff, not loaded; with createRaw, Create makes it through its raw record.
    FinPIStaff(CMPER staff, short createRaw);

    // Fields 1 the record, 2 and 3 the full and abbreviated name texts, 4 and 5 their positions, 6 the
    // fretted instrument, 7-10 the shape notes, 11 the drum staff, 12 the name of the staff's font. A
    // dependent that is absent is one zero byte.
    utwobyte GetSerializationVersion() const override { return 1; }
    long GetFieldSize(short field, utwobyte version) const override;
    tbool GetField(short field, utwobyte version, void* buf, long size) const override;
    tbool PutField(short field, utwobyte version, const void* data, long size) override;
    void InitForPutSerialized() override;
    tbool Load() override;
    tbool LoadNext() override;
    // Names, fretted instrument, the record, name positions and shape notes, in this order, stopping at
    // the first failure. A composite staff is never written.
    tbool Commit() override;
    // Name texts, name positions, fretted instrument, shape notes and the record, stopping at the first
    // failure.
    tbool Delete() override;
    void Init(short inci) override;
    tbool Create() override;
    void SetEDataID(EDataID& id) const override;
    // Keeps the name text numbers, the fretted instrument number and the redirections (offsets 84-100).
    tbool CopyButSaveIDs(const void* data, long size) override;

    // With a cache of another document, the staff as the cache holds it.
    tbool LoadCheckCachePtr(FinPIViriziCache* cache);

    // Name texts. LoadNames reads them once; a staff without a name gets an empty new text.
    tbool LoadNames() const;
    tbool SaveNames();
    tbool SaveOneName(FinPIText& text, short& id);
    tbool DeleteNames();
    FinPIText& FullName() { return m_dependents.fullName; }
    FinPIText& AbbrName() { return m_dependents.abbrName; }
    // Name positions: GetNamePosInfo loads one, SaveOneNamePos commits one.
    tbool GetNamePosInfo(FinPINamePos& pos);
    tbool SaveOneNamePos(FinPINamePos& pos);
    tbool SaveNamePoss();
    FinPINamePos& FullNamePos() { return m_dependents.fullNamePos; }
    FinPINamePos& AbbrNamePos() { return m_dependents.abbrNamePos; }
    // The fretted instrument, loaded with a tablature staff.
    FinPIFretInstrument& GetTabInstrument() { return m_dependents.fretInstrument; }
    tbool SaveTabInstrument();
    // Shape notes, read once; true only when all four load.
    tbool LoadNoteShapes() const;
    tbool SaveNoteShapes();
    tbool DeleteNoteShapes();
    FinPIShapeNotes& ShapeNotes(int durationClass) { return m_dependents.ShapeNotes(durationClass); }
    // Copies data (at most the record's size) into a shape-note detail, which the shape-notes flag keeps.
    tbool PutShapeNoteField(FinPIShapeNotes& notes, const void* data, long size);
    tbool LoadDrumStaff();
    tbool SaveDrumStaff();
    tbool DeleteDrumStaff();
    FinPIDrumStaff& DrumStaff() { return m_dependents.drumStaff; }
    // Keys the dependents where the record's redirections say.
    void UpdateTags();

    // A composite staff's end: a state holds to the end of the measure unless it stops earlier.
    static constexpr TimeEdu32 kEndOfMeasure = 0x7FFFFFFF;
    // Staff flags (offset 10).
    static constexpr utwobyte kShapeNotesFlag = 0x0080;
    static constexpr utwobyte kTablatureFlag = 0x0200;
    static constexpr utwobyte kPercussionFlag = 0x2000;
    // Stem flags (offset 44, beside the beaming bits).
    static constexpr utwobyte kStemsDownFlag = 0x0020;
    static constexpr utwobyte kStemsUpFlag = 0x0040;
    // Alternate notation (offset 4): rhythmic slashes, whose stems go up with this bit.
    static constexpr short kRhythmicSlashNotation = 2;
    static constexpr utwobyte kRhythmicSlashStemsUpBit = 0x0800;

    tbool IsWritable() const { return m_writable; }
    // The last position of the measure up to which this composite staff holds: the position before the
    // next staff style that starts later in the measure, or the end of a style in force here that stops
    // in the measure; kEndOfMeasure when the state lasts to the measure's end (and for a plain staff).
    TimeEdu32 StateEnd() const;
    twobyte AltNotationType() const { return static_cast<twobyte>(altNotation & 0x000F); }
    twobyte AltNotationLayer() const { return static_cast<twobyte>((altNotation >> 4) & 0x000F); }
    // Whether the staff shows any line: a custom line set, or a line count.
    tbool HasStaffLines() const;
    // The positions of the top and the bottom staff line.
    twobyte GetTopStaffLine() const;
    twobyte GetBotStaffLine() const;
    // The signed distance of a vertical position (EVPU) beyond the staff's outer lines, 0 within them;
    // onLine, when given, tells whether it lies on an outer line. A staff without lines is infinitely far.
    long EVPUDistanceFromStaff(long evpu, short* onLine) const;
    // Whether entries of a 0-based layer show on the staff.
    tbool IsLayerVisible(short layer) const;
    // Whether the staff shows a transposing clef (never while the document shows concert pitch); the clef
    // goes to clef when given.
    tbool HasTransposingClef(short* clef) const;
    // The staff position of a rest of this notated duration, in staff steps.
    short RestPosition(short duration) const;
    // Whether a staff position lies between the staff's outer lines (never on a staff without lines).
    tbool IsLineInStaff(short position) const;
    // The distance of a position beyond the outer lines in steps (truncated); beyond 170 EVPU it is
    // -2048 below position 0 and 2048 otherwise.
    short DistanceFromStaff(short position, short* onLine) const;
    tbool JoinsBeams() const;

    // The staff's name as the host numbers it: the full name, or the abbreviated one when the staff
    // has no full name; with plain set, without its text commands. Whitespace becomes blanks, trailing
    // whitespace is cut and, with upper set, letters become capitals; "[Staff n]" when nothing is left.
    // Writes nothing for size < 1; otherwise unit size - 1 is always 0. Returns buffer.
    eUniChar16* GetName(eUniChar16* buffer, twobyte size, tbool plain, tbool upper) const;
    // The full name of the staff's instrument (of its multi-staff group, else the staff's own) without
    // font commands, whole; upper-cased with upper.
    FinPIVarStringUtf16 GetInstrumentName(utwobyte upper) const;
    // The group of the multi-staff instrument on this staff; for a composite staff, the one at its measure.
    tbool LoadBaseMultiStaffInstrumentGroup(FinPIStaffGroup& group) const;
    tbool LoadMultiStaffInstrumentGroup(FinPIStaffGroup& group) const;

private:
    // After a load: the dependents keyed, the name positions, instrument and drum staff read.
    tbool OnLoadSuccessful();
    // Whether the staff has the dependent that a serialized field carries.
    bool Carries(FinPIStaffDependents::Kind kind) const;

    twobyte m_measure = 0;
    TimeEdu32 m_position = 0;
    tbool m_writable = 1;
    twobyte m_createRaw = 0;
    // Loaded on request by const queries.
    mutable twobyte m_namesLoaded = 0;
    mutable twobyte m_shapeNotesLoaded = 0;
    mutable FinPIStaffDependents m_dependents{FinPIStaffDependents::kStaffTags, 0};
};
