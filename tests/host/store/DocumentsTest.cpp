/*
 * Checks the engine's document table: the ids FXSim_NewDocument hands out, which document is
 * current and how that changes on close, stepping through the open documents, the records a new
 * document starts with, and each document's window. A new document takes a name, a staff count and
 * a measure count, and it becomes current. Neither closing nor FXSim_Reset gives an id back until
 * the count wraps past 0x7FFF. FieldAt reads fixed-size fields out of loaded record bytes. The
 * parameterised close cases name documents by the order they were built in.
 */
#include <cstdint>
#include <cstring>
#include <ostream>
#include <vector>

#include "CaseNames.h"
#include "EngineTest.h"
#include "FXFunctions.h"
#include "FXRecords.h"
#include "RecordTestHelpers.h"

namespace {

using case_names::PrintTo;

using DocumentsTest = EngineTest;

template <class T>
T FieldAt(const Bytes& bytes, std::size_t offset) {
    // memcpy needs no alignment. The caller must keep offset plus sizeof(T) within the bytes,
    // which the size assertions before each use do.
    T value{};
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

TEST_F(DocumentsTest, IdsCountUpAndAreNeverReused) {
    const utwobyte first = FXSim_NewDocument("a", 1, 1);
    const utwobyte second = FXSim_NewDocument("b", 1, 1);
    EXPECT_NE(first, 0);
    EXPECT_EQ(second, first + 1);
    ASSERT_TRUE(FXSim_CloseDocument(second));
    EXPECT_EQ(FXSim_NewDocument("c", 1, 1), second + 1);
    // A reset does not restart the count: the next id is still one past the last one handed out.
    FXSim_Reset();
    EXPECT_EQ(FXSim_NewDocument("d", 1, 1), second + 2);
}

// A long process (the validator's runs) opens more documents than there are ids: after the highest id
// the count starts again from 1, skipping documents still open. The highest is the highest positive signed
// 16-bit value, since callers read ids as signed.
TEST_F(DocumentsTest, AfterTheHighestIdTheIdsStartAgainSkippingOpenDocuments) {
    // With the last id at 0x7FFE, the next id is 0x7FFF and the one after wraps to 1. After the
    // last id is set back to 0x7FFE, both 0x7FFF and 1 are open, so the next free id is 2, giving
    // three open documents.
    FXSim_SetLastDocumentId(0x7FFF - 1);
    EXPECT_EQ(FXSim_NewDocument("highest", 1, 1), 0x7FFF);
    EXPECT_EQ(FXSim_NewDocument("first again", 1, 1), 1);
    FXSim_SetLastDocumentId(0x7FFF - 1);
    EXPECT_EQ(FXSim_NewDocument("skips the open ones", 1, 1), 2);
    EXPECT_EQ(FXSim_OpenDocumentCount(), 3);
}

TEST_F(DocumentsTest, NoDocumentMeansCurrentZero) {
    EXPECT_EQ(FX_GetCurrentViriziDocument(kVersion), 0);
    // Id 0 stands for no document in both directions: it is what these calls return when none is
    // open.
    EXPECT_EQ(FX_GetNextViriziDocument(0, kVersion), 0);
    EXPECT_EQ(FXSim_OpenDocumentCount(), 0u);
}

TEST_F(DocumentsTest, NewDocumentBecomesCurrent) {
    const utwobyte first = FXSim_NewDocument("a", 1, 1);
    EXPECT_EQ(FX_GetCurrentViriziDocument(kVersion), first);
    const utwobyte second = FXSim_NewDocument("b", 1, 1);
    EXPECT_EQ(FX_GetCurrentViriziDocument(kVersion), second);
    EXPECT_EQ(FXSim_OpenDocumentCount(), 2u);
}

TEST_F(DocumentsTest, NegativeCountsBuildNoDocument) {
    EXPECT_EQ(FXSim_NewDocument("a", -1, 1), 0);
    EXPECT_EQ(FXSim_NewDocument("a", 1, -1), 0);
    EXPECT_EQ(FXSim_OpenDocumentCount(), 0u);
}

TEST_F(DocumentsTest, NextDocumentStepsOverOpenIdsOnly) {
    std::vector<utwobyte> ids;
    for (int i = 0; i < 4; ++i) {
        ids.push_back(FXSim_NewDocument("d", 1, 1));
    }
    ASSERT_TRUE(FXSim_CloseDocument(ids[1]));
    EXPECT_EQ(FX_GetNextViriziDocument(0, kVersion), ids[0]);
    EXPECT_EQ(FX_GetNextViriziDocument(ids[0], kVersion), ids[2]);
    // ids[2] - 1 is the closed ids[1], so the next open id after it is ids[2]. After the highest
    // open id the answer is 0.
    EXPECT_EQ(FX_GetNextViriziDocument(ids[2] - 1, kVersion), ids[2]);
    EXPECT_EQ(FX_GetNextViriziDocument(ids[3], kVersion), 0);
}

TEST_F(DocumentsTest, SetCurrentAcceptsOnlyOpenDocuments) {
    const utwobyte first = FXSim_NewDocument("a", 1, 1);
    const utwobyte second = FXSim_NewDocument("b", 1, 1);
    EXPECT_NE(FX_SetCurrentViriziDocument(first, kVersion), 0);
    EXPECT_EQ(FX_GetCurrentViriziDocument(kVersion), first);
    // Ids that are not open, including 0, are refused with 0, and the current document stays as it
    // was.
    EXPECT_EQ(FX_SetCurrentViriziDocument(second + 1, kVersion), 0);
    EXPECT_EQ(FX_SetCurrentViriziDocument(0, kVersion), 0);
    EXPECT_EQ(FX_GetCurrentViriziDocument(kVersion), first);
}

TEST_F(DocumentsTest, ClosingAnUnknownDocumentFails) {
    EXPECT_EQ(FXSim_CloseDocument(60000), 0);
}

// Four documents are open; indexes below refer to them in the order they were built.
struct CloseCase {
    const char* name;
    int current;
    std::vector<int> closed;
    // An index into the four ids. The value -1 means no document is current, and it is checked
    // below as id 0.
    int expectedCurrent;  // -1 = none
};

class CurrentAfterClosingTest : public EngineTestWithParam<CloseCase> {};

TEST_P(CurrentAfterClosingTest, LowestOpenIdBecomesCurrent) {
    const CloseCase& c = GetParam();
    std::vector<utwobyte> ids;
    for (int i = 0; i < 4; ++i) {
        ids.push_back(FXSim_NewDocument("d", 1, 1));
    }
    ASSERT_TRUE(FX_SetCurrentViriziDocument(ids[c.current], kVersion));
    for (const int index : c.closed) {
        ASSERT_TRUE(FXSim_CloseDocument(ids[index]));
    }
    EXPECT_EQ(FX_GetCurrentViriziDocument(kVersion), c.expectedCurrent < 0 ? 0 : ids[c.expectedCurrent]);
}

// Closing the current document moves current to the lowest id still open. Closing any other
// document leaves current alone.
INSTANTIATE_TEST_SUITE_P(Cases, CurrentAfterClosingTest,
                         ::testing::Values(CloseCase{"CurrentLastGoesToFirst", 3, {3}, 0},
                                           CloseCase{"CurrentFirstGoesToSecond", 0, {0}, 1},
                                           CloseCase{"CurrentInMiddleGoesToLowest", 2, {0, 2}, 1},
                                           CloseCase{"OtherDocumentKeepsCurrent", 3, {1}, 3},
                                           CloseCase{"AllClosedLeavesNone", 1, {0, 1, 2, 3}, -1}),
                         CaseLabel);

TEST_F(DocumentsTest, NewDocumentHoldsMeasuresInFourFour) {
    FXSim_NewDocument("a", 2, 3);
    for (CMPER measure = 1; measure <= 3; ++measure) {
        const Bytes spec = Load(EDTMeasureSpec2005_TAG, OtherId(measure, 0));
        ASSERT_EQ(spec.size(), 26u) << measure;
        // Every measure spec holds 4 at offset 4 and 1024 at offset 6, the four-four the test
        // names.
        EXPECT_EQ(FieldAt<std::uint16_t>(spec, 4), 4);
        EXPECT_EQ(FieldAt<std::uint16_t>(spec, 6), 1024);
    }
    // Measures run from 1 to the count given, so neither 0 nor the count plus one exists.
    EXPECT_FALSE(Exists(EDTMeasureSpec2005_TAG, OtherId(4, 0)));
    EXPECT_FALSE(Exists(EDTMeasureSpec2005_TAG, OtherId(0, 0)));
}

// A staff as the host makes it, and nothing else set: five lines (+16), rests of every duration (+24..+27)
// on the middle line (+28, position -4), treble clef (+12 = 0), and both beaming bits at +44 (0x0010,
// 0x0400) with neither stem bit.
TEST_F(DocumentsTest, NewDocumentHoldsFiveLineStavesThatBeam) {
    FXSim_NewDocument("a", 2, 3);
    Bytes expected(132, 0);
    expected[16] = 5;
    for (std::size_t rest = 24; rest < 28; ++rest) {
        // 0xFC is -4 as a signed byte, and the pair 0xFC, 0xFF at byte 28 reads as -4 as a
        // little-endian 16-bit value.
        expected[rest] = 0xFC;
    }
    expected[28] = 0xFC;
    expected[29] = 0xFF;
    expected[44] = 0x10;
    expected[45] = 0x04;
    for (CMPER staff = 1; staff <= 2; ++staff) {
        EXPECT_EQ(Load(EDTStaffSpec2012_TAG, OtherId(staff, 0)), expected) << staff;
    }
    EXPECT_FALSE(Exists(EDTStaffSpec2012_TAG, OtherId(3, 0)));
}

TEST_F(DocumentsTest, NewDocumentListsItsStavesInListZero) {
    FXSim_NewDocument("a", 3, 1);
    for (twobyte slot = 1; slot <= 3; ++slot) {
        // Slot n of list 0 is stored at inci n - 1, and its first field holds staff n.
        const Bytes row = Load(EDTInstrumentUsed_TAG, OtherId(0, slot - 1));
        ASSERT_EQ(row.size(), 24u) << slot;
        EXPECT_EQ(FieldAt<twobyte>(row, 0), slot);
        EXPECT_EQ(FieldAt<std::uint16_t>(row, 12), 1);
        EXPECT_EQ(FieldAt<std::uint16_t>(row, 14), 0);
        // 32767 and 0x7FFFFFFF are the largest signed 16-bit and 32-bit values.
        EXPECT_EQ(FieldAt<std::uint16_t>(row, 18), 32767);
        EXPECT_EQ(FieldAt<std::int32_t>(row, 20), 0x7FFFFFFF);
    }
    EXPECT_FALSE(Exists(EDTInstrumentUsed_TAG, OtherId(0, 3)));
}

TEST_F(DocumentsTest, EachDocumentHasItsOwnWindow) {
    // No window exists before any document does.
    EXPECT_EQ(FX_GetCurrentWindow(kVersion), nullptr);
    const utwobyte first = FXSim_NewDocument("a", 1, 1);
    OpaqueWindowPtr* firstWindow = FX_GetCurrentWindow(kVersion);
    FXSim_NewDocument("b", 1, 1);
    OpaqueWindowPtr* secondWindow = FX_GetCurrentWindow(kVersion);
    EXPECT_NE(firstWindow, nullptr);
    EXPECT_NE(secondWindow, nullptr);
    EXPECT_NE(firstWindow, secondWindow);
    FX_SetCurrentViriziDocument(first, kVersion);
    // Making the first document current again brings back its own window, so the window follows
    // the current document.
    EXPECT_EQ(FX_GetCurrentWindow(kVersion), firstWindow);
}

TEST_F(DocumentsTest, WindowInfoShowsPageOneAtFullSizeInPageView) {
    EWindowInfo info{};
    // The call returns 0 while no document exists.
    EXPECT_EQ(FX_GetCurrentWindowInfo(&info, 0x09000000), 0);
    const utwobyte document = FXSim_NewDocument("a", 1, 1);
    ASSERT_NE(FX_GetCurrentWindowInfo(&info, 0x09000000), 0);
    EXPECT_EQ(info.pageView, 1);
    EXPECT_EQ(info.zoomPercent, 100);
    EXPECT_EQ(info.pageShown, 1);
    ASSERT_TRUE(FXSim_SetPageView(document, 0));
    ASSERT_NE(FX_GetCurrentWindowInfo(&info, 0x09000000), 0);
    EXPECT_EQ(info.pageView, 0);
}

TEST_F(DocumentsTest, PageViewOfUnknownDocumentFails) {
    EXPECT_EQ(FXSim_SetPageView(60000, 1), 0);
}

}  // namespace
