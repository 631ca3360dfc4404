/*
 * Parses the pages shorthand into changes on a view's page records. ReadPages first checks the
 * member names, then takes the blank counts from the file's shared budget and places the blank
 * pages through PlaceBlankPages. After that it applies "all" to every page and each numbered entry
 * to its own page with ApplyPageChange. ReadPageChange builds a PageChange from one entry, leaving
 * out each member the entry lacks so the page keeps its value. Numbered entries come after the
 * blank pages are placed, so their numbers are those of the renumbered pages, and after "all", so
 * they win over it.
 */
#include "ScorePagesReader.h"

#include <cstdint>
#include <string>

#include "LayoutRecordLayouts.h"
#include "ScoreFormat.h"
#include "ScorePages.h"

namespace fxengine {
namespace {

constexpr std::int64_t kMaxTwobyte = INT16_MAX;

// An array of exactly N integers, each from min to max.
template <std::size_t N>
std::optional<std::array<std::int64_t, N>> ReadNumbers(JsonValue value, const JsonPlace& place,
                                                       JsonReader& reader, std::int64_t min,
                                                       std::int64_t max) {
    // IsArray is given N as well; the exact count is checked right after.
    if (!reader.IsArray(value, place, N)) {
        return std::nullopt;
    }
    if (value.Size() != N) {
        reader.Fail(place, "expected " + std::to_string(N) + " numbers");
        return std::nullopt;
    }
    std::array<std::int64_t, N> numbers{};
    for (std::size_t index = 0; index < N; ++index) {
        // Reading stops at the first element that is not an integer in range, with ElementPlace
        // naming that element's index.
        const auto number = reader.Integer(value[index], ElementPlace(place, index), min, max);
        if (!number) {
            return std::nullopt;
        }
        numbers[index] = *number;
    }
    return numbers;
}

std::optional<PageChange> ReadPageChange(JsonValue value, const JsonPlace& place, JsonReader& reader) {
    if (!reader.IsObject(value, place) ||
        !reader.OnlyMembers(value, place, {"size", "margins", "percent", "holdMargins"})) {
        return std::nullopt;
    }
    PageChange change;
    // Each member is optional. A member left out stays empty in the change, so ApplyPageChange
    // keeps the page's value for it.
    if (const auto size = JsonReader::Optional(value, "size")) {
        const auto numbers = ReadNumbers<2>(*size, MemberPlace(place, "size"), reader, INT32_MIN, INT32_MAX);
        if (!numbers) {
            return std::nullopt;
        }
        change.size =
            std::array{static_cast<std::int32_t>((*numbers)[0]), static_cast<std::int32_t>((*numbers)[1])};
    }
    if (const auto margins = JsonReader::Optional(value, "margins")) {
        // Margins are bounded to ±32767 so that ApplyPageChange's negation of the top and right
        // always fits a twobyte. It also never stores -32768, which PageSettingsOf would read as
        // having no distance.
        const auto numbers = ReadNumbers<4>(*margins, MemberPlace(place, "margins"), reader,
                                            -kMaxMarginDistance, kMaxMarginDistance);
        if (!numbers) {
            return std::nullopt;
        }
        PageMargins distances{};
        for (std::size_t side = 0; side < distances.size(); ++side) {
            distances[side] = static_cast<twobyte>((*numbers)[side]);
        }
        change.margins = distances;
    }
    if (const auto percent = JsonReader::Optional(value, "percent")) {
        const auto number = reader.Integer(*percent, MemberPlace(place, "percent"), INT16_MIN, kMaxTwobyte);
        if (!number) {
            return std::nullopt;
        }
        change.percent = static_cast<twobyte>(*number);
    }
    if (const auto hold = JsonReader::Optional(value, "holdMargins")) {
        change.holdMargins = reader.Boolean(*hold, MemberPlace(place, "holdMargins"));
        // This tests whether a boolean was read, not its value, so "holdMargins": false is kept as
        // a change that clears the bit.
        if (!change.holdMargins) {
            return std::nullopt;
        }
    }
    return change;
}

// The count of blank pages a member gives, 0 when it is left out.
std::optional<int> ReadBlankCount(JsonValue value, const JsonPlace& place, const char* name,
                                  JsonReader& reader) {
    const auto member = JsonReader::Optional(value, name);
    if (!member) {
        return 0;
    }
    // Each count is at most 32767, so the sum of both counts in ReadPages fits an int.
    const auto count = reader.Integer(*member, MemberPlace(place, name), 0, kMaxTwobyte);
    return count ? std::optional(static_cast<int>(*count)) : std::nullopt;
}

}  // namespace

bool ReadPages(JsonValue value, const JsonPlace& place, JsonReader& reader, RecordStore& view,
               const RecordStore& shared, std::size_t& blankPagesLeft) {
    if (!reader.IsObject(value, place)) {
        return false;
    }
    // Every name is checked before anything is applied, so an unknown member fails with the view
    // unchanged.
    for (const JsonMember member : value.Members()) {
        const bool known = member.name == "blankBefore" || member.name == "blankAfter" ||
                           member.name == "all" || NumberOfName(member.name);
        if (!known) {
            return reader.Fail(place, Quoted(member.name) +
                                          " is not a page number, \"all\", \"blankBefore\" or "
                                          "\"blankAfter\"");
        }
    }
    const auto before = ReadBlankCount(value, place, "blankBefore", reader);
    // blankAfter is read only when blankBefore was read successfully.
    const auto after = before ? ReadBlankCount(value, place, "blankAfter", reader) : std::nullopt;
    if (!after) {
        return false;
    }
    const auto blankPages = static_cast<std::size_t>(*before + *after);
    // blankPagesLeft is shared by the score and every view, so this limit spans the whole file. It
    // is reduced before the pages are placed.
    if (blankPages > blankPagesLeft) {
        return reader.Fail(place, "more than " + std::to_string(scorelimits::kBlankPages) +
                                      " blank pages in all views are more than a file holds");
    }
    blankPagesLeft -= blankPages;
    // Placing is skipped when both counts are 0. With zero counts, PlaceBlankPages would still
    // drop the view's existing blank pages and other page-tag records and renumber the rest.
    if (blankPages > 0 && !PlaceBlankPages(view, shared, *before, *after)) {
        return reader.Fail(place,
                           "the blank pages would number the last page above " + std::to_string(kMaxTwobyte));
    }
    if (const auto all = JsonReader::Optional(value, "all")) {
        const auto change = ReadPageChange(*all, MemberPlace(place, "all"), reader);
        if (!change) {
            return false;
        }
        // This runs after the blank pages are placed, so the new blank pages take the "all"
        // settings too.
        for (const std::uint32_t page : PageNumbers(view)) {
            ApplyPageChange(view, page, *change);
        }
    }
    for (const JsonMember member : value.Members()) {
        const auto page = NumberOfName(member.name);
        if (!page) {
            continue;
        }
        const JsonPlace pagePlace = MemberPlace(place, member.name);
        const auto change = ReadPageChange(member.value, pagePlace, reader);
        if (!change) {
            return false;
        }
        // The entry's own members are checked first. Then the page must exist as a page-sized
        // record after the blank pages are placed.
        const RecordBytes* bytes = view.Find(pagespec::kTag, {.number = static_cast<std::uint32_t>(*page)});
        if (!bytes || bytes->size() != pagespec::kSize) {
            return reader.Fail(pagePlace, "page " + std::string(member.name) + " does not exist");
        }
        ApplyPageChange(view, static_cast<std::uint32_t>(*page), *change);
    }
    return true;
}

}  // namespace fxengine
