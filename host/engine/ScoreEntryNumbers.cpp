/*
 * Checks each entry number read from a score file for range and uniqueness, reporting the first
 * failure through the JSON reader.
 */
#include "ScoreEntryNumbers.h"

#include <string>

namespace fxengine {

bool ScoreEntryNumbers::Take(ufourbyte number, const JsonPlace& place, JsonReader& reader) {
    if (number == 0 || number > kLastEntryNumber) {
        return reader.Fail(place, "entry number " + std::to_string(number) + " is not from 1 to " +
                                      std::to_string(kLastEntryNumber));
    }
    if (!m_taken.Insert(number)) {
        return reader.Fail(place, "entry number " + std::to_string(number) + " appears twice");
    }
    return true;
}

}  // namespace fxengine
