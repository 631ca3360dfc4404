/*
 * Handles a smart shape's mark on an entry together with the shape the mark names, held in
 * m_shape. Load reads the mark and then its shape. Commit writes the shape, then the mark, then
 * flags the shape's end entry, and Delete removes the shape, the mark and the end entry's mark.
 * When the end entry lies in the caller's frame, it is changed through the caller's cursor and
 * left for the caller to save; in any other frame it is saved here. The Skip hooks limit copy and
 * clear to start marks whose shape lies in the entry's region, so each shape is handled once.
 */
#include "FinPISmartShapeAssign.h"

#include "FXBinding.h"
#include "FinPIException.h"
#include "FinPIHostVersion.h"
#include "FinPIRegion.h"
#include "FinPISmartShapeAssignSimple.h"
#include "FinPIViriziCache.h"

namespace {

// From this host version word on, deleting a shape also deletes its marks on entries.
constexpr utwobyte kHostDeletesMarksWord = 0x0B00;
// This tag is used only to name the frame in save-failure messages.
constexpr EXTAG kFrameTag = 'aTGF';

// A frame save that fails is shown at once: the caller's own frame save would not tell of it.
tbool ShowSaveFailure(const char* function) {
    FinPISaveEDataFailed(function, kFrameTag).ShowDescription();
    return 0;
}

// The cursor on end that changes the caller's frame when end lies in it; null when that frame has no entry
// of that number.
FinPIEntryPtr InCallersFrame(const FinPIEntryPtr& entry, const FinPIEntryPtr& end) {
    // An end in another frame is returned unchanged.
    if (!end.HasSameTGF(entry)) {
        return end;
    }
    // The end's entry number is looked up in the caller's frame, and a negative slot yields a null
    // cursor.
    const short slot = entry.EntrySlot(static_cast<long>(end.EntryNumber()));
    return slot < 0 ? FinPIEntryPtr() : FinPIEntryPtr(slot, entry.Borrowed());
}

}  // namespace

FinPISmartShapeAssign::FinPISmartShapeAssign(const FinPIEntryPtr& entry, short inci, short shapeRequired)
    : FinPIEntDetTemplate(entry, inci), m_shapeRequired(shapeRequired), m_measure(entry.Meas()) {
    Init(inci);
}

FinPISmartShapeAssign::FinPISmartShapeAssign(const FinPIEntryPtr& entry, short inci, short shapeRequired,
                                             unsigned long tag)
    : FinPISmartShapeAssign(entry, inci, shapeRequired) {
    SetTag(tag);
    // The lyric kind sets entry flag 0, so no entry flag announces it.
    if (tag == kLyricMarkTag) {
        SetEntryFlag(0);
    }
}

void FinPISmartShapeAssign::Init(short inci) {
    FinPIEntDetTemplate::Init(inci);
    // Reset to kNoShape, the mark holds no loaded shape until Load reads one.
    m_shape.SetCmper1(FinPISmartShape::kNoShape);
    m_shape.Init(0);
}

unsigned long FinPISmartShapeAssign::EndEntryExTag() const {
    // Type kEntryTypeB puts its end mark under kMarkTag; every other type uses this mark's own
    // tag.
    return m_shape.shapeType == FinPISmartShape::kEntryTypeB ? kMarkTag : ExTag(0);
}

tbool FinPISmartShapeAssign::IsAtStart() const {
    // A mark is the start mark when the shape's left value equals its own entry's number.
    return m_shape.leftValue == EntryPtr().EntryNumber() ? 1 : 0;
}

tbool FinPISmartShapeAssign::Load() {
    if (FinPIEntDetTemplate::Load() && !EntryPtr().IsNull()) {
        const auto number = static_cast<CMPER>(shapeNumber);
        if (FinPIViriziCache* cache = EntryPtr().Cache()) {
            m_shape.SetCmper1(number);
            m_shape.Init(0);
            EDataID target{};
            short hasTarget = 0;
            // The shape is read from the entry's cache, and the target it reports is not used.
            m_shape.LoadFromCache(*cache, target, hasTarget);
        } else {
            m_shape.LoadCmper(number, 0);
        }
        // A required shape that did not load raises an error and resets the mark before the result
        // is read.
        if (m_shapeRequired && !m_shape.IsLoaded()) {
            Raise(FinPILoadEDataFailed("virtual tbool FinPISmartShapeAssign::Load()", m_shape.Tag()));
            Init(-1);
        }
    }
    return IsLoaded();
}

tbool FinPISmartShapeAssign::Save() {
    // A mark is only saved while its shape number matches the number of the shape it holds.
    if (static_cast<CMPER>(shapeNumber) != m_shape.Cmper1()) {
        return Raise(FinPIAppError("FinPISmartShapeAssign::Save", "Attempted to Save with wrong Shape ID."));
    }
    return FinPIEntDetTemplate::Save();
}

tbool FinPISmartShapeAssign::Create() {
    // When the base creation fails or the entry is null, no end mark is made and the load state is
    // returned.
    if (!FinPIEntDetTemplate::Create() || EntryPtr().IsNull()) {
        return IsLoaded();
    }
    FinPIEntryPtr end = m_shape.RightEntry();
    if (end.IsNull()) {
        return Raise(FinPIAppError("FinPISmartShapeAssign::Create", "Can't get end entry."));
    }
    // The end entry receives a copy of this mark's record, with the version kEndMarkVersion.
    EDTSmartShapeEntMark mark = *this;
    if (!end.CreateEntryDetail(EndEntryExTag(), &mark, sizeof mark, kEndMarkVersion)) {
        return Raise(FinPICreateEDataFailed("FinPISmartShapeAssign::Create (endpoint)", ExTag(0)));
    }
    return 1;
}

tbool FinPISmartShapeAssign::FlagEndEntry(FinPIEntryPtr& entry, const FinPIEntryPtr& end) {
    if (!end.HasSameTGF(entry)) {
        // The flag is set on an end in another frame, and that frame is saved here.
        end.Entry()->secondFlags |= FX_ENTRY2_SMART_SHAPES;
        return FXBinding::SaveTGF(end.TGF()) ? 1 : ShowSaveFailure("FinPISmartShapeAssign::Commit");
    }
    const FinPIEntryPtr here = InCallersFrame(entry, end);
    if (here.IsNull()) {
        return Raise(FinPIAppError("FinPISmartShapeAssign::Commit", "Can't find entnum in this TGF"));
    }
    // The caller saves its frame.
    here.Entry()->secondFlags |= FX_ENTRY2_SMART_SHAPES;
    return 1;
}

tbool FinPISmartShapeAssign::Commit(FinPIEntryPtr& entry) {
    // The shape is committed first, so a new mark can take the shape's number.
    if (!m_shape.Commit()) {
        return 0;
    }
    if (!IsLoaded()) {
        shapeNumber = static_cast<twobyte>(m_shape.Cmper1());
    }
    const tbool result = FinPIEntDetTemplate::Commit(entry);
    if (!result) {
        return result;
    }
    // The end entry is read after the commit, so it reflects the ends just written.
    const FinPIEntryPtr end = m_shape.RightEntry();
    if (end.IsNull()) {
        return Raise(FinPIAppError("FinPISmartShapeAssign::Commit", "End entry for shape does not exist"));
    }
    return FlagEndEntry(entry, end) ? result : 0;
}

tbool FinPISmartShapeAssign::DeleteEndMark(FinPIEntryPtr& entry, const FinPIEntryPtr& end, CMPER shape) {
    FinPIEntryPtr here = InCallersFrame(entry, end);
    if (here.IsNull()) {
        return Raise(FinPIAppError("FinPISmartShapeAssign::Delete", "Can't find entnum in this TGF"));
    }
    // Inci -1 lets the load look up the end mark by its shape number.
    FinPISmartShapeAssignSimple mark(here, -1, EndEntryExTag());
    if (mark.LoadForShapeID(shape)) {
        if (!mark.Delete(here)) {
            return 0;
        }
    } else {
        // The host removed the mark with its shape: the entry's flag follows what is left.
        mark.ClearFlagIfNotNeeded(here);
    }
    // Only an end in another frame is saved here, because the caller saves its own.
    if (!end.HasSameTGF(entry) && !FXBinding::SaveTGF(here.TGF())) {
        return ShowSaveFailure("FinPISmartShapeAssign::Delete");
    }
    return 1;
}

tbool FinPISmartShapeAssign::Delete(FinPIEntryPtr& entry) {
    // The end entry, shape number and tag are read before m_shape.Delete removes the shape they
    // come from.
    const FinPIEntryPtr end = m_shape.RightEntry();
    const CMPER shape = m_shape.Cmper1();
    const unsigned long tag = ExTag(0);
    if (!m_shape.Delete()) {
        return 0;
    }
    tbool result = FinPIEntDetTemplate::Delete(entry);
    if (!result) {
        // On hosts before word 0x0B00, a failed mark delete is a real failure.
        if (FinPIHostVersion::Word() < kHostDeletesMarksWord) {
            return 0;
        }
        // The host may have removed the mark with its shape: that counts as deleted.
        FinPISmartShapeAssignSimple left(entry, -1, tag);
        // If the mark can still be found, the delete really failed.
        if (left.LoadForShapeID(shape)) {
            return 0;
        }
        left.ClearFlagIfNotNeeded(entry);
        result = 1;
    }
    if (end.IsNull()) {
        return Raise(FinPIAppError("FinPISmartShapeAssign::Delete", "End entry for shape does not exist"));
    }
    return DeleteEndMark(entry, end, shape) ? result : 0;
}

tbool FinPISmartShapeAssign::IsShapeInEntryRegion() const {
    const auto* region = dynamic_cast<const FinPIRegion*>(EntryPtr().Region());
    if (!region) {
        return Raise(FinPIAppError("FinPISmartShapeAssign::IsShapeInEntryRegion", "Entry has no region."));
    }
    if (ShapeMissing()) {
        return 0;
    }
    return m_shape.IsShapeInRegion(*region);
}

tbool FinPISmartShapeAssign::SkipOnCopyDetailFrom() const {
    // Copying from a mark is limited to start marks whose loaded shape lies in the region.
    return ShapeMissing() || !IsAtStart() || !IsShapeInEntryRegion() ? 1 : 0;
}

tbool FinPISmartShapeAssign::SkipOnCopyDetailTo() const {
    return IsShapeInEntryRegion() ? 0 : 1;
}

tbool FinPISmartShapeAssign::SkipOnClearDetail() const {
    return !IsAtStart() || !IsShapeInEntryRegion() ? 1 : 0;
}

tbool FinPISmartShapeAssign::IsSame(const FinPIEntryDetail& other) const {
    const auto* mark = AsOwnKind<FinPISmartShapeAssign>(
        other, "virtual tbool FinPISmartShapeAssign::IsSame(const FinPIEntryDetail&) const");
    // A start mark never matches an end mark.
    if (!mark || IsAtStart() != mark->IsAtStart()) {
        return 0;
    }
    // The other mark's cache is used when its entry has one; otherwise a cache of the current
    // document is built.
    if (FinPIViriziCache* cache = mark->EntryPtr().Cache()) {
        return m_shape.IsSame(mark->m_shape, *cache);
    }
    FinPIViriziCache here(FXBinding::GetCurrentViriziDocument());
    return m_shape.IsSame(mark->m_shape, here);
}

tbool FinPISmartShapeAssign::CacheDetail(FinPIViriziCache& cache) const {
    if (!FinPIEntDetTemplate::CacheDetail(cache)) {
        return 0;
    }
    // An end mark adds nothing more, because its start mark caches the end entry's marks.
    if (!IsAtStart()) {
        return 1;
    }
    const FinPIEntryPtr end = m_shape.RightEntry();
    if (end.IsNull()) {
        return 0;
    }
    FinPISmartShapeAssignSimple marks(end, -1, EndEntryExTag());
    // Every inci of the end entry's marks under the end tag is cached.
    return marks.CacheEveryInci(cache);
}

tbool FinPISmartShapeAssign::CacheDependentStructs(FinPIViriziCache& cache) const {
    // With no loaded shape there is nothing to cache, and that counts as success.
    return m_shape.IsLoaded() ? m_shape.CacheThis(cache, 1, 1) : 1;
}

tbool FinPISmartShapeAssign::CopyDependentStructs(const FinPIEntryDetail& source, FinPIViriziCache& cache,
                                                  tbool forceNew) {
    const auto* mark =
        AsOwnKind<FinPISmartShapeAssign>(source,
                                         "virtual tbool FinPISmartShapeAssign::CopyDependentStructs(const "
                                         "FinPIEntryDetail&, FinPIViriziCache&, "
                                         "tbool)");
    if (!mark) {
        return 0;
    }
    // Nothing is copied within the same document or when the source mark's shape did not load.
    if (cache.IsOfCurrentDocument() || !mark->m_shape.IsLoaded()) {
        return 1;
    }
    return m_shape.CopyDependentStructs(mark->m_shape, cache, forceNew);
}
