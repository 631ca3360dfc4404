#include "FinPIMetricsCache.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "FinPIDocSwitch.h"
#include "FinPIEntryPtr.h"
#include "FinPIException.h"
#include "FinPIHostAnswers.h"
#include "FinPIMiscDocPrefs.h"
#include "FinPIStaffSystem.h"
#include "FinPITGFPtr.h"

namespace {

constexpr utwobyte kUnknown = 0xFFFF;

struct MeasureMetricsSlot {
    utwobyte doc = 0, inst = 0, meas = 0;
    EMeasureMetrics value{};
};

// Keyed by the entry's number beside its place: another entry in the same slot (a frame set anew, an entry
// inserted before it) is not answered with this one's metrics. The key is two words, kept apart from the
// metrics, so that a lookup compares two words per kept entry.
struct EntryMetricsKey {
    std::uint64_t numberSlotMeasure = 0;
    std::uint64_t staffLayerDocument = 0;
    bool operator==(const EntryMetricsKey&) const = default;
};

struct ExtractionSlot {
    utwobyte doc = 0;
    CMPER cmper = kUnknown;
    utwobyte inst = 0;
    tbool member = 0;
};

// The system's measures, from first to before end, share its answer for the staff.
struct OptimizedOutSlot {
    utwobyte doc = 0, meas = kUnknown, system = kUnknown, inst = kUnknown;
    int firstMeasure = 0, endMeasure = 0;
    tbool optimizedOut = 1;
};

// The entries one edit reads stand in a few frames: their metrics are kept together, the oldest going first.
constexpr std::size_t kEntriesKept = 32;
// An edit that joins neighbouring measures, or staves, asks after each in turn: a few answers are kept
// together, the oldest going first.
constexpr std::size_t kOptimizedOutKept = 8;

MeasureMetricsSlot gMeasure;
// Once all kEntriesKept are there, the oldest is replaced; a key and its metrics share their index.
std::vector<EntryMetricsKey> gEntryKeys;
std::vector<EEntryMetrics> gEntryMetrics;
std::size_t gOldestEntry = 0;
ExtractionSlot gExtraction;
std::vector<OptimizedOutSlot> gOptimizedOut;  // the newest last
// The staff era the systems' answers were read in. Inside a step they outlast a reset of the other caches:
// which staves a system holds changes only with a write that moves the staff era (a record not attached to
// an entry) or with the context, never with a frame laid out or saved.
std::uint64_t gOptimizedOutEra = 0;

// Drops the systems' answers unless they were read in this step's standing staff era.
void DropStaleSystemAnswers() {
    if (!FinPIHostAnswers::InStep() || gOptimizedOutEra != FinPIHostAnswers::StaffEra()) {
        gOptimizedOut.clear();
    }
}

utwobyte Key(short value) {
    return static_cast<utwobyte>(value);
}

}  // namespace

void FinPIMetricsCache::InitCache() {
    gMeasure = MeasureMetricsSlot{};
    gEntryKeys.clear();
    gEntryMetrics.clear();
    gOldestEntry = 0;
    gExtraction = ExtractionSlot{};
    DropStaleSystemAnswers();
}

void FinPIMetricsCache::PutMeasMetInCache(const FinPITGFPtr& frame, const EMeasureMetrics& mm) {
    gMeasure = MeasureMetricsSlot{frame.ID(), Key(frame.Inst()), Key(frame.Meas()), mm};
}

tbool FinPIMetricsCache::GetMeasMetFromCache(const FinPITGFPtr& frame, EMeasureMetrics& mm) {
    // Document 0 stands for no document: the reset keys never answer a lookup.
    if (frame.ID() == 0 || gMeasure.doc != frame.ID() || gMeasure.inst != Key(frame.Inst()) ||
        gMeasure.meas != Key(frame.Meas())) {
        return 0;
    }
    mm = gMeasure.value;
    return 1;
}

namespace {

EntryMetricsKey KeyOf(const FinPIEntryPtr& entry) {
    return {
        std::uint64_t{entry.EntryNumber()} << 32 | std::uint64_t{Key(entry.Slot())} << 16 | Key(entry.Meas()),
        std::uint64_t{Key(entry.Inst())} << 32 | std::uint64_t{Key(entry.Layer())} << 16 | entry.ID()};
}

// The metrics kept for the entry, null when none are.
EEntryMetrics* KeptMetricsOf(const EntryMetricsKey& key) {
    const auto found = std::find(gEntryKeys.begin(), gEntryKeys.end(), key);
    return found == gEntryKeys.end() ? nullptr
                                     : &gEntryMetrics[static_cast<std::size_t>(found - gEntryKeys.begin())];
}

}  // namespace

void FinPIMetricsCache::PutEntryMetInCache(const FinPIEntryPtr& entry, const EEntryMetrics& em) {
    const EntryMetricsKey key = KeyOf(entry);
    if (EEntryMetrics* kept = KeptMetricsOf(key)) {
        *kept = em;
        return;
    }
    if (gEntryKeys.size() < kEntriesKept) {
        gEntryKeys.push_back(key);
        gEntryMetrics.push_back(em);
        return;
    }
    gEntryKeys[gOldestEntry] = key;
    gEntryMetrics[gOldestEntry] = em;
    gOldestEntry = (gOldestEntry + 1) % kEntriesKept;
}

tbool FinPIMetricsCache::GetEntryMetFromCache(const FinPIEntryPtr& entry, EEntryMetrics& em) {
    const EEntryMetrics* kept = KeptMetricsOf(KeyOf(entry));
    if (!kept) {
        return 0;
    }
    em = *kept;
    return 1;
}

CMPER FinPIMetricsCache::SpecPartExtractionCmper(short doc) {
    if (gExtraction.doc == Key(doc) && gExtraction.cmper < kUnknown) {
        return gExtraction.cmper;
    }
    gExtraction.doc = Key(doc);
    const FinPIDocSwitch current(Key(doc));
    FinPIMiscDocPrefs prefs;
    if (prefs.Load()) {
        gExtraction.cmper = static_cast<CMPER>(prefs.word80);
    } else {
        Raise(FinPILoadEDataFailed("static CMPER FinPIMetricsCache::SpecPartExtractionCmper(EDOCID)",
                                   prefs.Tag()));
        gExtraction.cmper = kUnknown;
    }
    return gExtraction.cmper;
}

tbool FinPIMetricsCache::IsInstInSpecPartExtraction(short doc, utwobyte inst) {
    if (gExtraction.doc == Key(doc) && gExtraction.inst == inst) {
        return gExtraction.member;
    }
    const CMPER list = SpecPartExtractionCmper(doc);
    gExtraction.member = FinPIDoc(Key(doc)).InstToSlot(static_cast<short>(inst), list) != 0;
    gExtraction.inst = inst;
    return gExtraction.member;
}

tbool FinPIMetricsCache::IsInstOptimizedOut(short doc, utwobyte inst, utwobyte meas) {
    if (FinPIHostAnswers::InStep()) {
        DropStaleSystemAnswers();
    }
    const auto kept = [&](auto holds) { return std::ranges::find_if(gOptimizedOut, holds); };
    const auto answered = kept(
        [&](const OptimizedOutSlot& s) { return s.doc == Key(doc) && s.inst == inst && s.meas == meas; });
    if (answered != gOptimizedOut.end()) {
        return answered->optimizedOut;
    }
    // A walk asks after the measures of one system in turn: the system's answer for the staff serves them.
    const auto inSystem = kept([&](const OptimizedOutSlot& s) {
        const int measure = static_cast<twobyte>(meas);  // as the system holds it
        return s.doc == Key(doc) && s.inst == inst && s.firstMeasure <= measure && measure < s.endMeasure;
    });
    if (inSystem != gOptimizedOut.end()) {
        return inSystem->optimizedOut;
    }
    const FinPIDocSwitch current(Key(doc));
    // The system of a measure asked after for another staff serves as it is.
    const auto sameMeasure =
        kept([&](const OptimizedOutSlot& s) { return s.doc == Key(doc) && s.meas == meas; });
    utwobyte system = sameMeasure != gOptimizedOut.end() ? sameMeasure->system : kUnknown;
    if (sameMeasure == gOptimizedOut.end()) {
        // A walk moves forward through the measures: start the search at the system found last.
        const OptimizedOutSlot* last = gOptimizedOut.empty() ? nullptr : &gOptimizedOut.back();
        const bool resume = last && last->doc == Key(doc) && last->system < kUnknown && meas > last->meas;
        system =
            FinPIStaffSystem::FindStaffSystemNum(static_cast<twobyte>(meas), 0, resume ? last->system : 1);
    }
    const FinPIStaffSystem staffSystem(system);
    if (!staffSystem.IsLoaded()) {
        // No system holds the measure: the staff cannot be shown there. Nothing is kept for it.
        return 1;
    }
    gOptimizedOutEra = FinPIHostAnswers::StaffEra();
    if (gOptimizedOut.size() >= kOptimizedOutKept) {
        gOptimizedOut.erase(gOptimizedOut.begin());
    }
    gOptimizedOut.push_back({Key(doc), meas, system, inst, staffSystem.firstMeasure, staffSystem.endMeasure,
                             staffSystem.Inst2Slot(static_cast<short>(inst)) == 0});
    return gOptimizedOut.back().optimizedOut;
}
