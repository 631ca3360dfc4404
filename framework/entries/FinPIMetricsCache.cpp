#include "FinPIMetricsCache.h"

#include <algorithm>
#include <vector>

#include "FinPIDocSwitch.h"
#include "FinPIEntryPtr.h"
#include "FinPIException.h"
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
// inserted before it) is not answered with this one's metrics.
struct EntryMetricsSlot {
    utwobyte doc = 0, inst = 0, meas = 0, layer = kUnknown, slot = kUnknown;
    ufourbyte number = 0;
    EEntryMetrics value{};
};

struct ExtractionSlot {
    utwobyte doc = 0;
    CMPER cmper = kUnknown;
    utwobyte inst = 0;
    tbool member = 0;
};

struct OptimizedOutSlot {
    utwobyte doc = 0, meas = kUnknown, system = kUnknown, inst = kUnknown;
    tbool optimizedOut = 1;
};

// The entries one edit reads stand in a few frames: their metrics are kept together, the oldest going first.
constexpr std::size_t kEntriesKept = 32;

MeasureMetricsSlot gMeasure;
std::vector<EntryMetricsSlot> gEntries;
ExtractionSlot gExtraction;
OptimizedOutSlot gOptimizedOut;

utwobyte Key(short value) {
    return static_cast<utwobyte>(value);
}

}  // namespace

void FinPIMetricsCache::InitCache() {
    gMeasure = MeasureMetricsSlot{};
    gEntries.clear();
    gExtraction = ExtractionSlot{};
    gOptimizedOut = OptimizedOutSlot{};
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

EntryMetricsSlot* EntrySlotOf(const FinPIEntryPtr& entry) {
    const auto found = std::find_if(gEntries.begin(), gEntries.end(), [&entry](const EntryMetricsSlot& s) {
        return s.doc == entry.ID() && s.inst == Key(entry.Inst()) && s.meas == Key(entry.Meas()) &&
               s.layer == Key(entry.Layer()) && s.slot == Key(entry.Slot()) &&
               s.number == entry.EntryNumber();
    });
    return found == gEntries.end() ? nullptr : &*found;
}

}  // namespace

void FinPIMetricsCache::PutEntryMetInCache(const FinPIEntryPtr& entry, const EEntryMetrics& em) {
    if (EntryMetricsSlot* kept = EntrySlotOf(entry)) {
        kept->value = em;
        return;
    }
    if (gEntries.size() >= kEntriesKept) {
        gEntries.erase(gEntries.begin());
    }
    gEntries.push_back({entry.ID(), Key(entry.Inst()), Key(entry.Meas()), Key(entry.Layer()),
                        Key(entry.Slot()), entry.EntryNumber(), em});
}

tbool FinPIMetricsCache::GetEntryMetFromCache(const FinPIEntryPtr& entry, EEntryMetrics& em) {
    const EntryMetricsSlot* kept = EntrySlotOf(entry);
    if (!kept) {
        return 0;
    }
    em = kept->value;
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
    OptimizedOutSlot& cache = gOptimizedOut;
    if (cache.doc == Key(doc) && cache.inst == inst && cache.meas == meas) {
        return cache.optimizedOut;
    }
    const FinPIDocSwitch current(Key(doc));
    utwobyte system = cache.system;
    if (cache.doc != Key(doc) || cache.meas != meas) {
        // A walk moves forward through the measures: start the search at the system found last.
        const bool resume =
            cache.doc == Key(doc) && cache.system < kUnknown && cache.meas < kUnknown && meas > cache.meas;
        system =
            FinPIStaffSystem::FindStaffSystemNum(static_cast<twobyte>(meas), 0, resume ? cache.system : 1);
    }
    const FinPIStaffSystem staffSystem(system);
    if (!staffSystem.IsLoaded()) {
        // No system holds the measure: the staff cannot be shown there. The cached answer belongs to
        // another key and stays as it is.
        return 1;
    }
    cache =
        OptimizedOutSlot{Key(doc), meas, system, inst, staffSystem.Inst2Slot(static_cast<short>(inst)) == 0};
    return cache.optimizedOut;
}
