// The change list fxhost prints for what changed in a document since it was marked.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "FXSim.h"
#include "FXSimChanges.h"
#include "ScoreChanges.h"

inline std::string ListedSinceMark(utwobyte document) {
    const FXSimChanges* changes = FXSim_ChangesSinceMark(document);
    EXPECT_NE(changes, nullptr) << FXSim_LastError();
    std::ostringstream out;
    if (changes) {
        PrintScoreChanges(*changes, out);
    }
    return out.str();
}
