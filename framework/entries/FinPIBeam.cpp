// Beam groups: construction with the beam preferences, which entries belong, and the group's queries.
#include "FinPIBeam.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "FinPIDocSwitch.h"
#include "FinPIException.h"
#include "FinPIPreferenceAnswer.h"
#include "FinPIStaff.h"

namespace {
// Numbers of the three miscellaneous preference blocks InitPrefs loads, in the order options,
// slope, width.
constexpr short kBeamOptionsBlock = 41;
constexpr short kBeamSlopeBlock = 20;
constexpr short kBeamWidthBlock = 62;
}  // namespace

// Loads the document's beam preferences, then takes the start entry's stem-detail record if it has
// one, else resets m_record to defaults with tag 0. A failed preference load ends construction
// after its raise; a null start raises only after the default record is set.
FinPIBeam::FinPIBeam(FinPIEntryPtr start, FinPIEntryPtr end)
    : m_start(std::move(start)), m_end(std::move(end)), m_sameFrame(m_start.IsSame(m_end)) {
    if (!InitPrefs()) {
        return;
    }
    if (m_start.HasFlag(FX_ENTRY_STEM_DETAILS, 0, 0) && LoadAltRecord()) {
        return;
    }
    RevertToDefault(&m_record, kPrimaryKey);
    m_tag = 0;
    if (m_start.IsNull()) {
        Raise(FinPIAppError("FinPIBeam::FinPIBeam", "Attempted to create a beam with null endpoints."));
    }
}

// The preferences of the start entry's document, whose records the group edits. Inside a step the blocks
// read last for the document serve while no preference is written.
tbool FinPIBeam::InitPrefs() {
    // Every group of a pass reads the same three blocks: those read last serve while no preference is
    // written.
    struct Blocks {
        PrefBlock options;
        PrefBlock slope;
        PrefBlock width;
    };
    // One store shared by every FinPIBeam, keyed by the start entry's ID.
    static FinPIPreferenceAnswer<Blocks> kept;
    if (const Blocks* known = kept.Find(m_start.ID())) {
        std::ranges::copy(known->options, m_options);
        std::ranges::copy(known->slope, m_slope);
        std::ranges::copy(known->width, m_width);
        return 1;
    }
    // Switches to the entry's document for the reads; if Reached reports false or any block fails
    // to load, the raise's result is returned and nothing is kept, so the next group reads again.
    const FinPIDocSwitch here(m_start.ID());
    const struct {
        short number;
        PrefBlock& block;
    } blocks[] = {{kBeamOptionsBlock, m_options}, {kBeamSlopeBlock, m_slope}, {kBeamWidthBlock, m_width}};
    for (const auto& b : blocks) {
        if (!here.Reached() ||
            FinPIUtil::QLFX_MiscPrefDataIO(FinPIUtil::IO_LOAD, b.number, b.block, sizeof b.block) == 0) {
            return Raise(FinPILoadEDataFailed("FinPIBeam::InitPrefs", FinPIUtil::MiscPrefTag(b.number)));
        }
    }
    Blocks read{};
    std::ranges::copy(m_options, read.options);
    std::ranges::copy(m_slope, read.slope);
    std::ranges::copy(m_width, read.width);
    kept.Keep(m_start.ID(), read);
    return 1;
}

// Clamps to twobyte's limits, so an out-of-range value sticks at the nearest limit rather than
// wrapping.
twobyte FinPIBeam::Saturated(long value) {
    return static_cast<twobyte>(
        std::clamp<long>(value, std::numeric_limits<twobyte>::min(), std::numeric_limits<twobyte>::max()));
}

void FinPIBeam::SetStemDetailsFlag(FinPIEntryPtr& entry, bool set) {
    if (EXENTRY* record = entry.Entry()) {
        record->flags =
            set ? (record->flags | FX_ENTRY_STEM_DETAILS) : (record->flags & ~FX_ENTRY_STEM_DETAILS);
    }
}

// Within one frame only slots count; across frames an entry of the start measure must be at or
// after the start slot, one of the end measure at or before the end slot. Start measure 3 slot 2,
// end measure 4 slot 1: measure 3 slot 0 is out, measure 4 slot 1 in.
tbool FinPIBeam::IsEntryInBeam(const FinPIEntryPtr& entry) const {
    if (entry.IsNull() || m_start.IsNull() || m_end.IsNull()) {
        return 0;
    }
    const short slot = entry.Slot();
    if (m_sameFrame) {
        return m_start.Slot() <= slot && slot <= m_end.Slot();
    }
    const short measure = entry.Meas();
    if (measure < m_start.Meas() || measure > m_end.Meas()) {
        return 0;
    }
    if (measure == m_start.Meas() && slot < m_start.Slot()) {
        return 0;
    }
    return measure != m_end.Meas() || slot <= m_end.Slot();
}

short FinPIBeam::GetNumberOfNotes() const {
    short count = 0;
    EachEntry([&count](const FinPIEntryPtr&) {
        ++count;
        return true;
    });
    return count;
}

// Only entries whose grace status matches the start's add to the beam count.
short FinPIBeam::GetNumberOfBeams() const {
    short beams = 0;
    const tbool grace = m_start.IsGrace();
    EachEntry([&](const FinPIEntryPtr& entry) {
        if (entry.IsGrace() == grace) {
            beams = std::max(beams, entry.NumFlags());
        }
        return true;
    });
    return beams;
}

tbool FinPIBeam::HasOverrideStem() const {
    return FirstOverride() != 0;
}

// Stops at the first forced up or down stem, or at the end entry; 0 when none is found.
short FinPIBeam::FirstOverride() const {
    short forced = 0;
    EachEntry([&](const FinPIEntryPtr& entry) {
        const short value = entry.StemDirectionOverride();
        if (value == FinPIUtil::STEMDIR_UP || value == FinPIUtil::STEMDIR_DOWN) {
            forced = value;
        }
        return forced == 0 && !IsEnd(entry);
    });
    return forced;
}

// Compares the entry count with the slot span: slots 2 to 5 span 4, so 3 or 5 entries make this
// true.
tbool FinPIBeam::HasV2Embedded() const {
    return GetNumberOfNotes() != m_end.Slot() + 1 - m_start.Slot();
}

tbool FinPIBeam::HasRhythmicSlashNotation() const {
    return !EachEntry([](const FinPIEntryPtr& entry) {
        return entry.Staff().AltNotationType() != FinPIStaff::kRhythmicSlashNotation;
    });
}

tbool FinPIBeam::HasSingletonBeamStub() const {
    return !EachEntry([this](const FinPIEntryPtr& entry) { return SingletonBeamStub(entry) <= 0; });
}

// A single-entry group checks only its start; otherwise a rest at either end counts.
tbool FinPIBeam::HasRestAtEndPoint() const {
    return !m_start.IsNote() || (!IsSingleEntry() && !m_end.IsNote());
}

// A missing entry record counts as having none of the mask's bits.
tbool FinPIBeam::CheckStartEndFlags(ufourbyte mask) const {
    const auto shares = [mask](const FinPIEntryPtr& entry) {
        return entry.Entry() && (entry.Entry()->flags & mask) != 0;
    };
    return shares(m_start) || (!IsSingleEntry() && shares(m_end));
}

tbool FinPIBeam::HasCustomStemAtEndPoint(Direction dir) const {
    return m_start.HasCustomStem(dir) || (!IsSingleEntry() && m_end.HasCustomStem(dir));
}

// Any direction that does not resolve to up gives a down tag.
unsigned long FinPIBeam::GetExTag(Direction dir, long secondary) const {
    const bool up = Resolved(dir) == FinPIUtil::STEMDIR_UP;
    if (secondary) {
        return up ? SecondaryBeamUp_TAG : SecondaryBeamDown_TAG;
    }
    return up ? PrimaryBeamUp_TAG : PrimaryBeamDown_TAG;
}
