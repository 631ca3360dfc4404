/*
 * Compares the before and after score states for what the window shows: page or scroll view, zoom,
 * the set of staves the scroll view shows, and the staves and distances of each of the kSets sets.
 * Each set is reduced to one text, so a set gets a line only when that text differs.
 * IsListedStaffSetRow picks out the set row records these lines already cover.
 */
#include "ViewChanges.h"

#include <cstddef>
#include <cstring>

#include "FXRecords.h"

namespace {

constexpr ufourbyte kFirstSetList = 65500;
constexpr twobyte kSets = 8;

// A row a set of staves is made of: staff and distance, every other field as a new row has it.
bool IsPlainRow(const FXSimRecordSide& side) {
    // A missing side passes. A present side must be exactly an EDTInstrumentUsed with bytes, and
    // every field other than staff and distance must hold the values compared below.
    if (!side.present) {
        return true;
    }
    if (side.size != sizeof(EDTInstrumentUsed) || !side.bytes) {
        return false;
    }
    EDTInstrumentUsed row{};
    std::memcpy(&row, side.bytes, sizeof row);
    return row.words2[0] == 0 && row.words2[1] == 0 && row.words2[2] == 0 && row.word12 == 1 &&
           row.word14 == 0 && row.word16 == 0 && row.word18 == 32767 && row.long20 == 0x7FFFFFFF;
}

std::string ViewName(twobyte pageView) {
    return pageView != 0 ? "page view" : "scroll view";
}

std::string SetShown(twobyte set) {
    return set == 0 ? "all staves" : "set " + std::to_string(set);
}

// "staves 2, 4 at -100, -350", "staff 1 at 0", "empty".
std::string Staves(const FXSimScoreState& state, twobyte set) {
    std::string staves;
    std::string distances;
    std::size_t count = 0;
    // Rows are taken in the state's order, with staves and distances kept in matching positions.
    // Rows of a set for staves 2 and 4 at -100 and -350 give "staves 2, 4 at -100, -350".
    for (std::size_t index = 0; index < state.staffSetRowCount; ++index) {
        const FXSimStaffSetRow& row = state.staffSetRows[index];
        if (row.set != set) {
            continue;
        }
        if (count > 0) {
            staves += ", ";
            distances += ", ";
        }
        staves += std::to_string(row.staff);
        distances += std::to_string(row.distance);
        ++count;
    }
    if (count == 0) {
        return "empty";
    }
    return (count == 1 ? "staff " : "staves ") + staves + " at " + distances;
}

}  // namespace

bool IsListedStaffSetRow(const FXSimRecordChange& record) {
    // Only rows in lists kFirstSetList through kFirstSetList + 7 count, one list per set.
    return record.tag == EDTInstrumentUsed_TAG && record.part == 0 && record.idWords == 2 &&
           record.idValues[0] >= kFirstSetList && record.idValues[0] < kFirstSetList + kSets &&
           IsPlainRow(record.before) && IsPlainRow(record.after);
}

std::vector<std::string> ViewLines(const FXSimChanges& changes) {
    const FXSimScoreState& before = changes.before;
    const FXSimScoreState& after = changes.after;
    std::vector<std::string> lines;
    if (before.pageView != after.pageView) {
        lines.push_back(ViewName(before.pageView) + " -> " + ViewName(after.pageView));
    }
    if (before.zoomPercent != after.zoomPercent) {
        lines.push_back("zoom " + std::to_string(before.zoomPercent) + "% -> " +
                        std::to_string(after.zoomPercent) + "%");
    }
    if (before.staffSet != after.staffSet) {
        lines.push_back("scroll view shows " + SetShown(after.staffSet) + " (was " +
                        SetShown(before.staffSet) + ")");
    }
    // Sets run from 1 to kSets. Set 0 is "all staves" in SetShown and is not compared here.
    for (twobyte set = 1; set <= kSets; ++set) {
        const std::string was = Staves(before, set);
        const std::string now = Staves(after, set);
        if (was != now) {
            lines.push_back("set " + std::to_string(set) + ": " + now + " (was " + was + ")");
        }
    }
    return lines;
}
