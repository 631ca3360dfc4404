// Smart shapes in the change list: entry-attached shapes by the entries at their ends, named as the other
// sections name entries, and measure-attached shapes by their positions.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "FXFunctions.h"
#include "FXRecords.h"
#include "FXSim.h"
#include "FXSimChanges.h"
#include "ScoreChanges.h"

namespace smart_shape_changes_test {

constexpr EXTAG kShapeTag = 'O\010Sx';

// Two staves of two measures: staff 1 holds entries 1-4 and 5-8, staff 2 entries 9-10 in measure 1 and
// entry 11 in layer 2 of measure 2.
class SmartShapeChangesTest : public ::testing::Test {
protected:
    void SetUp() override {
        FXSim_Reset();
        m_doc = FXSim_NewDocument("Shapes", 2, 2);
        ASSERT_NE(m_doc, 0);
        ASSERT_NE(FXSim_SetMusic(m_doc, 1, 1, 0, "q4 q4 q4 q4"), 0) << FXSim_LastError();
        ASSERT_NE(FXSim_SetMusic(m_doc, 1, 2, 0, "q3 q3 q3 q3"), 0) << FXSim_LastError();
        ASSERT_NE(FXSim_SetMusic(m_doc, 2, 1, 0, "h0 h0"), 0) << FXSim_LastError();
        ASSERT_NE(FXSim_SetMusic(m_doc, 2, 2, 1, "w0"), 0) << FXSim_LastError();
        ASSERT_NE(FXSim_MarkDocument(m_doc), 0);
    }

    static void Put(CMPER number, twobyte type, utwobyte flags, twobyte leftMeasure, ufourbyte left,
                    twobyte rightMeasure, ufourbyte right, twobyte staff = 1) {
        EDTSmartShape shape{};
        shape.shapeType = type;
        shape.flags = flags;
        shape.leftStaff = staff;
        shape.leftMeasure = leftMeasure;
        shape.leftValue = left;
        shape.rightStaff = staff;
        shape.rightMeasure = rightMeasure;
        shape.rightValue = right;
        EDataID id{};
        id.other.cmper1 = number;
        ASSERT_NE(FX_SaveEData(kShapeTag, &id, &shape, sizeof shape, EDTSmartShape_VERSION), 0);
    }

    // The smart shapes' section of the listing.
    std::string Section() const {
        const FXSimChanges* changes = FXSim_ChangesSinceMark(m_doc);
        EXPECT_NE(changes, nullptr) << FXSim_LastError();
        std::ostringstream out;
        if (changes) {
            PrintScoreChanges(*changes, out);
        }
        const std::string listed = out.str();
        const auto at = listed.find("Smart shapes\n");
        if (at == std::string::npos) {
            return "";
        }
        // The heading, then the section's lines while they are indented.
        std::string lines = "Smart shapes\n";
        for (auto next = at + lines.size(); listed.compare(next, 2, "  ") == 0;) {
            const auto stop = listed.find('\n', next);
            lines += listed.substr(next, stop - next + 1);
            next = stop + 1;
        }
        return lines;
    }

    utwobyte m_doc = 0;
};

TEST_F(SmartShapeChangesTest, EntryShapesAreNamedByTheEntriesAtTheirEnds) {
    // In one frame, across frames, in a second layer, by the 0x1000 flag, and to an entry no frame holds.
    Put(1, 1, 0x4000, 1, 2, 1, 4);
    Put(2, 0, 0x4000, 1, 3, 2, 5);
    Put(3, 15, 0x1000, 1, 9, 2, 11, 2);
    Put(4, 29, 0x4000, 2, 6, 2, 77);
    Put(5, 3, 0, 1, 0, 2, 512, 2);
    EXPECT_EQ(Section(),
              "Smart shapes\n"
              "  shape 1 added: a slur from entry 2 to entry 4 of staff 1, measure 1\n"
              "  shape 2 added: a slur from entry 3 of staff 1, measure 1 to entry 1 of staff 1, measure 2\n"
              "  shape 3 added: a slur from entry 1 of staff 2, measure 1 to entry 1 of staff 2, measure 2, "
              "layer 2\n"
              "  shape 4 added: a custom line of definition 0 from entry 2 of staff 1, measure 2 to entry "
              "number 77\n"
              "  shape 5 added: a shape of type 3 from 0 in measure 1 to 512 in measure 2 on staff 2\n");

    ASSERT_NE(FXSim_MarkDocument(m_doc), 0);
    Put(1, 1, 0x4000, 1, 1, 1, 4);
    EDataID id{};
    id.other.cmper1 = 2;
    ASSERT_NE(FX_DeleteEData(kShapeTag, &id, EDTSmartShape_VERSION), 0);
    EXPECT_EQ(
        Section(),
        "Smart shapes\n"
        "  shape 1 now: a slur from entry 1 to entry 4 of staff 1, measure 1, was a slur from entry 2 to "
        "entry 4 of staff 1, measure 1\n"
        "  shape 2 removed: a slur from entry 3 of staff 1, measure 1 to entry 1 of staff 1, measure 2\n");
}

}  // namespace smart_shape_changes_test
