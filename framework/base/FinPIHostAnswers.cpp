#include "FinPIHostAnswers.h"

#include <algorithm>
#include <bitset>
#include <cstdint>
#include <iterator>
#include <map>
#include <optional>
#include <tuple>
#include <unordered_map>
#include <utility>

#include "FXRecords.h"

namespace {

constexpr CMPER kPreferenceRecordNumber = 0xFFFE;

using KeyTuple = std::tuple<utwobyte, EXTAG, utwobyte, utwobyte, utwobyte, utwobyte, fourbyte, ufourbyte,
                            FinPIHostAnswers::Read>;

KeyTuple Ordered(const FinPIHostAnswers::PreferenceKey& key) {
    const utwobyte* w = key.id.words;
    return {key.document, key.tag, w[0], w[1], w[2], w[3], key.layoutVersion, key.capacity, key.read};
}

// Preferences are looked up at nearly every beam, stem and clef question: by hash, not by a search.
struct KeyTupleHash {
    std::size_t operator()(const KeyTuple& key) const {
        const auto& [document, tag, w0, w1, w2, w3, version, capacity, read] = key;
        const std::uint64_t words = static_cast<std::uint64_t>(w0) | static_cast<std::uint64_t>(w1) << 16 |
                                    static_cast<std::uint64_t>(w2) << 32 |
                                    static_cast<std::uint64_t>(w3) << 48;
        const std::uint64_t rest =
            static_cast<std::uint64_t>(tag) << 32 ^ static_cast<std::uint32_t>(version) ^
            static_cast<std::uint64_t>(capacity) << 8 ^ static_cast<std::uint64_t>(document) << 48 ^
            static_cast<std::uint64_t>(read);
        return std::hash<std::uint64_t>{}((words * 0x9E3779B97F4A7C15ull) ^ rest);
    }
};

// A frame key as two words: document, list, staff and measure in one, the layer in the other.
struct PackedFrame {
    std::uint64_t place = 0;
    utwobyte layer = 0;
    bool operator==(const PackedFrame&) const = default;
};

PackedFrame Packed(const FinPIHostAnswers::FrameKey& key) {
    const auto word = [](twobyte value) { return static_cast<std::uint64_t>(static_cast<utwobyte>(value)); };
    return {(static_cast<std::uint64_t>(key.document) << 48) | (static_cast<std::uint64_t>(key.list) << 32) |
                (word(key.staff) << 16) | word(key.measure),
            static_cast<utwobyte>(key.layer)};
}

// The layer's low bits flip the top ones, which the mask of a generation's places keeps after mixing.
std::uint64_t Mixed(const PackedFrame& frame) {
    return (frame.place ^ (std::uint64_t{frame.layer} << 61)) * 0x9E3779B97F4A7C15ull;
}

struct FrameKeyHash {
    std::size_t operator()(const FinPIHostAnswers::FrameKey& key) const { return Mixed(Packed(key)); }
};

// Layers told apart when counting the frames a pass over a staff meets; higher layers count as the last.
constexpr std::size_t kCountedLayers = 16;

// One generation of frames' answers: open addressing with linear probing, at most half full, and the
// places in use listed so that emptying it costs what it holds. Frames only leave it all at once, or one
// by one for the newer generation, leaving a mark that keeps the probe chains through them whole.
class FrameGeneration {
public:
    enum class State : unsigned char { kEmpty, kHeld, kLeft };
    struct Place {
        PackedFrame key;
        State state = State::kEmpty;
        std::shared_ptr<void> answers;
    };

    std::size_t Size() const { return m_inUse.size(); }
    // The place holding the frame, null when it holds none.
    Place* Find(const PackedFrame& key, std::uint64_t mixed) {
        if (m_places.empty()) {
            return nullptr;
        }
        for (std::size_t i = Home(mixed);; i = (i + 1) & Mask()) {
            Place& place = m_places[i];
            if (place.state == State::kEmpty) {
                return nullptr;
            }
            if (place.key == key) {
                return place.state == State::kHeld ? &place : nullptr;
            }
        }
    }
    // A place for a frame it does not hold, with room kept for frames more.
    Place& Add(const PackedFrame& key, std::uint64_t mixed, std::size_t frames) {
        if (m_places.size() < 2 * frames) {
            Grow(2 * frames);
        }
        return Put(key, mixed);
    }
    // Calls take(answers) for every frame's answers and empties the generation.
    template <class Take>
    void Empty(const Take& take) {
        for (const std::uint32_t i : m_inUse) {
            Place& place = m_places[i];
            if (place.state == State::kHeld && place.answers) {
                take(std::move(place.answers));
            }
            place.answers.reset();
            place.state = State::kEmpty;
        }
        m_inUse.clear();
    }

private:
    std::size_t Mask() const { return m_places.size() - 1; }
    std::size_t Home(std::uint64_t mixed) const { return (mixed >> 32) & Mask(); }
    Place& Put(const PackedFrame& key, std::uint64_t mixed) {
        std::size_t i = Home(mixed);
        while (m_places[i].state != State::kEmpty) {
            i = (i + 1) & Mask();
        }
        m_inUse.push_back(static_cast<std::uint32_t>(i));
        Place& place = m_places[i];
        place.key = key;
        place.state = State::kHeld;
        return place;
    }
    // At least least places, a power of two; the frames held keep their answers.
    void Grow(std::size_t least) {
        std::size_t size = 64;
        while (size < least) {
            size *= 2;
        }
        std::vector<Place> old = std::exchange(m_places, std::vector<Place>(size));
        std::vector<std::uint32_t> inUse = std::exchange(m_inUse, {});
        for (const std::uint32_t i : inUse) {
            if (old[i].state == State::kHeld) {
                Put(old[i].key, Mixed(old[i].key)).answers = std::move(old[i].answers);
            }
        }
    }

    std::vector<Place> m_places;
    std::vector<std::uint32_t> m_inUse;
};

// Frames' answers in two generations: a frame asked for again moves to the newer one, and when the newer
// one is full the older one goes and the newer one takes its place. A generation holds at least the
// least number of frames it is made with; one that serves a whole staff holds as many frames as a pass
// over a staff meets (its measures, up to the highest asked for, in each layer asked for), so that a
// second pass over the staff finds every frame of the first, however long the staff. The answers of the
// frames that go, when no handle holds them any more, are kept, up to two generations of them, to serve
// the frames asked for next once emptied.
class FrameTables {
public:
    FrameTables(std::size_t perGeneration, bool wholeStaff)
        : m_leastPerGeneration(perGeneration), m_perGeneration(perGeneration), m_wholeStaff(wholeStaff) {}

    // The place of the frame's answers in the newer generation: empty for a frame asked for the first time,
    // or with the answers of a frame gone.
    FinPIHostAnswers::KeptAnswers Find(const FinPIHostAnswers::FrameKey& key) {
        const PackedFrame packed = Packed(key);
        const std::uint64_t mixed = Mixed(packed);
        if (FrameGeneration::Place* kept = m_newer.Find(packed, mixed)) {
            return {kept->answers, false};
        }
        // An older frame's answers move over whole.
        FrameGeneration::Place* older = m_older.Find(packed, mixed);
        const bool fromOlder = older != nullptr;
        std::shared_ptr<void> moved;
        if (fromOlder) {
            moved = std::move(older->answers);
            older->state = FrameGeneration::State::kLeft;
        }
        Count(key);
        if (m_newer.Size() >= m_perGeneration) {
            Retire(m_older);
            std::swap(m_older, m_newer);
        }
        FrameGeneration::Place& place = m_newer.Add(packed, mixed, m_perGeneration);
        if (fromOlder || m_spare.empty()) {
            place.answers = std::move(moved);
            return {place.answers, false};
        }
        place.answers = std::move(m_spare.back());
        m_spare.pop_back();
        return {place.answers, true};
    }
    // Every frame goes.
    void Clear() {
        Retire(m_newer);
        Retire(m_older);
    }

private:
    void Count(const FinPIHostAnswers::FrameKey& key) {
        if (!m_wholeStaff) {
            return;
        }
        const auto measure = static_cast<std::size_t>(std::max<twobyte>(key.measure, 0));
        const auto layer =
            std::min(static_cast<std::size_t>(std::max<twobyte>(key.layer, 0)), kCountedLayers - 1);
        if (measure > m_highestMeasure || !m_layers.test(layer)) {
            m_highestMeasure = std::max(m_highestMeasure, measure);
            m_layers.set(layer);
            m_perGeneration = std::max(m_leastPerGeneration, (m_highestMeasure + 1) * m_layers.count());
        }
    }
    // Empties the generation, keeping as spares the answers no handle holds.
    void Retire(FrameGeneration& generation) {
        if (generation.Size() == 0) {
            return;
        }
        generation.Empty([this](std::shared_ptr<void>&& answers) {
            if (answers.use_count() == 1 && m_spare.size() < 2 * m_perGeneration) {
                m_spare.push_back(std::move(answers));
            }
        });
    }

    std::size_t m_leastPerGeneration;
    std::size_t m_perGeneration;
    bool m_wholeStaff;
    std::size_t m_highestMeasure = 0;
    std::bitset<kCountedLayers> m_layers;
    FrameGeneration m_newer;
    FrameGeneration m_older;
    std::vector<std::shared_ptr<void>> m_spare;
};

// A plug-in that passes over a staff's measures twice finds each frame's entry answers of the first pass
// in the second; staff answers are larger, and a walk needs them only for a frame and its neighbours in
// the next measure.
constexpr std::size_t kEntryFramesPerGeneration = 2048;
constexpr std::size_t kStaffFramesPerGeneration = 64;

// Where a frame stands: the frame key of its staff and measure, list and layer left at 0. The entry
// answers of every layer's frame there follow a write of any of them.
FinPIHostAnswers::FrameKey FrameSpot(utwobyte document, twobyte staff, twobyte measure) {
    return {document, 0, staff, measure, 0};
}

// The entry era's value at the last write that can change every entry answer; gFrameWrites holds its value
// at the last frame write of each place since.
std::uint64_t gEntryEra = 0;
std::unordered_map<FinPIHostAnswers::FrameKey, std::uint64_t, FrameKeyHash> gFrameWrites;
// Where the records attached to entries written now belong, while an EntryRecordWrites stands.
std::optional<FinPIHostAnswers::FrameKey> gEntryRecordSpot;
// The staff, and the first measure, that the other records written now belong to, while a
// StaffRecordWrites stands.
std::optional<FinPIHostAnswers::FrameKey> gStaffRecordSpot;
// Since the entry era last moved for every frame, for each staff (its measure left at 0) the writes of its
// records from a measure on: measure -> the clock of the last such write. A write from a measure on makes
// the writes from that measure and later ones say no more than it, which are dropped: both the measures and
// the clocks then rise, and the one nearest at or before a measure holds the last write that reaches it.
std::unordered_map<FinPIHostAnswers::FrameKey, std::map<twobyte, std::uint64_t>, FrameKeyHash> gStaffWrites;
// The staff clock moves with the staff era; a move that reaches every staff sets the base, and a write of one
// staff's records (a StaffRecordWrites) is noted for that staff until then.
std::uint64_t gStaffClock = 0;
std::uint64_t gStaffBase = 0;
std::unordered_map<FinPIHostAnswers::FrameKey, std::uint64_t, FrameKeyHash> gStaffStateWrites;
std::optional<twobyte> gLayers;
std::unordered_map<KeyTuple, FinPIHostAnswers::PreferenceAnswer, KeyTupleHash> gPreferences;
// Moves whenever the kept preferences are dropped.
std::uint64_t gPreferenceEra = 0;
FrameTables gEntryFrames(kEntryFramesPerGeneration, true);
FrameTables gStaffFrames(kStaffFramesPerGeneration, false);

EXTAG Prefix(EXTAG tag) {
    return tag >> 16;
}

// A record attached to an entry or one of its notes: its tag is 'ed..', or 'E' and a control byte. None
// is a staff, a staff style or its assignment, a clef, a clef change or a frame holder.
bool AttachedToEntry(EXTAG tag) {
    const EXTAG first = tag >> 24;
    const EXTAG second = (tag >> 16) & 0xFF;
    return (first == 'e' && second == 'd') || (first == 'E' && second < 0x20);
}

// Answers of an era gone can never serve again: the frames' answers kept from it go with it, and the
// frame writes before it say no more than it does. clock is the entry era's new value.
void EntryEraMoved(std::uint64_t clock) {
    gEntryEra = clock;
    // A fresh table, as FrameTables::Clear makes one: a cleared one keeps its buckets, which entry record
    // writes over a long score make many, and would wipe them at every later move.
    if (!gFrameWrites.empty()) {
        gFrameWrites = {};
    }
    gStaffWrites.clear();
    gEntryFrames.Clear();
}

// A write that can change the entry answers of the frames at spot only.
void SpotWritten(const FinPIHostAnswers::FrameKey& spot, std::uint64_t clock) {
    gFrameWrites.insert_or_assign(spot, clock);
}

// A write that can change the entry answers of the frames of spot's staff from spot's measure on only.
void StaffFromWritten(const FinPIHostAnswers::FrameKey& spot, std::uint64_t clock) {
    std::map<twobyte, std::uint64_t>& writes = gStaffWrites[FrameSpot(spot.document, spot.staff, 0)];
    writes.erase(writes.lower_bound(spot.measure), writes.end());
    writes.emplace(spot.measure, clock);
}

// Drops what a move of the staff era reaching every staff leaves stale.
void StaffEraMoved() {
    gStaffFrames.Clear();
    gStaffBase = ++gStaffClock;
    gStaffStateWrites.clear();
}

// A write that can change the composite staves and clefs of spot's staff only.
void StaffStateWritten(const FinPIHostAnswers::FrameKey& spot) {
    gStaffFrames.Clear();
    gStaffStateWrites.insert_or_assign(FrameSpot(spot.document, spot.staff, 0), ++gStaffClock);
}

}  // namespace

FinPIHostAnswers::Step::Step() {
    ++s_stepDepth;
    ContextChanged();
}

FinPIHostAnswers::Step::~Step() {
    --s_stepDepth;
    ContextChanged();
}

bool FinPIHostAnswers::StandAfterWrites(std::uint64_t era, utwobyte document, twobyte staff,
                                        twobyte measure) {
    if (era < gEntryEra) {
        return false;
    }
    if (!gStaffWrites.empty()) {
        const auto staffWrites = gStaffWrites.find(FrameSpot(document, staff, 0));
        if (staffWrites != gStaffWrites.end()) {
            const auto after = staffWrites->second.upper_bound(measure);
            if (after != staffWrites->second.begin() && era < std::prev(after)->second) {
                return false;
            }
        }
    }
    if (gFrameWrites.empty()) {
        return true;
    }
    const auto written = gFrameWrites.find(FrameSpot(document, staff, measure));
    return written == gFrameWrites.end() || era >= written->second;
}

std::uint64_t FinPIHostAnswers::PreferenceEra() {
    return gPreferenceEra;
}

std::uint64_t FinPIHostAnswers::StaffClock() {
    return gStaffClock;
}

bool FinPIHostAnswers::StaffStatesStand(std::uint64_t clock, utwobyte document, twobyte staff) {
    if (clock < gStaffBase) {
        return false;
    }
    const auto written = gStaffStateWrites.find(FrameSpot(document, staff, 0));
    return written == gStaffStateWrites.end() || clock >= written->second;
}

void FinPIHostAnswers::ContextChanged() {
    ++s_era;
    EntryEraMoved(++s_entryClock);
    ++s_staffEra;
    StaffEraMoved();
    s_documentKept = false;
    gLayers.reset();
    gPreferences.clear();
    ++gPreferenceEra;
}

void FinPIHostAnswers::RecordWritten(EXTAG tag, const EDataID* id) {
    ++s_era;
    if (tag != EDTTuplet2005_TAG) {
        if (gEntryRecordSpot && AttachedToEntry(tag)) {
            SpotWritten(*gEntryRecordSpot, ++s_entryClock);
        } else if (gStaffRecordSpot && !AttachedToEntry(tag)) {
            StaffFromWritten(*gStaffRecordSpot, ++s_entryClock);
        } else {
            EntryEraMoved(++s_entryClock);
        }
    }
    if (!AttachedToEntry(tag)) {
        ++s_staffEra;
        if (gStaffRecordSpot) {
            StaffStateWritten(*gStaffRecordSpot);
        } else {
            StaffEraMoved();
        }
    }
    // An 'ot..' record under another number than the preferences' is none, and holds none of their data
    // (the records other tags are packed into are preferences themselves).
    const EXTAG prefix = Prefix(tag);
    if (prefix == 'pf' || prefix == 'gb' ||
        (prefix == 'ot' && (!id || id->other.cmper1 == kPreferenceRecordNumber))) {
        gPreferences.clear();
        ++gPreferenceEra;
    }
}

void FinPIHostAnswers::FrameWritten(utwobyte document, twobyte staff, twobyte measure) {
    ++s_era;
    SpotWritten(FrameSpot(document, staff, measure), ++s_entryClock);
}

FinPIHostAnswers::EntryRecordWrites::EntryRecordWrites(utwobyte document, twobyte staff, twobyte measure)
    : m_enclosing(std::exchange(gEntryRecordSpot, FrameSpot(document, staff, measure))) {}

FinPIHostAnswers::EntryRecordWrites::~EntryRecordWrites() {
    gEntryRecordSpot = m_enclosing;
}

FinPIHostAnswers::StaffRecordWrites::StaffRecordWrites(utwobyte document, twobyte staff, twobyte fromMeasure)
    : m_enclosing(std::exchange(gStaffRecordSpot, FrameSpot(document, staff, fromMeasure))) {}

FinPIHostAnswers::StaffRecordWrites::~StaffRecordWrites() {
    gStaffRecordSpot = m_enclosing;
}

void FinPIHostAnswers::KeepDocument(utwobyte document) {
    if (InStep()) {
        s_document = document;
        s_documentKept = true;
    }
}

bool FinPIHostAnswers::KnownLayers(twobyte& layers) {
    if (!InStep() || !gLayers) {
        return false;
    }
    layers = *gLayers;
    return true;
}

void FinPIHostAnswers::KeepLayers(twobyte layers) {
    if (InStep()) {
        gLayers = layers;
    }
}

bool FinPIHostAnswers::IsPreference(EXTAG tag, const EDataID& id) {
    const EXTAG prefix = Prefix(tag);
    return prefix == 'pf' || prefix == 'gb' || (prefix == 'ot' && id.other.cmper1 == kPreferenceRecordNumber);
}

const FinPIHostAnswers::PreferenceAnswer* FinPIHostAnswers::FindPreference(const PreferenceKey& key) {
    if (!InStep()) {
        return nullptr;
    }
    const auto found = gPreferences.find(Ordered(key));
    return found == gPreferences.end() ? nullptr : &found->second;
}

void FinPIHostAnswers::KeepPreference(const PreferenceKey& key, PreferenceAnswer answer) {
    if (InStep()) {
        gPreferences.insert_or_assign(Ordered(key), std::move(answer));
    }
}

FinPIHostAnswers::KeptAnswers FinPIHostAnswers::KeptFrameAnswers(Shared kind, const FrameKey& key) {
    return (kind == Shared::kEntries ? gEntryFrames : gStaffFrames).Find(key);
}
