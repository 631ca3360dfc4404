/*
 * Works out the pages shorthand for a document view against base, the view as the reader would
 * have it so far. Each part it writes is applied to base, so base keeps tracking what the reader
 * will rebuild. BlankCounts finds the run of blank pages the reader can reproduce, and PagesOfBoth
 * pairs each page's settings in both views. SharedValue decides, member by member, whether one
 * "all" value saves entries. The steps follow the reader's order: blank pages, then "all", then
 * each page's own entry, with the pairs recomputed after base changes.
 */
#include "ScorePagesWriter.h"

#include <map>
#include <string>
#include <vector>

#include "LayoutRecordLayouts.h"
#include "ScorePages.h"

namespace fxengine {
namespace {

bool IsBlank(const RecordStore& view, std::uint32_t page) {
    return IsBlankPage(*view.Find(pagespec::kTag, {.number = page}));
}

// The blank pages before the first page with music, numbered from 1 on, and after the last one.
std::array<int, 2> BlankCounts(const RecordStore& view) {
    const std::vector<std::uint32_t> pages = PageNumbers(view);
    std::size_t before = 0;
    // Leading blank pages count only while they are numbered 1, 2, 3 and so on, as PlaceBlankPages
    // numbers them. Example: pages 1 to 5 with 1, 2 and 5 blank give before 2 and after 1. With
    // page 1 missing, before is 0.
    while (before < pages.size() && pages[before] == before + 1 && IsBlank(view, pages[before])) {
        ++before;
    }
    std::size_t after = 0;
    // Counting stops at the pages already counted as before, so when every page is blank they all
    // count as before and after is 0.
    while (before + after < pages.size() && IsBlank(view, pages[pages.size() - 1 - after])) {
        ++after;
    }
    return {static_cast<int>(before), static_cast<int>(after)};
}

// The index order is 0 size, 1 margins, 2 percent and 3 holdMargins, matching the switches in
// MemberValue and CopyMember.
constexpr std::size_t kMembers = 4;
constexpr const char* kMemberNames[kMembers] = {"size", "margins", "percent", "holdMargins"};

// A member of what a shorthand sets on a page as the file writes it; nothing when the change leaves it out.
std::optional<Json> MemberValue(const PageChange& change, std::size_t member) {
    switch (member) {
        case 0:
            return change.size ? std::optional<Json>(*change.size) : std::nullopt;
        case 1:
            return change.margins ? std::optional<Json>(*change.margins) : std::nullopt;
        case 2:
            return change.percent ? std::optional<Json>(*change.percent) : std::nullopt;
        default:
            return change.holdMargins ? std::optional<Json>(*change.holdMargins) : std::nullopt;
    }
}

void CopyMember(PageChange& to, const PageChange& from, std::size_t member) {
    switch (member) {
        case 0:
            to.size = from.size;
            break;
        case 1:
            to.margins = from.margins;
            break;
        case 2:
            to.percent = from.percent;
            break;
        default:
            to.holdMargins = from.holdMargins;
            break;
    }
}

Json ChangeToJson(const PageChange& change) {
    Json object = Json::object();
    for (std::size_t member = 0; member < kMembers; ++member) {
        if (auto value = MemberValue(change, member)) {
            object[kMemberNames[member]] = std::move(*value);
        }
    }
    return object;
}

// The page's settings in both views, for a page both have.
struct PagePair {
    std::uint32_t page;
    PageChange document;
    PageChange base;
};

std::vector<PagePair> PagesOfBoth(const RecordStore& document, const RecordStore& base) {
    std::vector<PagePair> pairs;
    for (const std::uint32_t page : PageNumbers(base)) {
        const RecordBytes* own = document.Find(pagespec::kTag, {.number = page});
        // A document page that is missing or not of a page record's size is left out. The base
        // page comes from PageNumbers, so it is always page-sized and the dereference below holds.
        const auto settings = own ? PageSettingsOf(*own) : std::nullopt;
        if (settings) {
            pairs.push_back({page, *settings, *PageSettingsOf(*base.Find(pagespec::kTag, {.number = page}))});
        }
    }
    return pairs;
}

// The page whose value of the member most pages have in the document (the first among equals), when
// writing that value once for all pages leaves fewer entries than listing every page where it differs
// from base.
std::optional<std::size_t> SharedValue(std::size_t member, const std::vector<PagePair>& pairs) {
    std::map<std::string, std::pair<std::size_t, int>> counts;  // by value: its first page and its count
    std::optional<std::size_t> best;
    int bestCount = 0;
    int changed = 0;
    for (std::size_t index = 0; index < pairs.size(); ++index) {
        const auto value = MemberValue(pairs[index].document, member);
        if (!value) {
            continue;
        }
        changed += *value != MemberValue(pairs[index].base, member) ? 1 : 0;
        // Values are compared by their dumped JSON text, and each value keeps the index of the
        // first page that has it.
        auto& [first, count] = counts.try_emplace(value->dump(), index, 0).first->second;
        // The test is strictly greater, so on a tie the value that first reached the top count
        // stays best. Example: values A, B, B, A pick B.
        if (++count > bestCount) {
            best = first;
            bestCount = count;
        }
    }
    // This counts one "all" entry plus one entry for each page without the shared value. Example:
    // with 10 pages, 9 at 100, one at 85 and base all 100, changed is 1 and entries 2, so there is
    // no "all". With 8 at 85 instead, changed is 8 and entries 3, so 85 is shared.
    const int entriesWithShared = 1 + static_cast<int>(pairs.size()) - bestCount;
    return best && entriesWithShared < changed ? best : std::nullopt;
}

}  // namespace

Json PagesToWrite(const RecordStore& document, RecordStore& base, const RecordStore& shared,
                  std::size_t& blankPagesLeft) {
    Json pages = Json::object();
    const auto [before, after] = BlankCounts(document);
    const auto blankPages = static_cast<std::size_t>(before + after);
    // Blank pages are written only while the budget holds them and placement succeeds; otherwise
    // base keeps its pages and the blank pages are left for the records. Counts of 0 write
    // nothing, matching the reader, which places nothing then.
    if (blankPages > 0 && blankPages <= blankPagesLeft && PlaceBlankPages(base, shared, before, after)) {
        blankPagesLeft -= blankPages;
        if (before > 0) {
            pages["blankBefore"] = before;
        }
        if (after > 0) {
            pages["blankAfter"] = after;
        }
    }
    // The pairs are computed after the blank pages are placed, so their page numbers match the
    // renumbered base.
    std::vector<PagePair> pairs = PagesOfBoth(document, base);
    PageChange all;
    for (std::size_t member = 0; member < kMembers; ++member) {
        if (const auto page = SharedValue(member, pairs)) {
            CopyMember(all, pairs[*page].document, member);
        }
    }
    if (!all.Empty()) {
        pages["all"] = ChangeToJson(all);
        // "all" is applied to every base page, blank pages included, as the reader applies it.
        for (const std::uint32_t page : PageNumbers(base)) {
            ApplyPageChange(base, page, all);
        }
        // The pairs are recomputed because base's settings changed under "all".
        pairs = PagesOfBoth(document, base);
    }
    for (const PagePair& pair : pairs) {
        PageChange own;
        for (std::size_t member = 0; member < kMembers; ++member) {
            const auto value = MemberValue(pair.document, member);
            // Only members the document has and that base lacks or holds differently go into the
            // page's own entry.
            if (value && value != MemberValue(pair.base, member)) {
                CopyMember(own, pair.document, member);
            }
        }
        if (!own.Empty()) {
            pages[std::to_string(pair.page)] = ChangeToJson(own);
            // Applying the entry keeps base in step with what the reader will leave once it
            // applies this entry.
            ApplyPageChange(base, pair.page, own);
        }
    }
    return pages;
}

}  // namespace fxengine
