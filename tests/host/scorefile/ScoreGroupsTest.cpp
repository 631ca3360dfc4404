/*
 * Checks that staff groups, stored as group records whose names are raw texts shown through text
 * blocks, survive saving to and opening from score files. Two builders make documents in memory.
 * One has plainly named groups; the other has groups the file's shorthand covers only in part. A
 * parameterised test round-trips each of them. GroupFileTest writes and opens files in a temporary
 * folder: it compares the exact saved text, follows a read group's names back to their texts, and
 * checks the error text for each malformed group entry. A builder must store a name's text and
 * block before the group record that names the block.
 */
#include <gmock/gmock.h>

#include <cstring>
#include <string>

#include "CaseNames.h"
#include "EngineTest.h"
#include "FXRecords.h"
#include "RecordTestHelpers.h"
#include "ScoreFileHelpers.h"
#include "ScoreRoundTrip.h"

namespace {

// Stores the name as raw text number `text` and a text block numbered `block` that shows it with
// kind 'bl'. The two numbers may differ, as WithOddGroups does with 7 and 9.
void PutName(CMPER text, CMPER block, const std::u16string& name) {
    // The appended zero unit makes the stored bytes end in a terminator, so "Ww." is 4 units or 8
    // bytes; the reader in AGroupIsReadWithItsNamesAsTextBlocks depends on it.
    const std::u16string terminated = name + u'\0';
    const auto* first = reinterpret_cast<const std::uint8_t*>(terminated.data());
    EXPECT_TRUE(Save('txbl', OtherId(text, 0), Bytes(first, first + terminated.size() * sizeof(char16_t))));
    EDTTextBlock2004 shown{};
    shown.textNumber = static_cast<twobyte>(text);
    shown.textKind = 'bl';
    EXPECT_TRUE(Save(EDTTextBlock2004_TAG, OtherId(block, 0), BytesOf(shown)));
}

// Covers measures 1 to 0x7FFF (32767), which the saved text shows as "lastMeasure": 32767. A name
// block of 0 leaves that name out of the written entry, as group 2 with no abbreviation shows.
EDTGroupSpec Group(twobyte start, twobyte end, twobyte full = 0, twobyte abrv = 0) {
    EDTGroupSpec group{};
    group.startStaff = start;
    group.endStaff = end;
    group.fullNameText = full;
    group.abbrNameText = abrv;
    group.firstMeasure = 1;
    group.lastMeasure = 0x7FFF;
    return group;
}

// Two groups whose names are the next raw texts and blocks, as the reader creates them.
utwobyte WithNamedGroups() {
    const utwobyte document = FXSim_NewDocument("groups", 4, 3);
    PutName(1, 1, u"^font(Times)^size(14)Woodwinds");
    PutName(2, 2, u"Ww.");
    PutName(3, 3, u"Strings");
    // DetailId takes list, group and instance, so this is group 1 of list 0, naming blocks 1 and
    // 2.
    EXPECT_TRUE(Save(EDTGroupSpec_TAG, DetailId(0, 1, 0), BytesOf(Group(1, 2, 1, 2))));
    EXPECT_TRUE(Save(EDTGroupSpec_TAG, DetailId(0, 2, 0), BytesOf(Group(3, 4, 3))));
    return document;
}

// Groups the shorthand says only part of: a name shared with a staff, a name block numbered out of turn,
// settings beyond the shorthand, a group of another list and a second instance.
utwobyte WithOddGroups() {
    const utwobyte document = FXSim_NewDocument("odd groups", 4, 3);
    PutName(1, 1, u"Violin");
    // Staff 1's full name now shows block 1, the block group 1 also names below.
    auto staff = LoadRecord<EDTStaffSpec2012>(EDTStaffSpec2012_TAG, OtherId(1, 0));
    staff.fullNameText = 1;
    EXPECT_TRUE(Save(EDTStaffSpec2012_TAG, OtherId(1, 0), BytesOf(staff)));
    PutName(7, 9, u"Brass");
    // Starts at staff -2 on a four-staff score, and names the shared block 1 and the out-of-turn
    // block 9.
    EDTGroupSpec positioned = Group(-2, 3, 1, 9);
    // (3 << 3) is 24, so flags is 0x4018.
    positioned.flags = 0x4000 | (3 << 3);
    positioned.xPosition = -40;
    positioned.flags2 = 0x4008;
    EXPECT_TRUE(Save(EDTGroupSpec_TAG, DetailId(0, 1, 0), BytesOf(positioned)));
    // Instance 1 of group 1, alongside instance 0 above.
    EXPECT_TRUE(Save(EDTGroupSpec_TAG, DetailId(0, 1, 1), BytesOf(Group(1, 1))));
    EXPECT_TRUE(Save(EDTGroupSpec_TAG, DetailId(2, 5, 0), BytesOf(Group(2, 4))));
    // Group 0 is refused by the groups section (see the GroupZero case), yet the round trip still
    // expects this record back.
    EXPECT_TRUE(Save(EDTGroupSpec_TAG, DetailId(3, 0, 0), BytesOf(Group(1, 4))));
    return document;
}

// `label` names the instantiated case through CaseLabel; `build` returns the handle of a fresh
// document.
struct GroupScoreCase {
    const char* label;
    utwobyte (*build)();
};

class GroupScoreTest : public EngineTestWithParam<GroupScoreCase> {};

TEST_P(GroupScoreTest, SavedScoreOpensAsItselfAndSavesAsItself) {
    ExpectScoreRoundTrips(GetParam().build());
}

INSTANTIATE_TEST_SUITE_P(Groups, GroupScoreTest,
                         ::testing::Values(GroupScoreCase{"Named", WithNamedGroups},
                                           GroupScoreCase{"Odd", WithOddGroups}),
                         CaseLabel);

class GroupFileTest : public EngineTest {
protected:
    // Every call overwrites the same score.json. It returns the opened document's handle, and the
    // tests treat 0 as a refusal whose reason FXSim_LastError holds.
    utwobyte Open(const std::string& text) {
        const std::string path = folder.File("score.json");
        WriteText(path, text);
        return FXSim_OpenScore(path.c_str());
    }

    // `groups` is spliced in as the array's contents, so it must be comma-separated entries;
    // Score("") gives "groups": []. The base score has 3 staves and 2 measures.
    static std::string Score(const std::string& groups) {
        return R"({"format": "fxscore", "version": 2, "name": "g", "base": {"staves": 3, "measures": 2}, )"
               R"("groups": [)" +
               groups + "]}\n";
    }

    TempFolder folder;
};

// Exact text: two-space indents, members in the order list, group, start, end, measures, name,
// abbreviation. A short entry stays on one line, and the name's markup is kept verbatim.
TEST_F(GroupFileTest, NamedGroupsAreWrittenReadably) {
    const std::string text = R"({
  "format": "fxscore",
  "version": 2,
  "name": "groups",
  "base": {"staves": 4, "measures": 3},
  "groups": [
    {
      "list": 0,
      "group": 1,
      "start": 1,
      "end": 2,
      "firstMeasure": 1,
      "lastMeasure": 32767,
      "name": "^font(Times)^size(14)Woodwinds",
      "abbreviation": "Ww."
    },
    {"list": 0, "group": 2, "start": 3, "end": 4, "firstMeasure": 1, "lastMeasure": 32767, "name": "Strings"}
  ]
}
)";
    const std::string path = folder.File("saved.json");
    ASSERT_NE(FXSim_SaveScore(WithNamedGroups(), path.c_str()), 0) << FXSim_LastError();
    EXPECT_EQ(ReadText(path), text);
}

TEST_F(GroupFileTest, TheOrchestraExampleOpensAndSavesAsItself) {
    ExpectFileRoundTrips(std::string(FX_EXAMPLES_DIR) + "/orchestra-names.json");
}

TEST_F(GroupFileTest, AGroupIsReadWithItsNamesAsTextBlocks) {
    ASSERT_NE(Open(Score(R"({"list": 2, "group": 4, "start": 2, "end": 3, "firstMeasure": 5, )"
                         R"("lastMeasure": 9, "name": "Horns", "abbreviation": "Hn."})")),
              0)
        << FXSim_LastError();
    const auto group = LoadRecord<EDTGroupSpec>(EDTGroupSpec_TAG, DetailId(2, 4, 0));
    EXPECT_EQ(group.startStaff, 2);
    EXPECT_EQ(group.endStaff, 3);
    EXPECT_EQ(group.firstMeasure, 5);
    EXPECT_EQ(group.lastMeasure, 9);
    // Each name is reached in two steps: the group field gives a text block, whose textNumber
    // gives the raw text.
    for (const auto& [block, name] :
         {std::pair{group.fullNameText, u"Horns"}, {group.abbrNameText, u"Hn."}}) {
        const auto shown =
            LoadRecord<EDTTextBlock2004>(EDTTextBlock2004_TAG, OtherId(static_cast<CMPER>(block), 0));
        const Bytes text = Load('txbl', OtherId(static_cast<CMPER>(shown.textNumber), 0));
        // Reads up to the first zero unit, so it relies on the terminator the reader stores.
        EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(text.data())), name);
    }
}

struct GroupErrorCase {
    const char* label;
    const char* groups;
    const char* error;
};

class GroupFileErrorsTest : public GroupFileTest, public ::testing::WithParamInterface<GroupErrorCase> {};

// Only a substring is checked, so MissingEnd and NotAList pin down just the place "groups[0]".
TEST_P(GroupFileErrorsTest, IsRefusedWithItsPlaceNamed) {
    EXPECT_EQ(Open(Score(GetParam().groups)), 0);
    EXPECT_THAT(FXSim_LastError(), ::testing::HasSubstr(GetParam().error));
}

// A duplicate is reported at the second entry (groups[1]). NotAList gives a string where an object
// is expected.
INSTANTIATE_TEST_SUITE_P(
    Errors, GroupFileErrorsTest,
    ::testing::Values(
        GroupErrorCase{"Twice",
                       "{\"list\": 0, \"group\": 1, \"start\": 1, \"end\": 2, \"firstMeasure\": 1, "
                       "\"lastMeasure\": 9}, {\"list\": 0, \"group\": 1, \"start\": 1, \"end\": 2, "
                       "\"firstMeasure\": 1, \"lastMeasure\": 9}",
                       "groups[1]: group 1 of list 0 is listed already"},
        GroupErrorCase{
            "GroupZero",
            R"({"list": 0, "group": 0, "start": 1, "end": 2, "firstMeasure": 1, "lastMeasure": 9})",
            "groups[0].group: expected an integer from 1 to 65534"},
        GroupErrorCase{
            "UnknownMember",
            R"({"list": 0, "group": 1, "start": 1, "end": 2, "firstMeasure": 1, "lastMeasure": 9, "bracket": 2})",
            R"(groups[0]: unknown member "bracket")"},
        GroupErrorCase{"MissingEnd",
                       R"({"list": 0, "group": 1, "start": 1, "firstMeasure": 1, "lastMeasure": 9})",
                       "groups[0]"},
        GroupErrorCase{
            "NameWithZero",
            R"({"list": 0, "group": 1, "start": 1, "end": 2, "firstMeasure": 1, "lastMeasure": 9, "name": "a\u0000b"})",
            "groups[0].name: is not a name"},
        GroupErrorCase{"NotAList", R"("x")", "groups[0]"}),
    CaseLabel);

}  // namespace
