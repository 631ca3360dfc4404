/*
 * Reads and writes a score expression record in whichever of the host's two layouts it holds: the
 * constructor picks the layout from the host version word, and ChangeToStruct picks the tag from
 * the record version. The older layout packs the staff or list number, individual positioning,
 * single staff and hidden bits into the flag word, and keeps one field that is either a position
 * in the measure or an offset. Its fields are reached by copying the buffer into
 * EDTOldScoreExpression and back. Whether the position may be in EDU, and whether the expression
 * tracks notes, both come from the alignment code in the expression's definition record. Create
 * turns a newer-layout staff-list expression into one record per listed staff, tied by a group
 * number that Delete follows to remove the whole group.
 */
#include "FinPIScoreExpr.h"

#include <cstring>

#include "FXBinding.h"
#include "FinPIDocSwitch.h"
#include "FinPIEntryPtr.h"
#include "FinPIException.h"
#include "FinPIHostVersion.h"
#include "FinPIOtherTemplate.h"
#include "FinPIRegion.h"
#include "FinPIScoreExprIndivPos.h"
#include "FinPIScoreExprStaffList.h"
#include "FinPIViriziCache.h"

namespace {

// Flag word (+10) bits shared by both layouts.
constexpr utwobyte kShapeExpression = 0x2000;
// Newer layout: the layer + 1 in the low bits, 0 for every layer.
constexpr utwobyte kLayerBits = 0x0007;

// Alignment codes: 3 allows a position in the measure on every host; from the newer layout's hosts codes
// above 8 align to notes (and allow it too); before them code 7 allowed it.
constexpr twobyte kEDUAlignment = 3;
constexpr twobyte kOldEDUAlignment = 7;
// Codes strictly above this track notes: 9 tracks, 8 does not.
constexpr twobyte kLastFreeAlignment = 8;

// Older layout's flags: the staff or list number in bits 0-9, individual positioning, single staff,
// hidden (both layouts).
constexpr utwobyte kListNumBits = 0x03FF;
constexpr utwobyte kIndividual = 0x0800;
// SetSingleInst sets this bit; SetStaffListCmper clears it through its 0xEC00 mask.
constexpr utwobyte kSingleStaff = 0x1000;
constexpr utwobyte kHidden = 0x4000;
// Newer layout: a staff only in the score list is skipped in parts, one only in the parts list in the score.
constexpr utwobyte kSkipInParts = 0x0800;
// CreateStaffListAssignment sets at most one of these two bits on each copy; SkipOnCopyFrom tests
// them against the current part.
constexpr utwobyte kSkipInScore = 0x1000;
// Kind bits.
constexpr utwobyte kKindSameSort = 1;
constexpr utwobyte kKindNotTracking = 2;
constexpr utwobyte kKindOtherSort = 4;

// Hosts before this version word keep shape expressions in a shorter record under another tag.
constexpr utwobyte kShapeExpressionHostWord = 0x0900;
constexpr EXTAG kOldShapeExpressionTag = 'otDO';
constexpr ufourbyte kOldShapeExpressionVersion = 0x08000000;
constexpr ufourbyte kShapeExpressionVersion = 0x0E000000;
constexpr ufourbyte kTextExpressionVersion = 0x11000000;

// The head of either definition record, up to its horizontal alignment code at +12.
struct DefinitionHead {
    // Only alignment is used; the leading words are read just to reach it.
    twobyte words[6];
    twobyte alignment;
};
// These asserts fix alignment at byte 12, so a load of only sizeof head bytes still ends on the
// code.
static_assert(sizeof(DefinitionHead) == 14);
static_assert(offsetof(DefinitionHead, alignment) == 12);

using SeparatePlacement =
    FinPIOtherTemplate<EDTSeparatePlacement, EDTSeparatePlacement_TAG, EDTSeparatePlacement_VERSION>;

// For example, kOldLayoutVersion 0x0C000000 has the high word 0x0C00, which is below 0x0E00, so it
// is the older layout.
bool IsNewLayoutVersion(ufourbyte version) {
    return (version >> 16) >= FinPIScoreExpr::kNewLayoutHostWord;
}

}  // namespace

FinPIScoreExpr::FinPIScoreExpr(CMPER measure, short inci, const FinPIRegionView* region,
                               FinPIViriziCache* cache, utwobyte kind)
    : FinPIMeasOtherTemplate(measure, inci, region, cache), m_kind(kind) {
    // On older hosts the kind is forced to kAllKinds, so the kind filters never leave anything out
    // there.
    if (FinPIHostVersion::Word() < kNewLayoutHostWord) {
        ChangeToStruct(kOldLayoutVersion);
        m_kind = kAllKinds;
    }
}

void FinPIScoreExpr::ChangeToStruct(ufourbyte version) {
    FinPIMeasOtherTemplate::ChangeToStruct(version);
    // The tag follows the version, so loads and saves use the tag that matches the struct.
    SetTag(IsNewLayoutVersion(version) ? EDTScoreExpression2009_TAG : EDTOldScoreExpression_TAG);
}

// Clears the held position and the cached alignment answers, so an object reloaded at another inci
// asks its definition again.
void FinPIScoreExpr::Init(short inci) {
    FinPIMeasOtherTemplate::Init(inci);
    m_heldEDUPosition = 0;
    m_eduCapable = 0;
    m_eduCapableKnown = 0;
    m_sourceWasRest = 0;
    m_sourceWasGrace = 0;
}

tbool FinPIScoreExpr::IsNewLayout() const {
    return IsNewLayoutVersion(LayoutVersion()) ? 1 : 0;
}

EDTOldScoreExpression FinPIScoreExpr::OldFields() const {
    EDTOldScoreExpression fields{};
    static_assert(sizeof fields == sizeof(EDTScoreExpression2009));
    // The buffer is reinterpreted into a copy; changes reach the record only through SetOldFields.
    std::memcpy(&fields, DataBuffer(), sizeof fields);
    return fields;
}

void FinPIScoreExpr::SetOldFields(const EDTOldScoreExpression& fields) {
    std::memcpy(DataBuffer(), &fields, sizeof fields);
}

bool FinPIScoreExpr::DefinitionAlignment(twobyte& code, const char* function) const {
    EXTAG tag = TextExpression_TAG;
    ufourbyte version = kTextExpressionVersion;
    // Text definitions are read by default. Shape definitions use ShapeExpression_TAG, or the
    // older tag and version on hosts below 0x0900.
    if (flags & kShapeExpression) {
        const bool old = FinPIHostVersion::Word() < kShapeExpressionHostWord;
        tag = old ? kOldShapeExpressionTag : ShapeExpression_TAG;
        version = old ? kOldShapeExpressionVersion : kShapeExpressionVersion;
    }
    DefinitionHead head{};
    EDataID id{};
    FinPIOtherID::Write(id, static_cast<CMPER>(definition), 0);
    ufourbyte size = sizeof head;
    const FinPIDocSwitch here(DocumentID());
    // Only sizeof head bytes are asked for. The load runs in this record's document, and a failure
    // is raised under the caller's function name.
    if (!here.Reached() || !FXBinding::LoadEData(tag, &id, &head, &size, static_cast<fourbyte>(version))) {
        Raise(FinPILoadEDataFailed(function, tag));
        return false;
    }
    code = head.alignment;
    return true;
}

tbool FinPIScoreExpr::TracksHorzNotePositioning() const {
    if (!IsNewLayout()) {
        return 0;
    }
    twobyte code = 0;
    if (!DefinitionAlignment(code, "tbool FinPIScoreExpr::TracksHorzNotePositioning() const")) {
        return 0;
    }
    // A definition that fails to load counts as not tracking.
    return code > kLastFreeAlignment ? 1 : 0;
}

tbool FinPIScoreExpr::CanHorizontalPosBeEDUs() const {
    if (!m_eduCapableKnown) {
        twobyte code = 0;
        if (!DefinitionAlignment(code, "tbool FinPIScoreExpr::CanHorizontalPosBeEDUs() const")) {
            // When the definition does not load, the position is taken to allow EDU; the error has
            // already been raised.
            m_eduCapable = 1;
        } else if (FinPIHostVersion::Word() >= kNewLayoutHostWord) {
            m_eduCapable = code == kEDUAlignment || code > kLastFreeAlignment;
        } else {
            m_eduCapable = code == kEDUAlignment || code == kOldEDUAlignment;
        }
        // The answer is cached in mutable fields until Init clears them.
        m_eduCapableKnown = 1;
    }
    return m_eduCapable;
}

tbool FinPIScoreExpr::IsForLayer(short layer) const {
    if (!IsNewLayout()) {
        return 1;
    }
    const utwobyte field = flags & kLayerBits;
    // The layer bits hold layer + 1: a field of 2 matches only layer 1, and 0 matches every layer.
    return field == 0 || field == layer + 1;
}

TimeEdu32 FinPIScoreExpr::EDUPosition() const {
    if (!CanHorizontalPosBeEDUs()) {
        return 0;
    }
    if (!IsNewLayout()) {
        const twobyte position = OldFields().position;
        // A negative older-layout field is an offset, not a position, so it reads as 0.
        return position < 0 ? 0 : position;
    }
    // For example, eduHigh 1 and eduLow 0x0800 give 0x10800, that is 67584 EDU.
    return static_cast<TimeEdu32>((static_cast<ufourbyte>(eduHigh) << 16) | eduLow);
}

twobyte FinPIScoreExpr::EVPUPosition() const {
    if (IsNewLayout()) {
        return evpuOffset;
    }
    // The older layout's one field is a position in the measure when it is above 0 and the definition
    // takes one, else an offset.
    const twobyte position = OldFields().position;
    return position > 0 && CanHorizontalPosBeEDUs() ? 0 : position;
}

void FinPIScoreExpr::SetEVPUPosition(twobyte evpu) {
    if (IsNewLayout()) {
        evpuOffset = evpu;
        return;
    }
    // When the definition takes EDU positions, a positive older-layout value would read back as a
    // position, so positive offsets are not stored.
    if (evpu > 0 && CanHorizontalPosBeEDUs()) {
        return;
    }
    EDTOldScoreExpression fields = OldFields();
    fields.position = evpu;
    SetOldFields(fields);
}

void FinPIScoreExpr::ShiftEVPUOffsetBy(twobyte evpu) {
    // The sum wraps in twobyte. On the older layout a positive result can be dropped by
    // SetEVPUPosition.
    SetEVPUPosition(static_cast<twobyte>(EVPUPosition() + evpu));
}

twobyte FinPIScoreExpr::GraceNoteIndex() const {
    return IsNewLayout() ? graceIndex : 0;
}

tbool FinPIScoreExpr::Delete() {
    // Group, identifier and measure are read before the record is deleted.
    const bool newLayout = IsNewLayout();
    const twobyte identifier = newLayout ? 0 : OldFields().positionIdentifier;
    const twobyte groupNumber = newLayout ? group : 0;
    const CMPER measure = MeasNum();
    if (!FinPIMeasOtherTemplate::Delete()) {
        return 0;
    }
    const FinPIDocSwitch here(DocumentID());
    if (groupNumber != 0) {
        // The other records of the group go with it; each is deleted without its group, so that it does
        // not walk the group again.
        FinPIScoreExpr other(measure, kNewInci, nullptr, nullptr, kAllKinds);
        // inci is not advanced after a delete, so the record now at that inci is read next.
        for (short inci = 0; other.LoadInci(inci);) {
            if (other.group != groupNumber) {
                ++inci;
                continue;
            }
            other.group = 0;
            if (!other.Delete()) {
                return 0;
            }
        }
    }
    // Only older-layout records have an identifier; their SeparatePlacement records in the measure
    // with the same identifier are deleted.
    if (identifier > 0) {
        SeparatePlacement position(measure, 0);
        for (short inci = 0; position.LoadCmper(measure, inci);) {
            if (position.identifier != identifier) {
                ++inci;
            } else if (!position.Delete()) {
                break;
            }
        }
    }
    return 1;
}

tbool FinPIScoreExpr::IsForAllStaves() const {
    return IsNewLayout() ? 0 : 1;
}

tbool FinPIScoreExpr::IsSingleStaff() const {
    if (IsNewLayout()) {
        // A newer-layout record with no staff list is a single-staff record.
        return staffList == 0 ? 1 : 0;
    }
    return (flags & kSingleStaff) ? 1 : 0;
}

twobyte FinPIScoreExpr::SingleInst() const {
    if (!IsSingleStaff()) {
        return 0;
    }
    if (IsNewLayout()) {
        // Negative staff numbers (the placeholders IsForPlace matches) read as 0.
        return singleStaff > 0 ? singleStaff : 0;
    }
    return static_cast<twobyte>(flags & kListNumBits);
}

void FinPIScoreExpr::SetSingleInst(twobyte staff) {
    if (IsNewLayout()) {
        singleStaff = staff;
        return;
    }
    // The top six bits are kept, the single-staff bit is set, and the staff goes into bits 0-9;
    // staff 5 on flags 0x4000 gives 0x5005.
    flags = static_cast<utwobyte>((flags & 0xFC00) | kSingleStaff |
                                  (static_cast<utwobyte>(staff) & kListNumBits));
}

twobyte FinPIScoreExpr::StaffListCmper() const {
    if (IsNewLayout()) {
        return staffList;
    }
    return IsSingleStaff() ? 0 : static_cast<twobyte>(flags & kListNumBits);
}

void FinPIScoreExpr::SetStaffListCmper(twobyte list) {
    if (IsNewLayout()) {
        staffList = list;
        return;
    }
    // 0xEC00 keeps the top bits but clears kSingleStaff, so the record becomes a list record.
    flags = static_cast<utwobyte>((flags & 0xEC00) | (static_cast<utwobyte>(list) & kListNumBits));
}

twobyte FinPIScoreExpr::ListNumValue() const {
    // These are the raw bits 0-9, whatever the layout.
    return static_cast<twobyte>(flags & kListNumBits);
}

void FinPIScoreExpr::SetListNumValue(twobyte value) {
    flags = static_cast<utwobyte>((flags & ~kListNumBits) | (static_cast<utwobyte>(value) & kListNumBits));
}

tbool FinPIScoreExpr::HasIndividualPositioning() const {
    return !IsNewLayout() && (flags & kIndividual) ? 1 : 0;
}

twobyte FinPIScoreExpr::IndivPosValue() const {
    return IsNewLayout() ? 0 : OldFields().positionIdentifier;
}

twobyte FinPIScoreExpr::LineAdd() const {
    return IsNewLayout() ? lineAdd : OldFields().lineAdd;
}

void FinPIScoreExpr::SetLineAdd(twobyte evpu) {
    if (IsNewLayout()) {
        lineAdd = evpu;
        return;
    }
    EDTOldScoreExpression fields = OldFields();
    fields.lineAdd = evpu;
    SetOldFields(fields);
}

twobyte FinPIScoreExpr::EffectiveLineAdd() const {
    twobyte add = LineAdd();
    // Only older-layout records with individual positioning and a region add the cursor staff's
    // offset: LineAdd 24 with a yOffset of -6 gives 18.
    if (!IsNewLayout() && (flags & kIndividual) && Region()) {
        FinPIScoreExprIndivPos position(MeasNum(), Region()->Slot2Inst(Region()->CursorSlot()));
        if (position.LoadForIdentifier(IndivPosValue(), Cache())) {
            add = static_cast<twobyte>(add + position.yOffset);
        }
    }
    return add;
}

tbool FinPIScoreExpr::IsVisible() const {
    // The hidden bit sits in the same place in both layouts.
    return (flags & kHidden) ? 0 : 1;
}

void FinPIScoreExpr::SetHide() {
    flags = static_cast<utwobyte>(flags | kHidden);
}

void FinPIScoreExpr::SetShow() {
    flags = static_cast<utwobyte>(flags & ~kHidden);
}

tbool FinPIScoreExpr::IsShapeDefinition() const {
    return (flags & kShapeExpression) ? 1 : 0;
}

void FinPIScoreExpr::SetShapeDefinition(tbool shape) {
    flags = static_cast<utwobyte>(shape ? flags | kShapeExpression : flags & ~kShapeExpression);
}

// Negative positions are dropped when the definition cannot take EDU. A held positive value makes
// SkipOnCopyTo skip the record.
void FinPIScoreExpr::SetEDUPosition(TimeEdu32 edu) {
    if (!CanHorizontalPosBeEDUs()) {
        if (edu >= 0) {
            m_heldEDUPosition = edu;
        }
        return;
    }
    if (IsNewLayout()) {
        eduLow = static_cast<utwobyte>(static_cast<ufourbyte>(edu) & 0xFFFF);
        eduHigh = static_cast<utwobyte>(static_cast<ufourbyte>(edu) >> 16);
        return;
    }
    EDTOldScoreExpression fields = OldFields();
    // The older field is a twobyte, so positions beyond its range wrap.
    fields.position = static_cast<twobyte>(edu);
    SetOldFields(fields);
}

tbool FinPIScoreExpr::IsEVPUPosAdd() const {
    if (IsNewLayout()) {
        return 1;
    }
    // An older-layout field counts as an offset when it is 0 or negative, or when the definition
    // takes no EDU position.
    return OldFields().position <= 0 || !CanHorizontalPosBeEDUs() ? 1 : 0;
}

// Older layouts and kinds that have both sort bits take everything. Staff-list records are taken
// only under kind 2. Single-staff records under a kind with no sort bit are taken unless they
// track while kind 2 is set; under a kind with a sort bit, only tracking records are taken, and
// only without kind 2.
tbool FinPIScoreExpr::DoesNoteBasedFlagMatch() const {
    if (!IsNewLayout()) {
        return 1;
    }
    const utwobyte kind = m_kind;
    if ((kind & kKindSameSort) && (kind & kKindOtherSort)) {
        return 1;
    }
    if (!IsSingleStaff()) {
        return (kind & kKindNotTracking) ? 1 : 0;
    }
    const bool tracks = TracksHorzNotePositioning();
    if ((kind & (kKindSameSort | kKindOtherSort)) == 0) {
        return !tracks || !(kind & kKindNotTracking) ? 1 : 0;
    }
    return tracks && !(kind & kKindNotTracking) ? 1 : 0;
}

tbool FinPIScoreExpr::TestLoad() {
    if (Inci() == kNewInci) {
        FinPIScoreExpr last(MeasNum(), kNewInci, nullptr, nullptr, kAllKinds);
        // The measure's last record is looked up; if it belongs to another measure, nothing is
        // loaded.
        if (!last.LoadLastInci() || last.MeasNum() != MeasNum()) {
            return 0;
        }
        SetInci(last.Inci());
    }
    // Clearing the loaded mark forces Load to read the record again.
    SetLoaded(0);
    return Load();
}

tbool FinPIScoreExpr::Create() {
    // Older layouts, single-staff records and records already in a group take the plain create.
    // The copies get a group first, so their own Create calls take this path.
    if (!IsNewLayout() || staffList == 0 || group != 0) {
        return FinPIMeasOtherTemplate::Create();
    }
    twobyte highest = 0;
    FinPIScoreExpr other(MeasNum(), kNewInci, nullptr, nullptr, kAllKinds);
    // The new group is one past the highest in the measure: groups 0, 2 and 3 give 4.
    for (short inci = 0; other.LoadInci(inci); ++inci) {
        highest = std::max(highest, other.group);
    }
    group = static_cast<twobyte>(highest + 1);
    FinPIScoreExprStaffList list(nullptr, static_cast<utwobyte>(staffList));
    if (!list.Load()) {
        // The expression is not created without its list.
        group = 0;
        return Raise(FinPIAppError("FinPIScoreExpr::Create", "The expression's staff list does not load."));
    }
    // The placeholder staves -1 and -2 get copies too, when the list holds them.
    if (!CreateStaffListAssignment(list, -1) || !CreateStaffListAssignment(list, -2)) {
        return 0;
    }
    const twobyte part = FXBinding::GetCurrentPartID();
    // SlotToInst walks the score's slots (part 0) until a slot has no staff; the caller's part is
    // restored on each path after this point.
    FXBinding::SetCurrentPartID(0);
    for (twobyte slot = 1;; ++slot) {
        const twobyte staff = FXBinding::SlotToInst(slot, 0);
        if (staff == 0) {
            break;
        }
        if (!CreateStaffListAssignment(list, staff)) {
            FXBinding::SetCurrentPartID(part);
            return 0;
        }
    }
    FXBinding::SetCurrentPartID(part);
    // The staff copy for this record's own staff has set its inci; if there was none, it is still
    // kNewInci and TestLoad reads the measure's last record.
    return TestLoad();
}

tbool FinPIScoreExpr::CreateStaffListAssignment(const FinPIScoreExprStaffList& list, short staff) {
    const utwobyte bits = list.IsInstInList(staff, nullptr);
    if (bits == 0) {
        return 1;
    }
    // On the newer layout the raw singleStaff is used, so a placeholder compares by its negative
    // number.
    const twobyte own = IsNewLayout() ? singleStaff : SingleInst();
    FinPIScoreExpr copy(*this);
    copy.SetInci(kNewInci);
    copy.SetSingleInst(staff);
    // Copies for other staves get skip bits from the list: a staff in bit 1 only is skipped in
    // parts, in bit 2 only it is skipped in the score, and in both it is skipped in neither.
    if (staff != own) {
        copy.flags = static_cast<utwobyte>(copy.flags & ~(kSkipInParts | kSkipInScore));
        if ((bits & 1) && !(bits & 2)) {
            copy.flags = static_cast<utwobyte>(copy.flags | kSkipInParts);
        } else if ((bits & 2) && !(bits & 1)) {
            copy.flags = static_cast<utwobyte>(copy.flags | kSkipInScore);
        }
    }
    if (!copy.Create()) {
        return 0;
    }
    if (staff == own) {
        // This record takes the inci of the copy made for its own staff.
        SetInci(copy.Inci());
    }
    return 1;
}

tbool FinPIScoreExpr::IsForPlace(CMPER meas) const {
    const FinPIRegionView* region = Region();
    // With no region, or for another measure, the answer is 0. The staff compared is the one at
    // the region cursor.
    if (!region || MeasNum() != meas) {
        return 0;
    }
    const twobyte staff = region->Slot2Inst(region->CursorSlot());
    if (IsNewLayout()) {
        if (singleStaff == staff && staff != 0) {
            return 1;
        }
        // Placeholders match only through a full FinPIRegion; a plain region view never matches a
        // negative staff.
        const auto* whole = dynamic_cast<const FinPIRegion*>(region);
        return singleStaff < 0 && whole &&
                       whole->DoesInstMatchTopBotPlaceHolder(staff, static_cast<utwobyte>(singleStaff))
                   ? 1
                   : 0;
    }
    if (IsSingleStaff()) {
        return SingleInst() == staff ? 1 : 0;
    }
    if (StaffListCmper() == 0) {
        return 1;
    }
    FinPIScoreExprStaffList list(region, static_cast<utwobyte>(StaffListCmper()));
    if (!list.Load()) {
        // An older list that does not load is taken to cover every staff, like list 0.
        return 1;
    }
    return list.IsInstInList(staff, region) != 0 ? 1 : 0;
}

tbool FinPIScoreExpr::SkipOnCopyFrom() const {
    if (!DoesNoteBasedFlagMatch()) {
        return 1;
    }
    if (!IsNewLayout()) {
        return 0;
    }
    // Part 0 is the score: there, records marked kSkipInScore are skipped; in any part, records
    // marked kSkipInParts are skipped.
    const bool score = FXBinding::GetCurrentPartID() == 0;
    return (score && (flags & kSkipInScore)) || (!score && (flags & kSkipInParts)) ? 1 : 0;
}

tbool FinPIScoreExpr::SkipOnCopyTo() const {
    // A position held aside for a definition that cannot take EDU means the copy would lose it, so
    // the record is skipped.
    if (m_heldEDUPosition > 0 && !CanHorizontalPosBeEDUs()) {
        return 1;
    }
    if (!IsNewLayout() || !IsSingleStaff() || !TracksHorzNotePositioning()) {
        return 0;
    }
    // An entry of the source entry's sort (rest or note, grace or not) takes the expression under kind 1,
    // any other place under kind 4.
    FinPIEntryPtr target;
    if (GetTrackingNote(target)) {
        const bool rest = !target.IsNote();
        const bool grace = target.IsGrace() != 0;
        // The sort is compared with m_sourceWasRest and m_sourceWasGrace; both rest-ness and
        // grace-ness must agree.
        if (rest == (m_sourceWasRest != 0) && grace == (m_sourceWasGrace != 0)) {
            return (m_kind & kKindSameSort) ? 0 : 1;
        }
    }
    // With no entry to track, or one of another sort, only kind 4 takes the record.
    return (m_kind & kKindOtherSort) ? 0 : 1;
}
