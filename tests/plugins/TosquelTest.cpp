/*
 * Provides the Tosquel tests' shared helpers: dump filtering and comparison, the default record,
 * score building, staff shaping and a full run of the window. WithoutEntryNumbers strips indented
 * lines, Unnumbered builds on it and also moves entry records to the end in sorted order, and
 * Differences compares two dumps as sorted multisets of lines. Run stores the record before
 * opening the window and clicks Go before closing it.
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
#include "FinPIUtil.h"
#include "ScoreBuilder.h"
#include "platform/Preferences.h"
#include "platform/Windows.h"

namespace tosquel_test {
// Each line starting with two spaces loses its first 14 characters, and every other line is kept
// whole. An indented line shorter than 14 characters makes substr throw std::out_of_range.
std::string WithoutEntryNumbers(const std::string& dump) {
    std::istringstream lines(dump);
    std::string result;
    for (std::string line; std::getline(lines, line);) {
        result += (line.rfind("  ", 0) == 0 ? line.substr(14) : line) + "\n";
    }
    return result;
}

std::string Unnumbered(const std::string& dump) {
    std::istringstream lines(WithoutEntryNumbers(dump));
    std::string result;
    std::vector<std::string> entryRecords;
    for (std::string line; std::getline(lines, line);) {
        // A line whose tag starts with E or ed keeps its text through the "' " after the tag and
        // drops the next word: a line like "'Eab' 7 rest" becomes "'Eab' rest".
        if (line.rfind("'E", 0) == 0 || line.rfind("'ed", 0) == 0) {
            const std::size_t tagEnd = line.find("' ");
            const std::size_t numberEnd = line.find(' ', tagEnd + 2);
            entryRecords.push_back(line.substr(0, tagEnd + 2) + line.substr(numberEnd + 1));
        } else {
            result += line + "\n";
        }
    }
    // The entry records are sorted and appended after the other lines, so two dumps whose entry
    // records differ only in order or number come out equal.
    std::sort(entryRecords.begin(), entryRecords.end());
    for (const std::string& line : entryRecords) {
        result += line + "\n";
    }
    return result;
}

namespace {

// A dump's lines in sorted order, which std::set_difference requires.
std::vector<std::string> SortedLines(const std::string& dump) {
    std::istringstream lines(dump);
    std::vector<std::string> sorted;
    for (std::string line; std::getline(lines, line);) {
        sorted.push_back(line);
    }
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}

}  // namespace

// Lines found only in before are listed with "- " and lines found only in after with "+ ", each
// group in sorted order. Repeats count: a line twice in before and once in after gives a single "-
// " line. An empty result means the two dumps hold the same lines.
std::string Differences(const std::string& before, const std::string& after) {
    const std::vector<std::string> was = SortedLines(before);
    const std::vector<std::string> is = SortedLines(after);
    std::vector<std::string> gone;
    std::vector<std::string> come;
    std::set_difference(was.begin(), was.end(), is.begin(), is.end(), std::back_inserter(gone));
    std::set_difference(is.begin(), is.end(), was.begin(), was.end(), std::back_inserter(come));
    std::string shown;
    for (const std::string& line : gone) {
        shown += "- " + line + "\n";
    }
    for (const std::string& line : come) {
        shown += "+ " + line + "\n";
    }
    return shown;
}

std::vector<twobyte> Durations(const std::vector<EXENTRY>& entries) {
    std::vector<twobyte> durations;
    for (const EXENTRY& entry : entries) {
        durations.push_back(entry.duration);
    }
    return durations;
}

Record DefaultRecord() {
    // Only the eight listed offsets are set; offset 16 = 192, for example, is shown by the window
    // as 3 because it keeps angles in 64ths.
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
    // The measure count comes from the first staff, so every staff's list must be as long as the
    // first.
    ScoreBuilder builder(static_cast<twobyte>(staves.size()), static_cast<twobyte>(staves.front().size()));
    for (std::size_t staff = 0; staff < staves.size(); ++staff) {
        for (std::size_t measure = 0; measure < staves[staff].size(); ++measure) {
            // An empty line leaves its measure without a frame.
            if (staves[staff][measure].empty()) {
                continue;
            }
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
    // Staff and measure numbers start at 1, and every frame goes to layer 0.
    EditStaff(staff, [joinsBeams](EDTStaffSpec2012& spec) {
        spec.lineCount = 5;
        spec.middleLine = -4;
        // Only the beams-across-barlines bit changes; the other bits of flags3 are kept. The cast
        // is needed because | and & promote the operands to int.
        spec.flags3 = static_cast<utwobyte>(joinsBeams ? spec.flags3 | FX_STAFF3_BEAMS_ACROSS_BARLINES
                                                       : spec.flags3 & ~FX_STAFF3_BEAMS_ACROSS_BARLINES);
    });
}

void TosquelTest::Run(const Record& record) {
    // The record is stored first so that the window opens over it; Go is clicked before the window
    // closes.
    Store(record);
    OpenWindow();
    Go();
    CloseWindow();
}

std::vector<EXENTRY> TosquelTest::Entries(utwobyte document, twobyte measure, twobyte staff) {
    return SavedEntries(document, staff, measure, 0);
}

}  // namespace tosquel_test
