#include "FinPIMetricsCache.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <optional>
#include <utility>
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

// The special part extraction's record number, read once.
struct ExtractionSlot {
    utwobyte doc = 0;
    CMPER cmper = kUnknown;
};

// What is kept of a staff's answer, by staff number.
enum class Kept : unsigned char { kNone, kYes, kNo };

Kept KeptOf(tbool answer) {
    return answer ? Kept::kYes : Kept::kNo;
}

// The answer kept for a staff, kNone when none is.
Kept Find(const std::vector<Kept>& byStaff, utwobyte inst) {
    return inst < byStaff.size() ? byStaff[inst] : Kept::kNone;
}

void Keep(std::vector<Kept>& byStaff, utwobyte inst, tbool answer) {
    if (inst >= byStaff.size()) {
        byStaff.resize(std::size_t{inst} + 1, Kept::kNone);
    }
    byStaff[inst] = KeptOf(answer);
}

// Whether the staves of a document are in the special part extraction. One read without the preferences
// (an unknown list) goes with the other caches.
struct ExtractionMembers {
    utwobyte doc = 0;
    bool listUnknown = false;
    std::vector<Kept> byStaff;
};

// A staff system of a document: its measures, from first to before end, share its answer for each staff,
// kept as the staves are asked about.
struct SystemStaves {
    utwobyte doc = 0, system = kUnknown;
    CMPER list = 0;
    int firstMeasure = 0, endMeasure = 0;
    std::vector<Kept> optimizedOut;
};

// The measure and system of the last answer worked out: a walk moves forward through the measures, so the
// search for the next system starts there.
struct LastSystemFound {
    utwobyte doc = 0, meas = kUnknown, system = kUnknown;
};

// The measures, from first to before end, of a staff system in which a staff is known to be shown: known in
// the extraction and kept in the system. Empty when nothing is known.
struct ShownMeasures {
    int first = 0, end = 0;

    bool Hold(int measure) const { return first <= measure && measure < end; }
};

// The two systems a staff was found shown in last, the later first: a walk across a system break asks about
// the measures on either side of it in turn.
struct ShownSystems {
    ShownMeasures last;
    ShownMeasures before;

    bool Hold(int measure) const { return last.Hold(measure) || before.Hold(measure); }
    void Add(ShownMeasures measures) {
        before = last;
        last = measures;
    }
};

// The measures in which each staff of a document is known shown, by staff number. Derived from the answers
// about the extraction and the systems, it goes whenever one of those goes.
struct ShownStaves {
    utwobyte doc = 0;
    std::vector<ShownSystems> byStaff;
};

// The entries one edit reads stand in a few frames: their metrics are kept together, the oldest going first.
constexpr std::size_t kEntriesKept = 32;

MeasureMetricsSlot gMeasure;
// Once all kEntriesKept are there, the oldest is replaced; a key and its metrics share their index.
std::vector<EntryMetricsKey> gEntryKeys;
std::vector<EEntryMetrics> gEntryMetrics;
std::size_t gOldestEntry = 0;
// The entry a lookup found missing last, while none has been kept since: keeping its metrics next needs no
// search.
std::optional<EntryMetricsKey> gMissedEntry;
ExtractionSlot gExtraction;
ExtractionMembers gExtractionMembers;
// Every system asked about, each with every staff asked about, in order of document and first measure: a walk
// through the measures of one staff after another meets each system again for the next staff.
std::vector<SystemStaves> gSystems;
// The place in gSystems of the system that answered last: the next question is most often about it again.
std::size_t gLastHeld = 0;
LastSystemFound gLastSystem;
ShownStaves gShown;
// The staff era the answers about staves were read in: the systems' staves and the special part
// extraction's. Inside a step they outlast a reset of the other caches: which staves a system or the
// extraction holds, and which list the extraction is, change only with a write that moves the staff era (a
// record not attached to an entry) or with the context, never with a frame laid out or saved.
std::uint64_t gStaffAnswersEra = 0;

// Drops the answers about staves unless they were read in this step's standing staff era.
void DropStaleStaffAnswers() {
    if (!FinPIHostAnswers::InStep() || gStaffAnswersEra != FinPIHostAnswers::StaffEra()) {
        gSystems.clear();
        gLastSystem = LastSystemFound{};
        gExtraction = ExtractionSlot{};
        gExtractionMembers = ExtractionMembers{};
        gShown = ShownStaves{};
    }
}

// Inside a step, drops what no longer stands before an answer is looked up or kept.
void DropStaleStaffAnswersInStep() {
    if (FinPIHostAnswers::InStep()) {
        DropStaleStaffAnswers();
    }
}

utwobyte Key(short value) {
    return static_cast<utwobyte>(value);
}

// Where a system of the document would start at the measure: the first kept system starting after it.
using SystemStart = std::pair<utwobyte, int>;
std::vector<SystemStaves>::iterator AfterStart(const SystemStart& start) {
    return std::upper_bound(gSystems.begin(), gSystems.end(), start,
                            [](const SystemStart& key, const SystemStaves& s) {
                                return key < SystemStart{s.doc, s.firstMeasure};
                            });
}

bool Holds(const SystemStaves& system, utwobyte doc, int measure) {
    return system.doc == doc && system.firstMeasure <= measure && measure < system.endMeasure;
}

// The kept system of the document holding the measure, null when none is kept.
SystemStaves* KeptSystemHolding(utwobyte doc, int measure) {
    if (gLastHeld < gSystems.size() && Holds(gSystems[gLastHeld], doc, measure)) {
        return &gSystems[gLastHeld];
    }
    // The kept system starting last at or before the measure is the only one of the document that can hold
    // it.
    const auto after = AfterStart({doc, measure});
    if (after == gSystems.begin() || !Holds(*std::prev(after), doc, measure)) {
        return nullptr;
    }
    gLastHeld = static_cast<std::size_t>(std::prev(after) - gSystems.begin());
    return &gSystems[gLastHeld];
}

}  // namespace

void FinPIMetricsCache::InitCache() {
    gMeasure = MeasureMetricsSlot{};
    gEntryKeys.clear();
    gEntryMetrics.clear();
    gOldestEntry = 0;
    DropStaleStaffAnswers();
    if (gExtractionMembers.listUnknown) {
        gExtractionMembers = ExtractionMembers{};
        gShown = ShownStaves{};
    }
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
    const bool missing = gMissedEntry == key;
    gMissedEntry.reset();
    if (EEntryMetrics* kept = missing ? nullptr : KeptMetricsOf(key)) {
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
    const EntryMetricsKey key = KeyOf(entry);
    const EEntryMetrics* kept = KeptMetricsOf(key);
    if (!kept) {
        gMissedEntry = key;
        return 0;
    }
    em = *kept;
    return 1;
}

CMPER FinPIMetricsCache::SpecPartExtractionCmper(short doc) {
    DropStaleStaffAnswersInStep();
    if (gExtraction.doc == Key(doc) && gExtraction.cmper < kUnknown) {
        return gExtraction.cmper;
    }
    gStaffAnswersEra = FinPIHostAnswers::StaffEra();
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
    DropStaleStaffAnswersInStep();
    if (gExtractionMembers.doc == Key(doc)) {
        if (const Kept kept = Find(gExtractionMembers.byStaff, inst); kept != Kept::kNone) {
            return kept == Kept::kYes ? 1 : 0;
        }
    }
    const CMPER list = SpecPartExtractionCmper(doc);
    const tbool member = FinPIDoc(Key(doc)).InstToSlot(static_cast<short>(inst), list) != 0;
    gStaffAnswersEra = FinPIHostAnswers::StaffEra();
    if (gExtractionMembers.doc != Key(doc)) {
        gExtractionMembers = ExtractionMembers{.doc = Key(doc), .listUnknown = false, .byStaff = {}};
        gShown = ShownStaves{};
    }
    gExtractionMembers.listUnknown = gExtractionMembers.listUnknown || list == kUnknown;
    Keep(gExtractionMembers.byStaff, inst, member);
    return member;
}

tbool FinPIMetricsCache::IsInstOptimizedOut(short doc, utwobyte inst, utwobyte meas) {
    DropStaleStaffAnswersInStep();
    const int measure = static_cast<twobyte>(meas);  // as a system holds it
    SystemStaves* system = KeptSystemHolding(Key(doc), measure);
    if (system) {
        if (const Kept kept = Find(system->optimizedOut, inst); kept != Kept::kNone) {
            return kept == Kept::kYes ? 1 : 0;
        }
    } else {
        const FinPIDocSwitch current(Key(doc));
        const bool resume =
            gLastSystem.doc == Key(doc) && gLastSystem.system < kUnknown && meas > gLastSystem.meas;
        const CMPER number = FinPIStaffSystem::FindStaffSystemNum(static_cast<twobyte>(meas), 0,
                                                                  resume ? gLastSystem.system : 1);
        const FinPIStaffSystem staffSystem(number);
        if (!staffSystem.IsLoaded()) {
            // No system holds the measure: the staff cannot be shown there. Nothing is kept for it.
            return 1;
        }
        SystemStaves found{Key(doc),
                           static_cast<utwobyte>(number),
                           staffSystem.IUList(),
                           staffSystem.firstMeasure,
                           staffSystem.endMeasure,
                           {}};
        const auto place = AfterStart({found.doc, found.firstMeasure});
        system = &*gSystems.insert(place, std::move(found));
        gLastHeld = static_cast<std::size_t>(system - gSystems.data());
    }
    gStaffAnswersEra = FinPIHostAnswers::StaffEra();
    gLastSystem = {Key(doc), meas, system->system};
    const tbool out = FinPIDoc(Key(doc)).InstToSlot(static_cast<short>(inst), system->list) == 0;
    Keep(system->optimizedOut, inst, out);
    return out;
}

tbool FinPIMetricsCache::IsInstShownInPageView(short doc, utwobyte inst, utwobyte meas) {
    DropStaleStaffAnswersInStep();
    const int measure = static_cast<twobyte>(meas);  // as a system holds it
    if (gShown.doc == Key(doc) && inst < gShown.byStaff.size() && gShown.byStaff[inst].Hold(measure)) {
        return 1;
    }
    if (!IsInstInSpecPartExtraction(doc, inst) || IsInstOptimizedOut(doc, inst, meas)) {
        return 0;
    }
    // Shown, the staff has answers kept for the extraction and for the system that answered last.
    if (gShown.doc != Key(doc)) {
        gShown = ShownStaves{.doc = Key(doc), .byStaff = {}};
    }
    if (inst >= gShown.byStaff.size()) {
        gShown.byStaff.resize(std::size_t{inst} + 1);
    }
    const SystemStaves& system = gSystems[gLastHeld];
    gShown.byStaff[inst].Add({system.firstMeasure, system.endMeasure});
    return 1;
}
