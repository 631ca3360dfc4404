// fxhost's selection syntax, any text for --measures and --staves: it parses in time proportional to its
// length, and a selection it accepts names a region inside the score, starting before it ends.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "SelectionSpec.h"

namespace {

constexpr twobyte kMeasures = 40;
constexpr twobyte kStaves = 6;
constexpr TimeEdu32 kMeasureEnd = 0x7FFFFFFF;

// Measures of varied time signatures: 1 to 7 beats of a sixteenth, an eighth or a quarter.
MeasureTime TimeOf(twobyte measure) {
    if (measure < 1 || measure > kMeasures) {
        return {};
    }
    return {static_cast<TimeEdu32>(256 << (measure % 3)), 1 + measure % 7};
}

bool InsideItsMeasure(const EREGION& region, bool start) {
    const auto& point = start ? region.start : region.end;
    const MeasureTime time = TimeOf(point.measure);
    const TimeEdu32 duration = time.beatLength * static_cast<TimeEdu32>(time.beats);
    return point.position >= 0 && (point.position < duration || (!start && point.position == kMeasureEnd));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto newline = text.find('\n');
    std::string error;
    auto spec = ParseMeasures(text.substr(0, newline), error);
    if (!spec) {
        fuzz::Require(!error.empty(), "a refused selection says why");
        return 0;
    }
    if (newline != std::string::npos && !ParseStaves(text.substr(newline + 1), *spec, error)) {
        fuzz::Require(!error.empty(), "refused staves say why");
        return 0;
    }
    const auto region = ToRegion(*spec, TimeOf, kStaves, error);
    if (!region) {
        fuzz::Require(!error.empty(), "a selection outside the score says why");
        return 0;
    }
    fuzz::Require(region->start.measure >= 1 && region->end.measure <= kMeasures, "the measures exist");
    fuzz::Require(
        region->start.slot >= 1 && region->start.slot <= region->end.slot && region->end.slot <= kStaves,
        "the staves exist, in order");
    fuzz::Require(InsideItsMeasure(*region, true) && InsideItsMeasure(*region, false),
                  "both ends lie inside their measures");
    fuzz::Require(
        region->start.measure < region->end.measure || region->start.position <= region->end.position,
        "the region starts before it ends");
    return 0;
}
