// Deleting a smart shape removes its entry marks on hosts that do so, and only there.
#include <string>
#include <vector>

#include "EngineTest.h"
#include "FXFunctions.h"
#include "FXRecords.h"
#include "RecordIds.h"

namespace {

constexpr EXTAG kShapeTag = 'O\010Sx';
constexpr EXTAG kMarkTag = 'edEx';
constexpr EXTAG kLyricMarkTag = 'edLx';

// One instance of the suite. The label names the instance, hostVersion is given to the simulator
// before the document is made, and marksGo says whether deleting a shape should also delete the
// marks that name it. The cases put the boundary between 0x0AFFFFFF and 0x0B000000.
struct HostCase {
    const char* label;
    ufourbyte hostVersion;
    bool marksGo;
};

class SmartShapeMarksTest : public EngineTestWithParam<HostCase> {
protected:
    // The host version is set before the document is created, so every record call in the test
    // runs under that version.
    void SetUp() override {
        EngineTestWithParam::SetUp();
        FXSim_SetHostVersion(GetParam().hostVersion);
        ASSERT_NE(FXSim_NewDocument("shapes", 1, 2), 0);
    }
    // Restores 0x11000000, the version of the "Newest" case, so a later test does not inherit a
    // lower host version from this one.
    void TearDown() override { FXSim_SetHostVersion(0x11000000); }

    static void Mark(EXTAG tag, ufourbyte entry, twobyte shape) {
        EDTSmartShapeEntMark mark{};
        mark.shapeNumber = shape;
        // Each mark is created with instance -1. The expectation {1, 2, 1} for entry 3 shows that
        // the three creations land at instances 0, 1 and 2, in call order.
        EDataID id = EntryId(entry, -1);
        ASSERT_TRUE(FX_CreateEData(tag, &id, &mark, sizeof mark, 0x09000000));
    }
    // The shapes the marks of an entry name, in instance order.
    static std::vector<twobyte> Marks(EXTAG tag, ufourbyte entry) {
        std::vector<twobyte> shapes;
        // Reads instances from 0 upward and stops at the first failed load, so a gap ends the
        // list. The expectation {2} after the delete therefore also requires the surviving mark to
        // sit at instance 0.
        for (twobyte inci = 0;; ++inci) {
            EDTSmartShapeEntMark mark{};
            EDataID id = EntryId(entry, inci);
            ufourbyte size = sizeof mark;
            if (!FX_LoadEData(tag, &id, &mark, &size, 0x09000000)) {
                return shapes;
            }
            shapes.push_back(mark.shapeNumber);
        }
    }
};

TEST_P(SmartShapeMarksTest, DeletingAShapeTakesItsMarksAlongFromTheHostVersionThatDoesSo) {
    for (const CMPER number : {1, 2}) {
        EDTSmartShape shape{};
        shape.flags = 0x4000;
        EDataID id = OtherId(number, 0);
        ASSERT_TRUE(FX_SaveEData(kShapeTag, &id, &shape, sizeof shape, 0x09000000));
    }
    // Entry 3 holds marks of both shapes, shape 1's twice; entry 5 a lyric mark of shape 1.
    Mark(kMarkTag, 3, 1);
    Mark(kMarkTag, 3, 2);
    Mark(kMarkTag, 3, 1);
    Mark(kLyricMarkTag, 5, 1);
    EDataID id = OtherId(1, 0);
    ASSERT_TRUE(FX_DeleteEData(kShapeTag, &id, 0x09000000));
    // When marksGo is set, both marks of shape 1 in entry 3 and the lyric mark in entry 5 must be
    // gone. Below 0x0B000000 all four marks must stay, in their original order.
    if (GetParam().marksGo) {
        EXPECT_EQ(Marks(kMarkTag, 3), std::vector<twobyte>{2});
        EXPECT_TRUE(Marks(kLyricMarkTag, 5).empty());
    } else {
        EXPECT_EQ(Marks(kMarkTag, 3), (std::vector<twobyte>{1, 2, 1}));
        EXPECT_EQ(Marks(kLyricMarkTag, 5), std::vector<twobyte>{1});
    }
    // The other shape keeps its record.
    EDataID other = OtherId(2, 0);
    ufourbyte size = 0;
    // A null buffer with size 0 only asks whether shape 2's record still exists. Deleting shape 1
    // must not touch it.
    EXPECT_TRUE(FX_LoadEData(kShapeTag, &other, nullptr, &size, 0x09000000));
}

INSTANTIATE_TEST_SUITE_P(Hosts, SmartShapeMarksTest,
                         ::testing::Values(HostCase{"Below0B00", 0x0AFFFFFF, false},
                                           HostCase{"From0B00", 0x0B000000, true},
                                           HostCase{"Newest", 0x11000000, true}),
                         [](const auto& labelled) { return std::string(labelled.param.label); });

}  // namespace
