// The entry numbers a score file gives, checked as they are read: each from 1 to kLastEntryNumber, and
// none twice in the document. A new entry gets the number after the highest, so a file holding
// 0xFFFFFFFF would have new numbers start again at 0.
#pragma once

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
    NumberSet m_taken;
};

}  // namespace fxengine
