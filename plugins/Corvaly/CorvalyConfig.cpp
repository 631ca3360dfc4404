#include "CorvalyConfig.h"

#include <cmath>

#include "FinPIRound.h"

namespace {

// A record stored before the two percentages were kept as typed ends before them.
constexpr long kWithoutFactors = static_cast<long>(offsetof(CorvalyConfig, systemFactor)) + 1;
constexpr twobyte kFullSize = 100;
constexpr fourbyte kFirstCreep = 384;
constexpr fourbyte kCreepPerSheet = 192;

// A percentage taken from its whole-number field; one that is no positive number stands for full size.
float FromWholeNumber(twobyte percent) {
    return static_cast<float>(percent > 0 ? percent : kFullSize);
}

bool IsPositive(float value) {
    return std::isfinite(value) && value > 0.0F;
}

}  // namespace

void CorvalyConfig::Complete(long storedLength, const PageDefaults& page) {
    if (storedLength < 1) {
        *this = CorvalyConfig{};
        useNewSize = 1;
        newWidth = page.width;
        newHeight = page.height;
        horizMargin = page.leftMargin;
        topMargin = page.topMargin;
        systemPercent = kFullSize;
        reductionPercent = kFullSize;
        firstCreep = kFirstCreep;
        creepPerSheet = kCreepPerSheet;
        range = kAllPages;
        fromPage = 1;
        toPage = page.lastPage;
    }
    if (storedLength < kWithoutFactors) {
        systemFactor = FromWholeNumber(systemPercent);
        reductionFactor = FromWholeNumber(reductionPercent);
    }
    KeepPositiveFactors();
    // A range none of the window's radio buttons stands for would leave the pages to work on undefined.
    if (range > kFromTo) {
        range = kFromTo;
    }
    size = sizeof(CorvalyConfig);
}

void CorvalyConfig::TakePercentages(double systems, double reduction) {
    systemFactor = static_cast<float>(systems);
    reductionFactor = static_cast<float>(reduction);
    systemPercent = FinPIRound::Saturate16(FinPIRound::HalfAway(systems));
    reductionPercent = FinPIRound::Saturate16(FinPIRound::HalfAway(reduction));
    KeepPositiveFactors();
}

void CorvalyConfig::KeepPositiveFactors() {
    if (!IsPositive(systemFactor)) {
        systemFactor = FromWholeNumber(systemPercent);
        systemPercent = static_cast<twobyte>(systemFactor);
    }
    if (!IsPositive(reductionFactor)) {
        reductionFactor = FromWholeNumber(reductionPercent);
        reductionPercent = static_cast<twobyte>(reductionFactor);
    }
}
