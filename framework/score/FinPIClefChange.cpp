/*
 * Works out the clef a staff has in a measure and loads it as a list of clef changes. Construction
 * finds either the measure's own clef list or a single start clef taken from the nearest frame
 * holder. Inside a host step that finding is remembered per staff era. Load then serves list
 * instances or builds instance 0 from the holder's clef. LoadEffectiveAt and LastInForce answer
 * which change holds at a staff position and how far it reaches, converting between staff and
 * global EDU when the staff keeps its own time.
 */
#include "FinPIClefChange.h"

#include <algorithm>
#include <cstdint>

#include "FXBinding.h"
#include "FinPIDoc.h"
#include "FinPIDocSwitch.h"
#include "FinPIException.h"
#include "FinPIGfhold.h"
#include "FinPIHostAnswers.h"
#include "FinPIStaff.h"
#include "FinPIStaffEraAnswers.h"
#include "FinPIViriziCache.h"

namespace {

// What finding a measure's list or frame-holder clef tells. The clef in force comes from frame holders,
// clef lists and staff records, whose writes move the staff era; it is kept only for records read from the
// current document, and only when working it out parked no error, so that a kept answer never hides one.
struct ClefCmperKey {
    // The current document and the record's document are both part of the key, so records read
    // through another document never match.
    utwobyte current = 0;
    utwobyte document = 0;
    utwobyte staff = 0;
    utwobyte measure = 0;
    bool operator==(const ClefCmperKey&) const = default;
};

// listSet mirrors FindClefCmper's out-parameter, so replaying an answer touches the list number
// only when the search did.
struct ClefCmperAnswer {
    bool listSet = false;
    CMPER list = 0;
    utwobyte holderClef = 0;
    utwobyte holderFlags = 0;
    twobyte holderPercent = 0;
};

// One table shared by every clef change object in the process.
FinPIStaffEraAnswers<ClefCmperKey, ClefCmperAnswer, 256>& ClefCmperAnswers() {
    static FinPIStaffEraAnswers<ClefCmperKey, ClefCmperAnswer, 256> answers;
    return answers;
}

}  // namespace

FinPIClefChange::FinPIClefChange(utwobyte staff, utwobyte measure, short inci, const FinPIRegionView* region,
                                 FinPIViriziCache* cache)
    : FinPIMeasOtherTemplate(kNoList, inci, region, cache), m_staff(staff), m_measure(measure) {
    Init(inci);
}

void FinPIClefChange::Init(short inci) {
    FinPIMeasOtherTemplate::Init(inci);
    // The percentage is read before LoadClefCmper, so a holder-derived Load can overwrite it with
    // the holder's own.
    percent = FinPIDoc(EffectiveViriziDocID()).ClefChangePercent();
    LoadClefCmper();
}

tbool FinPIClefChange::LoadEffectiveGfhold(FinPIGfhold& holder) const {
    // Walks back from this measure to measure 1. If m_measure is 0, the loop is skipped and only
    // the staff-level fallback applies.
    for (utwobyte measure = m_measure; measure >= 1; --measure) {
        // A holder already addressed to the measure is loaded as it is: callers make the measure's own.
        if (holder.Inst() != m_staff || holder.Meas() != measure) {
            holder = FinPIGfhold(m_staff, measure, 0);
        }
        if (Cache() ? holder.LoadCheckCache(*Cache()) : holder.Load()) {
            return 1;
        }
    }
    holder = FinPIGfhold(m_staff, 0, 0);
    // Only for another document's record is the measure-0 holder looked up, through the cache.
    if (FromOtherDocument() && holder.LoadCheckCache(*Cache())) {
        return 1;
    }
    // The staff's first clef stands for the holder no measure has, read in the record's document.
    const FinPIDocSwitch here(EffectiveViriziDocID());
    // Rebuilt before the clef is set, so the result is a bare measure-0 holder whatever the probe
    // above left in it.
    holder = FinPIGfhold(m_staff, 0, 0);
    const FinPIStaff staff(m_staff, 1, 0);
    holder.SetClef(staff.firstClef);
    return 1;
}

tbool FinPIClefChange::LoadClefCmper() {
    bool listSet = false;
    // Outside a step, for another document, or with an error already parked, the host is asked
    // directly and nothing is kept.
    if (!FinPIHostAnswers::InStep() || FromOtherDocument() || FinPIPendingError::Peek()) {
        return FindClefCmper(listSet);
    }
    const std::uint64_t era = FinPIHostAnswers::StaffEra();
    const ClefCmperKey key{FXBinding::GetCurrentViriziDocument(), EffectiveViriziDocID(), m_staff, m_measure};
    // Staff 3 in measure 10 hashes to 313. Distinct pairs can share a hash (measure 1 staff 0 and
    // measure 0 staff 31 both give 31), so the key goes along with it.
    const std::size_t hash = std::size_t{m_measure} * 31U + m_staff;
    if (const ClefCmperAnswer* kept = ClefCmperAnswers().Find(hash, key)) {
        if (kept->listSet) {
            SetCmper1(kept->list);
        }
        m_holderClef = kept->holderClef;
        m_holderFlags = kept->holderFlags;
        m_holderPercent = kept->holderPercent;
        return 1;
    }
    const tbool found = FindClefCmper(listSet);
    if (found && !FinPIPendingError::Peek()) {
        ClefCmperAnswers().Keep(
            hash, key, era, ClefCmperAnswer{listSet, Cmper1(), m_holderClef, m_holderFlags, m_holderPercent});
    }
    return found;
}

tbool FinPIClefChange::FindClefCmper(bool& listSet) {
    listSet = false;
    FinPIGfhold holder(m_staff, m_measure, 0);
    LoadEffectiveGfhold(holder);  // always finds one
    // Three cases: this measure's holder points at a list, this measure's holder carries the clef,
    // or an earlier holder supplies the clef in force at its end.
    if (holder.Meas() == m_measure && (holder.Flag() & FX_GFHOLD_CLEF_LIST)) {
        SetCmper1(static_cast<CMPER>(holder.Clef()));
        listSet = true;
        m_holderClef = 0xFFFF;
        m_holderFlags = 0;
        m_holderPercent = 0;
    } else if (holder.Meas() == m_measure) {
        m_holderClef = static_cast<utwobyte>(holder.Clef());
        m_holderFlags = holder.Flag();
        m_holderPercent = holder.ClefPercent();
    } else {
        m_holderClef = static_cast<utwobyte>(holder.LastClef(Cache(), &m_holderFlags, &m_holderPercent));
    }
    // Read signed, 0xFFFF is -1, so the list case skips this, while a real clef such as 3 marks
    // "no list".
    if (static_cast<twobyte>(m_holderClef) >= 0) {
        SetCmper1(kNoList);
        listSet = true;
    }
    return 1;
}

tbool FinPIClefChange::Load() {
    if (HasList()) {
        return FinPIMeasOtherTemplate::Load();
    }
    // Without a list only instance 0 exists.
    if (Inci() >= 1) {
        return 0;
    }
    clefIndex = static_cast<twobyte>(m_holderClef);
    position = 0;
    hOffset = 0;
    percent = m_holderPercent;
    word8 = 0;
    flags = 0;
    // Holder flag bits are translated into this record's flag bits at offset 10.
    if (m_holderFlags & FinPIGfhold::kLastClefFlag) {
        flags |= kHiddenAtSystemStartFlag;
    }
    if (m_holderFlags & FinPIGfhold::kOwnClefPercentFlag) {
        flags |= kOwnPercentFlag;
    }
    SetLoaded(1);
    return 1;
}

tbool FinPIClefChange::LoadInstance(short inci) {
    SetInci(inci);
    // Cleared first so that a failed load does not leave the previous instance marked loaded.
    SetLoaded(0);
    return Load();
}

tbool FinPIClefChange::LoadEffectiveAt(long staffEdu) {
    m_nextChange = kNoChange;
    if (!HasList()) {
        return LoadInstance(0);
    }
    // List positions are global EDU. The loop assumes instances stand in ascending position.
    const long global = Staff2GlobalEDU(staffEdu);
    short found = -1;
    // Positions 0, 480, 960 and global 700: instance 1 is found, instance 2 at 960 ends the loop
    // and is noted as next, and instance 1 is reloaded. At global 480 the search stops at instance
    // 1 without reading the next.
    for (short inci = 0; LoadInstance(inci); ++inci) {
        if (position > global) {
            m_nextChange = position;
            break;
        }
        if (position == global) {
            m_nextChange = kNextUnread;
            return 1;
        }
        found = inci;
    }
    // Fails only when the first instance already lies after the position or none loads.
    if (found < 0) {
        return 0;
    }
    if (!LoadInstance(found)) {
        return Raise(FinPILoadEDataFailed("FinPIClef::SearchMidMeasure", Tag()));
    }
    return 1;
}

long FinPIClefChange::LastInForce(long staffEdu) const {
    long next = m_nextChange;
    if (next == kNextUnread) {
        FinPIClefChange following(*this);
        // Reads the next instance on a copy, so this object keeps the loaded change.
        next = following.LoadInstance(static_cast<short>(Inci() + 1)) ? static_cast<long>(following.position)
                                                                      : kNoChange;
    }
    if (next == kNoChange) {
        return kNoChange;
    }
    const Durations durations = MeasureDurations();
    const bool scoreTime = durations.global == durations.staff || durations.staff == 0;
    // next is global EDU, which equals staff EDU only in score time. Next change 960 seen from 700
    // gives 959; one at the same position gives staffEdu.
    return scoreTime ? std::max(staffEdu, next - 1) : staffEdu;
}

FinPIClefChange::Durations FinPIClefChange::MeasureDurations() const {
    const FinPIDoc doc(EffectiveViriziDocID());
    // Staff 0 stands for the score-wide duration.
    return {static_cast<long>(doc.GetMeasureDuration(0, static_cast<twobyte>(m_measure))),
            static_cast<long>(
                doc.GetMeasureDuration(static_cast<twobyte>(m_staff), static_cast<twobyte>(m_measure)))};
}

// Products are taken in 64 bits, so that the end-of-measure position 0x7FFFFFFF still lies after every
// clef change when the durations differ.
long FinPIClefChange::Global2StaffEDU(long edu) const {
    const auto [global, staff] = MeasureDurations();
    if (global == staff || global == 0) {
        return edu;
    }
    // Rounded to nearest: edu 480 with global 3840 and staff 2880 gives (1382400 + 1920) / 3840 =
    // 360. A global of 0 returns edu unchanged, avoiding division by zero.
    return static_cast<long>((static_cast<long long>(edu) * staff + global / 2) / global);
}

long FinPIClefChange::Staff2GlobalEDU(long edu) const {
    const auto [global, staff] = MeasureDurations();
    if (global == staff || staff == 0) {
        return edu;
    }
    // Same rounding the other way; staff 0 returns edu unchanged.
    return static_cast<long>((static_cast<long long>(edu) * global + staff / 2) / staff);
}
