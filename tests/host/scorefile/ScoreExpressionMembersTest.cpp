// The expressions section's short forms beside definitions and current score expressions: a text
// definition's enclosure, staff lists, an older host's score expressions with their individual positions,
// and metatools. Each is read into the records the host keeps, written back the same, and left among the
// records where its form cannot say it; damaged members are refused with their place named.
#include <string>
#include <vector>

#include "CaseNames.h"
#include "EngineTest.h"
#include "FXRecords.h"
#include "FXSim.h"
#include "RecordTestHelpers.h"
#include "ScoreFileHelpers.h"
#include "ScoreRoundTrip.h"

namespace score_expression_members_test {

using case_names::PrintTo;

// These are multi-character literals whose int values are implementation-defined. The tests only
// pass them to Load, Save and Exists and never look at the values.
constexpr EXTAG kEnclosureTag = 'otDe';
constexpr EXTAG kScoreListTag = 'otCs';
constexpr EXTAG kPartsListTag = 'otCp';
constexpr EXTAG kListNameTag = 'osCL';
constexpr EXTAG kMetatoolTag = 'ot&d';

// Wraps an expressions member in a score of three staves and four measures with no music. The
// member is inserted verbatim, so damaged members reach the reader exactly as given.
std::string FileWith(const std::string& expressions) {
    return R"({"format": "fxscore", "version": 2, "name": "members", "base": {"staves": 3, "measures": 4},
        "expressions": )" +
           expressions + "}";
}

// The expressions member of a saved file, on one line.
std::string ExpressionsOf(const std::string& text) {
    // Returns an empty string when the saved text has no expressions member.
    const auto start = text.find("\"expressions\": ");
    if (start == std::string::npos) {
        return "";
    }
    std::string flat;
    int depth = 0;
    // Starts after the 15 characters of "expressions": (two quotes, eleven letters, the colon and
    // a space), so flat begins at the member's opening brace.
    for (std::size_t at = start + 15; at < text.size(); ++at) {
        const char c = text[at];
        // A newline and the indentation after it are dropped, which undoes the writer's line
        // breaks.
        if (c == '\n') {
            while (at + 1 < text.size() && text[at + 1] == ' ') {
                ++at;
            }
            continue;
        }
        // A space straight after a comma is dropped as well, so "1, 2" becomes "1,2" as in the
        // given text; spaces after colons stay.
        if (c == ' ' && !flat.empty() && flat.back() == ',') {
            continue;
        }
        flat += c;
        // Only braces count toward depth. The loop stops at the brace that closes the first one,
        // so flat ends with the member's object.
        depth += c == '{' ? 1 : c == '}' ? -1 : 0;
        if (depth == 0) {
            break;
        }
    }
    return flat;
}

// Fills the record's staves from the front and leaves later slots 0. Callers pass at most six
// staves, the number one record holds per the test below.
Bytes StaffListBytes(std::vector<twobyte> staves) {
    EDTStaffList six{};
    for (std::size_t index = 0; index < staves.size(); ++index) {
        six.staves[index] = staves[index];
    }
    return BytesOf(six);
}

// Builds an older host's score expression record. identifier is the positionIdentifier its
// individual positions share, and flags is stored as given.
Bytes OldExpressionBytes(twobyte definition, twobyte position, twobyte identifier, utwobyte flags) {
    EDTOldScoreExpression expr{};
    expr.definition = definition;
    expr.position = position;
    expr.positionIdentifier = identifier;
    expr.flags = flags;
    return BytesOf(expr);
}

// Builds one individual position: the staff, the identifier it shares with its expression, and the
// offsets. A nonzero word8 is one of the other words that keep a position out of the short form.
Bytes PlacementBytes(twobyte staff, twobyte identifier, twobyte x, twobyte y, twobyte word8 = 0) {
    EDTSeparatePlacement placement{};
    placement.staff = staff;
    placement.identifier = identifier;
    placement.xOffset = x;
    placement.yOffset = y;
    placement.word8 = word8;
    return BytesOf(placement);
}

class ScoreExpressionMembersTest : public EngineTest {
protected:
    // Opens a score holding the given expressions member; a result of 0 means the reader refused
    // it.
    utwobyte Open(const std::string& expressions) { return OpenScoreText(folder, FileWith(expressions)); }
    std::string Saved(utwobyte document) { return SavedScoreText(folder, document); }

    TempFolder folder;
};

// Every member read into its records, and written back as it was given.
TEST_F(ScoreExpressionMembersTest, EachMemberMakesItsRecordsAndIsWrittenBackAsGiven) {
    // Written with no space after commas and one after colons, which is how ExpressionsOf flattens
    // the writer's output, so the two can be compared whole.
    const std::string given =
        R"({"texts": [{"number": 1,"text": "pp","enclosure": {"words0": [2,0,4]}},)"
        R"({"number": 2,"text": "espr.","enclosure": {},"settings": {"flags": 10240}}],)"
        R"("staffLists": [{"list": 1,"score": [1,2,3,-1,-2,3,1],"parts": [2],"name": "All"},)"
        R"({"list": 2,"parts": [-1]},{"list": 3,"name": "Only a name"}],)"
        R"("oldPlaced": [{"measure": 2,"staff": 2,"definition": 2,"position": 480},)"
        R"({"measure": 2,"staffList": 1,"definition": 1,"position": -24,)"
        R"("positions": [{"staff": 1,"offsets": [0,-12]},{"staff": 3,"offsets": [6,0]}]},)"
        R"({"measure": 2,"staff": 1,"definition": 1,"position": 0,"positions": []},)"
        R"({"measure": 3,"staff": 3,"definition": 1,"position": 12,"settings": {"lineAdd": 36,"flags": 20483}}],)"
        R"("metatools": [{"key": 49,"text": 1},{"key": 50,"shape": 1},)"
        R"({"key": 51,"text": 2,"settings": {"textOrShape": 7,"words4": [0,3]}}]})";
    const utwobyte opened = Open(given);
    ASSERT_NE(opened, 0);
    // Enclosures, and the flag that says a definition has one.
    EDTEnclosure drawn{};
    drawn.words0[0] = 2;
    drawn.words0[2] = 4;
    // Definition 1's enclosure keeps words0 = [2, 0, 4]. Definition 2's empty object still gives
    // an enclosure record, with every word zero.
    EXPECT_EQ(Load(kEnclosureTag, OtherId(1, 0)), BytesOf(drawn));
    EXPECT_EQ(Load(kEnclosureTag, OtherId(2, 0)), BytesOf(EDTEnclosure{}));
    // Definition 1 gets flag 0x0800 added. Definition 2's given flags, 10240, are 0x2800, which
    // already hold 0x0800, so they are stored unchanged.
    EXPECT_EQ(FieldOf<utwobyte>(Load('SODT', OtherId(1, 0)), 10), 0x0800);
    EXPECT_EQ(FieldOf<utwobyte>(Load('SODT', OtherId(2, 0)), 10), 0x2800);
    // Staff lists six staves a record, the last filled with 0, and the name with its 0 byte.
    EXPECT_EQ(Load(kScoreListTag, OtherId(1, 0)), StaffListBytes({1, 2, 3, -1, -2, 3}));
    EXPECT_EQ(Load(kScoreListTag, OtherId(1, 1)), StaffListBytes({1}));
    EXPECT_FALSE(Exists(kScoreListTag, OtherId(1, 2)));
    EXPECT_EQ(Load(kPartsListTag, OtherId(1, 0)), StaffListBytes({2}));
    // The name is stored as its bytes followed by one 0 byte.
    EXPECT_EQ(Load(kListNameTag, OtherId(1, 0)), (Bytes{'A', 'l', 'l', 0}));
    EXPECT_EQ(Load(kPartsListTag, OtherId(2, 0)), StaffListBytes({-1}));
    // List 3 gives only a name, so it has no score records.
    EXPECT_FALSE(Exists(kScoreListTag, OtherId(3, 0)));
    // Older hosts' expressions, appended; individual positions get the identifier one above the measure's
    // highest so far.
    EXPECT_EQ(Load(EDTOldScoreExpression_TAG, OtherId(2, 0)), OldExpressionBytes(2, 480, 0, 0x1002));
    // Measure 2's first expression has no positions and keeps identifier 0. This one gets 0 + 1 =
    // 1, and the next gets 2 even though its positions list is empty. The low bits of the flags
    // hold the staff or list given: 2, 1 and 1.
    EXPECT_EQ(Load(EDTOldScoreExpression_TAG, OtherId(2, 1)), OldExpressionBytes(1, -24, 1, 0x0801));
    EXPECT_EQ(Load(EDTOldScoreExpression_TAG, OtherId(2, 2)), OldExpressionBytes(1, 0, 2, 0x1801));
    // Both positions of list 1's expression carry identifier 1 and land in measure 2 as instances
    // 0 and 1; the empty positions list adds none.
    EXPECT_EQ(Load(EDTSeparatePlacement_TAG, OtherId(2, 0)), PlacementBytes(1, 1, 0, -12));
    EXPECT_EQ(Load(EDTSeparatePlacement_TAG, OtherId(2, 1)), PlacementBytes(3, 1, 6, 0));
    EXPECT_FALSE(Exists(EDTSeparatePlacement_TAG, OtherId(2, 2)));
    // Settings set fields directly, so lineAdd is stored as 36.
    EXPECT_EQ(LoadRecord<EDTOldScoreExpression>(EDTOldScoreExpression_TAG, OtherId(3, 0)).lineAdd, 36);
    // Metatools: a text one has a word 1 that is not 0.
    EXPECT_EQ(LoadRecord<EDTMetaTool>(kMetatoolTag, OtherId(49, 0)).textOrShape, 1);
    EXPECT_EQ(LoadRecord<EDTMetaTool>(kMetatoolTag, OtherId(50, 0)).textOrShape, 0);
    // The settings words4 [0, 3] put 3 in words4[1].
    EXPECT_EQ(LoadRecord<EDTMetaTool>(kMetatoolTag, OtherId(51, 0)).words4[1], 3);

    const std::string text = Saved(opened);
    // Once flattened, the written section must equal the given text exactly, member order
    // included, and nothing may spill into a records section.
    EXPECT_EQ(ExpressionsOf(text), given) << text;
    EXPECT_EQ(text.find("\"records\""), std::string::npos) << text;
    ExpectScoreRoundTrips(opened);
}

// What the forms cannot say stays among the records: an enclosure its definition's flag does not name, a
// staff list with a gap, an individual position with other words (its expression listed with the
// identifier and no positions, the position left whole), an expression after a missing instance, a metatool
// of another size.
TEST_F(ScoreExpressionMembersTest, WhatTheFormsCannotSayStaysAmongTheRecords) {
    const utwobyte opened = Open(R"({"texts": [{"number": 1, "text": "pp"}]})");
    ASSERT_NE(opened, 0);
    ASSERT_TRUE(Save(kEnclosureTag, OtherId(1, 0), BytesOf(EDTEnclosure{})));
    // A 0 among the staves is a fill, which the short form refuses (see ListFill), so this list
    // stays a record.
    ASSERT_TRUE(Save(kScoreListTag, OtherId(4, 0), StaffListBytes({1, 0, 2})));
    ASSERT_TRUE(Save(EDTOldScoreExpression_TAG, OtherId(1, 0), OldExpressionBytes(1, 0, 1, 0x1801)));
    // The position's word8 of 9 keeps it whole among the records. Its expression is still listed,
    // but with an empty positions list.
    ASSERT_TRUE(Save(EDTSeparatePlacement_TAG, OtherId(1, 0), PlacementBytes(1, 1, 0, 6, 9)));
    // Instance 1 in measure 3, with no instance 0 before it.
    ASSERT_TRUE(Save(EDTOldScoreExpression_TAG, OtherId(3, 1), OldExpressionBytes(1, 0, 0, 0x1001)));
    // Two bytes, not the size of a metatool record.
    ASSERT_TRUE(Save(kMetatoolTag, OtherId(5, 0), Bytes{1, 0}));
    const std::string text = Saved(opened);
    EXPECT_NE(
        ExpressionsOf(text).find(R"("oldPlaced": [{"measure": 1,"staff": 1,"definition": 1,"position": 0,)"
                                 R"("positions": []}])"),
        std::string::npos)
        << text;
    // Each id matches one record saved above. The expression at 1, 0 is listed instead of kept, so
    // the id 1, 0 with inci 0 here is its position.
    for (const char* whole : {R"({"tag": "otDe", "id": {"cmper1": 1, "inci": 0})",
                              R"({"tag": "otCs", "id": {"cmper1": 4, "inci": 0})",
                              R"({"tag": "otDI", "id": {"cmper1": 1, "inci": 0})",
                              R"({"tag": "otDY", "id": {"cmper1": 3, "inci": 1})",
                              R"({"tag": "ot&d", "id": {"cmper1": 5, "inci": 0})"}) {
        EXPECT_NE(text.find(whole), std::string::npos) << whole << "\n" << text;
    }
    ExpectScoreRoundTrips(opened);
}

// A staff list longer than a file may list stays among the records, so that the file opens again.
TEST_F(ScoreExpressionMembersTest, AStaffListLongerThanAFileMayListStaysRecords) {
    const utwobyte opened = Open(R"({"texts": [{"number": 1, "text": "pp"}]})");
    ASSERT_NE(opened, 0);
    // 0x8000 / 6 is 5461, so 5462 records of six staves each hold 32772 staves, more than 0x8000.
    constexpr twobyte kRecords = 0x8000 / 6 + 1;
    for (twobyte inci = 0; inci < kRecords; ++inci) {
        ASSERT_TRUE(Save(kScoreListTag, OtherId(7, inci), StaffListBytes({1, 2, 3, 1, 2, 3})));
    }
    const std::string text = Saved(opened);
    EXPECT_EQ(ExpressionsOf(text).find("staffLists"), std::string::npos) << ExpressionsOf(text);
    EXPECT_NE(text.find(R"({"tag": "otCs", "struct": "EDTStaffList")"), std::string::npos);
    // The records section names list 7 and instance 5461, the last record saved.
    EXPECT_NE(text.find("[7, 5461]"), std::string::npos);
    ExpectScoreRoundTrips(opened);
}

// A measure that holds a score expression, current or older, says so in its record, as the host keeps it;
// the flag is not written as a record of its own, and a measure whose record lacks it keeps it lacking.
TEST_F(ScoreExpressionMembersTest, AMeasureWithExpressionsIsFlaggedAsTheHostKeepsIt) {
    constexpr utwobyte kHasExpressions = 0x4000;
    // True when the flags word at byte offset 10 of the measure record has kHasExpressions set.
    const auto flagged = [](CMPER measure) {
        return (FieldOf<utwobyte>(Load(EDTMeasureSpec2005_TAG, OtherId(measure, 0)), 10) & kHasExpressions) !=
               0;
    };
    const utwobyte opened =
        Open(R"({"texts": [{"number": 1, "text": "p"}],)"
             R"("placed": [{"measure": 1, "staff": 2, "definition": 1, "position": 0}],)"
             R"("oldPlaced": [{"measure": 3, "staff": 1, "definition": 1, "position": 0}]})");
    ASSERT_NE(opened, 0);
    // Measure 1 holds a current score expression and measure 3 an older one; measures 2 and 4 hold
    // none.
    EXPECT_TRUE(flagged(1));
    EXPECT_FALSE(flagged(2));
    EXPECT_TRUE(flagged(3));
    EXPECT_FALSE(flagged(4));
    // While the flags match what the expressions imply, no measure record is written on its own.
    EXPECT_EQ(Saved(opened).find(R"("tag": "SOMS")"), std::string::npos);
    ExpectScoreRoundTrips(opened);

    Bytes unflagged = Load(EDTMeasureSpec2005_TAG, OtherId(1, 0));
    // Measure 1 does hold an expression, so clearing its flag makes its record differ from what
    // the reader would rebuild, and the record is then written whole.
    SetField<utwobyte>(unflagged, 10, FieldOf<utwobyte>(unflagged, 10) & ~kHasExpressions);
    ASSERT_TRUE(Save(EDTMeasureSpec2005_TAG, OtherId(1, 0), unflagged));
    EXPECT_NE(Saved(opened).find(R"("tag": "SOMS")"), std::string::npos);
    ExpectScoreRoundTrips(opened);
    // Measure 1 still reads as unflagged after the round trip.
    EXPECT_FALSE(flagged(1));
}

struct MemberDamageCase {
    const char* label;
    const char* expressions;
    const char* error;
};

class ScoreExpressionMembersDamageTest : public EngineTestWithParam<MemberDamageCase> {};

// Each case writes its member into an otherwise valid file. Opening must fail with 0 and an error
// made of the path, a colon, a space and the message.
TEST_P(ScoreExpressionMembersDamageTest, ADamagedMemberIsRefusedWithItsPlaceNamed) {
    TempFolder folder;
    const std::string path = folder.File("score.json");
    WriteText(path, FileWith(GetParam().expressions));
    EXPECT_EQ(FXSim_OpenScore(path.c_str()), 0);
    EXPECT_EQ(std::string(FXSim_LastError()), path + ": " + GetParam().error);
}

// OldFlagsNameAnotherStaff gives flags 4098, which is 0x1002, the flags the first test stores for
// an expression on staff 2, while the member names staff 1. OldStaffBeyondTenBits uses 1024, one
// past 1023, the largest ten-bit number.
INSTANTIATE_TEST_SUITE_P(
    Damages, ScoreExpressionMembersDamageTest,
    ::testing::Values(
        MemberDamageCase{"EnclosureNotAnObject", R"({"texts": [{"number": 1, "enclosure": [1]}]})",
                         "expressions.texts[0].enclosure: expected an object"},
        MemberDamageCase{"EnclosureUnknownField", R"({"texts": [{"number": 1, "enclosure": {"frame": 1}}]})",
                         R"(expressions.texts[0].enclosure: unknown field "frame" for EDTEnclosure)"},
        MemberDamageCase{"ListsNotAList", R"({"staffLists": {"list": 1}})",
                         "expressions.staffLists: expected an array"},
        MemberDamageCase{"ListZero", R"({"staffLists": [{"list": 0}]})",
                         "expressions.staffLists[0].list: expected an integer from 1 to 32767"},
        MemberDamageCase{"ListTwice", R"({"staffLists": [{"list": 2, "score": [1]}, {"list": 2}]})",
                         "expressions.staffLists[1].list: staff list 2 is given already"},
        MemberDamageCase{"ListFill", R"({"staffLists": [{"list": 2, "score": [1, 0, 2]}]})",
                         "expressions.staffLists[0].score[1]: 0 fills a list and names no staff"},
        MemberDamageCase{"ListStaffText", R"({"staffLists": [{"list": 2, "parts": ["1"]}]})",
                         "expressions.staffLists[0].parts[0]: expected an integer from -32768 to 32767"},
        MemberDamageCase{"ListNameNumber", R"({"staffLists": [{"list": 2, "name": 5}]})",
                         "expressions.staffLists[0].name: expected a string"},
        MemberDamageCase{
            "OldStaffAndList",
            R"({"oldPlaced": [{"measure": 1, "definition": 1, "position": 0, "staff": 1, "staffList": 1}]})",
            R"(expressions.oldPlaced[0]: expected either "staff" or "staffList")"},
        MemberDamageCase{"OldStaffBeyondTenBits",
                         R"({"oldPlaced": [{"measure": 1, "definition": 1, "position": 0, "staff": 1024}]})",
                         "expressions.oldPlaced[0].staff: expected an integer from 1 to 1023"},
        MemberDamageCase{"OldPositionTooLarge",
                         R"({"oldPlaced": [{"measure": 1, "definition": 1, "position": 32768, "staff": 1}]})",
                         "expressions.oldPlaced[0].position: expected an integer from -32768 to 32767"},
        MemberDamageCase{"OldMeasureZero",
                         R"({"oldPlaced": [{"measure": 0, "definition": 1, "position": 0, "staff": 1}]})",
                         "expressions.oldPlaced[0].measure: expected an integer from 1 to 32767"},
        MemberDamageCase{
            "OldFlagsNameAnotherStaff",
            R"({"oldPlaced": [{"measure": 1, "definition": 1, "position": 0, "staff": 1, )"
            R"("settings": {"flags": 4098}}]})",
            "expressions.oldPlaced[0].settings: the flags name another staff, staff list or placement"},
        MemberDamageCase{
            "OldIdentifierBesidePositions",
            R"({"oldPlaced": [{"measure": 1, "definition": 1, "position": 0, "staff": 1, )"
            R"("positions": [], "settings": {"positionIdentifier": 4}}]})",
            R"(expressions.oldPlaced[0].settings: "positionIdentifier" is given by the positions)"},
        MemberDamageCase{"OldPositionOneOffset",
                         R"({"oldPlaced": [{"measure": 1, "definition": 1, "position": 0, "staff": 1, )"
                         R"("positions": [{"staff": 1, "offsets": [3]}]}]})",
                         "expressions.oldPlaced[0].positions[0].offsets: expected [horizontal, vertical]"},
        MemberDamageCase{"OldPositionStaffZero",
                         R"({"oldPlaced": [{"measure": 1, "definition": 1, "position": 0, "staff": 1, )"
                         R"("positions": [{"staff": 0, "offsets": [3, 4]}]}]})",
                         "expressions.oldPlaced[0].positions[0].staff: expected an integer from 1 to 32767"},
        MemberDamageCase{"MetatoolKeyZero", R"({"metatools": [{"key": 0, "text": 1}]})",
                         "expressions.metatools[0].key: expected an integer from 1 to 65533"},
        MemberDamageCase{"MetatoolTwice", R"({"metatools": [{"key": 4, "text": 1}, {"key": 4, "shape": 1}]})",
                         "expressions.metatools[1].key: metatool 4 is given already"},
        MemberDamageCase{"MetatoolTextAndShape", R"({"metatools": [{"key": 4, "text": 1, "shape": 1}]})",
                         R"(expressions.metatools[0]: expected either "text" or "shape")"},
        MemberDamageCase{"MetatoolTextMadeShape",
                         R"({"metatools": [{"key": 4, "text": 1, "settings": {"textOrShape": 0}}]})",
                         R"(expressions.metatools[0].settings: a text metatool's "textOrShape" is not 0)"}),
    CaseLabel);

}  // namespace score_expression_members_test
