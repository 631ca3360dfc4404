/*
 * Checks percussion note definitions stored per map and instance. Define creates each one at the
 * map's next instance. Walk reads a map back in instance order, starting from instance -1 and
 * calling LoadNextInci until it fails. Staff positions go in shifted by 10 and come back with the
 * shift removed, so negative positions survive the round trip.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "FinPIPercussionNoteDef.h"
#include "ScoreTest.h"

namespace {

class FinPIPercussionNoteDefTest : public ScoreTest {
protected:
    void SetUp() override {
        ScoreTest::SetUp();
        ASSERT_NE(NewDocument(), 0);
    }
    // Adds a definition to a map, at the map's next instance.
    static void Define(CMPER map, twobyte code, twobyte position) {
        FinPIPercussionNoteDef definition(map, -1);
        definition.noteCode = code;
        // The shift turns position -6 into 4 in the record, and Walk subtracts the 10 again.
        definition.staffPosition = static_cast<twobyte>(position + 10);
        ASSERT_TRUE(definition.Create());
    }
    // The (code, position) pairs of a map, instance by instance.
    static std::vector<std::pair<int, int>> Walk(CMPER map) {
        std::vector<std::pair<int, int>> seen;
        FinPIPercussionNoteDef definition(map, -1);
        // Each call moves to the map's next stored instance, and it fails after the last one, or
        // at once for a map with none, as map 8 shows.
        while (definition.LoadNextInci()) {
            seen.emplace_back(+definition.noteCode, definition.staffPosition - 10);
        }
        return seen;
    }
};

TEST_F(FinPIPercussionNoteDefTest, AMapsDefinitionsAreWalkedInstanceByInstance) {
    Define(7, 38, 2);
    Define(7, 35, -6);
    Define(9, 42, 5);
    EXPECT_EQ(Walk(7), (std::vector<std::pair<int, int>>{{38, 2}, {35, -6}}));
    EXPECT_EQ(Walk(9), (std::vector<std::pair<int, int>>{{42, 5}}));
    EXPECT_TRUE(Walk(8).empty());
}

TEST_F(FinPIPercussionNoteDefTest, ANewDefinitionStartsZeroed) {
    Define(7, 38, 2);
    FinPIPercussionNoteDef definition(7, 0);
    ASSERT_TRUE(definition.Load());
    // Init(1) zeroes the fields just loaded from instance 0 while the record keeps its tag.
    definition.Init(1);
    EXPECT_EQ(+definition.noteCode, 0);
    EXPECT_EQ(+definition.staffPosition, 0);
    EXPECT_EQ(definition.Tag(), static_cast<EXTAG>('SODi'));
}

}  // namespace
