#include "FinPIStaff.h"

#include <string>

#include "FinPI.h"
#include "FinPIException.h"
#include "ScoreTest.h"

namespace {

class FinPIStaffTest : public ScoreTest {
protected:
    void SetUp() override {
        ScoreTest::SetUp();
        NewDocument(3, 4);
    }
};

TEST_F(FinPIStaffTest, LoadsTheStaffAndParksAMissingOne) {
    const FinPIStaff staff(2, 0, 0);
    EXPECT_TRUE(staff.IsLoaded());
    EXPECT_TRUE(staff.IsWritable());
    EXPECT_EQ(staff.Tag(), static_cast<EXTAG>('SOIS'));
    EXPECT_EQ(FinPI::pException, nullptr);
    const FinPIStaff missing(4, 0, 0);
    EXPECT_FALSE(missing.IsLoaded());
    const auto* error = dynamic_cast<const FinPILoadEDataFailed*>(FinPI::pException);
    ASSERT_NE(error, nullptr);
    EXPECT_STREQ(error->FunctionName(), "FinPIStaff::FinPIStaff");
}

TEST_F(FinPIStaffTest, AStaffAtAMeasureIsTheReadOnlyCompositeInEffectThere) {
    FinPIStaff plain(2, 0, 0);
    plain.altNotation = 0x0013;
    plain.lineCount = 5;
    ASSERT_TRUE(plain.Save());
    const FinPIStaff composite(2, 3, 1024);
    ASSERT_TRUE(composite.IsLoaded());
    EXPECT_FALSE(composite.IsWritable());
    EXPECT_EQ(composite.Tag(), static_cast<EXTAG>('SOSC'));
    EXPECT_EQ(composite.AltNotationType(), 3);
    EXPECT_EQ(composite.AltNotationLayer(), 1);
    EXPECT_EQ(composite.GetBotStaffLine(), -8);
    EXPECT_EQ(FinPI::pException, nullptr);
}

struct LinesCase {
    const char* name;
    utwobyte customLine, lineCount;
    twobyte top, bottom;
};

class StaffLinesTest : public FinPIStaffTest, public ::testing::WithParamInterface<LinesCase> {};

TEST_P(StaffLinesTest, TopAndBottomLines) {
    const auto& c = GetParam();
    FinPIStaff staff(1, 0, 0);
    staff.customLine = c.customLine;
    staff.lineCount = c.lineCount;
    EXPECT_EQ(staff.GetTopStaffLine(), c.top);
    EXPECT_EQ(staff.GetBotStaffLine(), c.bottom);
}

INSTANTIATE_TEST_SUITE_P(Staves, StaffLinesTest,
                         ::testing::Values(LinesCase{"FiveLines", 0, 5, 0, -8},
                                           LinesCase{"OneLine", 0, 1, 0, 0}, LinesCase{"NoLines", 0, 0, 0, 0},
                                           LinesCase{"CustomOnlyBit15Below", 0x0001, 0x8000, -30, -30},
                                           LinesCase{"CustomAboveAndBelow", 0x0001 | 0x8000, 0x001F, 2, -8},
                                           LinesCase{"CustomOnlyAbove", 0x0001 | 0x4000 | 0x0400, 0, 12, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
