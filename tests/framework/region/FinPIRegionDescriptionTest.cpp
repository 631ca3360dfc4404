/*
 * Checks the text a region gives of itself. MusicPointDesc names the staff, measure and beat of
 * one point, and GetDesc joins the document title, an optional layer, both ends and a note on any
 * staff list other than 0. Every test builds the same document in SetUp and reads the text through
 * fixed buffers. Several tests also check that no error is left pending and that the document
 * current before a call is still current after it.
 */
#include <ostream>
#include <string>

#include "CaseNames.h"
#include "FXBinding.h"
#include "FXSim.h"
#include "FinPIException.h"
#include "FinPIRegion.h"
#include "ScoreTest.h"
#include "StaffNameRecords.h"

namespace {

using case_names::PrintTo;

// A document "Test" of three staves (Flute, Oboe, and the third without a name) and four measures of
// 4/4.
class FinPIRegionDescriptionTest : public ScoreTest {
protected:
    void SetUp() override {
        ScoreTest::SetUp();
        m_document = NewDocument(3, 4);
        SetStaffName(1, u"Flute");
        SetStaffName(2, u"Oboe");
        for (twobyte meas = 1; meas <= 4; ++meas) {
            SetTime(meas, 4, 1024);
        }
    }

    // The array always holds 128 characters, but size is passed on its own, so a test can ask for
    // a shorter cut while the storage stays large enough.
    static std::u16string PointDesc(const EMUSICPOINT& point, tbool withStaffName, ufourbyte size = 128) {
        eUniChar16 buffer[128];
        return FinPIRegion::MusicPointDesc(buffer, size, point, withStaffName);
    }

    static std::u16string Desc(const FinPIRegion& region) {
        eUniChar16 buffer[256];
        return region.GetDesc(buffer, 256);
    }

    utwobyte m_document = 0;
};

struct PointCase {
    const char* name;
    // The fields run list, slot, measure, then position in EDUs. For example, {0, 1, 3, 0} is list
    // 0, slot 1 (Flute), measure 3, at its start.
    EMUSICPOINT point;
    tbool withStaffName;
    const char16_t* expected;
};

class MusicPointDescTest : public FinPIRegionDescriptionTest,
                           public ::testing::WithParamInterface<PointCase> {};

TEST_P(MusicPointDescTest, NamesStaffMeasureAndBeat) {
    const PointCase& c = GetParam();
    EXPECT_EQ(PointDesc(c.point, c.withStaffName), c.expected);
    // Each description must also leave no pending error behind.
    EXPECT_EQ(FinPIPendingError::Peek(), nullptr);
}

// With 1024 EDUs to a beat, 512 lands half a beat after beat 1 and gives beat 1.5, and 2048 gives
// beat 3. Likewise 341 gives 1 + 341/1024 ≈ 1.333.
INSTANTIATE_TEST_SUITE_P(
    Points, MusicPointDescTest,
    ::testing::Values(PointCase{"MeasureStartWithStaffName", {0, 1, 3, 0}, 1, u"Flute m. 3"},
                      PointCase{"MeasureStartWithoutStaffName", {0, 1, 3, 0}, 0, u"m. 3"},
                      PointCase{"MeasureEnd", {0, 2, 3, ScoreTest::kEnd}, 1, u"Oboe m. 3 (end)"},
                      PointCase{"HalfBeat", {0, 2, 2, 512}, 0, u"m. 2 beat 1.5"},
                      PointCase{"WholeBeat", {0, 2, 2, 2048}, 0, u"m. 2 beat 3"},
                      PointCase{"FourDecimalsAtMost", {0, 1, 4, 341}, 0, u"m. 4 beat 1.333"},
                      PointCase{"StaffWithoutName", {0, 3, 1, 1024}, 1, u"[Staff 3] m. 1 beat 2"}),
    CaseLabel);

TEST_F(FinPIRegionDescriptionTest, PointDescriptionIsCutToTheBuffer) {
    // A size of 9 yields only the eight characters "Flute m.", one fewer than the size.
    EXPECT_EQ(PointDesc({0, 1, 3, 512}, 1, 9), u"Flute m.");
}

TEST_F(FinPIRegionDescriptionTest, SingleLayerRegionOnOneStaff) {
    FinPIRegion region(Region(1, 1, 1, 2));
    // Layer index 1 is shown as "Layer 2". The end drops its staff name because both ends sit in
    // slot 1.
    region.SetSingleLayer(1);
    EXPECT_EQ(Desc(region), u"Test Layer 2: Flute m. 1 - m. 2 (end)");
}

TEST_F(FinPIRegionDescriptionTest, TheEndNamesItsStaffWhenTheSlotsDiffer) {
    FinPIRegion region(EREGION{{0, 1, 1, 1024}, {0, 2, 2, 0x7FFFFFFF}});
    EXPECT_EQ(Desc(region), u"Test Flute m. 1 beat 2 - Oboe m. 2 (end)");
}

struct ListCase {
    const char* name;
    utwobyte list;
    twobyte endSlot;
    const char16_t* expected;
};

class RegionListDescTest : public FinPIRegionDescriptionTest,
                           public ::testing::WithParamInterface<ListCase> {};

TEST_P(RegionListDescTest, NamesTheListAndCountsTheStaves) {
    const ListCase& c = GetParam();
    // Slot 1 of this list is staff 2 (Oboe), slot 2 is staff 1 (Flute) and slot 3 is the unnamed
    // staff 3. So the start always reads Oboe, and the end names whatever endSlot holds.
    SetList(c.list, {2, 1, 3});
    const FinPIRegion region(EREGION{{c.list, 1, 1, 0}, {c.list, c.endSlot, 1, 0x7FFFFFFF}});
    EXPECT_EQ(Desc(region), c.expected);
}

// In these cases lists 1 and 65499 read "other staff order", and 65500 upward read "staff set N",
// with 65502 as set 3. A staff count follows only when the end slot is past slot 1.
INSTANTIATE_TEST_SUITE_P(
    Lists, RegionListDescTest,
    ::testing::Values(
        ListCase{"OtherOrderOneStaff", 1, 1, u"Test Oboe m. 1 - m. 1 (end) [other staff order]"},
        ListCase{"OtherOrderThreeStaves", 65499, 3,
                 u"Test Oboe m. 1 - [Staff 3] m. 1 (end) [other staff order (3 staves)]"},
        ListCase{"FirstStaffSet", 65500, 2, u"Test Oboe m. 1 - Flute m. 1 (end) [staff set 1 (2 staves)]"},
        ListCase{"ThirdStaffSetOneStaff", 65502, 1, u"Test Oboe m. 1 - m. 1 (end) [staff set 3]"}),
    CaseLabel);

TEST_F(FinPIRegionDescriptionTest, IsAskedInTheRegionsDocumentWhichStaysCurrentOnlyForTheCall) {
    const FinPIRegion region(Region(1, 1, 2, 1));
    // The new document is left current, so the description has to switch to the region's document
    // to read its title and names.
    const utwobyte other = FXSim_NewDocument("Other", 2, 1);
    ASSERT_EQ(FXBinding::GetCurrentViriziDocument(), other);
    EXPECT_EQ(Desc(region), u"Test Flute m. 1 - Oboe m. 1 (end)");
    EXPECT_EQ(FXBinding::GetCurrentViriziDocument(), other);
    EXPECT_EQ(FinPIPendingError::Peek(), nullptr);
}

TEST_F(FinPIRegionDescriptionTest, ADocumentThatCannotBeMadeCurrentGivesNothing) {
    const FinPIRegion region(Region(1, 1, 2, 1));
    const utwobyte other = FXSim_NewDocument("Other", 2, 1);
    FXSim_FailCall("FX_SetCurrentViriziDocument", 0, 0, 0);
    // The '#' marks show that the failing call writes an empty string into the buffer rather than
    // leaving its old content.
    eUniChar16 buffer[8] = {u'#', u'#'};
    EXPECT_EQ(std::u16string(region.GetDesc(buffer, 8)), u"");
    EXPECT_EQ(FXBinding::GetCurrentViriziDocument(), other);
}

}  // namespace
