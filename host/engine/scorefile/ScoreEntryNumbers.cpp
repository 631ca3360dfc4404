/*
 * Checks each entry number a score file gives. Taken numbers are kept as up to eight runs of
 * consecutive numbers, plus a set for the numbers that fit no run.
 */
#include "ScoreEntryNumbers.h"

#include <string>

namespace fxengine {

bool ScoreEntryNumbers::Take(ufourbyte number, const JsonPlace& place, JsonReader& reader) {
    if (number == 0 || number > kLastEntryNumber) {
        return reader.Fail(place, "entry number " + std::to_string(number) + " is not from 1 to " +
                                      std::to_string(kLastEntryNumber));
    }
    // The runs stay apart: a number joins a run only when no run or other number holds it.
    Run* goesOn = nullptr;
    bool held = false;
    for (std::size_t index = 0; index < m_runCount; ++index) {
        Run& run = m_runs[index];
        held = held || (run.first <= number && number <= run.last);
        goesOn = run.last + 1 == number ? &run : goesOn;
    }
    if (held || m_others.Contains(number)) {
        return reader.Fail(place, "entry number " + std::to_string(number) + " appears twice");
    }
    if (goesOn) {
        goesOn->last = number;
    } else if (m_runCount < kRuns) {
        m_runs[m_runCount++] = {number, number};
    } else {
        m_others.Insert(number);
    }
    return true;
}

}  // namespace fxengine
