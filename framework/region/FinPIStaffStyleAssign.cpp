/*
 * Keeps a staff's style assignments consistent as they are created, deleted and copied. Create
 * loads the style and widens whole-measure styles. It then has TrimOthers delete or cut the
 * overlapping assignments. On newer hosts the base class creates the record; on older ones Create
 * merges same-style neighbours and inserts the record at its sorted place. Delete removes only the
 * part inside the record's region and recreates the parts outside it as shoulders, and TrimOthers
 * reuses that Delete to cut other assignments. Instance numbers shift after each delete or ordered
 * insert, so the walks reposition or restart after them.
 */
#include "FinPIStaffStyleAssign.h"

#include "FXBinding.h"
#include "FinPIException.h"
#include "FinPIHostVersion.h"
#include "FinPIRegion.h"
#include "FinPIStaff.h"
#include "FinPIStaffGroup.h"
#include "FinPIViriziCache.h"

namespace {

// Hosts before this version word keep no has-assignments flag in the staff record.
constexpr utwobyte kStaffFlagHostWord = 0x0B00;
// Hosts from this version word keep a staff's assignments in order themselves.
constexpr utwobyte kHostOrdersWord = 0x0F00;

bool IsCurrentDocument(utwobyte document) {
    return document == FXBinding::GetCurrentViriziDocument();
}

}  // namespace

FinPIStaffStyleAssign::FinPIStaffStyleAssign(utwobyte staff, short inci, utwobyte kind,
                                             const FinPIRegionView* region, FinPIViriziCache* cache)
    : FinPIStaffOtherTemplate(region, cache, staff, inci), m_kind(kind) {
    // Older hosts have no such flag in the staff record, so the flag mask is cleared instead of
    // being tested.
    if (FinPIHostVersion::Word() < kStaffFlagHostWord) {
        SetStaffFlagMask(0);
    }
}

const FinPIRegion* FinPIStaffStyleAssign::OwnRegion() const {
    return dynamic_cast<const FinPIRegion*>(Region());
}

void FinPIStaffStyleAssign::SetRange(const EXMEASRANGE& range) {
    startMeasure = range.startMeasure;
    startPosition = range.startPosition;
    endMeasure = range.endMeasure;
    endPosition = range.endPosition;
}

tbool FinPIStaffStyleAssign::GetEffectiveRegion(FinPIRegion& out, short trim) const {
    // Without a region the instrument list is 0, and the region is built from the staff and the
    // stored range alone.
    const utwobyte list = Region() ? Region()->Region().start.instrumentList : 0;
    out = FinPIRegion(InstNum(), list, EXMEASRANGE{startMeasure, startPosition, endMeasure, endPosition},
                      FinPIDoc(DocumentID()));
    const FinPIRegion* region = OwnRegion();
    // With trim 0 or no region layer the untrimmed region is kept and 1 is returned; otherwise the
    // result is whatever TrimToRegion reports.
    if (trim && region) {
        return out.TrimToRegion(*region);
    }
    return 1;
}

CMPER FinPIStaffStyleAssign::MeasNum() const {
    FinPIRegion effective;
    // The measure is the start of the range after trimming, so an assignment from measure 2 to 9
    // read through a region of measures 5 to 7 reports measure 5.
    GetEffectiveRegion(effective, 1);
    return static_cast<CMPER>(effective.Start().measure);
}

tbool FinPIStaffStyleAssign::IsOutOfRange() const {
    const FinPIRegion* region = OwnRegion();
    // With no region there is nothing to be inside, so the record counts as out of range.
    if (!region) {
        return 1;
    }
    FinPIRegion effective;
    return GetEffectiveRegion(effective, 1) && effective.OverlapsRegion(*region) ? 0 : 1;
}

tbool FinPIStaffStyleAssign::IsForPlace(CMPER meas) const {
    if (!Region()) {
        return 0;
    }
    // The record is for the place only when its staff is the staff at the region's cursor slot and
    // its trimmed start measure equals meas.
    return InstNum() == static_cast<CMPER>(Region()->Slot2Inst(Region()->CursorSlot())) && MeasNum() == meas
               ? 1
               : 0;
}

tbool FinPIStaffStyleAssign::TestLoad() {
    SetLoaded(1);
    return 1;
}

tbool FinPIStaffStyleAssign::CanBeProcessedByMeasOtherFunctions() const {
    // The fresh cache is used only when the record has no cache of its own.
    FinPIViriziCache fresh;
    FinPIStaffStyle record(static_cast<CMPER>(style), 0);
    if (!record.LoadCheckCache(Cache() ? *Cache() : fresh)) {
        return Raise(
            FinPILoadEDataFailed("tbool FinPIStaffStyleAssign::CanBeProcessedByMeasOtherFunctions() const",
                                 EDTStaffStyle2012_TAG));
    }
    if (record.IsInstrument()) {
        return 0;
    }
    const bool flagged = (record.styleFlags & kKindStyleFlag) != 0;
    // Kind 1 takes only flagged styles and kind 2 only unflagged ones; kind 3, and kind 0 through
    // the default, take every non-instrument style.
    switch (m_kind & kAllStyles) {
        case kFlaggedStyles:
            return flagged ? 1 : 0;
        case kUnflaggedStyles:
            return flagged ? 0 : 1;
        default:
            return 1;
    }
}

tbool FinPIStaffStyleAssign::RequiresTrimOnCreate(const FinPIStaffStyleAssign& other,
                                                  const FinPIStaffStyle* given) const {
    static constexpr const char* kFunction =
        "tbool FinPIStaffStyleAssign::RequiresTrimOnCreate(const FinPIStaffStyleAssign&, const "
        "FinPIStaffStyle*) "
        "const";
    // Both assignments must belong to the current document, since the style records are loaded
    // from the current document.
    if (!IsCurrentDocument(EffectiveViriziDocID()) || !IsCurrentDocument(other.EffectiveViriziDocID())) {
        return Raise(FinPIAppError(kFunction, "This or Source not in current document."));
    }
    if (style == other.style) {
        return 1;
    }
    if (!given) {
        return 0;
    }
    FinPIStaffStyle others(static_cast<CMPER>(other.style), 0);
    if (!others.Load()) {
        return Raise(FinPILoadEDataFailed(kFunction, EDTStaffStyle2012_TAG));
    }
    // The two styles are the same record, so nothing needs trimming on their account.
    if (others.Cmper1() == given->Cmper1()) {
        return 0;
    }
    // Different styles conflict only when one of the three use masks shares a bit; two styles that
    // set unrelated things can overlap.
    return (others.useMask1 & given->useMask1) != 0 || (others.useMask2 & given->useMask2) != 0 ||
                   (others.useMask3 & given->useMask3) != 0
               ? 1
               : 0;
}

tbool FinPIStaffStyleAssign::LoadForMatchingMultiInstGroup(const FinPIStaffGroup& group) {
    // Init with kNewInci makes LoadNextInci start from the staff's first assignment.
    Init(kNewInci);
    while (LoadNextInci()) {
        // Only whole-measure assignments whose measures are exactly the group's pass; for example,
        // a group over measures 3 to 8 rejects one that starts at position 480 or ends at measure
        // 7.
        if (startPosition > 0 || endPosition != kEndOfMeasure || startMeasure != group.firstMeasure ||
            endMeasure != group.lastMeasure) {
            continue;
        }
        FinPIStaffStyle record(static_cast<CMPER>(style), 0);
        // On success this object stays loaded with the matching assignment.
        if (record.Load() && record.IsInstrument()) {
            return 1;
        }
    }
    return 0;
}

bool FinPIStaffStyleAssign::IsWholeMeasureStyle(const FinPIStaffStyle& style) {
    // Such styles are kept to whole measures: transposition with a transposing clef sign, or
    // notation with the percussion flag.
    return ((style.useMask1 & FinPIStaffStyle::kUsesTranspositionAndClef) &&
            (style.transposition & FinPIStaffStyle::kTransposingClefSign)) ||
           ((style.useMask1 & FinPIStaffStyle::kUsesNotation) && (style.flags & FinPIStaff::kPercussionFlag));
}

void FinPIStaffStyleAssign::WidenToWholeMeasures(FinPIRegion& region) const {
    region.Start().position = 0;
    region.End().position = kEndOfMeasure;
}

bool FinPIStaffStyleAssign::SortsBefore(const EDTStaffStyleAssign& other) const {
    // Earlier start sorts first; with equal starts the longer assignment comes first, so 3:0 to
    // 5:end sorts before 3:0 to 4:end.
    if (startMeasure != other.startMeasure) {
        return startMeasure < other.startMeasure;
    }
    if (startPosition != other.startPosition) {
        return startPosition < other.startPosition;
    }
    if (endMeasure != other.endMeasure) {
        return endMeasure > other.endMeasure;
    }
    return endPosition > other.endPosition;
}

tbool FinPIStaffStyleAssign::Create() {
    static constexpr const char* kFunction = "virtual tbool FinPIStaffStyleAssign::Create()";
    FinPIStaffStyle record(static_cast<CMPER>(style), 0);
    if (!record.Load()) {
        return Raise(FinPILoadEDataFailed(kFunction, EDTStaffStyle2012_TAG));
    }
    // Forcing full measures here makes the created range and the trims below agree with how the
    // style applies.
    if (IsWholeMeasureStyle(record)) {
        startPosition = 0;
        endPosition = kEndOfMeasure;
    }
    FinPIRegion created;
    GetEffectiveRegion(created, 0);
    if (!TrimOthers(created, record)) {
        return 0;
    }
    // Hosts from version word 0x0F00 merge and order the list themselves, so only older hosts take
    // the merge-and-insert path.
    if (FinPIHostVersion::Word() >= kHostOrdersWord) {
        return FinPIStaffOtherTemplate::Create();
    }
    return MergeNeighbours(created) ? CreateInOrder() : 0;
}

tbool FinPIStaffStyleAssign::TrimOthers(const FinPIRegion& created, const FinPIStaffStyle& record) {
    // A record with no region and kind 3 sees every assignment on the staff.
    FinPIStaffStyleAssign other(InstNum(), kNewInci, kAllStyles, nullptr, nullptr);
    while (other.LoadNextInci()) {
        if (!RequiresTrimOnCreate(other, &record)) {
            continue;
        }
        FinPIRegion existing;
        other.GetEffectiveRegion(existing, 0);
        // A deleted record's object is cleared; the walk goes on from the place it had.
        const twobyte at = other.Inci();
        // An assignment wholly inside the new range is deleted outright.
        if (created.ContainsRegion(existing)) {
            if (!other.FinPIStaffOtherTemplate::Delete()) {
                return Raise(FinPIAppError("virtual tbool FinPIStaffStyleAssign::Create()",
                                           "Unable to delete subsumed assignment."));
            }
        } else if (other.style != style && existing.OverlapsRegion(created)) {
            FinPIStaffStyleAssign cut(InstNum(), other.Inci(), kAllStyles, &created, nullptr);
            if (!cut.Load() || !cut.Delete()) {
                return 0;
            }
        } else {
            // Same-style overlaps that are not contained are left here.
            continue;
        }
        // The assignments after it moved down one instance.
        other.SetInci(static_cast<twobyte>(at - 1));
    }
    return 1;
}

tbool FinPIStaffStyleAssign::MergeNeighbours(const FinPIRegion& created) {
    FinPIStaffStyleAssign other(InstNum(), kNewInci, kAllStyles, nullptr, nullptr);
    bool left = false;
    while (!left && other.LoadNextInci()) {
        FinPIRegion existing;
        other.GetEffectiveRegion(existing, 0);
        if (other.style != style || !created.LeftAdjacentRegion(existing, static_cast<twobyte>(InstNum()))) {
            continue;
        }
        // The left neighbour's start becomes this record's start; when the neighbour also covers
        // the new range, its end is taken too.
        startMeasure = other.startMeasure;
        startPosition = other.startPosition;
        if (existing.ContainsRegion(created)) {
            endMeasure = other.endMeasure;
            endPosition = other.endPosition;
        }
        if (!other.FinPIStaffOtherTemplate::Delete()) {
            return Raise(FinPIAppError("virtual tbool FinPIStaffStyleAssign::Create()",
                                       "Unable to delete left shoulder."));
        }
        // At most one left neighbour is merged.
        left = true;
    }
    // The first walk's delete shifted the instance numbers, so the right-neighbour walk starts
    // again from the first assignment.
    other = FinPIStaffStyleAssign(InstNum(), kNewInci, kAllStyles, nullptr, nullptr);
    while (other.LoadNextInci()) {
        FinPIRegion existing;
        other.GetEffectiveRegion(existing, 0);
        if (other.style != style || !created.RightAdjacentRegion(existing, static_cast<twobyte>(InstNum()))) {
            continue;
        }
        endMeasure = other.endMeasure;
        endPosition = other.endPosition;
        if (!other.FinPIStaffOtherTemplate::Delete()) {
            return Raise(FinPIAppError("virtual tbool FinPIStaffStyleAssign::Create()",
                                       "Unable to delete right shoulder."));
        }
        // At most one right neighbour is merged.
        return 1;
    }
    return 1;
}

// The host appends a created record; the records from the new one's place on move one instance up.
tbool FinPIStaffStyleAssign::CreateInOrder() {
    FinPIStaffStyleAssign other(InstNum(), kNewInci, kAllStyles, nullptr, nullptr);
    twobyte place = kNewInci;
    while (other.LoadNextInci()) {
        // place becomes the first existing assignment that this one sorts before; kNewInci means
        // it sorts last and stays appended.
        if (SortsBefore(other)) {
            place = other.Inci();
            break;
        }
    }
    if (!FinPIStaffOtherTemplate::Create()) {
        return 0;
    }
    const twobyte last = Inci();
    // For example, with assignments 0 to 2 and place 1, Create appends at 3; instances 2 and 1 are
    // saved to 3 and 2, and this record is saved at 1.
    if (place != kNewInci && last > place) {
        // Moving from the highest instance down means each save overwrites a record already copied
        // upward; the one at last is the new record, which is saved again at place.
        for (twobyte inci = static_cast<twobyte>(last - 1); inci >= place; --inci) {
            FinPIStaffStyleAssign moved(InstNum(), inci, kAllStyles, nullptr, nullptr);
            if (!moved.Load()) {
                return 0;
            }
            moved.SetInci(static_cast<twobyte>(inci + 1));
            if (!moved.Save()) {
                return 0;
            }
        }
        SetInci(place);
        if (!Save()) {
            return 0;
        }
    }
    // Clearing loaded forces Load to reread the record from its final instance.
    SetLoaded(0);
    return Load();
}

tbool FinPIStaffStyleAssign::Delete() {
    static constexpr const char* kFunction = "virtual tbool FinPIStaffStyleAssign::Delete()";
    FinPIRegion effective;
    // effective is the whole stored range and removed is the part inside the record's region; the
    // remainders before and after removed become the shoulders.
    GetEffectiveRegion(effective, 0);
    FinPIRegion removed;
    GetEffectiveRegion(removed, 1);
    FinPIStaffStyle record(static_cast<CMPER>(style), 0);
    if (record.Load() && IsWholeMeasureStyle(record)) {
        // A whole-measure style cannot be cut inside a measure, so the removed part covers its
        // measures completely.
        WidenToWholeMeasures(removed);
    }
    const auto staff = static_cast<twobyte>(InstNum());
    FinPIRegion before(effective);
    FinPIRegion after(effective);
    const bool hasBefore = before.TrimToLeftRemainder(removed, staff) != 0;
    const bool hasAfter = after.TrimToRightRemainder(removed, staff) != 0;
    // The shoulders copy the record before the delete clears it.
    FinPIStaffStyleAssign left = Shoulder(before);
    FinPIStaffStyleAssign right = Shoulder(after);
    if (!FinPIStaffOtherTemplate::Delete()) {
        return 0;
    }
    // A missing remainder creates no shoulder; for example, removing measures 4 to 6 from an
    // assignment over 2 to 9 keeps 2 to 3 and 7 to 9.
    if (hasBefore && !left.Commit()) {
        return Raise(FinPIAppError(kFunction, "Unable to create left shoulder."));
    }
    if (hasAfter && !right.Commit()) {
        return Raise(FinPIAppError(kFunction, "Unable to create right\t\tshoulder."));
    }
    return 1;
}

FinPIStaffStyleAssign FinPIStaffStyleAssign::Shoulder(const FinPIRegion& part) const {
    FinPIStaffStyleAssign shoulder(InstNum(), kNewInci, kAllStyles, nullptr, nullptr);
    // The shoulder takes this record's attributes, including its style, and only the range is
    // replaced.
    shoulder.CopyAttributes(*this);
    EXMEASRANGE range{};
    part.GetMeasRange(range);
    shoulder.SetRange(range);
    return shoulder;
}

tbool FinPIStaffStyleAssign::GetTargetRegion(const FinPIMeasOther& source, TimeEdu32 offset,
                                             FinPIRegionView& out) const {
    const auto* src = dynamic_cast<const FinPIStaffStyleAssign*>(&source);
    if (!src) {
        return Raise(
            FinPIAppError("virtual tbool FinPIStaffStyleAssign::GetTargetRegion(const FinPIMeasOther&, "
                          "TimeEdu32, FinPIRegion&) const",
                          "dynamic_cast failed."));
    }
    const FinPIRegion* from = src->OwnRegion();
    const FinPIRegion* to = OwnRegion();
    auto* target = dynamic_cast<FinPIRegion*>(&out);
    if (!from || !to || !target) {
        return 0;
    }
    const utwobyte list = from->Start().instrumentList;
    const twobyte slot = from->CursorSlot();
    // The source's range is placed on the source region's list and cursor slot, then clipped to
    // that region.
    target->SetPoints(EREGION{EMUSICPOINT{list, slot, src->startMeasure, src->startPosition},
                              EMUSICPOINT{list, slot, src->endMeasure, src->endPosition}},
                      from->Document());
    if (!target->TrimToRegion(*from)) {
        return 0;
    }
    // The clipped range is shifted to begin in the destination region at offset plus its own start
    // position, then clipped to the destination.
    return target->ShiftRegionToStartAt(*to, offset + target->Start().position, 0) &&
           target->TrimToRegion(*to);
}

tbool FinPIStaffStyleAssign::CopyMeasOtherAttributes(const FinPIMeasOther& source, TimeEdu32 offset, tbool,
                                                     tbool) {
    if (!dynamic_cast<const FinPIStaffStyleAssign*>(&source)) {
        return Raise(
            FinPIAppError("virtual tbool FinPIStaffStyleAssign::CopyMeasOtherAttributes(const "
                          "FinPIMeasOther&, TimeEdu32, tbool, tbool)",
                          "dynamic_cast failed."));
    }
    FinPIRegion target;
    if (!GetTargetRegion(source, offset, target) || !CopyAttributes(source)) {
        return 0;
    }
    EXMEASRANGE range{};
    target.GetMeasRange(range);
    SetRange(range);
    // lastEdu is the measure's duration less one; for a measure of 4096 EDUs it is 4095.
    const auto lastEdu =
        static_cast<long long>(
            FinPIDoc(DocumentID()).GetMeasureDuration(static_cast<twobyte>(InstNum()), endMeasure)) -
        1;
    // An end at or past the last EDU is stored as the end-of-measure mark, so the copy still
    // reaches the end if the measure's length changes.
    if (endPosition != kEndOfMeasure && endPosition >= lastEdu) {
        endPosition = kEndOfMeasure;
    }
    return 1;
}

tbool FinPIStaffStyleAssign::CacheDependentStructs(FinPIViriziCache& cache) const {
    FinPIOtherTemplate<EDTStaffSpec2012, EDTStaffSpec2012_TAG, EDTStaffSpec2012_VERSION> staff(InstNum(), 0);
    FinPIStaffStyle record(static_cast<CMPER>(style), 0);
    // Both the staff record and the style record are cached so a copy can carry the style the
    // assignment points to.
    return staff.LoadAndCacheThis(cache, 1, 1, 0) && record.LoadAndCacheThis(cache, 1, 1, 0) ? 1 : 0;
}

tbool FinPIStaffStyleAssign::CopyDependentStructs(const FinPIViriziData& source, FinPIViriziCache& cache,
                                                  short forceNew) {
    const auto* src = dynamic_cast<const FinPIStaffStyleAssign*>(&source);
    if (!src) {
        return Raise(
            FinPIAppError("virtual tbool FinPIStaffStyleAssign::CopyDependentStructs(const "
                          "FinPIViriziData&, FinPIViriziCache&, tbool)",
                          "dynamic_cast failed."));
    }
    FinPIStaffStyle from(static_cast<CMPER>(src->style), 0);
    FinPIStaffStyle copy(static_cast<CMPER>(src->style), 0);
    utwobyte number = 0;
    // CopyThis reports the style's number in the destination through number, which may be a new
    // style when forceNew is set.
    if (!copy.CopyThis(from, cache, forceNew, number, 1)) {
        return 0;
    }
    style = static_cast<twobyte>(number);
    return 1;
}
