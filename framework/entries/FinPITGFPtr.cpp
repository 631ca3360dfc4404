// Frame handles: life cycle, copies, slot searches, neighbours, saving and reloading.
#include "FinPITGFPtr.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>

#include "FXBinding.h"
#include "FinPIDocSwitch.h"
#include "FinPIEntryAnswers.h"
#include "FinPIEntryPtr.h"
#include "FinPIException.h"
#include "FinPIGfhold.h"
#include "FinPIHostAnswers.h"
#include "FinPIHostVersion.h"
#include "FinPIMetricsCache.h"
#include "FinPIStaff.h"
#include "FinPIStaffStates.h"

namespace {
constexpr long kAnyGraceOffset = 0x7FFFFFFF;
// The host fills the tuplet-information array only above this version value.
constexpr ufourbyte kTupletInfoVersion = 0x0A000000;

// The measure durations of the places of the frames loaded last, kept inside a step while the staff era
// stands: a measure's duration follows its time signature, held in records that are neither frames nor
// attached to entries, and every write of such a record moves that era. A place has one seat in the table,
// which a later place with the same seat takes: the seats cover the staves of a score over a few measures,
// as a walk and the neighbours it asks about need.
struct KeptDurations {
    utwobyte document = 0;
    twobyte staff = 0;
    twobyte measure = 0;
    std::uint64_t era = 0;
    TimeEdu32 measureDuration = 0;
    TimeEdu32 staffDuration = 0;
};
constexpr std::size_t kDurationSeats = 256;
std::array<KeptDurations, kDurationSeats> gDurations;

KeptDurations& SeatOf(twobyte staff, twobyte measure) {
    const auto place =
        static_cast<std::size_t>(static_cast<utwobyte>(measure)) * 32 + static_cast<utwobyte>(staff);
    return gDurations[place % kDurationSeats];
}

const KeptDurations* FindDurations(utwobyte document, twobyte staff, twobyte measure) {
    if (!FinPIHostAnswers::InStep()) {
        return nullptr;
    }
    const KeptDurations& kept = SeatOf(staff, measure);
    const bool found = kept.era == FinPIHostAnswers::StaffEra() && kept.measure == measure &&
                       kept.staff == staff && kept.document == document && kept.measureDuration != 0;
    return found ? &kept : nullptr;
}

void KeepDurations(const KeptDurations& durations) {
    if (FinPIHostAnswers::InStep()) {
        SeatOf(durations.staff, durations.measure) = durations;
    }
}

// Whether every bit of flag is set in flags.
bool HasFlags(ufourbyte flags, ufourbyte flag) {
    return (flags & flag) == flag;
}
}  // namespace

namespace {

// The answers of a kind kept for the frame in the step (unkept ones outside a step or without a frame).
template <class Answers>
std::shared_ptr<Answers> FrameShared(FinPIHostAnswers::Shared kind, const FinPIHostAnswers::FrameKey& key,
                                     const EXTGF2005a* frame) {
    const auto make = [] { return std::make_shared<Answers>(); };
    const auto dropAll = [](void* answers) { static_cast<Answers*>(answers)->DropAll(); };
    return frame ? std::static_pointer_cast<Answers>(FinPIHostAnswers::FrameAnswers(kind, key, make, dropAll))
                 : make();
}

}  // namespace

FinPITGFPtr::FinPITGFPtr(short inst, short meas, short layer, short doc)
    : FinPIDoc(doc ? static_cast<utwobyte>(doc) : FXBinding::GetCurrentViriziDocument()) {
    const short slot = InstToSlot(inst, 0);
    if (slot > 0) {
        m_frame = LoadTGF(0, slot, meas, layer, 1);
    }
    m_own = m_frame ? 1 : 0;
    SetDurations();
}

FinPITGFPtr::FinPITGFPtr(EXTGF2005a* frame, short own) : FinPIDoc(FXBinding::GetCurrentViriziDocument()) {
    m_frame = frame;
    m_own = frame && own ? 1 : 0;
    SetDurations();
}

FinPITGFPtr::FinPITGFPtr(EXTGF2005a* frame, short own, TimeEdu32 measDuration, TimeEdu32 staffMeasDuration)
    : FinPIDoc(FXBinding::GetCurrentViriziDocument()),
      m_frame(frame),
      m_own(frame && own ? 1 : 0),
      m_measDuration(frame ? measDuration : 0),
      m_staffMeasDuration(frame ? staffMeasDuration : 0) {}

FinPITGFPtr& FinPITGFPtr::operator=(const FinPITGFPtr& src) {
    if (this != &src) {
        DeleteTGFPtr();
        FinPIDoc::operator=(src);
        m_own = src.m_own;
        m_measDuration = src.m_measDuration;
        m_staffMeasDuration = src.m_staffMeasDuration;
        m_states = src.SharedStates();
        CopyTGFPtr(src);
    }
    return *this;
}

FinPITGFPtr::FinPITGFPtr(const FinPIDoc& doc, EXTGF2005a* frame) : FinPIDoc(doc) {
    m_frame = frame;
    m_own = frame ? 1 : 0;
    SetDurations();
}

FinPIStaffStates& FinPITGFPtr::FindStates() const {
    Shared& shared = *SharedStates().Get();
    if (!shared.states) {
        // Every layer's frames of a staff and measure share its states.
        shared.states = FrameShared<FinPIStaffStates>(FinPIHostAnswers::Shared::kStaff,
                                                      {ID(), 0, Inst(), Meas(), 0}, m_frame);
    }
    return *shared.states;
}

FinPIEntryAnswers& FinPITGFPtr::FindEntryAnswers() const {
    Shared& shared = *SharedStates().Get();
    if (!shared.entries) {
        const utwobyte list = m_frame ? m_frame->instrumentList : 0;
        shared.entries = FrameShared<FinPIEntryAnswers>(FinPIHostAnswers::Shared::kEntries,
                                                        {ID(), list, Inst(), Meas(), Layer()}, m_frame);
    }
    return *shared.entries;
}

namespace {

// The blocks of shared parts let go, linked through their first bytes; a few are kept, as handles are
// made and dropped a few at a time.
class SpareBlocks {
public:
    explicit SpareBlocks(std::size_t size) : m_size(size) {}
    SpareBlocks(const SpareBlocks&) = delete;
    SpareBlocks& operator=(const SpareBlocks&) = delete;
    ~SpareBlocks() {
        while (m_first) {
            ::operator delete(Take());
        }
    }

    void* Take() {
        if (!m_first) {
            return ::operator new(m_size);
        }
        void* block = m_first;
        m_first = *static_cast<void**>(block);
        --m_count;
        return block;
    }
    void Give(void* block) {
        if (m_count == kMostKept) {
            ::operator delete(block);
            return;
        }
        *static_cast<void**>(block) = m_first;
        m_first = block;
        ++m_count;
    }

private:
    static constexpr std::size_t kMostKept = 256;
    std::size_t m_size;
    void* m_first = nullptr;
    std::size_t m_count = 0;
};

// The spare blocks of one size, the size of the shared parts.
SpareBlocks& SpareShared(std::size_t size) {
    static SpareBlocks spare(size);
    return spare;
}

}  // namespace

void* FinPITGFPtr::Shared::operator new(std::size_t size) {
    return SpareShared(size).Take();
}

void FinPITGFPtr::Shared::operator delete(void* block, std::size_t size) {
    SpareShared(size).Give(block);
}

FinPITGFPtr::SharedHold FinPITGFPtr::NewShared() {
    return SharedHold(new Shared());
}

void FinPITGFPtr::SharedHold::Delete(Counted* counted) {
    delete static_cast<Shared*>(counted);
}

void FinPITGFPtr::SetDurations() {
    if (!m_frame) {
        m_measDuration = 0;
        m_staffMeasDuration = 0;
        return;
    }
    const twobyte staff = m_frame->staff;
    const twobyte measure = m_frame->measure;
    if (const KeptDurations* kept = FindDurations(ID(), staff, measure)) {
        m_measDuration = kept->measureDuration;
        m_staffMeasDuration = kept->staffDuration;
        return;
    }
    m_measDuration = static_cast<TimeEdu32>(GetMeasureDuration(0, measure));
    m_staffMeasDuration = static_cast<TimeEdu32>(GetMeasureDuration(staff, measure));
    // Read after the host's answers: a switch to the handle's document and back moves the era but changes no
    // time signature. A measure without a duration is not kept.
    if (m_measDuration != 0) {
        KeepDurations(
            {ID(), staff, measure, FinPIHostAnswers::StaffEra(), m_measDuration, m_staffMeasDuration});
    }
}

void FinPITGFPtr::CopyTGFPtr(const FinPITGFPtr& src) {
    if (src.m_own && src.m_frame) {
        m_frame = src.LoadCopy();
    } else {
        m_frame = src.m_frame;
    }
}

EXTGF2005a* FinPITGFPtr::LoadCopy() const {
    const EXTGF2005a& f = *m_frame;
    return LoadTGF(f.instrumentList, f.slot, f.measure, f.layer, 1);
}

EXTGF2005a* FinPITGFPtr::LoadTGF(utwobyte list, short slot, short meas, short layer, short flag) const {
    const FinPIDocSwitch current(ID());
    return current.Reached() ? FXBinding::LoadTGF(list, slot, meas, layer, flag) : nullptr;
}

void FinPITGFPtr::FreeTGF(EXTGF2005a* frame) const {
    const FinPIDocSwitch current(ID());
    FXBinding::FreeTGF(frame);
}

tbool FinPITGFPtr::IsSame(const FinPITGFPtr& other) const {
    if (m_frame == other.m_frame) {
        return 1;
    }
    if (!m_frame || !other.m_frame) {
        return 0;
    }
    return ID() == other.ID() && Inst() == other.Inst() && Meas() == other.Meas() && Layer() == other.Layer();
}

tbool FinPITGFPtr::IsEqual(const FinPITGFPtr& other) const {
    if (EntryCount() != other.EntryCount()) {
        return 0;
    }
    for (short slot = 0; slot < EntryCount(); ++slot) {
        if (!FinPIEntryPtr(slot, *this).IsEqual(FinPIEntryPtr(slot, other), 0)) {
            return 0;
        }
    }
    return 1;
}

short FinPITGFPtr::EntrySlot(long entnum) const {
    for (short slot = 0; slot < EntryCount(); ++slot) {
        if (m_frame->entries[slot].entryNumber == static_cast<ufourbyte>(entnum)) {
            return slot;
        }
    }
    return -1;
}

short FinPITGFPtr::EntrySlotForDuraPosV1V2Check(long pos, long graceDur, short v1v2Check,
                                                short wantV2) const {
    if (!m_frame) {
        return -1;
    }
    if (m_own) {
        // A cursor on an owned frame reads a copy of it, the frame as the document holds it: so does the
        // search, on one copy, over the slots that both frames have.
        const FinPITGFPtr copy(*this);
        return copy.SlotAtPosition(pos, graceDur, v1v2Check, wantV2,
                                   std::min(EntryCount(), copy.EntryCount()));
    }
    return SlotAtPosition(pos, graceDur, v1v2Check, wantV2, EntryCount());
}

short FinPITGFPtr::SlotAtPosition(long pos, long graceDur, short v1v2Check, short wantV2, short count) const {
    if (!m_frame) {
        return -1;
    }
    // One pass: the first entry of the wanted voice, else the first of either voice.
    short eitherVoice = -1;
    for (short slot = 0; slot < count; ++slot) {
        const EXENTRY& entry = m_frame->entries[slot];
        if (GlobalEdu(entry.elapsed) != pos) {
            continue;
        }
        if (graceDur != kAnyGraceOffset && GraceOffsetAt(slot) != graceDur) {
            continue;
        }
        if (!v1v2Check || HasFlags(entry.flags, FX_ENTRY_VOICE2) == (wantV2 != 0)) {
            return slot;
        }
        if (eitherVoice < 0) {
            eitherVoice = slot;
        }
    }
    return eitherVoice;
}

long FinPITGFPtr::GraceOffsetAt(short slot) const {
    long total = 0;
    for (short next = slot; next < EntryCount() && HasFlags(m_frame->entries[next].flags, FX_ENTRY_GRACE);
         ++next) {
        total += m_frame->entries[next].duration;
    }
    return -total;
}

tbool FinPITGFPtr::IsMultiLayer() const {
    if (!m_frame) {
        return 0;
    }
    const FinPIDocSwitch current(ID());
    const FinPIGfhold holder(static_cast<utwobyte>(Inst()), static_cast<utwobyte>(Meas()), 1);
    return holder.IsLoaded() && holder.IsMultiLayer();
}

FinPIStaff FinPITGFPtr::Staff(short inst, long edu) const {
    return {StaffInPlace(inst, edu), Meas(), static_cast<TimeEdu32>(edu)};
}

const FinPIStaff& FinPITGFPtr::StaffInPlace(short inst, long edu) const {
    if (!m_frame) {
        Raise(FinPIAppError("FinPITGFPtr::Staff", "TGF is null."));
        // Staff 0 does not exist: the staff comes back unloaded.
        return States().StaffInPlace(ID(), 0, 0, 0);
    }
    return States().StaffInPlace(ID(), static_cast<CMPER>(inst), Meas(), static_cast<TimeEdu32>(edu));
}

FinPIClef FinPITGFPtr::Clef(short inst, long staffEdu) const {
    return ClefInPlace(inst, staffEdu);
}

const FinPIClef& FinPITGFPtr::ClefInPlace(short inst, long staffEdu) const {
    return States().ClefInPlace(ID(), inst, Meas(), staffEdu);
}

FinPIStaff FinPITGFPtr::Staff(long edu) const {
    return Staff(Inst(), edu);
}

tbool FinPITGFPtr::SaveTGF() const {
    if (FXBinding::GetCurrentViriziDocument() != ID()) {
        return Raise(FinPIAppError("FinPITGFPtr::SaveTGF", "Attempted to update a non-current document"));
    }
    if (!m_frame || !FXBinding::SaveTGF(m_frame)) {
        return 0;
    }
    // The saved entries move the layout: nothing measured before answers for them any more.
    FinPIMetricsCache::InitCache();
    return 1;
}

tbool FinPITGFPtr::ReloadTGF(short save) {
    if (!m_own) {
        return Raise(FinPIAppError("FinPITGFPtr::ReloadTGF", "TGFPtr is not self-destroy."));
    }
    if (!m_frame) {
        return Raise(FinPIAppError("FinPITGFPtr::ReloadTGF", "TGFPtr is NULL."));
    }
    const FinPIDocSwitch current(ID());
    if (save && !SaveTGF()) {
        return Raise(FinPISaveEDataFailed("FinPITGFPtr::ReloadTGF", 'aTGF'));
    }
    EXTGF2005a* fresh = LoadTGF(m_frame->instrumentList, m_frame->slot, m_frame->measure, m_frame->layer, 1);
    if (!fresh) {
        return Raise(FinPIAppError("FinPITGFPtr::ReloadTGF", "Unable to reload."));
    }
    DeleteTGFPtr();
    m_frame = fresh;
    return 1;
}

FinPITGFPtr FinPITGFPtr::NextTGF() const {
    if (!m_frame) {
        return FinPITGFPtr(*this, nullptr);
    }
    const EXTGF2005a& f = *m_frame;
    return FinPITGFPtr(*this,
                       LoadTGF(f.instrumentList, f.slot, static_cast<short>(f.measure + 1), f.layer, 1));
}

FinPITGFPtr FinPITGFPtr::PrevTGF() const {
    if (!m_frame || m_frame->measure <= 1) {
        return FinPITGFPtr(*this, nullptr);
    }
    const EXTGF2005a& f = *m_frame;
    return FinPITGFPtr(*this,
                       LoadTGF(f.instrumentList, f.slot, static_cast<short>(f.measure - 1), f.layer, 1));
}

const EXTUPLETINFO* FinPITGFPtr::GetTupletInfo(short slot, short inci) const {
    if (FinPIHostVersion::value <= kTupletInfoVersion || !m_frame || !m_frame->tuplets) {
        return nullptr;
    }
    for (short i = 0; i < m_frame->tupletCount; ++i) {
        const EXTUPLETINFO& info = m_frame->tuplets[i];
        if (info.firstSlot == slot && info.inci == inci) {
            return &info;
        }
    }
    return nullptr;
}
