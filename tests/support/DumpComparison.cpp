/*
 * Normalises engine dumps so that renumbered entries do not break a comparison, and lists the
 * lines that one dump has and the other lacks. Unnumbered runs WithoutEntryNumbers first and then
 * strips the numbers from entry-attached record lines. Differences compares sorted copies of the
 * lines, so line order is ignored but repeated lines are counted.
 */
#include "DumpComparison.h"

#include <algorithm>
#include <iterator>
#include <sstream>
#include <vector>

std::string WithoutEntryNumbers(const std::string& dump) {
    std::istringstream lines(dump);
    std::string result;
    for (std::string line; std::getline(lines, line);) {
        // A line that starts with two spaces loses its first 14 characters, so such a line must be
        // at least 14 long or substr throws std::out_of_range. Every result line ends in a
        // newline, even if the dump's last line had none.
        result += (line.rfind("  ", 0) == 0 ? line.substr(14) : line) + "\n";
    }
    return result;
}

std::string Unnumbered(const std::string& dump) {
    std::istringstream lines(WithoutEntryNumbers(dump));
    std::string result;
    std::vector<std::string> entryRecords;
    for (std::string line; std::getline(lines, line);) {
        // The number after the tag is cut out: for "'ed' 12 rest", tagEnd is 3, the kept prefix is
        // "'ed' ", numberEnd is 7, and the line becomes "'ed' rest".
        if (line.rfind("'E", 0) == 0 || line.rfind("'ed", 0) == 0) {
            const std::size_t tagEnd = line.find("' ");
            const std::size_t numberEnd = line.find(' ', tagEnd + 2);
            entryRecords.push_back(line.substr(0, tagEnd + 2) + line.substr(numberEnd + 1));
        } else {
            result += line + "\n";
        }
    }
    // These records are sorted and appended after all other lines, so the same records in a
    // different order give the same text.
    std::sort(entryRecords.begin(), entryRecords.end());
    for (const std::string& line : entryRecords) {
        result += line + "\n";
    }
    return result;
}

namespace {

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

std::string Differences(const std::string& before, const std::string& after) {
    const std::vector<std::string> was = SortedLines(before);
    const std::vector<std::string> is = SortedLines(after);
    std::vector<std::string> gone;
    std::vector<std::string> come;
    // set_difference needs both ranges sorted and counts copies: a line that is twice in before
    // and once in after shows once as gone.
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
