#include "FinPIPageText.h"

#include "FXBinding.h"
#include "FinPIPageRound.h"

namespace {

constexpr utwobyte kIgnoringHidden = static_cast<utwobyte>(~FinPIPageText::kHidden);

}  // namespace

tbool FinPIPageText::CommitVisibleInCurrentPartOnly() {
    return CommitThenMove([this] {
        if (IsVisible()) {
            MakeVisibleInCurrentPartOnly();
        }
        return Commit();
    });
}

tbool FinPIPageText::CommitVisibleInScoreOnly() {
    return CommitThenMove([this] {
        const tbool committed = Commit();
        if (committed && FXBinding::GetCurrentPartID() < 1 && IsVisible()) {
            MakeVisibleInScoreOnly();
        }
        return committed;
    });
}

tbool FinPIPageText::IsSamePositioning(const FinPIPageText& other) const {
    return xOffset == other.xOffset && yOffset == other.yOffset && word12 == other.word12 &&
           word14 == other.word14 && (flags & kIgnoringHidden) == (other.flags & kIgnoringHidden);
}

void FinPIPageText::ScaleByPercent(long double factor) {
    for (twobyte* offset : {&xOffset, &yOffset, &word12, &word14}) {
        *offset = FinPIPageScaled16(*offset, factor);
    }
}

tbool FinPIPageText::IsMultiInPageRange(short a, short b) const {
    return RangeMeets(a, b, (flags & kOddPagesOnly) != 0, (flags & kEvenPagesOnly) != 0);
}

void FinPIPageGraphic::ScaleByPercent(long double factor) {
    for (const std::size_t index : {std::size_t{1}, std::size_t{2}}) {
        words0[index] = FinPIPageScaled16(words0[index], factor);
    }
    for (const std::size_t index : {std::size_t{4}, std::size_t{5}}) {
        words22[index] = FinPIPageScaled16(words22[index], factor);
    }
    for (const std::size_t index : {std::size_t{3}, std::size_t{4}}) {
        words0[index] = FinPIPageScaled16(words0[index], factor);
    }
}

tbool FinPIPageGraphic::IsMultiInPageRange(short a, short b) const {
    return RangeMeets(a, b, (flags & kOddPagesOnly) != 0, (flags & kEvenPagesOnly) != 0);
}
