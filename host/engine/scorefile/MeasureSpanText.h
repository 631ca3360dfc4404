// A run of measures as score files write it: "first-last".
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace fxengine {

struct MeasureSpan {
    std::int64_t first = 0;
    std::int64_t last = 0;
};

// "first-last", each a decimal number without a sign; nothing for any other text.
std::optional<MeasureSpan> ParseMeasureSpan(std::string_view text);
std::string MeasureSpanText(std::int64_t first, std::int64_t last);

}  // namespace fxengine
