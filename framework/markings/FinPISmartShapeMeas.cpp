/*
 * Pairs a measure's shape record with the smart shape it names, so that measure copy, clear and
 * cache can handle both as one item. Load reads the record and then the shape. Commit writes the
 * shape first and the record after it, and Create reuses a record that the shape's commit already
 * made. Copying goes through the shape's region: GetTargetRegion slides the source's span to the
 * new start, and CopyMeasOtherAttributes either shifts an existing shape or sets a new one to that
 * region.
 */
#include "FinPISmartShapeMeas.h"

#include "FinPIException.h"
#include "FinPIMeas.h"
#include "FinPIRegion.h"
#include "FinPISmartShapeMeasSimple.h"
#include "FinPIViriziCache.h"

namespace {

const FinPISmartShapeMeas* AsShapeMeas(const FinPIViriziData& other, const char* function) {
    const auto* record = dynamic_cast<const FinPISmartShapeMeas*>(&other);
    if (!record) {
        Raise(FinPIAppError(function, "dynamic_cast failed."));
    }
    return record;
}

}  // namespace

FinPISmartShapeMeas::FinPISmartShapeMeas(utwobyte measure, short inci, const FinPIRegionView* region,
                                         FinPIViriziCache* cache, short shapeRequired)
    : FinPIMeasOtherTemplate(measure, inci, region, cache), m_shapeRequired(shapeRequired) {
    Init(inci);
}

void FinPISmartShapeMeas::Init(short inci) {
    FinPIMeasOtherTemplate::Init(inci);
    // The shape is reset together with the record, so the IsLoaded and ShapeMissing checks never
    // see a shape left from an earlier load.
    m_shape.SetCmper1(FinPISmartShape::kNoShape);
    m_shape.Init(0);
}

const FinPIRegion* FinPISmartShapeMeas::FullRegion() const {
    return dynamic_cast<const FinPIRegion*>(Region());
}

tbool FinPISmartShapeMeas::Load() {
    if (!FinPIMeasOtherTemplate::Load()) {
        return 0;
    }
    const auto number = static_cast<CMPER>(shapeNumber);
    // A record from another document's cache names a shape number that is valid in that document.
    // The shape is therefore read from the cache under that number rather than from the current
    // document.
    if (Cache() && !Cache()->IsOfCurrentDocument()) {
        m_shape.SetCmper1(number);
        m_shape.Init(0);
        EDataID target{};
        short hasTarget = 0;
        m_shape.LoadFromCache(*Cache(), target, hasTarget);
    } else {
        m_shape.LoadCmper(number, 0);
    }
    // With shapeRequired, a shape that did not load raises an error and resets the record to new,
    // so the function then returns 0.
    if (m_shapeRequired && !m_shape.IsLoaded()) {
        Raise(FinPILoadEDataFailed("virtual tbool FinPISmartShapeMeas::Load()", m_shape.Tag()));
        Init(kNewInci);
    }
    return IsLoaded();
}

tbool FinPISmartShapeMeas::Commit() {
    if (ShapeMissing()) {
        return Raise(
            FinPIAppError("FinPISmartShapeMeas::Commit", "Attempted to Commit shape without loading it."));
    }
    if (!m_shape.Commit()) {
        return 0;
    }
    // A new record takes the number that the shape's commit assigned. A loaded record must already
    // name that shape, or Commit refuses.
    if (!IsLoaded()) {
        shapeNumber = static_cast<twobyte>(m_shape.Cmper1());
    }
    if (static_cast<CMPER>(shapeNumber) != m_shape.Cmper1()) {
        return Raise(
            FinPIAppError("FinPISmartShapeMeas::Commit", "Attempted to Commit with wrong Shape ID."));
    }
    return FinPIMeasOtherTemplate::Commit();
}

tbool FinPISmartShapeMeas::Create() {
    // Walks this measure's records for one that names the shape. If one is found, this object
    // takes its inci and saves over it instead of creating a second record.
    FinPISmartShapeMeasSimple made(Cmper1(), kNewInci);
    if (made.LoadForShapeID(static_cast<utwobyte>(shapeNumber))) {
        SetInci(made.Inci());
        SetLoaded(1);
        return Save();
    }
    return FinPIMeasOtherTemplate::Create();
}

tbool FinPISmartShapeMeas::Delete() {
    if (!m_shape.IsLoaded()) {
        return Raise(
            FinPIAppError("FinPISmartShapeMeas::Delete", "Attempted to Delete shape without loading it."));
    }
    if (!m_shape.Delete()) {
        return 0;
    }
    Init(kNewInci);
    return 1;
}

// The record is skipped in three cases: it lies in an inner measure (its center number is set),
// its shape did not load, or its shape is attached to entries.
tbool FinPISmartShapeMeas::SkipOnCopyFrom() const {
    return centerShapeNumber != 0 || ShapeMissing() || m_shape.IsEntryAttached() ? 1 : 0;
}

// Matches only when meas is the shape's left measure and the shape starts on the staff under the
// region's cursor slot.
tbool FinPISmartShapeMeas::IsForPlace(CMPER meas) const {
    const FinPIRegionView* region = Region();
    if (!region || ShapeMissing()) {
        return 0;
    }
    return m_shape.leftStaff == region->Slot2Inst(region->CursorSlot()) &&
                   static_cast<CMPER>(m_shape.leftMeasure) == meas
               ? 1
               : 0;
}

tbool FinPISmartShapeMeas::IsOutOfRange() const {
    const FinPIRegion* region = FullRegion();
    if (!region || ShapeMissing()) {
        return 1;
    }
    return m_shape.IsShapeInRegion(*region) ? 0 : 1;
}

TimeEdu32 FinPISmartShapeMeas::EDUStartPos() const {
    return m_shape.LeftEDU();
}

tbool FinPISmartShapeMeas::IsSameMeasOther(const FinPIMeasOther& src, TimeEdu32 tolerance) const {
    const FinPISmartShapeMeas* other = AsShapeMeas(
        src, "virtual tbool FinPISmartShapeMeas::IsSameMeasOther(const FinPIMeasOther&, TimeEdu32) const");
    return other ? m_shape.IsWithinFudgeFactor(other->m_shape, other->Cache(), tolerance) : 0;
}

tbool FinPISmartShapeMeas::GetTargetRegion(const FinPIMeasOther& src, TimeEdu32 shift,
                                           FinPIRegionView& out) const {
    const FinPISmartShapeMeas* other = AsShapeMeas(
        src,
        "virtual tbool FinPISmartShapeMeas::GetTargetRegion(const FinPIMeasOther&, TimeEdu32, FinPIRegion&) "
        "const");
    // The source shape's span, end entry included, is taken in its own region and then slid to
    // start at the source's start plus shift in this record's region.
    if (!other || !other->Region() || !other->m_shape.ShapeSpansRegion(out, *other->Region(), 1) ||
        !Region()) {
        return 0;
    }
    return out.ShiftRegionToStartAt(*Region(), other->m_shape.LeftEDU() + shift, 0);
}

tbool FinPISmartShapeMeas::CopyMeasOtherAttributes(const FinPIMeasOther& src, TimeEdu32 shift, tbool, tbool) {
    const FinPISmartShapeMeas* other = AsShapeMeas(
        src,
        "virtual tbool FinPISmartShapeMeas::CopyMeasOtherAttributes(const FinPIMeasOther&, TimeEdu32, tbool, "
        "tbool)");
    if (!other || !m_shape.CopyAttributes(other->m_shape) || !Region()) {
        return 0;
    }
    const auto target = Region()->NewRegion();
    if (!GetTargetRegion(src, shift, *target)) {
        return 0;
    }
    if (IsLoaded()) {
        // An existing shape is overwritten: both ends move by as much as its start does, and its right
        // end then takes the source's duration.
        const long long moved = static_cast<long long>(target->Region().start.position) - m_shape.LeftEDU();
        const long long ownDura = m_shape.Dura();
        const long long srcDura = other->m_shape.Dura();
        // Example: a start moved from 480 to 960 (moved 480), with an own duration of 1000 and a
        // source duration of 1200, gives left 960 and adds 480 - 1000 + 1200 = 680 to the right
        // value.
        m_shape.SetLeftVal(static_cast<ufourbyte>(m_shape.leftValue + moved));
        m_shape.SetRightVal(static_cast<ufourbyte>(m_shape.rightValue + moved - ownDura + srcDura));
        return 1;
    }
    return m_shape.SetToRegion(*target);
}

tbool FinPISmartShapeMeas::CacheThis(FinPIViriziCache& cache, short withDependents,
                                     short keepExisting) const {
    if (!FinPIMeasOtherTemplate::CacheThis(cache, withDependents, keepExisting)) {
        return 0;
    }
    const FinPIRegion* region = FullRegion();
    // Later measures are cached only from the record in the shape's first measure, only with
    // dependents, and only when the whole shape lies in the region.
    if (!withDependents || !m_shape.IsLoaded() || m_shape.leftMeasure != static_cast<twobyte>(Cmper1()) ||
        !region || !m_shape.IsShapeInRegion(*region)) {
        return 1;
    }
    // The shape's records in its later measures go with it: those of the first measure after its first
    // that has a measure record.
    for (int m = m_shape.leftMeasure + 1; m <= m_shape.rightMeasure; ++m) {
        FinPIMeas measure(static_cast<CMPER>(m));
        if (measure.IsLoaded()) {
            FinPISmartShapeMeasSimple records(static_cast<CMPER>(m), 0);
            return records.CacheEveryInci(cache);
        }
    }
    return 1;
}

tbool FinPISmartShapeMeas::CacheDependentStructs(FinPIViriziCache& cache) const {
    return m_shape.IsLoaded() ? m_shape.CacheThis(cache, 1, 1) : 1;
}

tbool FinPISmartShapeMeas::CopyDependentStructs(const FinPIViriziData& source, FinPIViriziCache& cache,
                                                short forceNew) {
    const FinPISmartShapeMeas* other = AsShapeMeas(
        source,
        "virtual tbool FinPISmartShapeMeas::CopyDependentStructs(const FinPIViriziData&, FinPIViriziCache&, "
        "tbool)");
    if (!other) {
        return 0;
    }
    // Dependent records are copied only for a source from another document that has a loaded
    // shape; otherwise this succeeds with nothing to do.
    if (cache.IsOfCurrentDocument() || !other->m_shape.IsLoaded()) {
        return 1;
    }
    return m_shape.CopyDependentStructs(other->m_shape, cache, forceNew);
}
