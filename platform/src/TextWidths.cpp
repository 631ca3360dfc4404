#include "platform/TextWidths.h"

namespace platform::text {
namespace {

constexpr double kUnitWidthPerPoint = 0.5;
constexpr double kBoldFactor = 1.125;

}  // namespace

// Every face has the same metrics; italic leaves the width as it is.
double width(std::u16string_view text, double pointSize, std::uint8_t effects) {
    const double plain = static_cast<double>(text.size()) * pointSize * kUnitWidthPerPoint;
    return (effects & kBoldEffect) != 0 ? plain * kBoldFactor : plain;
}

}  // namespace platform::text
