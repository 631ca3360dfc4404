#include "MetricsCache.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "Engine.h"
#include "MeasureMetrics.h"

namespace fxengine {
namespace {

// Measures and frames kept: a plug-in compares a frame with its neighbour, and may ask after the
// measure of either.
constexpr std::size_t kKept = 4;

// A value's bytes: equal bytes, equal value.
template <class T>
std::array<unsigned char, sizeof(T)> BytesOf(const T& value) {
    std::array<unsigned char, sizeof(T)> bytes;
    std::memcpy(bytes.data(), &value, sizeof value);
    return bytes;
}

// What every kept result was worked out from besides its own inputs: the document (the same object under
// the same id, since ids are never given twice), its records as their stamp names them, and the engine's
// layout parameters.
struct Basis {
    const Document* document = nullptr;
    utwobyte id = 0;
    std::uint64_t records = 0;
    std::array<unsigned char, sizeof(FXSimLayoutParams)> layout{};
    bool operator==(const Basis&) const = default;
};

Basis BasisOf(const Document& document) {
    return {&document, document.Id(), document.Records().Stamp(), BytesOf(TheEngine().layout)};
}

// Kept items, the one used last first.
template <class Item>
class Kept {
public:
    // The item that holds, moved to the front; nullptr when none does.
    template <class Holds>
    Item* Find(Holds holds) {
        const auto found = std::ranges::find_if(m_items, holds);
        if (found == m_items.end()) {
            return nullptr;
        }
        std::rotate(m_items.begin(), found, found + 1);
        return &m_items.front();
    }

    // Keeps the item in front, in place of the one used longest ago when all places are taken.
    Item& Keep(Item item) {
        if (m_items.size() == kKept) {
            m_items.pop_back();
        }
        m_items.insert(m_items.begin(), std::move(item));
        return m_items.front();
    }

private:
    std::vector<Item> m_items;
};

struct KeptMeasure {
    Basis basis;
    std::uint64_t overrides = 0;  // the metrics overrides' stamp
    twobyte staff = 0;
    twobyte measure = 0;
    std::optional<EMeasureMetrics> metrics;
};

// Besides the basis, a frame's layout reads the engine's layer count and host version, the measure's
// metrics, its key and the staff's own time in it, and the frames of every layer of the staff and measure.
struct KeptFrame {
    Basis basis;
    FrameKey key;
    twobyte layers = 0;
    ufourbyte hostVersion = 0;
    std::array<unsigned char, sizeof(EMeasureMetrics)> measure{};
    twobyte musicKey = 0;
    std::optional<TimeSignature> staffTime;
    std::vector<std::pair<twobyte, FrameEntries>> frames;  // by layer
    std::unique_ptr<FrameLayout> layout;
};

std::optional<TimeSignature> StaffTimeOf(const DocumentContent& content, const FrameKey& key) {
    const TimeSignature* time = content.facts.StaffTime(key.staff, key.measure);
    return time ? std::optional(*time) : std::nullopt;
}

// The frames of the staff and measure are those kept, layer for layer.
bool SameFrames(const DocumentContent& content, const FrameKey& key,
                const std::vector<std::pair<twobyte, FrameEntries>>& frames) {
    std::size_t next = 0;
    bool same = true;
    content.frames.ForEachLayer(key.staff, key.measure, [&](twobyte layer, const Frame& frame) {
        same = same && next < frames.size() && frames[next].first == layer &&
               frames[next].second == frame.entries;
        ++next;
    });
    return same && next == frames.size();
}

bool Holds(const KeptFrame& kept, const Basis& basis, const Document& document, const FrameKey& key,
           const EMeasureMetrics& measure) {
    const Engine& engine = TheEngine();
    const DocumentContent& content = document.Content();
    return kept.key == key && kept.basis == basis && kept.layers == engine.layers.MaxLayers() &&
           kept.hostVersion == engine.hostVersion && kept.measure == BytesOf(measure) &&
           kept.musicKey == content.facts.Key(key.measure) && kept.staffTime == StaffTimeOf(content, key) &&
           SameFrames(content, key, kept.frames);
}

KeptFrame FrameInputs(const Basis& basis, const Document& document, const FrameKey& key,
                      const EMeasureMetrics& measure) {
    const Engine& engine = TheEngine();
    const DocumentContent& content = document.Content();
    KeptFrame kept{.basis = basis,
                   .key = key,
                   .layers = engine.layers.MaxLayers(),
                   .hostVersion = engine.hostVersion,
                   .measure = BytesOf(measure),
                   .musicKey = content.facts.Key(key.measure),
                   .staffTime = StaffTimeOf(content, key),
                   .frames = {},
                   .layout = nullptr};
    content.frames.ForEachLayer(key.staff, key.measure, [&kept](twobyte layer, const Frame& frame) {
        kept.frames.emplace_back(layer, frame.entries);
    });
    return kept;
}

}  // namespace

std::optional<EMeasureMetrics> CachedMeasureMetrics(const Document& document, twobyte staff,
                                                    twobyte measure) {
    static Kept<KeptMeasure> s_measures;
    const Basis basis = BasisOf(document);
    const std::uint64_t overrides = TheEngine().metricsOverrides.Stamp();
    if (const KeptMeasure* kept = s_measures.Find([&](const KeptMeasure& item) {
            return item.staff == staff && item.measure == measure && item.basis == basis &&
                   item.overrides == overrides;
        })) {
        return kept->metrics;
    }
    return s_measures.Keep({basis, overrides, staff, measure, MeasureMetricsOf(document, staff, measure)})
        .metrics;
}

FrameLayout* CachedFrameLayout(const Document& document, const FrameKey& key,
                               const EMeasureMetrics& measure) {
    static Kept<KeptFrame> s_frames;
    const Frame* frame = document.Content().frames.Find(key);
    if (!frame) {
        return nullptr;
    }
    const Basis basis = BasisOf(document);
    if (KeptFrame* kept = s_frames.Find(
            [&](const KeptFrame& item) { return Holds(item, basis, document, key, measure); })) {
        return kept->layout.get();
    }
    KeptFrame inputs = FrameInputs(basis, document, key, measure);
    inputs.layout = std::make_unique<FrameLayout>(document, key, frame->entries.Expanded(), measure);
    return s_frames.Keep(std::move(inputs)).layout.get();
}

}  // namespace fxengine
