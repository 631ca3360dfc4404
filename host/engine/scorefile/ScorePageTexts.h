// What the parts and page texts shorthands of a score file hold, and the page ranges they write.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "FXRecords.h"
#include "RecordStore.h"

namespace fxengine {

// A page text's pages: on one page (stored under it), or a range stored under page 0 (end 0: to the last
// page).
struct PageTextPages {
    std::uint16_t page = 0;
    twobyte start = 0;
    twobyte end = 0;
};

// "3-" or "3-5" (the end not before the start), both pages from 1 to 32767.
std::optional<PageTextPages> ParsePageRange(std::string_view text);
std::string PageRangeText(const PageTextPages& pages);

// The page text record the pages and the text block give, its other fields zero.
EDTPageText ShorthandPageText(const PageTextPages& pages, twobyte block);

}  // namespace fxengine
