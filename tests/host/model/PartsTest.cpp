/*
 * Checks part records through the engine's part calls. FX_GetNextPartID steps through the saved
 * part definitions by ascending id, whatever order they were saved in. The current part is kept
 * per document and starts at 0, the score. Setting an undefined part is still kept but logged once
 * under "protocol". Setting the part in view logs under "view" and changes the document dump, but
 * not the current part. A part's name is looked up through its definition, a text block and a raw
 * text.
 */
#include <cstring>
#include <ostream>
#include <string>

#include "CaseNames.h"
#include "EngineTest.h"
#include "FXFunctions.h"
#include "FXRecords.h"
#include "RecordTestHelpers.h"

namespace {

using case_names::PrintTo;

// The fixture keeps the number of its own 2-staff, 2-measure document so tests can switch back to
// it after opening another.
class PartsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        document = FXSim_NewDocument("parts", 2, 2);
    }

    // Saves part 5 before part 2, so any ascending answer comes from the engine's ordering, not
    // from the order of the saves.
    static void AddParts() {
        ASSERT_TRUE(Save(EDTPartDefinition_TAG, OtherId(5, 0), Bytes(12)));
        ASSERT_TRUE(Save(EDTPartDefinition_TAG, OtherId(2, 0), Bytes(12)));
    }

    utwobyte document = 0;
};

TEST_F(PartsTest, ScoreOnlyHasNoParts) {
    EXPECT_EQ(FX_GetNextPartID(0, kVersion), -1);
    EXPECT_EQ(FX_GetCurrentPartID(kVersion), 0);
}

struct NextPartCase {
    const char* name;
    twobyte from;
    twobyte expected;
};

class NextPartTest : public EngineTestWithParam<NextPartCase> {};

// The answer is the lowest defined id above `from`. From 3 the answer is 5, though 3 is undefined.
// From 5 the answer is -1, since no id is higher. From -1 the answer is 2, the same as from the
// score.
TEST_P(NextPartTest, StepsThePartRecords) {
    FXSim_NewDocument("parts", 1, 1);
    ASSERT_TRUE(Save(EDTPartDefinition_TAG, OtherId(5, 0), Bytes(12)));
    ASSERT_TRUE(Save(EDTPartDefinition_TAG, OtherId(2, 0), Bytes(12)));
    EXPECT_EQ(FX_GetNextPartID(GetParam().from, kVersion), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Parts, NextPartTest,
                         ::testing::Values(NextPartCase{"FromScore", 0, 2}, NextPartCase{"FromPart", 2, 5},
                                           NextPartCase{"FromMissingPart", 3, 5},
                                           NextPartCase{"AfterLast", 5, -1},
                                           NextPartCase{"FromNegative", -1, 2}),
                         CaseLabel);

// Opening "other" makes it current with part 0, and switching back to the kept document brings
// back its part 5.
TEST_F(PartsTest, CurrentPartIsKeptPerDocument) {
    AddParts();
    FX_SetCurrentPartID(5, kVersion);
    EXPECT_EQ(FX_GetCurrentPartID(kVersion), 5);
    FXSim_NewDocument("other", 1, 1);
    EXPECT_EQ(FX_GetCurrentPartID(kVersion), 0);
    FX_SetCurrentViriziDocument(document, kVersion);
    EXPECT_EQ(FX_GetCurrentPartID(kVersion), 5);
}

// Only the first call logs, because 3 is undefined at that point. Setting 2 after AddParts, and
// setting 0, add no line.
TEST_F(PartsTest, MissingPartIsKeptAndNoted) {
    FX_SetCurrentPartID(3, kVersion);
    EXPECT_EQ(FX_GetCurrentPartID(kVersion), 3);
    EXPECT_EQ(FXSim_LogCount("protocol"), 1u);
    AddParts();
    FX_SetCurrentPartID(2, kVersion);
    FX_SetCurrentPartID(0, kVersion);
    EXPECT_EQ(FX_GetCurrentPartID(kVersion), 0);
    EXPECT_EQ(FXSim_LogCount("protocol"), 1u);
}

TEST_F(PartsTest, PartInViewIsLoggedAndShownByTheWindow) {
    AddParts();
    const std::string before = FXSim_DumpDocument(document);
    FX_SetCurrentPartInView(2, kVersion);
    ASSERT_EQ(FXSim_LogCount("view"), 1u);
    EXPECT_EQ(std::string(FXSim_LogLine("view", 0)), std::to_string(document) + " shows part 2");
    EXPECT_NE(FXSim_DumpDocument(document), before);
    // The view shows part 2 while the current part stays the score.
    EXPECT_EQ(FX_GetCurrentPartID(kVersion), 0);
}

TEST_F(PartsTest, PartNamesAreEmpty) {
    AddParts();
    const eUniChar16* name = FX_GetPartName(2, kVersion);
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name[0], 0);
}

// The definition's first word is the number of the text block that holds the name; the block shows a raw
// text of another number, and the raw text under the block's number is another text.
TEST_F(PartsTest, APartsNameIsTheRawTextItsTextBlockShows) {
    AddParts();
    const auto rawText = [](const std::u16string& text) {
        // Leaves room for one 16-bit unit after the text; the memcpy does not touch it, so it ends
        // the string.
        Bytes bytes((text.size() + 1) * 2);
        std::memcpy(bytes.data(), text.data(), text.size() * 2);
        return bytes;
    };
    ASSERT_TRUE(Save('txbl', OtherId(5, 0), rawText(u"Title")));
    ASSERT_TRUE(Save('txbl', OtherId(9, 0), rawText(u"Flute")));
    EDTTextBlock2004 block{};
    block.textNumber = 9;
    block.textKind = 'bl';
    const auto* first = reinterpret_cast<const std::uint8_t*>(&block);
    ASSERT_TRUE(Save(EDTTextBlock2004_TAG, OtherId(5, 0), Bytes(first, first + sizeof block)));
    Bytes definition(sizeof(EDTPartDefinition));
    // Part 2 names text block 5. Block 5 shows raw text 9, "Flute", not the raw text "Title" that
    // shares the block's number 5.
    SetField<twobyte>(definition, offsetof(EDTPartDefinition, nameText), 5);
    ASSERT_TRUE(Save(EDTPartDefinition_TAG, OtherId(2, 0), definition));
    EXPECT_EQ(std::u16string(FX_GetPartName(2, kVersion)), u"Flute");
    // Part 5 keeps the definition AddParts saved, and its name comes back empty.
    EXPECT_EQ(std::u16string(FX_GetPartName(5, kVersion)), u"");
}

}  // namespace
