/*
 * Checks how an entry cursor decides whether a slur starts or ends on its entry, and which
 * smart-shape type codes count as slurs. The fixture writes four notes of 512 into measure 1 of
 * staff 1 and loads that frame. Each test then stores shapes or marks and reads the answers
 * through At(slot). One test changes the shared FinPIHostVersion value to choose which tag shapes
 * are looked up under, and sets it back before it ends.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "CaseNames.h"
#include "DetailsTest.h"
#include "FinPIEntryPtr.h"
#include "FinPIHostVersion.h"
#include "FinPISmartShape.h"
#include "MarkedShapesTest.h"

namespace {

using case_names::PrintTo;

// The shape tag the older-host test writes to. With FinPIHostVersion at 0x08000000 the slur
// lookups read it; at 0x11000000 they do not.
constexpr EXTAG kOldShapeTag = 'O\007Sx';

class FinPIEntryPtrSlursTest : public MarkedShapesTest {
protected:
    void SetUp() override {
        MarkedShapesTest::SetUp();
        // The frame is written before Load, so the loaded frame that At reads holds these four
        // notes.
        SetFrame(1, 1, 0, {Note(512), Note(512), Note(512), Note(512)});
        Load();
    }
};

TEST_F(FinPIEntryPtrSlursTest, ASlurStartsAtItsLeftEntryAndEndsAtItsRightEntry) {
    // Shape 1 has type 17, which the type table below counts as no slur, so slot 1 reports no slur
    // end. Only shape 2, of type 1 and running from slot 0 to slot 2, makes a slur.
    Shape(1, 17, 0, 1);
    Shape(2, 1, 0, 2);
    EXPECT_TRUE(At(0).SlurStartsHere());
    EXPECT_FALSE(At(0).SlurEndsHere());
    EXPECT_FALSE(At(1).SlurStartsHere());
    EXPECT_FALSE(At(1).SlurEndsHere());
    EXPECT_TRUE(At(2).SlurEndsHere());
    EXPECT_FALSE(At(2).SlurStartsHere());
    EXPECT_FALSE(At(3).SlurStartsHere());
    // A default cursor has no entry and answers false to both questions.
    EXPECT_FALSE(FinPIEntryPtr().SlurStartsHere());
    EXPECT_FALSE(FinPIEntryPtr().SlurEndsHere());
}

TEST_F(FinPIEntryPtrSlursTest, AMarkWhoseShapeIsMissingIsNoSlur) {
    // The mark names shape 7, which is never stored, so the lookup has no shape whose type or ends
    // it can check.
    EDTSmartShapeEntMark mark{};
    mark.shapeNumber = 7;
    Attach(3, kMarkTag, mark);
    EXPECT_FALSE(At(3).SlurStartsHere());
    EXPECT_FALSE(At(3).SlurEndsHere());
}

TEST_F(FinPIEntryPtrSlursTest, OlderHostsKeepShapesUnderTheOlderTag) {
    Shape(1, 0, 1, 3, kOldShapeTag);
    // At this host value the lookups read the older tag, so the shape stored under it is found at
    // both ends.
    FinPIHostVersion::value = 0x08000000;
    EXPECT_TRUE(At(1).SlurStartsHere());
    EXPECT_TRUE(At(3).SlurEndsHere());
    // At 0x11000000 the lookup reads the other tag and no longer finds the shape. This also
    // returns the shared value to what the other tests use.
    FinPIHostVersion::value = 0x11000000;
    EXPECT_FALSE(At(1).SlurStartsHere());
}

// One row of the type table: the code put in shapeType and whether IsSlur must accept it.
struct SlurTypeCase {
    const char* label;
    twobyte type;
    bool slur;
};

class FinPISmartShapeSlurTest : public DetailsTest, public ::testing::WithParamInterface<SlurTypeCase> {};

TEST_P(FinPISmartShapeSlurTest, SlursAreTheirOwnTypes) {
    // The shape is built with kNoShape and never stored; only its type is set, so IsSlur is judged
    // on the type alone.
    FinPISmartShape shape(FinPISmartShape::kNoShape);
    shape.shapeType = GetParam().type;
    EXPECT_EQ(static_cast<bool>(shape.IsSlur()), GetParam().slur);
}

// Types 0, 1, 8, 9, 15 and 16 are slurs, while 2, 17 and -1 are not, so the accepted codes are not
// one unbroken range.
INSTANTIATE_TEST_SUITE_P(Types, FinPISmartShapeSlurTest,
                         ::testing::Values(SlurTypeCase{"Type0", 0, true}, SlurTypeCase{"Type1", 1, true},
                                           SlurTypeCase{"Type2", 2, false}, SlurTypeCase{"Type8", 8, true},
                                           SlurTypeCase{"Type9", 9, true}, SlurTypeCase{"Type15", 15, true},
                                           SlurTypeCase{"Type16", 16, true},
                                           SlurTypeCase{"Type17", 17, false},
                                           SlurTypeCase{"Negative", -1, false}),
                         CaseLabel);

}  // namespace
