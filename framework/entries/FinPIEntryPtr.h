// A cursor on one entry (a note, chord or rest) of a frame of entries. It reads and writes the host's
// entry record in place inside the loaded frame (the frame reaches the document when its owner saves
// it), steps to neighbouring entries inside the frame and across measures, keeps voice 1 and voice 2
// apart, and is the door through which the records attached to an entry are loaded, created, saved and
// deleted. A cursor made for a slot outside the frame's entries is a null cursor: it has no frame, and
// every query answers its neutral value without calling the host.
#pragma once

#include <cstdint>

#include "FXFrames.h"
#include "FXMetrics.h"
#include "FinPITGFPtr.h"
#include "FinPIUtil.h"

class FinPIBeam;
class FinPINotePtr;
class FinPIRegionView;
class FinPIScoreExpr;
class FinPIStem;
class FinPIViriziCache;

class FinPIEntryPtr : public FinPITGFPtr {
public:
    // A null cursor in the current document.
    FinPIEntryPtr();
    // A cursor on a frame the caller loaded; owns = 1 hands the frame's release to the cursor. For a
    // slot outside the frame the cursor is null and the caller keeps the frame.
    FinPIEntryPtr(short slot, EXTGF2005a* frame, short owns);
    // A cursor on a slot of a frame handle, whose frame is copied as a copy of the handle would be.
    FinPIEntryPtr(short slot, const FinPITGFPtr& frame);
    // A cursor on a slot of a frame handle whose frame it takes over.
    FinPIEntryPtr(short slot, FinPITGFPtr&& frame);
    // A borrowing cursor on a host entry inside a frame the caller holds, found by its entry number.
    FinPIEntryPtr(const EXENTRY* entry, EXTGF2005a* frame);
    // The entry with this number in the staff and measure of a document (0 = the current one), searched
    // layer by layer from layer 0; a null cursor in the current document when no layer holds it.
    FinPIEntryPtr(long entryNumber, short instrument, short measure, short document);
    FinPIEntryPtr(const FinPIEntryPtr&) = default;
    FinPIEntryPtr(FinPIEntryPtr&&) noexcept = default;
    FinPIEntryPtr& operator=(const FinPIEntryPtr&) = default;
    FinPIEntryPtr& operator=(FinPIEntryPtr&&) noexcept = default;
    ~FinPIEntryPtr() = default;

    // The entry record in its frame; null for a null cursor.
    EXENTRY* Entry() const { return IsNull() ? nullptr : &TGF()->entries[m_slot]; }
    short Slot() const { return m_slot; }
    // A cursor on this entry that borrows this cursor's frame, so that it reads and changes that frame,
    // unsaved inserts and deletes included (a copy of an owning cursor would reload the frame). It has no
    // cache.
    FinPIEntryPtr BorrowedCursor() const { return FinPIEntryPtr(m_slot, Borrowed()); }
    ufourbyte EntryNumber() const { return IsNull() ? 0 : Entry()->entryNumber; }
    // Start and actual duration in score time, EDU: the staff's time converted when the staff has its
    // own time signature. Run InitGlobalEDUValues again after changing the entry's timing.
    long GlobalPos() const { return m_globalPos; }
    long GlobalDur() const { return m_globalDur; }
    void InitGlobalEDUValues() {
        const EXENTRY* entry = Entry();
        m_globalPos = entry ? GlobalEdu(entry->elapsed) : 0;
        m_globalDur = entry ? GlobalEdu(entry->actualDuration) : 0;
    }
    // The inci of the attached record loaded or created last.
    short LastInci() const { return m_lastInci; }
    // A cache of the cursor's document to read attached records and stem directions from instead of the
    // document (entries cached for a copy into another document); null for none. Copies share it.
    FinPIViriziCache* Cache() const { return m_cache; }
    // The significant length of an attached record's id, {entry number, inci}.
    static constexpr short kEntryDetailIDSize = 6;
    void SetCache(FinPIViriziCache* cache) { m_cache = cache; }
    // The region a copy or clear of the entry's records works in (null for none): records that span
    // several entries go only where they lie inside it. Copies share it.
    const FinPIRegionView* Region() const { return m_region; }
    void SetRegion(const FinPIRegionView* region) { m_region = region; }

    // Flag tests: with W the second flag word when secondWord is set, else the entry flags, whether
    // (W & (mask ? mask : value)) == value.
    tbool HasFlag(unsigned long value, unsigned long mask, short secondWord) const {
        const EXENTRY* entry = Entry();
        if (!entry) {
            return 0;
        }
        const unsigned long word = secondWord ? entry->secondFlags : entry->flags;
        return (word & (mask ? mask : value)) == value;
    }
    tbool HasSameTGF(const FinPIEntryPtr& other) const;
    tbool IsNote() const { return HasFlag(FX_ENTRY_NOTE, 0, 0); }
    tbool IsVoice2() const { return HasFlag(FX_ENTRY_VOICE2, 0, 0); }
    tbool LaunchesVoice2() const { return HasFlag(FX_ENTRY_LAUNCHES_VOICE2, 0, 0); }
    tbool IsGrace() const { return HasFlag(FX_ENTRY_GRACE, 0, 0); }
    // A rest without a usable note slot, or an entry without notes.
    tbool HasNoNoteSlot() const;

    // Note slots: -1 when none; TopNoteSlot and BottomNoteSlot answer 0 for a null cursor.
    short NoteSlot(short noteID) const;
    short TopNoteSlot() const;
    short BottomNoteSlot() const;
    // The ID of this entry's note at the slot of other's note noteID (at most this entry's top note);
    // 0 when other has no such note or this entry has no notes.
    short EquivalentNoteID(const FinPIEntryPtr& other, short noteID) const;

    // Neighbours, each a new cursor; thisFrameOnly keeps the search inside this cursor's frame.
    FinPIEntryPtr NextEntry(short thisFrameOnly) const;
    FinPIEntryPtr PrevEntry(short thisFrameOnly) const;
    FinPIEntryPtr NextSameVEntry(short thisFrameOnly) const;
    FinPIEntryPtr PrevSameVEntry(short thisFrameOnly) const;
    // Moves this cursor to the entry NextSameVEntry / PrevSameVEntry gives, made as a new cursor would be (no
    // cache, region or last inci), without making one while the entry lies in the same frame: the cursor
    // keeps its frame, which for a cursor that owns its frame is that frame rather than a fresh load of it.
    // A step into the next measure borrows held's frame, when held is given and is a handle on that frame,
    // instead of loading it: the cursor then reads what held reads, unsaved edits included.
    void ToNextSameVEntry(short thisFrameOnly, const FinPITGFPtr* held = nullptr);
    void ToPrevSameVEntry(short thisFrameOnly);
    // The entry that follows in time.
    FinPIEntryPtr NextMetricEntry(short thisFrameOnly) const;

    // Attached records, keyed {entry number, inci}. Loading switches to the cursor's document, or reads
    // the cursor's cache when it has one; a null buffer tests whether the record exists. The writes refuse a
    // document that is not the current one. Host refusals are returned as false without an error.
    tbool LoadEntryDetail(unsigned long tag, short inci, void* buffer, long size,
                          unsigned long version) const;
    tbool CreateEntryDetail(unsigned long tag, void* buffer, long size, unsigned long version);
    tbool SaveEntryDetail(unsigned long tag, short inci, void* buffer, long size, unsigned long version);
    tbool DeleteEntryDetail(unsigned long tag, short inci, unsigned long version);

    // Attached records by kind, the kinds chosen by EntryDetailMask bits (the second mask is not read).
    // Every chosen kind is worked on even after one has failed; the result is whether all succeeded.
    // entryChanged is set when the entry record itself changed (its frame must be saved), tupletChanged
    // when the tuplets did; either may be null, and neither is ever cleared.
    // Copies the chosen kinds from source onto this entry; createIfMissing adds records the entry lacks.
    tbool CopyEntryDetails(FLAG_32 mask, FLAG_32 secondMask, const FinPIEntryPtr& source,
                           tbool createIfMissing, tbool copyAsNew, tbool* tupletChanged, tbool* entryChanged);
    // Removes the chosen kinds from this entry.
    tbool ClearEntryDetails(FLAG_32 mask, FLAG_32 secondMask, tbool* tupletChanged, tbool* entryChanged);
    // Puts every record of the chosen kinds, with the records they refer to, into a cache of this entry's
    // document, for a later copy into another document.
    tbool CacheEntryDetails(FLAG_32 mask, FLAG_32 secondMask, FinPIViriziCache& cache) const;

    // Comparison.
    short EqualNoteSlot(const FinPINotePtr& note, unsigned long noteFlagMask) const;
    tbool IsEqual(const FinPIEntryPtr& other, short notesOnly) const;

    // Duration and grace notes.
    short NumFlags() const;
    short NumAugDots() const;
    short GraceNumber() const;
    long GraceEllDur() const;

    // Voices and stems. A direction of STEMDIR_UNKNOWN is worked out: with StemDirection(1) where the
    // rest of a group counts, with StemDirection(0) elsewhere.
    short V1V2StemDirection() const;
    // The entry's actual direction: its beam group's. Unknown for a rest unless forced.
    FinPIUtil::enumSTEM_DIRECTION StemDirection(short forced) const;
    // The direction settings force on the entry; 0 when none does.
    short StemDirectionOverride() const;
    short StemSign(FinPIUtil::enumSTEM_DIRECTION dir) const;
    short StemSideNoteSlot(FinPIUtil::enumSTEM_DIRECTION dir) const;
    short NoteSideNoteSlot(FinPIUtil::enumSTEM_DIRECTION dir) const;
    short StemSideStaffPos(FinPIUtil::enumSTEM_DIRECTION dir, short* second) const;
    short NoteSideStaffPos(FinPIUtil::enumSTEM_DIRECTION dir, short* second) const;
    tbool IsReverseStem(FinPIUtil::enumSTEM_DIRECTION dir, short* second) const;
    tbool HasNonAligned2nd(FinPIUtil::enumSTEM_DIRECTION dir) const;
    tbool HasStemSideCrossStaff() const;
    // The entry's stem, as part of a beam when its beam group holds more than this entry.
    FinPIStem Stem() const;
    long DefaultStemLen(FinPIUtil::enumSTEM_DIRECTION dir) const;
    long StemLength(FinPIUtil::enumSTEM_DIRECTION dir) const;
    // The height of the stem's end above the staff's top line, EVPU: at the default length in a beam
    // group, at the drawn length otherwise.
    long StemOrBeamTip(FinPIUtil::enumSTEM_DIRECTION dir) const;

    // Beams.
    tbool BeamMustStartHere() const;
    tbool IsBeamContinuable(short neighbourCall, short forward) const;
    void GetBeamSlots(short* first, short* last) const;
    tbool IsInBeam() const;
    void TestBeam() const;
    FinPIBeam Beam() const;

    // Visibility and notation.
    tbool IsVisible() const;
    tbool AreOtherLayersVisible() const;
    FinPIStaff Staff() const;
    // The top and bottom line positions of the entry's staff where it stands, as Staff() gives them, read
    // in place without a copy of the staff.
    struct StaffLines {
        twobyte top = 0;
        twobyte bottom = 0;
    };
    StaffLines StaffLinesHere() const;
    short AltNotationType() const;

    // Attached records present.
    tbool HasStemDetails() const;
    tbool HasSpecialAlts() const;
    tbool HasNoteDetails() const;
    tbool HasPercentAlteration() const;
    tbool HasBeamExtension(FinPIUtil::enumSTEM_DIRECTION dir) const;
    tbool HasCustomStem(FinPIUtil::enumSTEM_DIRECTION dir) const;
    // The shape that draws the entry's stem, 0 when none does.
    short GetCustomStem() const;
    // A stem that is drawn with no shape on blank noteheads (or none): the way a beam's end over a
    // system break is hidden.
    tbool IsInvisible(FinPIUtil::enumSTEM_DIRECTION dir) const;
    // Whether a slur marked on the entry starts (ends) at it.
    tbool SlurStartsHere() const;
    tbool SlurEndsHere() const;

    // Editing in place; each answers false for a null cursor. Entry fields change in the loaded frame
    // only (the caller saves it); attached records change in the document at once, which must be the
    // current one.
    // Takes source's duration, position offset, flags and notes; this entry keeps its number, timing and
    // the flags that tell which records are attached to it, so flags and records never disagree.
    tbool CopyEntry(const FinPIEntryPtr& source);
    // Freezes the stem up or down; any other direction changes nothing.
    tbool FreezeStemDir(FinPIUtil::enumSTEM_DIRECTION dir);
    // Gives every note the notehead character ch; stops at the first note that fails.
    tbool SetAllNoteheadsTo(short ch);
    // Draws the stem with shape value, or removes the entry's custom stem.
    tbool SetCustomStem(unsigned short value);
    tbool ClearCustomStem();
    // Whether a measure expression follows this entry's horizontal position: it sits at the entry's
    // position in its measure and layer (and grace note), the entry does not launch voice 2, and no
    // earlier entry of the frame qualifies.
    tbool DoesThisExpressionTrackMe(const FinPIScoreExpr& expr) const;
    // Deletes, or moves sideways by evpu, every expression of the measure that tracks this entry; hosts
    // without tracking expressions change nothing.
    tbool ClearTrackingExpressions();
    tbool ShiftTrackingExpressionsBy(short evpu);
    // Moves the smart-shape marks of one tag from source to this entry, and the shapes' ends with them;
    // without a tag: the shape marks, then (on hosts that have them) the lyric shape marks.
    tbool MoveSmartShapeEndpoints(FinPIEntryPtr& source, unsigned long tag);
    tbool MoveSmartShapeEndpoints(FinPIEntryPtr& source);

    // Layout metrics, through the metrics cache; mm may be null.
    tbool GetEntryMetrics(EEntryMetrics* em, short option, EMeasureMetrics* mm) const;
    // Whether the layout has metrics for the entry, and with withMeasure for its measure too. Inside a step
    // an entry found to have them is not asked about again while the answers about its frame's entries hold.
    tbool TestMetrics(short withMeasure) const;
    // The stem direction the layout shows, 99 when the metrics do not tell or the layout does not show
    // the entry (which parks nothing: it is a probe).
    FinPIUtil::enumSTEM_DIRECTION StemDirFromMetrics() const;

    // Geometry from the layout metrics. Horizontal distances are EVPU in the measure's own units: the
    // stretch taken out, and the system's scaling too unless unscaled is set. They measure between the
    // entries' first rectangles (secondRect: their stems). Without metrics they are 0 and the error is
    // parked, naming the entry that had none.
    Evpu32 HorizDistanceTo(const FinPIEntryPtr& other, short secondRect, short unscaled) const;
    Evpu32 HorizDistToEdge(short toLeftEdge, short secondRect, short unscaled) const;
    // Moves this entry sideways in its loaded frame so that it lines up with other.
    tbool VerticalAlignTo(const FinPIEntryPtr& other);
    // The entry's extent relative to its staff: its rectangles, with its note-attached expressions when
    // withExpressions is set, and the staff's lines.
    tbool SystemExtentRect(ERECT& rect, short withExpressions) const;

private:
    // Makes the cursor null unless slot addresses an entry of its frame.
    void InitSlot(short slot) {
        if (!IsNull() && slot >= 0 && slot < EntryCount()) {
            m_slot = slot;
            InitGlobalEDUValues();
        } else {
            BecomeNull();
        }
    }
    // Lets go of the frame: a null cursor.
    void BecomeNull();
    // NextEntry / PrevEntry in place, as ToNextSameVEntry does (held as there).
    void ToNextEntry(short thisFrameOnly, const FinPITGFPtr* held = nullptr);
    void ToPrevEntry(short thisFrameOnly);
    // Whether held's frame is the one NextTGF would load: the same list, slot and layer in the next measure
    // of the same document.
    bool IsNextMeasureFrame(const FinPITGFPtr& held) const;
    // Sets the slot of an entry of the frame, as a new cursor on it would be.
    void MoveToSlot(short slot);
    // Attached records are written only into the current document; otherwise the error is parked.
    tbool IsWritable(const char* function) const;
    // Walks the expressions of the entry's measure that track it, after the checks of the operation
    // named function: step acts on one and returns the inci to go on from, -1 after a failure.
    template <class Step>
    tbool WalkTrackingExpressions(const char* function, Step step);
    // Whether an attached record of tag (inci 0) exists; records are probed with layout 0x11000000.
    tbool HasDetail(unsigned long tag) const;
    // dir, or the entry's own direction when dir is unknown.
    FinPIUtil::enumSTEM_DIRECTION Known(FinPIUtil::enumSTEM_DIRECTION dir, short forced) const;
    // Parks the error of a geometry operation for which this entry has no metrics; returns 0.
    tbool RaiseNoEntryMetrics(const char* function) const;
    // The layout's horizontal adjustment of this entry when its stem points the way dir, else 0.
    fourbyte StemSideAdjust(const EEntryMetrics& em, FinPIUtil::enumSTEM_DIRECTION dir) const;
    // The group of the entries from slot first to slot last of this cursor's frame.
    FinPIBeam BeamOf(short first, short last) const;
    // Entries of shorter durations may be beamed.
    static constexpr twobyte kBeamableBelow = 1024;
    // GetBeamSlots' search, from a beamable entry, without the answers the frame's handles share.
    void FindBeamSlots(short* first, short* last) const;
    // The search's steps over the frame's entry records.
    class BeamWalk;
    // The stem direction of the entry's beam group, formed on this cursor's frame; answers holds the
    // directions of the groups worked out in era.
    FinPIUtil::enumSTEM_DIRECTION GroupStemDirection(FinPIEntryAnswers& answers, std::uint64_t era) const;
    // Rests count for beaming in the current document.
    static bool RestsInBeams();
    // The staff word that lets entries join beams.
    bool StaffBeamsEntries(long globalPos) const;

    short m_slot = -1;
    long m_globalPos = 0;
    long m_globalDur = 0;
    mutable short m_lastInci = 0;
    FinPIViriziCache* m_cache = nullptr;
    const FinPIRegionView* m_region = nullptr;
};
