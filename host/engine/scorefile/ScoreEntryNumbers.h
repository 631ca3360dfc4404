// The entry numbers a score file gives, checked as they are read: each from 1 to kLastEntryNumber, and
// none twice in the document. A new entry gets the number after the highest, so a file holding
// 0xFFFFFFFF would have new numbers start again at 0.
//
// A file numbers its entries in runs that go on from one another, so the numbers are kept as a few runs
// of consecutive numbers, each growing at its end, and only the numbers that start no run and go on from
// none are kept one by one: a file numbered in order costs a comparison or two per entry and no table.
#pragma once

#include <array>
#include <cstddef>

#include "FXFrames.h"
#include "JsonReader.h"
#include "NumberSet.h"

namespace fxengine {

inline constexpr ufourbyte kLastEntryNumber = 0xFFFFFFFE;

class ScoreEntryNumbers {
public:
    // False, naming place, for a number out of range or one the document has already.
    bool Take(ufourbyte number, const JsonPlace& place, JsonReader& reader);

private:
    // The numbers from first to last.
    struct Run {
        ufourbyte first;
        ufourbyte last;
    };
    static constexpr std::size_t kRuns = 8;

    std::array<Run, kRuns> m_runs{};
    std::size_t m_runCount = 0;
    NumberSet m_others;  // the numbers taken in no run
};

}  // namespace fxengine
