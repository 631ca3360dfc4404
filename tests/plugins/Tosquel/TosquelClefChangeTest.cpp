// A join over a barline where the clef changes: the right measure's clef goes with the copied group to the
// end of the left measure, as a clef change inside it, and goes again with the join.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "FXFrames.h"
#include "FXFunctions.h"
#include "FXRecords.h"
#include "TosquelTest.h"

namespace tosquel_test {
namespace {

constexpr twobyte kTenorClef = 3;
constexpr twobyte kDocumentClefOffset = 12;
constexpr twobyte kSettingsClefOffset = -20;

EDataID HolderId(twobyte measure) {
    EDataID id{};
    id.detail.cmper1 = 1;
    id.detail.cmper2 = measure;
    return id;
}

EDTGfhold2004 Holder(twobyte measure) {
    EDataID id = HolderId(measure);
    EDTGfhold2004 holder{};
    ufourbyte size = sizeof holder;
    EXPECT_TRUE(FX_LoadEData(EDTGfhold2004_TAG, &id, &holder, &size, 0x11000000));
    holder.frameNumbers = nullptr;
    return holder;
}

void SetClef(twobyte measure, twobyte clef) {
    EDTGfhold2004 holder = Holder(measure);
    holder.clefIndex = clef;
    EDataID id = HolderId(measure);
    ASSERT_TRUE(FX_SaveEData(EDTGfhold2004_TAG, &id, &holder, sizeof holder, 0x11000000));
}

// The clef changes of a list, in order; empty when the list has none.
std::vector<EDTClefExtra> ClefList(twobyte list) {
    return ListItems<EDTClefExtra>(EDTClefExtra_TAG, static_cast<CMPER>(list), 0x09000000);
}

class TosquelClefChangeTest : public TosquelTest {
protected:
    // Two measures whose barline is joinable, the second in tenor clef; the document's clef changes stand
    // 12 EVPU off.
    utwobyte ClefChangingScore() {
        const utwobyte document = Score({"h0 q1 e2 e3", "e2 e3 =e4 q5 q6 e7"});
        BeamingStaff();
        SetClef(2, kTenorClef);
        EDataID id{};
        id.other.cmper1 = 0xFFFE;
        std::array<twobyte, 6> prefs{};
        ufourbyte size = sizeof prefs;
        EXPECT_TRUE(FX_LoadEData('ot13', &id, prefs.data(), &size, 0x11000000));
        prefs[3] = kDocumentClefOffset;
        EXPECT_TRUE(FX_SaveEData('ot13', &id, prefs.data(), sizeof prefs, 0x11000000));
        Select(document, 1, 2);
        return document;
    }
    static Record Options(twobyte mode) {
        Record record = DefaultRecord();
        record.Word(6) = mode;
        record.Word(10) = kSettingsClefOffset;
        return record;
    }
};

TEST_F(TosquelClefChangeTest, AJoinEndsTheLeftMeasureWithTheRightMeasuresClef) {
    const utwobyte document = ClefChangingScore();
    Run(Options(TosquelConfigMode::kJoin));
    ASSERT_EQ(Entries(document, 1).size(), 7u) << "the barline was not joined";
    const EDTGfhold2004 left = Holder(1);
    ASSERT_NE(left.flags & FX_GFHOLD_CLEF_LIST, 0) << "the left measure's clef is not a list";
    const std::vector<EDTClefExtra> changes = ClefList(left.clefIndex);
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0].clefIndex, 0);
    EXPECT_EQ(changes[0].position, 0);
    EXPECT_EQ(changes[1].clefIndex, kTenorClef);
    EXPECT_EQ(changes[1].position, 4096);
    EXPECT_EQ(changes[1].hOffset, kDocumentClefOffset + kSettingsClefOffset);
    EXPECT_EQ(Holder(2).clefIndex, kTenorClef);
    EXPECT_EQ(Holder(2).flags & FX_GFHOLD_CLEF_LIST, 0);
}

TEST_F(TosquelClefChangeTest, JoiningAgainKeepsOneClefChange) {
    const utwobyte document = ClefChangingScore();
    Run(Options(TosquelConfigMode::kJoin));
    const std::string once = WithoutEntryNumbers(FXSim_DumpDocument(document));
    Run(Options(TosquelConfigMode::kJoin));
    EXPECT_TRUE(WithoutEntryNumbers(FXSim_DumpDocument(document)) == once)
        << "the second run changed the join";
    EXPECT_EQ(ClefList(Holder(1).clefIndex).size(), 2u);
}

TEST_F(TosquelClefChangeTest, RemovingTheJoinGivesBackTheClefAsItWas) {
    const utwobyte document = ClefChangingScore();
    const std::string before = FXSim_DumpDocument(document);
    Run(Options(TosquelConfigMode::kJoin));
    const twobyte list = Holder(1).clefIndex;
    Run(Options(TosquelConfigMode::kRemoveOnly));
    EXPECT_TRUE(FXSim_DumpDocument(document) == before) << "the removal left changes";
    EXPECT_TRUE(ClefList(list).empty());
}

// A clef change the user put at the end of the left measure that does not name the right measure's clef is
// not the join's: the removal leaves it.
TEST_F(TosquelClefChangeTest, RemovingLeavesAClefChangeThatIsNotTheJoins) {
    const utwobyte document = ClefChangingScore();
    Run(Options(TosquelConfigMode::kJoin));
    SetClef(2, 1);
    Run(Options(TosquelConfigMode::kRemoveOnly));
    EXPECT_EQ(Entries(document, 1).size(), 4u) << "the join was not removed";
    const std::vector<EDTClefExtra> changes = ClefList(Holder(1).clefIndex);
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[1].clefIndex, kTenorClef);
}

}  // namespace
}  // namespace tosquel_test
