/*
 * Tests the composite staff record that FX_LoadEData returns under CompositeStaff_TAG. That record
 * is staff 1's spec with the staff styles assigned at one measure and position merged in. The
 * fixture builds a two-staff, six-measure document in which style 3 is assigned to staff 1 from
 * measure 2, position 1024, through measure 4, and At reads the composite at a single point. The
 * parameterised cases check where the assignment starts and ends and which name fields a style's
 * second mask lets through. Other tests check that the tag refuses every write and enumeration,
 * and that a staff that does not exist has no composite.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "CaseNames.h"
#include "EngineTest.h"
#include "FXFunctions.h"
#include "FXRecords.h"

namespace {

using case_names::PrintTo;

class CompositeStaffTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        FXSim_NewDocument("Staves", 2, 6);
        // Staff 1's own notation, transposition and clef are all zero, so any nonzero value read
        // back from the composite must have come from the style.
        EDTStaffSpec2012 staff{};
        staff.altNotation = 0;
        staff.transposition = 0;
        staff.firstClef = 0;
        Save(EDTStaffSpec2012_TAG, 1, 0, staff);
        // A style that takes over notation (slashes) but not the clef.
        EDTStaffStyle2012 style{};
        style.useMask1 = 0x0004;
        style.altNotation = 1;
        style.firstClef = 1;
        // The style is saved under number 3, which is the number the assignment's style field
        // names below.
        Save(EDTStaffStyle2012_TAG, 3, 0, style);
        EDTStaffStyleAssign assign{};
        assign.style = 3;
        assign.startMeasure = 2;
        assign.startPosition = 1024;
        assign.endMeasure = 4;
        // 0x7FFFFFFF is the largest fourbyte, so the assignment covers all of measure 4. The
        // StyleEnd case at 4/4095 is therefore inside it, and measure 5 is outside.
        assign.endPosition = 0x7FFFFFFF;
        // The assignment is saved under staff 1's number as incidence 0.
        Save(EDTStaffStyleAssign_TAG, 1, 0, assign);
    }

    template <class Record>
    static void Save(EXTAG tag, CMPER number, twobyte inci, const Record& record) {
        EDataID id{};
        id.other.cmper1 = number;
        id.other.inci = inci;
        ASSERT_TRUE(FX_SaveEData(tag, &id, &record, sizeof record, 0x11000000));
    }

    // At addresses the record through the staffComposite view of the id (staff, measure,
    // position). It also checks that the load filled the whole spec. Because it uses EXPECT rather
    // than ASSERT, a failed load still returns the zero-initialised record, so the caller's checks
    // run against zeros.
    static EDTStaffSpec2012 At(CMPER staff, CMPER measure, fourbyte position) {
        EDataID id{};
        id.staffComposite.staff = staff;
        id.staffComposite.measure = measure;
        id.staffComposite.position = position;
        EDTStaffSpec2012 composite{};
        ufourbyte size = sizeof composite;
        EXPECT_TRUE(FX_LoadEData(CompositeStaff_TAG, &id, &composite, &size, 0x11000000));
        EXPECT_EQ(size, sizeof composite);
        return composite;
    }
};

// Each case is one point on staff 1 and the altNotation the composite must show there: 1 inside
// the assignment and 0 outside it.
struct PointCase {
    const char* label;
    CMPER measure;
    fourbyte position;
    utwobyte altNotation;
};

class CompositeStaffPointTest : public CompositeStaffTest, public ::testing::WithParamInterface<PointCase> {};

TEST_P(CompositeStaffPointTest, AppliesTheStylesAssignedAtThePoint) {
    const EDTStaffSpec2012 staff = At(1, GetParam().measure, GetParam().position);
    EXPECT_EQ(staff.altNotation, GetParam().altNotation);
    EXPECT_EQ(staff.firstClef, 0) << "the style does not take over the clef";
}

// The cases bracket both ends of the assignment. 2/1023 is one unit before the start at 2/1024 and
// reads 0, while 4/4095 still lies inside measure 4. CaseLabel names each instance after its
// label.
INSTANTIATE_TEST_SUITE_P(Points, CompositeStaffPointTest,
                         ::testing::Values(PointCase{"EarlierMeasure", 1, 0, 0},
                                           PointCase{"JustBeforeTheStyle", 2, 1023, 0},
                                           PointCase{"StyleStart", 2, 1024, 1},
                                           PointCase{"StyleEnd", 4, 4095, 1},
                                           PointCase{"AfterTheStyle", 5, 0, 0}),
                         CaseLabel);

// The composite is only ever produced by a load, so save, create, delete and next on its tag must
// all return false. failures.expect() is called before these refused calls.
TEST_F(CompositeStaffTest, IsReadOnly) {
    failures.expect();
    EDataID id{};
    id.staffComposite.staff = 1;
    id.staffComposite.measure = 1;
    EDTStaffSpec2012 staff{};
    EXPECT_FALSE(FX_SaveEData(CompositeStaff_TAG, &id, &staff, sizeof staff, 0x11000000));
    EXPECT_FALSE(FX_CreateEData(CompositeStaff_TAG, &id, &staff, sizeof staff, 0x11000000));
    EXPECT_FALSE(FX_DeleteEData(CompositeStaff_TAG, &id, 0x11000000));
    EXPECT_FALSE(FX_NextEData(CompositeStaff_TAG, &id, &staff, sizeof staff, 0x11000000));
}

// A style that names the staff: its full name everywhere it holds, its abbreviated name only when its
// mask says so.
struct NameCase {
    const char* label;
    utwobyte useMask2;
    twobyte fullName;
    twobyte abbrName;
};

class CompositeStaffNameTest : public CompositeStaffTest, public ::testing::WithParamInterface<NameCase> {};

// The test replaces staff 1's spec and style 3 but keeps SetUp's assignment. Measure 3 lies inside
// the assignment and measure 1 outside it, so the outside read must show the staff's own names, 11
// and 12, whatever the mask.
TEST_P(CompositeStaffNameTest, TakesTheNamesTheStyleUses) {
    EDTStaffSpec2012 staff{};
    staff.fullNameText = 11;
    staff.abbrNameText = 12;
    Save(EDTStaffSpec2012_TAG, 1, 0, staff);
    EDTStaffStyle2012 style{};
    style.useMask2 = GetParam().useMask2;
    style.fullNameText = 31;
    style.abbrNameText = 32;
    Save(EDTStaffStyle2012_TAG, 3, 0, style);
    const EDTStaffSpec2012 inside = At(1, 3, 0);
    EXPECT_EQ(inside.fullNameText, GetParam().fullName);
    EXPECT_EQ(inside.abbrNameText, GetParam().abbrName);
    const EDTStaffSpec2012 outside = At(1, 1, 0);
    EXPECT_EQ(outside.fullNameText, 11);
    EXPECT_EQ(outside.abbrNameText, 12);
}

// In useMask2, bit 0x0001 lets the style's full name (31) through and bit 0x0002 its abbreviated
// name (32). With 0x0003 both names come from the style; with 0 neither does.
INSTANTIATE_TEST_SUITE_P(Masks, CompositeStaffNameTest,
                         ::testing::Values(NameCase{"NoName", 0x0000, 11, 12},
                                           NameCase{"FullName", 0x0001, 31, 12},
                                           NameCase{"AbbreviatedName", 0x0002, 11, 32},
                                           NameCase{"BothNames", 0x0003, 31, 32}),
                         CaseLabel);

TEST_F(CompositeStaffTest, AStaffThatDoesNotExistHasNoComposite) {
    EDataID id{};
    // Staff 9 lies beyond the document's two staves, so the load must fail even when given a null
    // buffer and a size of zero.
    id.staffComposite.staff = 9;
    id.staffComposite.measure = 1;
    ufourbyte size = 0;
    EXPECT_FALSE(FX_LoadEData(CompositeStaff_TAG, &id, nullptr, &size, 0x11000000));
}

}  // namespace
