// Joins of beam groups that carry more than notes: tuplets, grace notes, articulations and expressions.
// Each goes with the copy where the copy needs it, and removing the join gives back the score exactly.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "CaseNames.h"
#include "FXFunctions.h"
#include "FXRecords.h"
#include "ScoreBuilder.h"
#include "TosquelTest.h"

namespace tosquel_test {
namespace {

using case_names::PrintTo;

constexpr twobyte kArticulationDefinition = 7;
constexpr twobyte kTrackingDefinition = 5;
constexpr twobyte kTrackingAlignment = 9;  // an alignment that follows the note's position

// A text expression definition whose horizontal alignment follows the entry it stands on.
void TrackingDefinition() {
    twobyte words[19]{};
    words[6] = kTrackingAlignment;
    EDataID id{};
    id.other.cmper1 = kTrackingDefinition;
    ASSERT_TRUE(FX_SaveEData('SODT', &id, words, 38, 0x11000000));
}

// A score expression on staff 1 at the start of a measure, of the tracking definition.
void TrackingExpression(twobyte measure) {
    TrackingDefinition();
    EDTScoreExpression2009 expr{};
    expr.definition = kTrackingDefinition;
    expr.singleStaff = 1;
    EDataID id{};
    id.other.cmper1 = static_cast<CMPER>(measure);
    id.other.inci = -1;
    ASSERT_TRUE(
        FX_SaveEData(EDTScoreExpression2009_TAG, &id, &expr, sizeof expr, EDTScoreExpression2009_VERSION));
}

std::vector<twobyte> ExpressionOffsets(twobyte measure) {
    std::vector<twobyte> offsets;
    for (const EDTScoreExpression2009& expr : ListItems<EDTScoreExpression2009>(
             EDTScoreExpression2009_TAG, static_cast<CMPER>(measure), EDTScoreExpression2009_VERSION)) {
        offsets.push_back(expr.evpuOffset);
    }
    return offsets;
}

std::optional<EDTArticulation> Articulation(const EXENTRY& entry) {
    return LoadedDetail<EDTArticulation>(EDTArticulation_TAG, entry, EDTArticulation_VERSION);
}

// An articulation on the first entry of staff 1's frame in a measure.
void ArticulationOnFirstEntry(utwobyte document, twobyte measure) {
    std::vector<EXENTRY> entries = SavedEntries(document, 1, measure, 0);
    ASSERT_FALSE(entries.empty());
    entries.front().flags |= FX_ENTRY_ARTICULATIONS;
    ASSERT_TRUE(
        FXSim_SetFrame(document, 1, measure, 0, entries.data(), static_cast<twobyte>(entries.size())));
    EDTArticulation record{};
    record.definition = kArticulationDefinition;
    EDataID id{};
    id.entryDetail.entryNumber = entries.front().entryNumber;
    ASSERT_TRUE(FX_SaveEData(EDTArticulation_TAG, &id, &record, sizeof record, EDTArticulation_VERSION));
}

struct AttachedCase {
    const char* label;
    std::vector<std::string> measures;
    std::function<void(utwobyte)> attach;
    std::size_t copies;                             // entries the join appends to measure 1
    std::function<void(const EXENTRY&)> firstCopy;  // what the first copy carries
};

class TosquelAttachedTest : public TosquelTest, public ::testing::WithParamInterface<AttachedCase> {
protected:
    utwobyte Joinable() {
        const AttachedCase& c = GetParam();
        const utwobyte document = Score(c.measures);
        BeamingStaff();
        if (c.attach) {
            c.attach(document);
        }
        Select(document, 1, 2);
        return document;
    }
    static std::size_t LeftCount(const AttachedCase& c) {
        std::size_t count = 1;
        for (const char ch : c.measures.front()) {
            count += ch == ' ' ? 1 : 0;
        }
        return count;
    }
};

TEST_P(TosquelAttachedTest, TheJoinCarriesWhatTheCopyNeeds) {
    const AttachedCase& c = GetParam();
    const utwobyte document = Joinable();
    Run(DefaultRecord());
    const std::vector<EXENTRY> left = Entries(document, 1);
    ASSERT_EQ(left.size(), LeftCount(c) + c.copies);
    EXPECT_TRUE(Entries(document, 2).front().flags & FX_ENTRY_HIDDEN);
    if (c.firstCopy) {
        c.firstCopy(left[LeftCount(c)]);
    }
}

TEST_P(TosquelAttachedTest, JoiningTwiceGivesWhatJoiningOnceGives) {
    const utwobyte document = Joinable();
    Run(DefaultRecord());
    const std::string once = Unnumbered(FXSim_DumpDocument(document));
    Run(DefaultRecord());
    EXPECT_TRUE(Unnumbered(FXSim_DumpDocument(document)) == once) << "the second run changed the join";
}

TEST_P(TosquelAttachedTest, RemovingTheJoinGivesBackTheScoreExactly) {
    const utwobyte document = Joinable();
    const std::string before = FXSim_DumpDocument(document);
    Run(DefaultRecord());
    ASSERT_NE(FXSim_DumpDocument(document), before);
    Record removeOnly = DefaultRecord();
    removeOnly.Word(6) = TosquelConfigMode::kRemoveOnly;
    Run(removeOnly);
    EXPECT_TRUE(FXSim_DumpDocument(document) == before) << "the removal left changes";
}

INSTANTIATE_TEST_SUITE_P(
    Attached, TosquelAttachedTest,
    ::testing::Values(AttachedCase{"TupletInTheRightGroup",
                                   {"h0 q1 e2 e3", "3:2{e2 e3 e4} q5 h6"},
                                   nullptr,
                                   3,
                                   [](const EXENTRY& copy) {
                                       EXPECT_TRUE(copy.flags & FX_ENTRY_TUPLET_START);
                                       const std::optional<EDTTuplet2005> tuplet =
                                           LoadedDetail<EDTTuplet2005>(EDTTuplet2005_TAG, copy,
                                                                       EDTTuplet2005_VERSION);
                                       ASSERT_TRUE(tuplet.has_value());
                                       EXPECT_EQ(tuplet->count, 3);
                                   }},
                      AttachedCase{"GraceNoteBeforeTheRightGroup",
                                   {"h0 q1 e2 e3", "ge1 e2 e3 q5 h6"},
                                   nullptr,
                                   3,
                                   [](const EXENTRY& copy) { EXPECT_TRUE(copy.flags & FX_ENTRY_GRACE); }},
                      AttachedCase{"ArticulationOnTheRightGroup",
                                   {"h0 q1 e2 e3", "e2 e3 q5 h6"},
                                   [](utwobyte document) { ArticulationOnFirstEntry(document, 2); },
                                   2,
                                   [](const EXENTRY& copy) {
                                       EXPECT_TRUE(copy.flags & FX_ENTRY_ARTICULATIONS);
                                       const std::optional<EDTArticulation> record = Articulation(copy);
                                       ASSERT_TRUE(record);
                                       EXPECT_EQ(record->definition, kArticulationDefinition);
                                   }},
                      AttachedCase{"ExpressionOnTheRightGroup",
                                   {"h0 q1 e2 e3", "e2 e3 q5 h6"},
                                   [](utwobyte) { TrackingExpression(2); },
                                   2,
                                   nullptr}),
    CaseLabel);

// A system-break join splits a one-note right half into a companion and the note, and moves the expression
// that tracks the half with the companion's slant. Rebuilding while keeping tracking expressions leaves the
// expression where the first join put it, however often it is rebuilt.
TEST_F(TosquelTest, RebuildsKeepingTrackingExpressionsDoNotDriftThem) {
    const utwobyte document = Score({"h0 q.1 e2", "e3 q.4 h5"});
    BeamingStaff();
    TrackingExpression(2);
    Select(document, 1, 2);
    Record record = DefaultRecord();
    record.Word(8) = 1;  // every barline a system break
    Run(record);
    const std::vector<twobyte> joined = ExpressionOffsets(2);
    ASSERT_EQ(joined.size(), 1u);
    ASSERT_NE(joined.front(), 0) << "the join did not move the expression";
    record.Word(6) = TosquelConfigMode::kRebuildKeepingExpressions;
    for (int run = 1; run <= 3; ++run) {
        Run(record);
        EXPECT_EQ(ExpressionOffsets(2), joined) << "after rebuild " << run;
    }
}

}  // namespace
}  // namespace tosquel_test
