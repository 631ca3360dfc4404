// Two ranges sorted by the same key walked together.
#pragma once

#include <iterator>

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

}  // namespace fxengine
