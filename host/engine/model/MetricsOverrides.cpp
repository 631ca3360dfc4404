/*
 * Keeps test-set metrics in two ordered maps, keyed by document, staff and measure, plus entry
 * number for entries. A null pointer given to a setter removes the key rather than storing a
 * value. Every setter and Clear renews the stamp, so a cache compares one number to tell whether
 * any override may have changed.
 */
#include "MetricsOverrides.h"

namespace fxengine {
namespace {

// Stores the value at key, or forgets the key for a null value.
template <class Map, class Key, class Value>
void Put(Map& map, const Key& key, const Value* value) {
    if (value) {
        map[key] = *value;
    } else {
        map.erase(key);
    }
}

template <class Map, class Key>
auto Get(const Map& map, const Key& key) -> std::optional<typename Map::mapped_type> {
    const auto found = map.find(key);
    // Returns a copy, so the caller's value does not follow later changes to the override.
    return found == map.end() ? std::nullopt : std::optional(found->second);
}

}  // namespace

void MetricsOverrides::SetEntry(utwobyte document, twobyte staff, twobyte measure, ufourbyte entryNumber,
                                const EEntryMetrics* metrics) {
    Put(m_entries, EntryKey{document, staff, measure, entryNumber}, metrics);
    Changed();
}

void MetricsOverrides::SetMeasure(utwobyte document, twobyte staff, twobyte measure,
                                  const EMeasureMetrics* metrics) {
    Put(m_measures, MeasureKey{document, staff, measure}, metrics);
    Changed();
}

std::optional<EEntryMetrics> MetricsOverrides::Entry(utwobyte document, twobyte staff, twobyte measure,
                                                     ufourbyte entryNumber) const {
    return Get(m_entries, EntryKey{document, staff, measure, entryNumber});
}

std::optional<EMeasureMetrics> MetricsOverrides::Measure(utwobyte document, twobyte staff,
                                                         twobyte measure) const {
    return Get(m_measures, MeasureKey{document, staff, measure});
}

void MetricsOverrides::Clear() {
    m_entries.clear();
    m_measures.clear();
    Changed();
}

void MetricsOverrides::Changed() {
    // The counter is shared by every MetricsOverrides object, so no two changes anywhere get the
    // same stamp; the first change gives 1, which leaves 0 meaning "never changed".
    static std::uint64_t s_lastStamp = 0;
    m_stamp = ++s_lastStamp;
}

}  // namespace fxengine
