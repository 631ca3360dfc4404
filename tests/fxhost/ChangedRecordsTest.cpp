#include "ChangedRecords.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <utility>
#include <vector>

namespace {

constexpr EXTAG kFirst = 'AAAA';
constexpr EXTAG kMiddle = 'MMMM';
constexpr EXTAG kLast = 'ZZZZ';
constexpr EXTAG kAbsent = 'NNNN';

// A record change of the tag with the number, in the part's own view (0 for the score's).
FXSimRecordChange Change(EXTAG tag, ufourbyte number, twobyte part = 0) {
    FXSimRecordChange change{};
    change.tag = tag;
    change.idWords = 1;
    change.idValues[0] = number;
    change.part = part;
    return change;
}

// The numbers of the records found, in the order found.
std::vector<ufourbyte> NumbersOf(const std::vector<FXSimRecordChange>& records, EXTAG tag) {
    FXSimChanges changes{};
    changes.recordCount = records.size();
    changes.records = records.data();
    std::vector<ufourbyte> numbers;
    for (const FXSimRecordChange& record : ScoreRecordsOf(changes, tag)) {
        numbers.push_back(record.idValues[0]);
    }
    return numbers;
}

TEST(ChangedRecordsTest, TheScoresRecordsOfATagAreFoundAmongOtherTagsAndTheParts) {
    // The score's records by tag, then those of parts 2 and 5, which hold the same tags again.
    const std::vector<FXSimRecordChange> records = {
        Change(kFirst, 1),     Change(kMiddle, 3),  Change(kMiddle, 4),
        Change(kMiddle, 9),    Change(kLast, 2),    Change(kFirst, 7, 2),
        Change(kMiddle, 8, 2), Change(kLast, 6, 2), Change(kMiddle, 10, 5),
    };
    const std::vector<std::pair<EXTAG, std::vector<ufourbyte>>> cases = {
        {kFirst, {1}},
        {kMiddle, {3, 4, 9}},
        {kLast, {2}},
        {kAbsent, {}},
    };
    for (const auto& [tag, numbers] : cases) {
        EXPECT_EQ(NumbersOf(records, tag), numbers) << tag;
    }
}

TEST(ChangedRecordsTest, ListsWithoutTheScoresRecordsOfTheTagFindNone) {
    const std::vector<std::pair<const char*, std::vector<FXSimRecordChange>>> cases = {
        {"an empty list", {}},
        {"only parts' records", {Change(kMiddle, 1, 2), Change(kMiddle, 2, 3)}},
        {"only other tags", {Change(kFirst, 1), Change(kLast, 2), Change(kMiddle, 3, 2)}},
    };
    for (const auto& [label, records] : cases) {
        EXPECT_TRUE(NumbersOf(records, kMiddle).empty()) << label;
    }
}

}  // namespace
