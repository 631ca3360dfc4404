/*
 * Works out a measure's placement on a staff. It finds the staff system holding the measure and
 * the staff's slot in that system, and returns an override whole when one is set. Otherwise it
 * builds metrics from the engine's layout parameters and the staff's distance in its system row.
 * The left edge is the page margin, the system margin and the lead-in, plus the widths of the
 * earlier measures in the system.
 */
#include "MeasureMetrics.h"

#include "Engine.h"
#include "LayoutRecordLayouts.h"
#include "RecordFields.h"
#include "RecordLayouts.h"
#include "SlotList.h"

namespace fxengine {
namespace {

struct PlacedSystem {
    twobyte number;
    twobyte firstMeasure;
    twobyte leftMargin;
};

// Systems are scanned in key order, and the first whose range from first up to end (exclusive)
// contains the measure wins. For example, first 5 and end 9 hold measures 5 to 8.
std::optional<PlacedSystem> SystemHolding(const RecordStore& records, twobyte measure) {
    for (auto system = records.After(staffsystem::kTag, {}); system;
         system = records.After(staffsystem::kTag, system->key)) {
        const auto first = ReadField<twobyte>(*system->bytes, staffsystem::kFirstMeasure);
        const auto end = ReadField<twobyte>(*system->bytes, staffsystem::kEndMeasure);
        if (first <= measure && measure < end) {
            return PlacedSystem{static_cast<twobyte>(system->key.number), first,
                                ReadField<twobyte>(*system->bytes, staffsystem::kLeftMargin)};
        }
    }
    return std::nullopt;
}

// The left margin of the page whose music starts at or before the system; 0 when no page holds it.
twobyte PageLeftMargin(const RecordStore& records, twobyte system) {
    twobyte margin = 0;
    // Pages are read from 1 upward until a page number is missing, and pages without music are
    // skipped. The last page whose first system is at or before the system gives the margin. For
    // example, if page 1 starts at system 1 and page 2 at system 4, system 3 gets page 1's margin.
    for (std::uint32_t page = 1; const RecordBytes* bytes = records.Find(pagespec::kTag, {.number = page});
         ++page) {
        const auto first = ReadField<twobyte>(*bytes, pagespec::kFirstSystem);
        if (first == pagespec::kBlankPage) {
            continue;
        }
        if (first > system) {
            break;
        }
        margin = ReadField<twobyte>(*bytes, pagespec::kLeftMargin);
    }
    return margin;
}

Evpu32 WidthOf(const Document& document, twobyte staff, twobyte measure) {
    const Engine& engine = TheEngine();
    // An override's width replaces the engine's default width for that one measure.
    const auto set = engine.metricsOverrides.Measure(document.Id(), staff, measure);
    return set ? set->width : engine.layout.measureWidth;
}

}  // namespace

std::optional<EMeasureMetrics> MeasureMetricsOf(const Document& document, twobyte staff, twobyte measure) {
    const RecordStore& records = document.Records();
    const auto system = SystemHolding(records, measure);
    if (!system) {
        return std::nullopt;
    }
    const twobyte slot = SlotOfStaff(records, static_cast<utwobyte>(system->number), staff);
    // Slot 0 means the staff has no place in this system.
    if (slot == 0) {
        return std::nullopt;
    }
    const Engine& engine = TheEngine();
    // An override replaces every computed field, not only the width.
    if (const auto set = engine.metricsOverrides.Measure(document.Id(), staff, measure)) {
        return set;
    }
    const FXSimLayoutParams& params = engine.layout;
    const RecordBytes* row = records.Find(
        instrumentused::kTag,
        {.number = static_cast<std::uint16_t>(system->number), .inci = static_cast<std::uint16_t>(slot - 1)});
    EMeasureMetrics metrics{};
    metrics.system = system->number;
    metrics.unscaledScale = params.unscaledScale;
    metrics.width = static_cast<twobyte>(params.measureWidth);
    metrics.edgeScale = params.edgeScale;
    metrics.stretch = params.stretch;
    metrics.staffTop = ReadField<std::int32_t>(*row, instrumentused::kDistance);
    metrics.extentBase = metrics.staffTop;
    metrics.left = PageLeftMargin(records, system->number) + system->leftMargin + params.systemLeadIn;
    // For example, in a system starting at measure 5, measure 7 adds the widths of measures 5 and
    // 6, each of which may be overridden.
    for (twobyte earlier = system->firstMeasure; earlier < measure; ++earlier) {
        metrics.left += WidthOf(document, staff, earlier);
    }
    metrics.rightEdgeAdd = params.rightEdgeAdd;
    return metrics;
}

}  // namespace fxengine
