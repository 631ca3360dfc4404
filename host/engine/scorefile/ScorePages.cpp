/*
 * Reads and writes the page records of a view for the pages shorthand. PageSettingsOf turns a page
 * record into a PageChange, and ApplyPageChange writes one back. PlaceBlankPages renumbers the
 * pages so that blank pages come before and after the pages with music. PageNumbers lists the
 * pages these work on. The reader and writer call PlaceBlankPages before applying any change, so
 * page numbers in changes refer to the renumbered pages. kNegatedSide keeps the negated top and
 * right margins in step in both directions.
 */
#include "ScorePages.h"

#include <vector>

#include "Layout.h"
#include "LayoutRecordLayouts.h"
#include "RecordFields.h"

namespace fxengine {
namespace {

// 32767 is the highest number PlaceBlankPages lets the last page take.
constexpr std::size_t kLastPage = INT16_MAX;

// The sides whose distance is the record's value negated.
constexpr std::array<bool, 4> kNegatedSide = {true, false, false, true};

// Only a record with no inci and of a page record's size counts as a page. Other records under the
// page tag are skipped by PageNumbers but still erased by PlaceBlankPages.
bool IsPage(const RecordKey& key, const RecordBytes& bytes) {
    return key.inci == 0 && bytes.size() == pagespec::kSize;
}

}  // namespace

std::optional<PageChange> PageSettingsOf(const RecordBytes& page) {
    if (page.size() != pagespec::kSize) {
        return std::nullopt;
    }
    PageChange settings{
        .size = std::array{ReadField<std::int32_t>(page, pagespec::kWidth),
                           ReadField<std::int32_t>(page, pagespec::kHeight)},
        .margins = std::nullopt,
        .percent = ReadField<twobyte>(page, pagespec::kReduction),
        .holdMargins = (ReadField<std::uint16_t>(page, pagespec::kFlags) & pagespec::kHoldMargins) != 0};
    PageMargins margins{};
    for (std::size_t side = 0; side < margins.size(); ++side) {
        const twobyte stored = ReadField<twobyte>(page, pagespec::kMargins + 2 * side);
        // -32768 on a negated side has no positive twobyte distance, so the settings come back
        // with no margins at all, even when the other sides are readable.
        if (kNegatedSide[side] && stored == INT16_MIN) {
            return settings;
        }
        // A stored top of -72 gives a distance of 72, while a stored left of 36 stays 36.
        margins[side] = static_cast<twobyte>(kNegatedSide[side] ? -stored : stored);
    }
    settings.margins = margins;
    return settings;
}

void ApplyPageChange(RecordStore& view, std::uint32_t number, const PageChange& change) {
    RecordKey key{.number = number};
    // The page must already exist, since the found record is dereferenced without a check.
    RecordBytes page = *view.Find(pagespec::kTag, key);
    if (change.size) {
        WriteField<std::int32_t>(page, pagespec::kWidth, (*change.size)[0]);
        WriteField<std::int32_t>(page, pagespec::kHeight, (*change.size)[1]);
    }
    if (change.margins) {
        for (std::size_t side = 0; side < change.margins->size(); ++side) {
            const twobyte distance = (*change.margins)[side];
            WriteField<twobyte>(page, pagespec::kMargins + 2 * side,
                                static_cast<twobyte>(kNegatedSide[side] ? -distance : distance));
        }
    }
    if (change.percent) {
        WriteField<twobyte>(page, pagespec::kReduction, *change.percent);
    }
    // Only the hold-margins bit is set or cleared; every other flag keeps its value.
    if (change.holdMargins) {
        const auto flags = ReadField<std::uint16_t>(page, pagespec::kFlags);
        WriteField<std::uint16_t>(
            page, pagespec::kFlags,
            static_cast<std::uint16_t>(*change.holdMargins ? flags | pagespec::kHoldMargins
                                                           : flags & ~pagespec::kHoldMargins));
    }
    view.Save(pagespec::kTag, key, std::move(page));
}

bool PlaceBlankPages(RecordStore& view, const RecordStore& shared, int before, int after) {
    std::vector<RecordBytes> music;
    std::vector<RecordKey> all;
    // Keys are gathered during the walk and erased only after it. Blank pages already in the view
    // are dropped here, not kept as music.
    view.ForEachFrom(pagespec::kTag, {}, [&](const RecordKey& key, const RecordBytes& bytes) {
        all.push_back(key);
        if (IsPage(key, bytes) && !IsBlankPage(bytes)) {
            music.push_back(bytes);
        }
        return true;
    });
    // This is checked before anything is erased, so a false return leaves the view as it was.
    // Example: 2 before, 30000 music pages and 766 after make 32768, which is over the limit.
    if (static_cast<std::size_t>(before) + music.size() + static_cast<std::size_t>(after) > kLastPage) {
        return false;
    }
    for (const RecordKey& key : all) {
        view.Erase(pagespec::kTag, key);
    }
    int number = 0;
    // number holds the last number given out, and put takes the next one.
    const auto put = [&view, &number](RecordBytes bytes) {
        RecordKey key{.number = static_cast<std::uint32_t>(++number)};
        view.Save(pagespec::kTag, key, std::move(bytes));
    };
    const auto putBlank = [&](int count) {
        for (int blank = 0; blank < count; ++blank) {
            // number + 1 is the number put is about to give this page, so the layout makes the
            // page for its final place.
            RecordBytes page = NewPageOf(shared, number + 1);
            WriteField<twobyte>(page, pagespec::kFirstSystem, pagespec::kBlankPage);
            put(std::move(page));
        }
    };
    // Example: before 2, after 1 and music pages at 3 and 5 give blank pages 1 and 2, music at 3
    // and 4, and a blank page 5.
    putBlank(before);
    for (RecordBytes& page : music) {
        put(std::move(page));
    }
    putBlank(after);
    return true;
}

bool IsBlankPage(const RecordBytes& page) {
    return ReadField<twobyte>(page, pagespec::kFirstSystem) == pagespec::kBlankPage;
}

std::vector<std::uint32_t> PageNumbers(const RecordStore& view) {
    std::vector<std::uint32_t> pages;
    // Walks every page-tag record from the empty key, so the numbers come in the order the store
    // walks them.
    view.ForEachFrom(pagespec::kTag, {}, [&pages](const RecordKey& key, const RecordBytes& bytes) {
        if (IsPage(key, bytes)) {
            pages.push_back(key.number);
        }
        return true;
    });
    return pages;
}

}  // namespace fxengine
