#include "MetricsCache.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <list>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>

#include "DocumentStore.h"
#include "LayoutRecordLayouts.h"
#include "MeasureMetrics.h"
#include "Measures.h"
#include "ModelSettings.h"
#include "RecordLayouts.h"
#include "StaffWide.h"

namespace fxengine {
namespace {

std::size_t s_layoutsWorkedOut = 0;

// Measures and frames kept besides one of each per measure of the document: a plug-in that passes over a
// staff twice, measuring first and then editing, finds the first pass's answers again, and one that compares
// a frame with its neighbours finds those.
constexpr std::size_t kKeptBesides = 64;

std::size_t KeptFor(const Document& document) {
    // The last measure is looked for again only when the measure records have changed: records with the
    // same stamp are the same records.
    static std::optional<std::pair<std::uint64_t, twobyte>> s_last;
    const std::uint64_t stamp = document.Records().RecordsOf(EDTMeasureSpec2005_TAG).Stamp();
    if (!s_last || s_last->first != stamp) {
        s_last = {stamp, LastMeasure(document.Records())};
    }
    return kKeptBesides + static_cast<std::size_t>(std::max<twobyte>(s_last->second, 0));
}

// A value's bytes: equal bytes, equal value.
template <class T>
std::array<unsigned char, sizeof(T)> BytesOf(const T& value) {
    std::array<unsigned char, sizeof(T)> bytes;
    std::memcpy(bytes.data(), &value, sizeof value);
    return bytes;
}

// What every kept result was worked out from besides its own inputs: the document (the same object under
// the same id; what is kept is forgotten when a document closes) and the engine's layout parameters.
struct Basis {
    const Document* document = nullptr;
    utwobyte id = 0;
    std::array<unsigned char, sizeof(FXSimLayoutParams)> layout{};
    bool operator==(const Basis&) const = default;
};

Basis BasisOf(const Document& document) {
    return {&document, document.Id(), BytesOf(TheModel().layout)};
}

// Where a result was asked for: a document's staff, measure and layer (0 for a measure's metrics).
struct Place {
    utwobyte document = 0;
    FrameKey key;
    bool operator==(const Place&) const = default;
};

struct PlaceHash {
    std::size_t operator()(const Place& place) const {
        return std::hash<std::uint64_t>{}(place.key.Ordinal() ^ std::uint64_t{place.document} << 48);
    }
};

// Kept items by place, the one used longest ago going first when there are more than a document needs.
// The nodes of the last item let go serve the next item kept: keeping one in place of another allocates
// nothing.
template <class Item>
class Kept {
public:
    // The item at the place, nullptr when there is none.
    Item* Find(const Place& place) {
        // The item used last is asked for again most often: it is already first.
        if (!m_items.empty() && m_items.front().first == place) {
            return &*m_items.front().second;
        }
        const auto found = m_index.find(place);
        if (found == m_index.end()) {
            return nullptr;
        }
        m_items.splice(m_items.begin(), m_items, found->second);
        return &*found->second->second;
    }

    // Keeps the item made from args at the place, in place of the one there; at most `most` items stay.
    // The item is made where it stays: an item need not be movable.
    template <class... Args>
    Item& Keep(const Place& place, std::size_t most, Args&&... args) {
        if (const auto found = m_index.find(place); found != m_index.end()) {
            LetGo(found->second);
        }
        while (!m_items.empty() && m_items.size() >= most) {
            LetGo(std::prev(m_items.end()));
        }
        if (m_spare.empty()) {
            m_spare.emplace_front();
        }
        // Made in the spare node first: an item that fails to be made leaves nothing half kept.
        m_spare.front().first = place;
        m_spare.front().second.emplace(std::forward<Args>(args)...);
        m_items.splice(m_items.begin(), m_spare, m_spare.begin());
        if (m_spareIndex.empty()) {
            m_index.emplace(place, m_items.begin());
        } else {
            m_spareIndex.key() = place;
            m_spareIndex.mapped() = m_items.begin();
            m_index.insert(std::move(m_spareIndex));
        }
        return *m_items.front().second;
    }

    void Clear() {
        m_index.clear();
        m_items.clear();
    }

private:
    using Items = std::list<std::pair<Place, std::optional<Item>>>;  // the one used last first
    using Index = std::unordered_map<Place, typename Items::iterator, PlaceHash>;

    // Forgets the item; its nodes are kept for the next item while there are none kept yet.
    void LetGo(typename Items::iterator at) {
        typename Index::node_type indexed = m_index.extract(at->first);
        at->second.reset();
        if (!m_spare.empty()) {
            m_items.erase(at);
            return;
        }
        m_spare.splice(m_spare.begin(), m_items, at);
        m_spareIndex = std::move(indexed);
    }

    Items m_items;
    Index m_index;
    Items m_spare;                           // at most one node, its item not made
    typename Index::node_type m_spareIndex;  // empty, or a node of m_index let go
};

// The stamps of the records a measure's metrics are worked out from: systems, their staff lists and pages.
constexpr std::array<EXTAG, 3> kMeasureTags = {staffsystem::kTag, instrumentused::kTag, pagespec::kTag};

std::array<std::uint64_t, kMeasureTags.size()> MeasureStamps(const Document& document) {
    std::array<std::uint64_t, kMeasureTags.size()> stamps{};
    for (std::size_t k = 0; k < kMeasureTags.size(); ++k) {
        stamps[k] = document.Records().RecordsOf(kMeasureTags[k]).Stamp();
    }
    return stamps;
}

struct KeptMeasure {
    Basis basis;
    std::uint64_t overrides = 0;  // the metrics overrides' stamp
    std::array<std::uint64_t, kMeasureTags.size()> records{};
    std::uint64_t store = 0;  // the store's stamp when the records' stamps were last found the same
    std::optional<EMeasureMetrics> metrics;
};

// Whether the records the measure was worked out from still have their stamps: at once, without looking
// at them, while the store has not changed since they were last found to.
bool RecordsHold(KeptMeasure& kept, const Document& document) {
    const std::uint64_t store = document.Records().Stamp();
    if (kept.store == store) {
        return true;
    }
    if (kept.records != MeasureStamps(document)) {
        return false;
    }
    kept.store = store;
    return true;
}

// The layers of a staff's measure that have frames: those below 64 as bits, any others listed.
struct LayersWithFrames {
    std::uint64_t bits = 0;
    std::vector<twobyte> others;
    void Add(twobyte layer) {
        if (layer >= 0 && layer < 64) {
            bits |= std::uint64_t{1} << layer;
        } else {
            others.push_back(layer);
        }
    }
    bool operator==(const LayersWithFrames&) const = default;
};

// Besides the basis and the records it read, a frame's layout reads the engine's layer count and host
// version, the measure's metrics, its key and the staff's own time in it, its own frame's entries and which
// layers of the staff and measure have frames.
struct FrameInputs {
    Basis basis;
    twobyte layers = 0;
    ufourbyte hostVersion = 0;
    std::array<unsigned char, sizeof(EMeasureMetrics)> measure{};
    twobyte musicKey = 0;
    std::optional<TimeSignature> staffTime;
    FrameEntries entries;
    LayersWithFrames layersWithFrames;
};

std::optional<TimeSignature> StaffTimeOf(const DocumentContent& content, const FrameKey& key) {
    const TimeSignature* time = content.facts.StaffTime(key.staff, key.measure);
    return time ? std::optional(*time) : std::nullopt;
}

LayersWithFrames LayersWithFramesOf(const DocumentContent& content, const FrameKey& key) {
    LayersWithFrames layers;
    content.frames.ForEachLayer(key.staff, key.measure,
                                [&layers](twobyte layer, const Frame&) { layers.Add(layer); });
    return layers;
}

FrameInputs InputsOf(const Basis& basis, const Document& document, const FrameKey& key, const Frame& frame,
                     const EMeasureMetrics& measure) {
    const ModelSettings& model = TheModel();
    const DocumentContent& content = document.Content();
    return {.basis = basis,
            .layers = model.layers.MaxLayers(),
            .hostVersion = model.hostVersion,
            .measure = BytesOf(measure),
            .musicKey = content.facts.Key(key.measure),
            .staffTime = StaffTimeOf(content, key),
            .entries = frame.entries,
            .layersWithFrames = LayersWithFramesOf(content, key)};
}

// The layout is made in place, beside what it was worked out from; the inputs are made in place too.
struct KeptFrame {
    KeptFrame(const Basis& basis, const Document& document, const FrameKey& key, const Frame& frame,
              const EMeasureMetrics& measure)
        : inputs(InputsOf(basis, document, key, frame, measure)) {}
    FrameInputs inputs;
    std::optional<FrameLayout> layout;
};

bool Holds(KeptFrame& kept, const Basis& basis, const Document& document, const FrameKey& key,
           const Frame& frame, const EMeasureMetrics& measure) {
    const ModelSettings& model = TheModel();
    const DocumentContent& content = document.Content();
    const FrameInputs& inputs = kept.inputs;
    return inputs.basis == basis && inputs.layers == model.layers.MaxLayers() &&
           inputs.hostVersion == model.hostVersion && inputs.measure == BytesOf(measure) &&
           inputs.musicKey == content.facts.Key(key.measure) &&
           inputs.staffTime == StaffTimeOf(content, key) && inputs.entries == frame.entries &&
           inputs.layersWithFrames == LayersWithFramesOf(content, key) && kept.layout &&
           kept.layout->RecordsUnchanged();
}

Kept<KeptMeasure>& KeptMeasures() {
    static Kept<KeptMeasure> measures;
    return measures;
}

Kept<KeptFrame>& KeptFrames() {
    static Kept<KeptFrame> frames;
    return frames;
}

// Forgets what is kept when the outermost edit has closed or a document has, since it was last asked.
void ForgetWhenSettled() {
    static std::pair<std::uint64_t, std::uint64_t> s_seen{0, 0};
    const DocumentStore& store = TheStore();
    const std::pair now{store.edits.OutermostClosings(), store.documents.Closings()};
    if (now != s_seen) {
        s_seen = now;
        KeptMeasures().Clear();
        KeptFrames().Clear();
        ForgetStaffWide();
    }
}

}  // namespace

std::optional<EMeasureMetrics> CachedMeasureMetrics(const Document& document, twobyte staff,
                                                    twobyte measure) {
    ForgetWhenSettled();
    Kept<KeptMeasure>& measures = KeptMeasures();
    const Place place{document.Id(), {staff, measure, 0}};
    const Basis basis = BasisOf(document);
    const std::uint64_t overrides = TheModel().metricsOverrides.Stamp();
    if (KeptMeasure* kept = measures.Find(place);
        kept && kept->basis == basis && kept->overrides == overrides && RecordsHold(*kept, document)) {
        return kept->metrics;
    }
    KeptMeasure worked{.basis = basis,
                       .overrides = overrides,
                       .records = MeasureStamps(document),
                       .store = document.Records().Stamp(),
                       .metrics = MeasureMetricsOf(document, staff, measure)};
    return measures.Keep(place, KeptFor(document), std::move(worked)).metrics;
}

FrameLayout* CachedFrameLayout(const Document& document, const FrameKey& key,
                               const EMeasureMetrics& measure) {
    const Frame* frame = document.Content().frames.Find(key);
    return frame ? &CachedFrameLayout(document, key, *frame, measure) : nullptr;
}

FrameLayout& CachedFrameLayout(const Document& document, const FrameKey& key, const Frame& found,
                               const EMeasureMetrics& measure) {
    ForgetWhenSettled();
    Kept<KeptFrame>& frames = KeptFrames();
    const Frame* frame = &found;
    const Place place{document.Id(), key};
    const Basis basis = BasisOf(document);
    if (KeptFrame* kept = frames.Find(place); kept && Holds(*kept, basis, document, key, *frame, measure)) {
        return *kept->layout;
    }
    ++s_layoutsWorkedOut;
    KeptFrame& kept = frames.Keep(place, KeptFor(document), basis, document, key, *frame, measure);
    return kept.layout.emplace(document, key, frame->entries, measure);
}

std::size_t FrameLayoutsWorkedOut() {
    return s_layoutsWorkedOut;
}

}  // namespace fxengine
