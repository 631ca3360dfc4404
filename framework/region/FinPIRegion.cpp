// Construction, the measure cursor, durations, slots, layer mode and the staff and duration caches.
#include "FinPIRegion.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "FXBinding.h"
#include "FinPIDocSwitch.h"
#include "FinPIException.h"
#include "FinPIHostAnswers.h"
#include "FinPIStaffEraAnswers.h"
#include "FinPITGFPtr.h"

namespace {

// A measure's duration under the score's time signature comes from the measure's record, whose writes
// move the staff era: it is kept inside a step while that era stands.
struct DurationKey {
    utwobyte document = 0;
    twobyte measure = 0;
    bool operator==(const DurationKey&) const = default;
};

TimeEdu32 MeasureDuration(const FinPIDoc& document, twobyte meas) {
    // One store for every region and document; the key tells documents apart.
    static FinPIStaffEraAnswers<DurationKey, TimeEdu32, 1024> kept;
    const DurationKey key{document.ID(), meas};
    // The hash is the measure alone, so the same measure of two documents hashes alike and the key
    // separates them.
    const std::size_t hash = static_cast<utwobyte>(meas);
    if (const TimeEdu32* duration = kept.Find(hash, key)) {
        return *duration;
    }
    // The staff era is read before the host is asked, and it is kept with the answer.
    const std::uint64_t era = FinPIHostAnswers::StaffEra();
    const auto duration = static_cast<TimeEdu32>(document.GetMeasureDuration(0, meas));
    kept.Keep(hash, key, era, duration);
    return duration;
}

}  // namespace

FinPIRegion::FinPIRegion() : m_region{}, m_document(FXBinding::GetCurrentViriziDocument()) {}

FinPIRegion::FinPIRegion(const EREGION& region) : FinPIRegion() {
    m_region = region;
}

FinPIRegion::FinPIRegion(CMPER inst, twobyte meas) : FinPIRegion() {
    // The cursor goes onto the region's slot only when the staff has a slot in list 0.
    if (Init(inst, 0, EXMEASRANGE{meas, 0, meas, kEndOfMeasure})) {
        MoveFirstMeas(m_region.start.slot);
    }
}

FinPIRegion::FinPIRegion(CMPER inst, CMPER list, twobyte meas, TimeEdu32 pos) : FinPIRegion() {
    Init(inst, list, EXMEASRANGE{meas, pos, meas, pos});
}

FinPIRegion::FinPIRegion(CMPER inst, CMPER list, const EXMEASRANGE& range, const FinPIDoc& document)
    : FinPIRegion() {
    // The document is set before Init, since Init finds the staff's slot through it.
    m_document = document;
    Init(inst, list, range);
}

FinPIRegion::FinPIRegion(const FinPIRegion& other) : FinPIRegion() {
    // The default constructor runs first, so the caches start empty rather than copied.
    CloneThis(other);
}

FinPIRegion& FinPIRegion::operator=(const FinPIRegion& other) {
    if (this != &other) {
        // This region's caches go before the other region's points and cursor are taken.
        DeleteThis();
        CloneThis(other);
    }
    return *this;
}

std::unique_ptr<FinPIRegionView> FinPIRegion::NewRegion() const {
    return std::make_unique<FinPIRegion>();
}

FinPIRegion::~FinPIRegion() {
    DeleteThis();
}

// Points, document, cursor, layer mode and flag words are copied; the frame, staff and duration
// caches are not.
void FinPIRegion::CloneThis(const FinPIRegion& other) {
    m_region = other.m_region;
    m_document = other.m_document;
    m_cursorSlot = other.m_cursorSlot;
    m_cursorMeas = other.m_cursorMeas;
    m_cursorMeasStart = other.m_cursorMeasStart;
    m_cursorValid = other.m_cursorValid;
    m_singleLayer = other.m_singleLayer;
    m_layer = other.m_layer;
    m_tgfFlags = other.m_tgfFlags;
}

void FinPIRegion::DeleteThis() {
    CacheDispose();
}

void FinPIRegion::InitNull() {
    ClearCursor();
}

void FinPIRegion::ClearCursor() {
    m_cursorSlot = 0;
    m_cursorMeas = 0;
    m_cursorMeasStart = 0;
    m_cursorValid = 0;
}

void FinPIRegion::Init(const EREGION* region) {
    // The frame cache is laid out per layer, so it is dropped when leaving single-layer mode.
    if (m_singleLayer) {
        TGFCacheDispose();
    }
    ClearCursor();
    m_singleLayer = 0;
    m_layer = 0;
    if (region) {
        m_region = *region;
    }
}

tbool FinPIRegion::Init(CMPER inst, CMPER list, const EXMEASRANGE& range) {
    Init(nullptr);
    m_region.start.instrumentList = list;
    m_region.end.instrumentList = list;
    // The slot is looked up in the list just set on the start point; 0 means the staff is not in
    // that list.
    const twobyte slot = Inst2Slot(static_cast<twobyte>(inst));
    if (slot == 0) {
        m_region = EREGION{};
        char text[40];
        std::snprintf(text, sizeof text, "Invalid IUList [%d]", int{list});
        return Raise(FinPIAppError("void FinPIRegion::Init(CMPER, CMPER, const EXMEASRANGE&)", text));
    }
    m_region.start.slot = slot;
    m_region.end.slot = slot;
    m_region.start.measure = range.startMeasure;
    m_region.start.position = range.startPosition;
    m_region.end.measure = range.endMeasure;
    m_region.end.position = range.endPosition;
    return 1;
}

void FinPIRegion::GetMeasRange(EXMEASRANGE& range) const {
    range = EXMEASRANGE{m_region.start.measure, m_region.start.position, m_region.end.measure,
                        m_region.end.position};
}

tbool FinPIRegion::RestartCursor(twobyte slot) {
    if (!SlotIsValid(slot)) {
        ClearCursor();
        return 0;
    }
    m_cursorSlot = slot;
    m_cursorMeas = m_region.start.measure;
    // A start position of 256 puts the first measure's start at -256, so region position 0 lies
    // 256 EDU into that measure.
    m_cursorMeasStart = -m_region.start.position;
    m_cursorValid = 1;
    return 1;
}

tbool FinPIRegion::MoveFirstMeas(twobyte slot) {
    return RestartCursor(slot);
}

tbool FinPIRegion::MoveNextMeas() {
    // Stepping past the end measure clears the cursor.
    if (!m_cursorValid || !SlotIsValid(m_cursorSlot) || m_cursorMeas + 1 > m_region.end.measure) {
        ClearCursor();
        return 0;
    }
    // A first measure starting at -256 with 1024 EDU puts the next measure's start at 768.
    m_cursorMeasStart += DuraOfMeas(m_cursorMeas);
    ++m_cursorMeas;
    return 1;
}

tbool FinPIRegion::MoveToDuraPos(TimeEdu32 pos, TimeEdu32 graceOffset) {
    if (!m_cursorValid || pos < 0) {
        ClearCursor();
        return 0;
    }
    FinPIDocSwitch current(m_document.ID());
    // A position before the cursor's measure restarts from the first measure. Position 0 is the
    // region's start point, which lies in the first measure, so it returns at once.
    if (pos == 0 || pos < m_cursorMeasStart) {
        RestartCursor(m_cursorSlot);
        if (pos == 0) {
            return m_cursorValid;
        }
    }
    while (m_cursorValid) {
        const TimeEdu32 end = m_cursorMeasStart + DuraOfMeas(m_cursorMeas);
        // With a measure spanning 0 to 1024, pos 1024 stays in it for grace offset -1 and moves on
        // for 0.
        if (pos < end || (pos == end && graceOffset < 0)) {
            break;
        }
        MoveNextMeas();
    }
    return m_cursorValid;
}

TimeEdu32 FinPIRegion::DuraOfMeas(twobyte meas) const {
    const int index = meas - m_region.start.measure;
    // The duration cache counts from the start measure; measures outside it fall back to the
    // shared store.
    if (index >= 0 && index < static_cast<int>(m_duraCache.size())) {
        return m_duraCache[static_cast<std::size_t>(index)];
    }
    return MeasureDuration(m_document, meas);
}

TimeEdu32 FinPIRegion::SelectedDuraOfMeas(twobyte meas) const {
    const TimeEdu32 dura = DuraOfMeas(meas);
    const EMUSICPOINT& start = m_region.start;
    const EMUSICPOINT& end = m_region.end;
    // The end position is inclusive, and kEndOfMeasure takes the whole measure. A one-measure
    // region from 256 to 767 selects 768 - 256 = 512.
    const TimeEdu32 endDura = end.position == kEndOfMeasure ? dura : end.position + 1;
    if (start.measure == end.measure) {
        // An end before the start selects 0 rather than a negative duration.
        return std::max(endDura - start.position, TimeEdu32{0});
    }
    if (meas == start.measure) {
        return std::max(dura - start.position, TimeEdu32{0});
    }
    // Measures between the first and the last are selected whole.
    return meas == end.measure ? endDura : dura;
}

TimeEdu32 FinPIRegion::SelectedDuraOfCurrMeas() const {
    return m_cursorValid ? SelectedDuraOfMeas(m_cursorMeas) : 0;
}

TimeEdu32 FinPIRegion::SelectedDura() const {
    TimeEdu32 sum = 0;
    // The counter is an int, so an end measure of 0x7FFF cannot wrap a twobyte.
    for (int meas = m_region.start.measure; meas <= m_region.end.measure; ++meas) {
        sum += SelectedDuraOfMeas(static_cast<twobyte>(meas));
    }
    return sum;
}

twobyte FinPIRegion::Slot2Inst(twobyte slot) const {
    // Without the staff cache each call asks the document. With it, slot 1 is element 0, and slots
    // past the cached ones give 0.
    if (m_staffCache.empty()) {
        return m_document.SlotToInst(slot, m_region.start.instrumentList);
    }
    return slot >= 1 && slot <= static_cast<int>(m_staffCache.size())
               ? m_staffCache[static_cast<std::size_t>(slot - 1)]
               : twobyte{0};
}

twobyte FinPIRegion::Inst2Slot(twobyte inst) const {
    if (m_staffCache.empty()) {
        return m_document.InstToSlot(inst, m_region.start.instrumentList);
    }
    const auto found = std::find(m_staffCache.begin(), m_staffCache.end(), inst);
    // A staff at element 0 is slot 1; a staff that is not cached gives 0.
    return found == m_staffCache.end() ? twobyte{0} : static_cast<twobyte>(found - m_staffCache.begin() + 1);
}

tbool FinPIRegion::SlotIsValid(twobyte slot) const {
    // Either slot may be the lower one.
    const auto [low, high] = std::minmax(m_region.start.slot, m_region.end.slot);
    return slot >= low && slot <= high;
}

twobyte FinPIRegion::BotListInst() const {
    twobyte bottom = 0;
    // Stops at the first slot without a staff.
    for (int slot = 1; slot <= 0x7FFF; ++slot) {
        const twobyte inst = Slot2Inst(static_cast<twobyte>(slot));
        if (inst == 0) {
            break;
        }
        bottom = inst;
    }
    return bottom;
}

tbool FinPIRegion::DoesInstMatchTopBotPlaceHolder(twobyte inst, utwobyte placeholder) const {
    // 65534 matches the bottom staff and 65535 the top staff; any other placeholder matches
    // nothing.
    if (placeholder == kBottomStaffPlaceholder) {
        return inst == BotListInst();
    }
    if (placeholder >= kTopStaffPlaceholder) {
        return inst == Slot2Inst(1);
    }
    return 0;
}

twobyte FinPIRegion::LastOccupiedSlot(utwobyte list) const {
    twobyte last = 0;
    // Counts up to the first slot without a staff, at most 0x7FFF.
    while (last < 0x7FFF && m_document.SlotToInst(static_cast<twobyte>(last + 1), list) >= 1) {
        ++last;
    }
    return last;
}

void FinPIRegion::ChangeToIUList(utwobyte list) {
    InstCacheDispose();
    // Both staves are read under the old lists before the lists are replaced.
    const twobyte startStaff = m_document.SlotToInst(m_region.start.slot, m_region.start.instrumentList);
    const twobyte endStaff = m_document.SlotToInst(m_region.end.slot, m_region.end.instrumentList);
    m_region.start.instrumentList = list;
    m_region.end.instrumentList = list;
    m_region.start.slot = m_document.InstToSlot(startStaff, list);
    m_region.end.slot = m_document.InstToSlot(endStaff, list);
    if (m_region.start.slot == 0) {
        Raise(FinPIAppError("void FinPIRegion::ChangeToIUList(int)", "New first slot is zero."));
        // The error is parked and the region stays usable: the start falls back to slot 1.
        m_region.start.slot = 1;
    }
    if (m_region.end.slot == 0) {
        Raise(FinPIAppError("void FinPIRegion::ChangeToIUList(int)", "New last slot is zero."));
        // The end falls back to the list's last staff, at least slot 1.
        m_region.end.slot = std::max(LastOccupiedSlot(list), twobyte{1});
    }
}

void FinPIRegion::MaximizeVertical(utwobyte list) {
    InstCacheDispose();
    m_region.start.instrumentList = list;
    m_region.end.instrumentList = list;
    m_region.start.slot = 1;
    // A list with no staff at slot 1 leaves the end slot 0.
    m_region.end.slot = LastOccupiedSlot(list);
}

void FinPIRegion::SetSingleLayer(twobyte layer) {
    // A layer outside 0 to the host's maximum is ignored, and the mode stays as it was.
    if (layer < 0 || layer >= FXBinding::GetMaxLayers()) {
        return;
    }
    // The frame cache holds one layer in this mode, so it is dropped when the mode starts or the
    // layer changes.
    if (!m_singleLayer || layer != m_layer) {
        TGFCacheDispose();
    }
    m_layer = layer;
    m_singleLayer = 1;
}

void FinPIRegion::SetMultiLayer() {
    if (m_singleLayer) {
        TGFCacheDispose();
    }
    m_singleLayer = 0;
    m_layer = 0;
}

tbool FinPIRegion::InstCacheCreate() {
    InstCacheDispose();
    // Slots are cached from 1 up to the first slot without a staff, under the start point's list.
    for (int slot = 1; slot <= 0x7FFF; ++slot) {
        const twobyte inst = m_document.SlotToInst(static_cast<twobyte>(slot), m_region.start.instrumentList);
        if (inst < 1) {
            break;
        }
        m_staffCache.push_back(inst);
    }
    return 1;
}

void FinPIRegion::InstCacheDispose() {
    m_staffCache.clear();
}

tbool FinPIRegion::DuraCacheCreate() {
    DuraCacheDispose();
    // One duration per measure from the start measure, matching the index that DuraOfMeas reads.
    for (int meas = m_region.start.measure; meas <= m_region.end.measure; ++meas) {
        m_duraCache.push_back(
            static_cast<TimeEdu32>(m_document.GetMeasureDuration(0, static_cast<twobyte>(meas))));
    }
    return 1;
}

void FinPIRegion::DuraCacheDispose() {
    m_duraCache.clear();
}

tbool FinPIRegion::CacheCreate() {
    // Each cache is built before the results are combined, so a failure in one does not skip the
    // others.
    const tbool frames = TGFCacheCreate();
    const tbool staves = InstCacheCreate();
    const tbool durations = DuraCacheCreate();
    return frames && staves && durations;
}

void FinPIRegion::CacheDispose() {
    TGFCacheDispose();
    InstCacheDispose();
    DuraCacheDispose();
}
