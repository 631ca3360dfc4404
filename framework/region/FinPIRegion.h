// A rectangle of the score in one document: a start point and an end point (instrument list, staff slot,
// measure, position in EDU). On top of the two points it carries a measure cursor that walks the region
// measure by measure for one slot while counting time from the region's start point, caches of the
// staves at its slots and of its measures' durations, a single-layer mode, and the region arithmetic
// that copying measure items from one place of the score to another relies on. It can also hold every
// frame of entries of its measures, slots and layers at once, and find entries by time position.
//
// The two slots may stand in either order: a slot belongs to the region when it lies between them.
// Points compare as (measure, position); lists and slots take no part in comparisons. Copies never take
// the caches over.
#pragma once

#include <memory>
#include <vector>

#include "FXTypes.h"
#include "FinPIDoc.h"
#include "FinPIRegionView.h"

class FinPIEntryPtr;
class FinPIGfhold;
class FinPITGFPtr;
class FinPIViriziCache;

class FinPIRegion : public FinPIRegionView {
public:
    static constexpr TimeEdu32 kEndOfMeasure = 0x7FFFFFFF;
    // Staff-list placeholders for the bottom and the top staff of the list.
    static constexpr utwobyte kBottomStaffPlaceholder = 65534;
    static constexpr utwobyte kTopStaffPlaceholder = 65535;

    // A region of the current document whose points are all zero.
    FinPIRegion();
    explicit FinPIRegion(const EREGION& region);
    // One staff of list 0, the whole measure, with the cursor on that staff at the measure.
    FinPIRegion(CMPER inst, twobyte meas);
    // One staff of a list, one point.
    FinPIRegion(CMPER inst, CMPER list, twobyte meas, TimeEdu32 pos);
    // One staff of a list over a range of measures, in the given document.
    FinPIRegion(CMPER inst, CMPER list, const EXMEASRANGE& range, const FinPIDoc& document);
    FinPIRegion(const FinPIRegion& other);
    FinPIRegion& operator=(const FinPIRegion& other);
    ~FinPIRegion() override;
    std::unique_ptr<FinPIRegionView> NewRegion() const override;

    // Releases the caches.
    void DeleteThis();
    // Clears the measure cursor.
    void InitNull();
    // Leaves single-layer mode, clears the cursor and copies the points when region is given.
    void Init(const EREGION* region);
    // One staff of a list over a range of measures. A staff without a slot in the list parks an error
    // and leaves every point zero; the result tells which happened.
    tbool Init(CMPER inst, CMPER list, const EXMEASRANGE& range);
    void GetMeasRange(EXMEASRANGE& range) const;

    const EREGION& Region() const override { return m_region; }
    EMUSICPOINT& Start() { return m_region.start; }
    const EMUSICPOINT& Start() const { return m_region.start; }
    EMUSICPOINT& End() { return m_region.end; }
    const EMUSICPOINT& End() const { return m_region.end; }
    const FinPIDoc& Document() const override { return m_document; }
    void SetDocument(const FinPIDoc& document) { m_document = document; }

    // A point of the current document as the user reads it: the name of the staff in effect there (with
    // withStaffName), the measure, and the beat unless the point is the measure's start ("Flute m. 3
    // beat 1.5"). Cut to size units with the terminator; returns buffer.
    static eUniChar16* MusicPointDesc(eUniChar16* buffer, ufourbyte size, const EMUSICPOINT& point,
                                      tbool withStaffName);
    // The region as the user reads it: its document's name, its layer in single-layer mode, its two
    // points and, outside instrument list 0, the list and the number of staves. Asked in the region's
    // document, which is current only for the call; empty when that document cannot be made current.
    // Cut to size units with the terminator; returns buffer.
    eUniChar16* GetDesc(eUniChar16* buffer, ufourbyte size) const;

    // The measure cursor. Its measure start counts EDU from the region's start point: the first
    // measure starts at minus the start position.
    tbool MoveFirstMeas(twobyte slot);
    tbool MoveNextMeas();
    // Moves the cursor to the measure that holds the region-relative position pos. A position at the
    // very end of a measure stays in that measure for a negative grace offset (a grace entry that
    // belongs to the next downbeat).
    tbool MoveToDuraPos(TimeEdu32 pos, TimeEdu32 graceOffset);
    tbool IsCursorValid() const { return m_cursorValid; }
    twobyte CursorSlot() const override { return m_cursorSlot; }
    twobyte CursorMeas() const override { return m_cursorMeas; }
    TimeEdu32 CursorMeasStart() const { return m_cursorMeasStart; }

    // Durations in EDU under the measures' own time signatures.
    TimeEdu32 DuraOfMeas(twobyte meas) const override;
    TimeEdu32 SelectedDuraOfMeas(twobyte meas) const;
    TimeEdu32 SelectedDuraOfCurrMeas() const;
    TimeEdu32 SelectedDura() const;

    // Staves and slots of the start point's instrument list.
    twobyte Slot2Inst(twobyte slot) const override;
    twobyte Inst2Slot(twobyte inst) const override;
    tbool SlotIsValid(twobyte slot) const;
    // Whether the staff at the slot has a frame in any measure of the region.
    tbool SlotHasEntries(twobyte slot) const;
    // The staff at the list's last occupied slot; 0 when slot 1 is empty.
    twobyte BotListInst() const;
    tbool DoesInstMatchTopBotPlaceHolder(twobyte inst, utwobyte placeholder) const;
    // Re-expresses the region in another list, keeping its first and last staves where the list has
    // them.
    void ChangeToIUList(utwobyte list);
    // Every slot of a list, keeping measures and positions.
    void MaximizeVertical(utwobyte list);

    // The whole document, its staff systems and its pages.
    tbool IsWholeDocument() const;
    CMPER FirstStaffSystem(tbool updateLayout) const;
    CMPER LastStaffSystem(tbool updateLayout) const;
    CMPER StartSystemNum(tbool updateLayout) const;
    CMPER EndSystemNum(tbool updateLayout) const;
    CMPER FirstPage(tbool updateLayout) const;
    CMPER LastPage(tbool updateLayout) const;
    tbool IsPageInRegion(CMPER page, tbool updateLayout) const;

    // Comparison and trimming; all false between regions of different documents.
    tbool ValidRegionForComparison(const FinPIRegion& other) const;
    tbool OverlapsRegion(const FinPIRegion& other) const;
    tbool ContainsRegion(const FinPIRegion& other) const;
    // Whether other continues this region to the right (left) without a gap; inst's measure durations
    // tell where a measure ends.
    tbool RightAdjacentRegion(const FinPIRegion& other, twobyte inst) const;
    tbool LeftAdjacentRegion(const FinPIRegion& other, twobyte inst) const;
    tbool TrimToRegion(const FinPIRegion& other);
    tbool TrimToRightRemainder(const FinPIRegion& other, twobyte inst);
    tbool TrimToLeftRemainder(const FinPIRegion& other, twobyte inst);

    // Single-layer mode: the region covers only one 0-based layer.
    void SetSingleLayer(twobyte layer);
    void SetMultiLayer();
    tbool IsSingleLayer() const { return m_singleLayer; }
    twobyte Layer() const { return m_layer; }

    // Caches of the staves at the slots and of the measures' durations.
    tbool InstCacheCreate();
    void InstCacheDispose();
    tbool DuraCacheCreate();
    void DuraCacheDispose();
    tbool CacheCreate();
    void CacheDispose();

    // Brings points whose positions run past their measures into the measures that hold them.
    tbool Normalize(tbool endAtMeasureEnd, tbool stepBack);
    tbool NormalizeEndpoint(EMUSICPOINT& point, tbool endAtMeasureEnd, tbool stepBack) const;
    // Moves the region, keeping its number of slots and its selected duration, so that it starts at
    // another region's cursor, pos EDU into the cursor measure. Unchanged on failure.
    tbool ShiftRegionToStartAt(const FinPIRegionView& place, TimeEdu32 pos, tbool stepBack) override;
    void SetPoints(const EREGION& points, const FinPIDoc& document) override;
    // The same, starting at an entry, in the given instrument list.
    tbool ShiftRegionToStartAt(const FinPIEntryPtr& entry, utwobyte list, tbool stepBack);

    // The frame cache: one element per measure, slot and layer (one layer in single-layer mode), null
    // where there is no frame; the slots count from the lower of the two. It counts as built when it is
    // not empty, and its frames stay loaded in the host until it is disposed.
    tbool TGFCacheCreate();
    tbool TGFCacheOneTGF(twobyte meas, twobyte slot, twobyte layer, const FinPIGfhold& holder);
    void TGFCacheDispose();
    long TGFCacheIndex(twobyte meas, twobyte slot, twobyte layer) const;
    // Caches every measure of the region with the records it refers to, for a copy into another
    // document, with its measure items of the kinds measMask chooses; whether every one was cached.
    tbool CacheMeasures(ufourbyte measMask, FinPIViriziCache& cache) const;
    // The cache index of a frame of this region, -1 for a frame outside it.
    long TGFIndex(const FinPITGFPtr& frame) const;
    // One 32-bit word of flags per frame of the region, laid out as the frame cache, for a caller that
    // marks frames while it walks them. TGFFlagsCreate replaces the words with zeros; TGFFlagSet ORs
    // bits into a frame's word (creating the words first when there are none); TGFFlags reads them. A
    // frame outside the region is ignored and reads 0.
    void TGFFlagsCreate();
    void TGFFlagSet(const FinPITGFPtr& frame, ufourbyte bits);
    ufourbyte TGFFlags(const FinPITGFPtr& frame) const;
    // The frame at the measure cursor: a copy of the cached handle, or a frame loaded for the caller.
    // An empty handle when there is none.
    FinPITGFPtr CurrTGF(twobyte layer, tbool skipHolderCheck) const;
    // The entry at a region-relative position (a negative grace offset finds a grace entry stored at the
    // end of the previous measure); an empty entry when there is none, or, with checkInRegion, when the
    // entry lies outside the region.
    FinPIEntryPtr EntryAt(TimeEdu32 pos, TimeEdu32 graceOffset, twobyte layer, tbool voice2,
                          tbool checkInRegion = 1);
    tbool ContainsEntry(const FinPIEntryPtr& entry, tbool ignoreSlot) const;
    // Puts the entry details of the kinds mask chooses (EntryDetailMask bits; mask2 is not read) of every
    // entry inside the region into a cache of the region's document, for a copy into another document.
    // Works through the frame cache: 0 when it is not built. Otherwise whether every entry was cached;
    // a failure does not stop the walk.
    tbool TGFCacheEntryDetails(FLAG_32 mask, FLAG_32 mask2, FinPIViriziCache& cache) const;

private:
    void CloneThis(const FinPIRegion& other);
    void ClearCursor();
    // The cursor on the start measure of slot, or cleared when the slot lies outside the region.
    tbool RestartCursor(twobyte slot);
    // The frames of every layer of one measure and slot into the cache; 0 when one does not load.
    tbool CacheSlotFrames(twobyte meas, twobyte slot);
    // The slot of the current document's list that keeps this region's number of slots from slot on; 0
    // when the list has no staff there.
    twobyte EndSlotFrom(twobyte slot, utwobyte list) const;
    // Moves the region to start..end in document, normalising both points when asked; the caches of
    // the old place are dropped. The region and document stay as they were when normalising fails.
    tbool MoveRegion(const EMUSICPOINT& start, const EMUSICPOINT& end, const FinPIDoc& document,
                     bool normalize, tbool endAtMeasureEnd, tbool stepBack);
    // The frame at the cursor, loaded from the host for the caller.
    FinPITGFPtr LoadCursorFrame(twobyte layer, tbool skipHolderCheck) const;
    // Slots in order (the two may stand either way round) and the frame cache's dimensions.
    twobyte LowSlot() const;
    long CacheSlots() const;
    long CacheLayers() const;
    // The number of frames the cache holds (and of flag words), 0 for a region without a measure.
    long CacheCells() const;
    // The last slot of a list that holds a staff, 0 when slot 1 is empty.
    twobyte LastOccupiedSlot(utwobyte list) const;
    // The staff system and the page that hold a measure of the current document, 0 when none does.
    static CMPER MeasureSystem(twobyte meas, tbool updateLayout);
    static CMPER MeasurePage(twobyte meas, tbool updateLayout);

    EREGION m_region;
    FinPIDoc m_document;
    twobyte m_cursorSlot = 0;
    twobyte m_cursorMeas = 0;
    TimeEdu32 m_cursorMeasStart = 0;
    tbool m_cursorValid = 0;
    tbool m_singleLayer = 0;
    twobyte m_layer = 0;
    std::vector<std::unique_ptr<FinPITGFPtr>> m_frames;
    std::vector<twobyte> m_staffCache;
    std::vector<TimeEdu32> m_duraCache;
    std::vector<ufourbyte> m_tgfFlags;
};
