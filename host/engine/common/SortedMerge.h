// Sorted ranges merged: two walked together by key, and the ascending runs of one merged into order.
#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <utility>
#include <vector>

namespace fxengine {

// Visits each key either range holds, in order, as visit(mine, theirs): pointers to the elements of that
// key, nullptr for the range that lacks it. Keys are unique in each range.
template <class Mine, class Theirs, class Key, class Visit>
void ForEachByKey(const Mine& mine, const Theirs& theirs, Key key, Visit visit) {
    auto a = std::begin(mine);
    auto b = std::begin(theirs);
    while (a != std::end(mine) || b != std::end(theirs)) {
        if (b == std::end(theirs) || (a != std::end(mine) && key(*a) < key(*b))) {
            visit(&*a, static_cast<decltype(&*b)>(nullptr));
            ++a;
        } else if (a == std::end(mine) || key(*b) < key(*a)) {
            visit(static_cast<decltype(&*a)>(nullptr), &*b);
            ++b;
        } else {
            visit(&*a, &*b);
            ++a;
            ++b;
        }
    }
}

// Sorts items by merging the ascending runs they come in, pairwise: n items in r runs take n log r steps
// (a score file lists each line's measures in order, so its frames come in a few long runs).
template <class T>
void SortByMergingRuns(std::vector<T>& items) {
    std::vector<std::size_t> starts;  // where each run starts, then the end
    for (std::size_t index = 0; index < items.size(); ++index) {
        if (index == 0 || items[index] < items[index - 1]) {
            starts.push_back(index);
        }
    }
    starts.push_back(items.size());
    std::vector<T> merged;
    std::vector<std::size_t> mergedStarts;
    while (starts.size() > 2) {
        merged.resize(items.size());
        mergedStarts.clear();
        // Run r and run r + 1 become one; a last run without a partner is copied over.
        for (std::size_t run = 0; run + 1 < starts.size(); run += 2) {
            const auto first = items.begin() + static_cast<std::ptrdiff_t>(starts[run]);
            const auto middle = items.begin() + static_cast<std::ptrdiff_t>(starts[run + 1]);
            const auto last = run + 2 < starts.size()
                                  ? items.begin() + static_cast<std::ptrdiff_t>(starts[run + 2])
                                  : middle;
            std::merge(first, middle, middle, last,
                       merged.begin() + static_cast<std::ptrdiff_t>(starts[run]));
            mergedStarts.push_back(starts[run]);
        }
        mergedStarts.push_back(items.size());
        items.swap(merged);
        starts.swap(mergedStarts);
    }
}

}  // namespace fxengine
