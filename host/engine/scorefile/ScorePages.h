// The pages of a view as a score file's shorthand says them: blank pages before and after the pages with
// music, and each page's size, margins, reduction and hold-margins bit.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "FXTypes.h"
#include "RecordStore.h"

namespace fxengine {

// Margins as distances in from the page's edges: top, left, bottom, right (a page record stores the top and
// right ones negated). A record's -32768 at the top or right has no such distance.
using PageMargins = std::array<twobyte, 4>;
inline constexpr twobyte kMaxMarginDistance = INT16_MAX;

// What a shorthand sets on a page; each member left out keeps the page's value.
struct PageChange {
    std::optional<std::array<std::int32_t, 2>> size;  // width, height
    std::optional<PageMargins> margins;
    std::optional<twobyte> percent;
    std::optional<bool> holdMargins;

    bool Empty() const { return !size && !margins && !percent && !holdMargins; }
};

// Everything a shorthand can say of the page ({page, 0}, a page record of its size), margins left out
// when they have no distance form; nothing for any other record.
std::optional<PageChange> PageSettingsOf(const RecordBytes& page);
// Sets what the change gives on the view's page, which exists and is of a page record's size.
void ApplyPageChange(RecordStore& view, std::uint32_t page, const PageChange& change);

// The pages of the view with music ({n, 0}, first system not blank) in order after before blank pages,
// then after blank pages, each blank page made as the layout makes one for its number from the shared
// records' page format, with a blank first system. Every other page record goes. False, changing
// nothing, when the last page would be numbered above 32767.
bool PlaceBlankPages(RecordStore& view, const RecordStore& shared, int before, int after);

// Whether the page (of a page record's size) is blank as the layout makes one: first system -1.
bool IsBlankPage(const RecordBytes& page);

// The view's page numbers ({n, 0} records of a page record's size), in order.
std::vector<std::uint32_t> PageNumbers(const RecordStore& view);

}  // namespace fxengine
