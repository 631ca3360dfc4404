/*
 * Converts between a page text's pages and its "3-" or "3-5" text, and builds the bare page text
 * record the shorthands start from.
 */
#include "ScorePageTexts.h"

#include "ScoreFormat.h"

namespace fxengine {
std::optional<PageTextPages> ParsePageRange(std::string_view text) {
    const std::size_t dash = text.find('-');
    if (dash == std::string_view::npos) {
        return std::nullopt;
    }
    const auto start = NumberOfName(text.substr(0, dash));
    const std::string_view endText = text.substr(dash + 1);
    // An empty end means "to the last page" and is kept as 0. "5-3" fails because its end comes
    // before its start.
    const auto end = endText.empty() ? std::optional<twobyte>(0) : NumberOfName(endText);
    if (!start || !end || (*end != 0 && *end < *start)) {
        return std::nullopt;
    }
    return PageTextPages{.page = 0, .start = *start, .end = *end};
}

std::string PageRangeText(const PageTextPages& pages) {
    return std::to_string(pages.start) + "-" + (pages.end != 0 ? std::to_string(pages.end) : std::string());
}

EDTPageText ShorthandPageText(const PageTextPages& pages, twobyte block) {
    EDTPageText text{};
    text.textNumber = block;
    text.startPage = pages.start;
    text.endPage = pages.end;
    return text;
}

}  // namespace fxengine
