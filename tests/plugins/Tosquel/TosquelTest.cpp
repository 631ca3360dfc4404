/*
 * Provides the Tosquel tests' shared helpers: the default settings record, small scores built from
 * one line of music per measure, selection, staff shaping, and a full run of the window.
 * ScoreOfStaves is the only builder, and Score wraps a single staff's measures into it. Run stores
 * the record before it opens the window, so the window opens over that record; it then clicks Go
 * and closes.
 */
#include "TosquelTest.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <ostream>
#include <sstream>
#include <string>

#include "FXFunctions.h"
#include "FXRecords.h"
#include "ScoreBuilder.h"
#include "platform/Preferences.h"
#include "platform/Windows.h"

namespace tosquel_test {
std::vector<twobyte> Durations(const std::vector<EXENTRY>& entries) {
    std::vector<twobyte> durations;
    for (const EXENTRY& entry : entries) {
        durations.push_back(entry.duration);
    }
    return durations;
}

Record DefaultRecord() {
    // Only the eight listed byte offsets are set. Offset 20, for example, gets 576, which the
    // window shows as 9 because it keeps angles in 64ths.
    Record r;
    for (const auto& [offset, value] : std::vector<std::pair<std::size_t, twobyte>>{
             {0, 30}, {2, 4}, {4, -4}, {10, -40}, {12, 1}, {14, 60}, {16, 192}, {20, 576}}) {
        r.Word(offset) = value;
    }
    return r;
}

utwobyte TosquelTest::Score(const std::vector<std::string>& measures) {
    return ScoreOfStaves({measures});
}

utwobyte TosquelTest::ScoreOfStaves(const std::vector<std::vector<std::string>>& staves) {
    // The measure count comes from the first staff alone, so every staff's list must have that
    // length.
    ScoreBuilder builder(static_cast<twobyte>(staves.size()), static_cast<twobyte>(staves.front().size()));
    for (std::size_t staff = 0; staff < staves.size(); ++staff) {
        for (std::size_t measure = 0; measure < staves[staff].size(); ++measure) {
            // An empty line leaves that staff's measure without a frame.
            if (staves[staff][measure].empty()) {
                continue;
            }
            // Staff and measure numbers are 1-based; every frame goes to layer 0.
            builder.frame(static_cast<twobyte>(staff + 1), static_cast<twobyte>(measure + 1), 0,
                          staves[staff][measure]);
        }
    }
    return builder.build();
}

void TosquelTest::Select(utwobyte document, twobyte firstMeasure, twobyte lastMeasure, twobyte staves) {
    WindowBundleTest::Select(document, 1, firstMeasure, staves, lastMeasure);
}

void TosquelTest::ShapeStaff(twobyte staff, bool joinsBeams) {
    StandardStaff(staff);
    JoinBeams(staff, joinsBeams);
}

void TosquelTest::Run(const Record& record) {
    // The record has to be stored before the window opens, because the window shows whatever
    // record is stored when it opens.
    Store(record);
    OpenWindow();
    Go();
    CloseWindow();
}

std::vector<EXENTRY> TosquelTest::Entries(utwobyte document, twobyte measure, twobyte staff) {
    return SavedEntries(document, staff, measure, 0);
}

}  // namespace tosquel_test
