#include "TosquelTest.h"

#include <algorithm>
#include <cstring>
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
        if (line.rfind("'E", 0) == 0 || line.rfind("'ed", 0) == 0) {
            const std::size_t tagEnd = line.find("' ");
            const std::size_t numberEnd = line.find(' ', tagEnd + 2);
            entryRecords.push_back(line.substr(0, tagEnd + 2) + line.substr(numberEnd + 1));
        } else {
            result += line + "\n";
        }
    }
    std::sort(entryRecords.begin(), entryRecords.end());
    for (const std::string& line : entryRecords) {
        result += line + "\n";
    }
    return result;
}

std::vector<twobyte> Durations(const std::vector<EXENTRY>& entries) {
    std::vector<twobyte> durations;
    for (const EXENTRY& entry : entries) {
        durations.push_back(entry.duration);
    }
    return durations;
}

Record DefaultRecord() {
    Record r;
    for (const auto& [offset, value] : std::vector<std::pair<std::size_t, twobyte>>{
             {0, 30}, {2, 4}, {4, -4}, {10, -40}, {12, 1}, {14, 60}, {16, 192}, {20, 576}}) {
        r.Word(offset) = value;
    }
    return r;
}

utwobyte TosquelTest::Score(const std::vector<std::string>& measures) {
    ScoreBuilder builder(1, static_cast<twobyte>(measures.size()));
    for (std::size_t measure = 0; measure < measures.size(); ++measure) {
        builder.frame(1, static_cast<twobyte>(measure + 1), 0, measures[measure]);
    }
    return builder.build();
}

void TosquelTest::Select(utwobyte document, twobyte firstMeasure, twobyte lastMeasure) {
    WindowBundleTest::Select(document, 1, firstMeasure, 1, lastMeasure);
}

namespace {

void SetStaffFlags(std::uint16_t set, std::uint16_t clear) {
    EDataID id{};
    id.other.cmper1 = 1;
    EDTStaffSpec2012 staff{};
    ufourbyte size = sizeof staff;
    ASSERT_TRUE(FX_LoadEData(EDTStaffSpec2012_TAG, &id, &staff, &size, EDTStaffSpec2012_VERSION));
    staff.flags3 = static_cast<utwobyte>((staff.flags3 | set) & ~clear);
    ASSERT_TRUE(FX_SaveEData(EDTStaffSpec2012_TAG, &id, &staff, sizeof staff, EDTStaffSpec2012_VERSION));
}

}  // namespace

void TosquelTest::BeamingStaff() {
    SetStaffFlags(0x0410, 0);
}

void TosquelTest::ApartStaff() {
    SetStaffFlags(0, 0x0400);
}

void TosquelTest::Run(const Record& record) {
    Store(record);
    OpenWindow();
    Go();
    CloseWindow();
}

std::vector<EXENTRY> TosquelTest::Entries(utwobyte document, twobyte measure) {
    return SavedEntries(document, 1, measure, 0);
}

}  // namespace tosquel_test
