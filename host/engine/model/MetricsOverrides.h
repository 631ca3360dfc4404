// Metrics that tests set outright for one entry or one measure of a staff, in place of the computed ones.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <tuple>

#include "FXMetrics.h"

namespace fxengine {

class MetricsOverrides {
public:
    void SetEntry(utwobyte document, twobyte staff, twobyte measure, ufourbyte entryNumber,
                  const EEntryMetrics* metrics);
    void SetMeasure(utwobyte document, twobyte staff, twobyte measure, const EMeasureMetrics* metrics);
    std::optional<EEntryMetrics> Entry(utwobyte document, twobyte staff, twobyte measure,
                                       ufourbyte entryNumber) const;
    std::optional<EMeasureMetrics> Measure(utwobyte document, twobyte staff, twobyte measure) const;
    void Clear();

    // Renewed by every change and never given twice: a result worked out from the overrides still holds
    // while the stamp is the same.
    std::uint64_t Stamp() const { return m_stamp; }

private:
    void Changed();

    using MeasureKey = std::tuple<utwobyte, twobyte, twobyte>;
    using EntryKey = std::tuple<utwobyte, twobyte, twobyte, ufourbyte>;
    std::map<EntryKey, EEntryMetrics> m_entries;
    std::map<MeasureKey, EMeasureMetrics> m_measures;
    std::uint64_t m_stamp = 0;  // 0: never changed, so empty
};

}  // namespace fxengine
