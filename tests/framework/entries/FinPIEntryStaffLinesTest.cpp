// The lines of an entry's staff read in place: the same top and bottom line as the staff's copy gives, for
// standard and custom staves, outside and inside a step.
#include <gtest/gtest.h>

#include <optional>

#include "CaseNames.h"
#include "EntriesTest.h"
#include "FinPIEntryPtr.h"
#include "FinPIHostAnswers.h"
#include "FinPIStaff.h"
#include "StaffStyle.h"

namespace {

struct LinesCase {
    const char* label;
    utwobyte lineCount;
    utwobyte customLine;
    // The lines expected of a standard staff; unused (-99) for a custom one, compared with the copy alone.
    twobyte top;
    twobyte bottom;
};

class FinPIEntryStaffLinesTest : public EntriesTest, public ::testing::WithParamInterface<LinesCase> {
protected:
    void SetUp() override {
        EntriesTest::SetUp();
        SetFrame(1, 1, 0, {Note(1024), Note(1024)});
    }
    static void Lines(utwobyte lineCount, utwobyte customLine) {
        EditStaff(1, [&](EDTStaffSpec2012& spec) {
            spec.lineCount = lineCount;
            spec.customLine = customLine;
        });
    }
};

constexpr twobyte kCustom = -99;

TEST_P(FinPIEntryStaffLinesTest, TheLinesAreThoseOfTheStaffWhereTheEntryStands) {
    const LinesCase& c = GetParam();
    Lines(c.lineCount, c.customLine);
    for (const bool inStep : {false, true}) {
        std::optional<FinPIHostAnswers::Step> step;
        if (inStep) {
            step.emplace();
        }
        const FinPIEntryPtr entry(1, FinPITGFPtr(1, 1, 0, 0));
        const FinPIEntryPtr::StaffLines lines = entry.StaffLinesHere();
        const FinPIStaff copy = entry.Staff();
        EXPECT_EQ(lines.top, copy.GetTopStaffLine()) << (inStep ? "in a step" : "outside a step");
        EXPECT_EQ(lines.bottom, copy.GetBotStaffLine()) << (inStep ? "in a step" : "outside a step");
        if (c.top != kCustom) {
            EXPECT_EQ(lines.top, c.top);
            EXPECT_EQ(lines.bottom, c.bottom);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Staves, FinPIEntryStaffLinesTest,
                         ::testing::Values(LinesCase{"FiveLines", 5, 0, 0, -8},
                                           LinesCase{"ThreeLines", 3, 0, 0, -4},
                                           LinesCase{"OneLine", 1, 0, 0, 0},
                                           LinesCase{"CustomLinesBelow", 0x0014, 0x0001, kCustom, kCustom},
                                           LinesCase{"CustomLinesAbove", 0, 0x0015, kCustom, kCustom}),
                         CaseLabel);

}  // namespace
