// Score expressions copied between places of the score, possibly of two documents: how a record finds its
// entry, matches another, lands in the target region and brings its definition and staff list along.
#include <memory>
#include <optional>

#include "FXBinding.h"
#include "FinPIDocSwitch.h"
#include "FinPIEntryPtr.h"
#include "FinPIException.h"
#include "FinPIExpressionDefinition.h"
#include "FinPIHostVersion.h"
#include "FinPIRegion.h"
#include "FinPIScoreExpr.h"
#include "FinPIScoreExprIndivPos.h"
#include "FinPIScoreExprStaffList.h"
#include "FinPIShapeExpression.h"
#include "FinPITGFPtr.h"
#include "FinPITextExpression.h"
#include "FinPIViriziCache.h"

namespace {

constexpr utwobyte kLayerBits = 0x0007;
constexpr utwobyte kIndividual = 0x0800;
constexpr utwobyte kListedShape = 0x0800;

}  // namespace

// Only new-layout, single-staff expressions that track horizontal note positioning can have a
// tracking entry. The out entry is cleared first, so a 0 answer always leaves it null.
tbool FinPIScoreExpr::GetTrackingNote(FinPIEntryPtr& entry) const {
    entry = FinPIEntryPtr();
    if (!IsNewLayout() || !IsSingleStaff() || !TracksHorzNotePositioning()) {
        return 0;
    }
    const utwobyte layerField = flags & kLayerBits;
    const twobyte layers = FXBinding::GetMaxLayers();
    const TimeEdu32 position = EDUPosition();
    for (twobyte layer = 0; layer < layers; ++layer) {
        // The low three flag bits pick the layer. For example, a layer field of 2 scans only layer
        // index 1, and 0 scans every layer up to GetMaxLayers.
        if (layerField != 0 && layerField != layer + 1) {
            continue;
        }
        FinPITGFPtr frame(SingleInst(), static_cast<short>(MeasNum()), layer,
                          static_cast<short>(DocumentID()));
        // A null frame skips the layer. Entries are visited in slot order.
        for (short slot = 0; !frame.IsNull() && slot < frame.EntryCount(); ++slot) {
            FinPIEntryPtr candidate(slot, frame);
            // The scan of a layer ends at a null entry or at the first entry whose elapsed time is
            // past the expression's EDU position. The first tracking entry before that point is
            // the answer.
            if (candidate.IsNull() || candidate.Entry()->elapsed > position) {
                break;
            }
            if (candidate.DoesThisExpressionTrackMe(*this)) {
                entry = candidate;
                return 1;
            }
        }
    }
    return 0;
}

tbool FinPIScoreExpr::IsSameMeasOther(const FinPIMeasOther& src, TimeEdu32) const {
    const auto* other = dynamic_cast<const FinPIScoreExpr*>(&src);
    if (!other) {
        // A source that is not a score expression is raised as an error rather than answered with
        // 0.
        return Raise(FinPIAppError("FinPIScoreExpr::IsSameMeasOther", "Invalid source input."));
    }
    if (IsShapeDefinition() != other->IsShapeDefinition() || IsSingleStaff() != other->IsSingleStaff() ||
        IsNewLayout() != other->IsNewLayout()) {
        return 0;
    }
    // In new layouts both expressions must agree on being graced. Graced ones also need tracking
    // entries with equal GraceEllDur on both sides, and a missing tracking entry on either side
    // counts as a difference.
    if (IsNewLayout()) {
        if ((graceIndex == 0) != (other->graceIndex == 0)) {
            return 0;
        }
        if (graceIndex != 0) {
            FinPIEntryPtr mine;
            FinPIEntryPtr theirs;
            GetTrackingNote(mine);
            other->GetTrackingNote(theirs);
            if (mine.IsNull() || theirs.IsNull() || mine.GraceEllDur() != theirs.GraceEllDur()) {
                return 0;
            }
        }
    }
    // In one document the numbers can be compared directly, so the definition number and the staff
    // list number must both match.
    if (DocumentID() == other->DocumentID()) {
        return definition == other->definition && StaffListCmper() == other->StaffListCmper() ? 1 : 0;
    }
    // Across documents the numbers are compared through the source's Virizi cache, and a missing
    // cache is raised as an error.
    FinPIViriziCache* cache = other->Cache();
    if (!cache) {
        return Raise(FinPIAppError("FinPIScoreExpr::IsSameMeasOther",
                                   "Different docs called without an Virizi cache."));
    }
    // Staff lists are compared only when this expression names one.
    if (StaffListCmper() != 0) {
        FinPIScoreExprStaffList mine(Region(), static_cast<utwobyte>(StaffListCmper()));
        FinPIScoreExprStaffList theirs(other->Region(), static_cast<utwobyte>(other->StaffListCmper()));
        if (!mine.CheckIsSame(theirs, *cache)) {
            return 0;
        }
    }
    // The first argument is true for text definitions and false for shape definitions. The
    // definitions' own CheckIsSame against the cache gives the final answer.
    FinPIExpressionDefinition mine(!IsShapeDefinition(), definition);
    FinPIExpressionDefinition theirs(!other->IsShapeDefinition(), other->definition);
    return mine->CheckIsSame(*theirs, *cache);
}

tbool FinPIScoreExpr::GetTargetRegion(const FinPIMeasOther& src, TimeEdu32 shift,
                                      FinPIRegionView& out) const {
    if (!dynamic_cast<const FinPIScoreExpr*>(&src)) {
        return Raise(FinPIAppError("FinPIScoreExpr::GetTargetRegion", "Invalid source input."));
    }
    // After the type check, the region is left entirely to PointTargetRegion with the same shift.
    return PointTargetRegion(src, shift, out);
}

tbool FinPIScoreExpr::CopyMeasOtherAttributes(const FinPIMeasOther& src, TimeEdu32 shift, tbool found,
                                              tbool) {
    const auto* other = dynamic_cast<const FinPIScoreExpr*>(&src);
    if (!other) {
        return Raise(FinPIAppError("FinPIScoreExpr::CopyMeasOtherAttributes", "Invalid source input."));
    }
    // The source's EDU capability is recorded and marked known before any step can fail, so it
    // stays set even when the copy returns 0.
    m_eduCapable = other->CanHorizontalPosBeEDUs();
    m_eduCapableKnown = 1;
    // Within one document, a source with a staff list is not copied onto a cursor staff outside
    // that list. A list that fails to load does not block the copy.
    if (DocumentID() == other->DocumentID() && Region() && other->StaffListCmper() != 0) {
        FinPIScoreExprStaffList list(other->Region(), static_cast<utwobyte>(other->StaffListCmper()));
        if (list.Load() && !list.IsInstInList(Region()->Slot2Inst(Region()->CursorSlot()), Region())) {
            return 0;
        }
    }
    FinPIEntryPtr sourceEntry;
    // Rest and grace state come from the source's tracking entry only when the source is in the
    // current Virizi document. Otherwise the previous values stay.
    if (other->DocumentID() == FXBinding::GetCurrentViriziDocument() && other->GetTrackingNote(sourceEntry)) {
        m_sourceWasRest = sourceEntry.IsNote() ? 0 : 1;
        m_sourceWasGrace = sourceEntry.IsGrace() ? 1 : 0;
    }
    if (!Region()) {
        return 0;
    }
    // The target region is built from this expression's region. The instrument at its start slot
    // is the staff used below for single-staff placement and individual positions.
    std::unique_ptr<FinPIRegionView> target = Region()->NewRegion();
    if (!GetTargetRegion(src, shift, *target)) {
        return 0;
    }
    const twobyte staff = target->Slot2Inst(target->Region().start.slot);
    // These values are saved because CopyAttributes(src) overwrites them with the source's; the
    // held EDU position is restored right after the copy.
    const twobyte ownDefinition = definition;
    const twobyte ownIdentifier = IndivPosValue();
    const twobyte ownGroup = IsNewLayout() ? group : 0;
    const twobyte ownList = StaffListCmper();
    const TimeEdu32 held = m_heldEDUPosition;
    FinPIMeasOtherTemplate::CopyAttributes(src);
    m_heldEDUPosition = held;
    // When found is set, this expression keeps its own definition, its group (in new layouts) and,
    // if multi-staff, its staff list. When found is not set, a new-layout group is cleared to 0.
    if (found) {
        definition = ownDefinition;
        if (IsNewLayout()) {
            group = ownGroup;
        }
        if (!IsSingleStaff()) {
            SetStaffListCmper(ownList);
        }
    } else if (IsNewLayout()) {
        group = 0;
    }
    EMUSICPOINT start = target->Region().start;
    // In new layouts the grace index is reset to 0. If the source was graced and the target is a
    // whole FinPIRegion, the entry with the same grace duration, layer and voice is looked up.
    // When found, the expression moves to that entry's measure and elapsed position and takes its
    // grace number; otherwise it stays at the target start.
    if (IsNewLayout()) {
        graceIndex = 0;
        auto* whole = dynamic_cast<FinPIRegion*>(target.get());
        if (m_sourceWasGrace && whole) {
            const FinPIEntryPtr landing = whole->EntryAt(0, sourceEntry.GraceEllDur(), sourceEntry.Layer(),
                                                         sourceEntry.IsVoice2() ? 1 : 0, 0);
            if (!landing.IsNull()) {
                graceIndex = landing.GraceNumber();
                start.measure = landing.Meas();
                start.position = landing.Entry()->elapsed;
            }
        }
    }
    if (MeasNum() != static_cast<CMPER>(start.measure)) {
        SetMeasNum(static_cast<CMPER>(start.measure));
    }
    SetEDUPosition(start.position);
    // The EVPU position is taken from the source only when neither side is an older-layout
    // expression with a positive old position that can be EDUs. Otherwise SetEVPUPosition is
    // skipped.
    const bool oldSharedEDU = !IsNewLayout() && OldFields().position > 0 && CanHorizontalPosBeEDUs();
    const bool sourceSharedEDU =
        !other->IsNewLayout() && other->OldFields().position > 0 && other->CanHorizontalPosBeEDUs();
    if (!oldSharedEDU && !sourceSharedEDU) {
        SetEVPUPosition(other->EVPUPosition());
    }
    // Older-layout single-staff expressions are always moved to the target staff. New-layout ones
    // move only when their singleStaff field is positive.
    if (IsSingleStaff() && (!IsNewLayout() || singleStaff > 0)) {
        SetSingleInst(staff);
    }
    if (!IsNewLayout()) {
        // Older layouts keep their own position identifier in the old fields. The target's
        // individual position is looked up for this measure and the target staff, and the source's
        // for its measure and cursor staff through the source's cache.
        EDTOldScoreExpression fields = OldFields();
        fields.positionIdentifier = ownIdentifier;
        SetOldFields(fields);
        FinPIScoreExprIndivPos position(MeasNum(), staff);
        const bool targetFound = position.LoadForIdentifier(ownIdentifier, nullptr);
        FinPIScoreExprIndivPos sourcePosition(
            other->MeasNum(),
            other->Region() ? other->Region()->Slot2Inst(other->Region()->CursorSlot()) : 0);
        if (other->Region() && sourcePosition.LoadForIdentifier(other->IndivPosValue(), other->Cache())) {
            position.CopyAttributes(sourcePosition);
            // An unloaded expression, or one with an identifier of 0 or less, gets a fresh
            // identifier written to its fields. A loaded one whose target record is missing
            // creates the record under its own identifier. A failed commit fails the whole copy.
            if (!(IsLoaded() && ownIdentifier > 0)) {
                position.SetNewIndentifier();
                fields = OldFields();
                fields.positionIdentifier = position.identifier;
                SetOldFields(fields);
            } else if (!targetFound) {
                position.identifier = ownIdentifier;
            }
            if (!position.Commit()) {
                return 0;
            }
        } else if (targetFound) {
            // When the source has no individual position, the target's existing one is deleted, so
            // the copy keeps no offsets the source lacks.
            position.Delete();
        }
    }
    return 1;
}

tbool FinPIScoreExpr::CacheDependentStructs(FinPIViriziCache& cache) const {
    // Dependents are cached in a fixed order: definition, then individual positions, then staff
    // list. The first failure returns 0.
    if (definition != 0) {
        FinPIExpressionDefinition target(!IsShapeDefinition(), definition);
        if (!target->Load() || !target->CacheThis(cache, 1, 1)) {
            return 0;
        }
    }
    if (!IsNewLayout() && (flags & kIndividual)) {
        // Staff 0 together with CacheEveryInci caches every inci of the measure's individual
        // positions, whatever their staff.
        FinPIScoreExprIndivPos positions(MeasNum(), 0);
        if (!positions.CacheEveryInci(cache)) {
            return 0;
        }
    }
    // Staff lists are cached as dependents only on hosts below kNewLayoutHostWord;
    // CopyDependentStructs copies them under the same test.
    if (FinPIHostVersion::Word() < kNewLayoutHostWord && StaffListCmper() != 0) {
        FinPIScoreExprStaffList list(Region(), static_cast<utwobyte>(StaffListCmper()));
        if (!list.Load() || !list.CacheThis(cache, 1, 1)) {
            return 0;
        }
    }
    return 1;
}

tbool FinPIScoreExpr::CopyDependentStructs(const FinPIViriziData& source, FinPIViriziCache& cache,
                                           short forceNew) {
    const auto* other = dynamic_cast<const FinPIScoreExpr*>(&source);
    if (!other) {
        return Raise(
            FinPIAppError("virtual tbool FinPIScoreExpr::CopyDependentStructs(const FinPIViriziData&, "
                          "FinPIViriziCache&, tbool)",
                          "dynamic_cast failed."));
    }
    if (FinPIHostVersion::Word() < kNewLayoutHostWord && other->StaffListCmper() != 0) {
        FinPIScoreExprStaffList from(other->Region(), static_cast<utwobyte>(other->StaffListCmper()));
        // The copy starts at kNewCmper so the host assigns a number. CopyWithDependents may clear
        // deferred, and while it stays set the list is committed through CommitWithTargetCache,
        // but only after the staff check below.
        FinPIScoreExprStaffList copy(Region(), kNewCmper);
        short deferred = 1;
        if (!copy.CopyWithDependents(from, cache, forceNew, 1, &deferred, 1)) {
            return 0;
        }
        // The cursor staff must be in the copied list; otherwise the copy returns 0 before any
        // deferred commit.
        if (Region() && !copy.IsInstInList(Region()->Slot2Inst(Region()->CursorSlot()), Region())) {
            return 0;
        }
        if (deferred && !copy.CommitWithTargetCache(from, cache)) {
            return 0;
        }
        SetStaffListCmper(static_cast<twobyte>(copy.ListNumber()));
    }
    // Without a definition only the staff list is copied.
    if (other->definition == 0) {
        return 1;
    }
    if (!other->IsShapeDefinition()) {
        FinPITextExpression from(static_cast<utwobyte>(other->definition), nullptr,
                                 FinPITextExpression::kVersion);
        FinPITextExpression copy(kNewCmper, nullptr, FinPITextExpression::kVersion);
        if (!copy.CopyWithDependents(from, cache, forceNew, 1, nullptr, 1)) {
            return 0;
        }
        // The expression is renumbered to the copied text definition.
        definition = static_cast<twobyte>(copy.Cmper1());
        return 1;
    }
    FinPIShapeExpression from(static_cast<utwobyte>(other->definition), 0);
    EDataID target{};
    short hasTarget = 0;
    // A shape missing from the cache returns 1 and leaves definition unchanged.
    if (!from.LoadFromCache(cache, target, hasTarget)) {
        return 1;
    }
    // A nonzero forceNew is passed through unchanged. Otherwise the force argument is 0 when the
    // kListedShape bit is set and 1 when it is clear.
    const short force = forceNew ? forceNew : ((from.Flags() & kListedShape) ? 0 : 1);
    FinPIShapeExpression copy(kNewCmper, 0);
    if (!copy.CopyWithDependents(from, cache, force, 1, nullptr, 1)) {
        return 0;
    }
    definition = static_cast<twobyte>(copy.Cmper1());
    return 1;
}
