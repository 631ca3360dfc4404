// Resizing a page: its size, margins and reduction, and the systems and page texts on it.
#include <cstdlib>

#include "FinPIException.h"
#include "FinPIPage.h"
#include "FinPIPageRound.h"
#include "FinPIStaffSystem.h"

namespace {

// Turns a percent such as the reduction into a factor.
constexpr long double kPercent = 100.0L;

}  // namespace

void FinPIPage::ScaleMargins(long double factor) {
    leftMargin = FinPIPageScaled16(leftMargin, factor);
    rightMargin = FinPIPageScaled16(rightMargin, factor);
    topMargin = FinPIPageScaled16(topMargin, factor);
    bottomMargin = FinPIPageScaled16(bottomMargin, factor);
}

void FinPIPage::ConvertToHoldMarginPercentage() {
    // Already held or at full size means there is nothing to convert, so a second call changes
    // nothing.
    if (percent == kFullSize || (flags & kHoldMargins)) {
        return;
    }
    // Example: at 80 percent a height of 3000 becomes 2400, and the margins shrink the same way.
    const long double factor = percent / kPercent;
    height = FinPIPageRound(height * factor);
    width = FinPIPageRound(width * factor);
    ScaleMargins(factor);
    flags = static_cast<utwobyte>(flags | kHoldMargins);
}

void FinPIPage::ScaleSystems(long double factor) const {
    if (IsBlank()) {
        return;
    }
    // A system that fails to load ends the walk; a failed commit is parked and the walk goes on.
    const twobyte end = NextSystemNum();
    FinPIStaffSystem system;
    for (twobyte number = firstSystem; number < end; ++number) {
        if (!system.LoadCmper(static_cast<CMPER>(number), 0)) {
            return;
        }
        system.ScaleToPage(factor);
        if (!system.Commit()) {
            Raise(FinPISaveEDataFailed("FinPIPage::ScaleSystems", system.Tag()));
        }
    }
}

void FinPIPage::ScaleToSize(long newWidth, long newHeight, short scaleBottom, short scaleReduction,
                            short scaleTexts) {
    // The top margin is kept negative, hence abs. Example: height 3000, top -150 and bottom 100
    // leave a printable height of 2750.
    const long printable = height - std::abs(topMargin) - bottomMargin;
    if (newWidth == width) {
        // Only the height changes: the printable area stays where it is and the bottom takes the rest.
        if (newHeight != height) {
            // Example: with the numbers above, a new height of 3300 gives a bottom margin of 3300
            // - 150 - 2750 = 400.
            bottomMargin = static_cast<twobyte>(newHeight - std::abs(topMargin) - printable);
            height = static_cast<fourbyte>(newHeight);
        }
        return;
    }
    if (width == 0) {
        return;  // no factor to scale by
    }
    // Example: a width going from 2400 to 3000 gives a factor of 1.25.
    const long double factor = static_cast<long double>(newWidth) / width;
    leftMargin = FinPIPageScaled16(leftMargin, factor);
    rightMargin = FinPIPageScaled16(rightMargin, factor);
    const fourbyte scaledPrintable = FinPIPageRound(printable * factor);
    // Example: printable 2800 becomes 3500 and the new height is 4000. With scaleBottom, a bottom
    // of 100 becomes 125 and the top takes the rest, -(4000 - 125 - 3500) = -375. Without it, a
    // top of 160 becomes 200 and the bottom is 4000 - 200 - 3500 = 300.
    if (scaleBottom) {
        bottomMargin = FinPIPageScaled16(bottomMargin, factor);
        topMargin = static_cast<twobyte>(-(newHeight - bottomMargin - scaledPrintable));
    } else {
        const fourbyte top = FinPIPageRound(std::abs(topMargin) * factor);
        topMargin = static_cast<twobyte>(-top);
        bottomMargin = static_cast<twobyte>(newHeight - top - scaledPrintable);
    }
    // A scaled reduction covers the systems and texts, so they are left alone. kHoldMargins is
    // cleared only when the percent lands on 100.
    if (scaleReduction) {
        percent = FinPIPageScaled16(percent, factor);
        flags = static_cast<utwobyte>(percent == kFullSize ? flags & ~kHoldMargins : flags | kHoldMargins);
    } else {
        ScaleSystems(factor);
        if (scaleTexts) {
            ScalePageAttachedItemsForPage(0, 0, factor, Cmper1());
        }
    }
    // Set last because the printable size and the factor above need the old width and height.
    width = static_cast<fourbyte>(newWidth);
    height = static_cast<fourbyte>(newHeight);
}

void FinPIPage::ShiftToSize(long newWidth, long newHeight, short sameOnAllPages, short horizMargin,
                            short setTop, short topMarginDistance, long double systemFactor,
                            long double reductionFactor, short scaleTexts) {
    const long double factor = reductionFactor * systemFactor;
    // Both factors act on the printable area. Example: a printable width of 2000 with reduction
    // 0.9 and system factor 1 becomes 1800.
    const fourbyte printableWidth = FinPIPageRound((width - leftMargin - std::abs(rightMargin)) * factor);
    const fourbyte printableHeight = FinPIPageRound((height - std::abs(topMargin) - bottomMargin) * factor);
    const long top = setTop ? topMarginDistance : std::abs(topMargin);
    topMargin = static_cast<twobyte>(-top);
    bottomMargin = static_cast<twobyte>(newHeight - top - printableHeight);
    // Example: a new width of 2600, a horizMargin of 200 and a printable width of 1800. An odd
    // page (or sameOnAllPages) gets left 200 and right -600. An even page is mirrored, with right
    // -200 and left 600.
    if (sameOnAllPages || (Cmper1() & 1)) {
        leftMargin = horizMargin;
        rightMargin = static_cast<twobyte>(-(newWidth - horizMargin - printableWidth));
    } else {
        rightMargin = static_cast<twobyte>(-horizMargin);
        leftMargin = static_cast<twobyte>(newWidth - horizMargin - printableWidth);
    }
    // Systems and texts are touched only when the system factor changes them.
    if (systemFactor != 1.0L) {
        ScaleSystems(systemFactor);
        if (scaleTexts) {
            ScalePageAttachedItemsForPage(0, 0, systemFactor, Cmper1());
        }
    }
    if (reductionFactor != 1.0L) {
        percent = FinPIPageScaled16(percent, reductionFactor);
        flags = static_cast<utwobyte>(percent == kFullSize ? flags & ~kHoldMargins : flags | kHoldMargins);
    }
    width = static_cast<fourbyte>(newWidth);
    height = static_cast<fourbyte>(newHeight);
}
