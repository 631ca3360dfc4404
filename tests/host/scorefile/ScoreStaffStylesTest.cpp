// Staff names, name positions, staff styles and their assignments in score files: written readably where
// the reader makes exactly the document's records, among the records otherwise, and read back exactly.
#include <gmock/gmock.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "CaseNames.h"
#include "EngineTest.h"
#include "FXRecords.h"
#include "RecordIds.h"
#include "RecordTestHelpers.h"
#include "ScoreFileHelpers.h"
#include "ScoreRoundTrip.h"
#include "StaffGroupRecords.h"
#include "StaffStyle.h"
#include "StaffStyleRecords.h"

namespace {

// Name-position record tags, each keyed by staff or style number; a style's abbreviation position
// uses a fourth tag, 'otNY', which the reader test loads.
constexpr EXTAG kStaffFullPosition = 'otNS';
constexpr EXTAG kStaffAbbrPosition = 'otns';
constexpr EXTAG kStyleFullPosition = 'otNy';
// The staff record's bit (+10) that tells the framework the staff has style assignments.
constexpr utwobyte kHasAssignments = 0x1000;

// Only the first two words and the flags are set. In the written file, flags 0x0008 shows as
// "positioned": true and trailing zero words are dropped: Position(-36, 12, 0x0008) becomes
// {"positioned": true, "settings": {"words0": [-36, 12]}}, and Position(24, 0, 0) becomes
// {"settings": {"words0": [24]}}.
MyEDTNamePos Position(twobyte h, twobyte v, utwobyte flags) {
    MyEDTNamePos position{};
    position.words0[0] = h;
    position.words0[1] = v;
    position.flags = flags;
    return position;
}

// Names, positions, styles and assignments made as the reader makes them: the staves' full names, then
// their abbreviations, then each style's names.
utwobyte WithNamedStyles() {
    // Text blocks 1 to 6 are numbered in the order the reader numbers them, so the saved file can
    // give the texts as plain strings. The full names of staves 1 and 3 come first, then their
    // abbreviations, then Solo's two names.
    const utwobyte document = FXSim_NewDocument("styles", 4, 8);
    EditStaff(
        1, [](EDTStaffSpec2012& spec) { spec.fullNameText = PutNameText(1, u"^font(Times)^size(12)Oboe"); });
    EditStaff(3, [](EDTStaffSpec2012& spec) { spec.fullNameText = PutNameText(2, u"Viola"); });
    EditStaff(1, [](EDTStaffSpec2012& spec) { spec.abbrNameText = PutNameText(3, u"Ob."); });
    EditStaff(3,
              [](EDTStaffSpec2012& spec) { spec.abbrNameText = PutNameText(4, u"^font(Arial)^size(9)Va."); });
    EXPECT_TRUE(Save(kStaffFullPosition, OtherId(1, 0), BytesOf(Position(-36, 12, 0x0008))));
    EXPECT_TRUE(Save(kStaffAbbrPosition, OtherId(3, 0), BytesOf(Position(24, 0, 0))));
    EDTStaffStyle2012 solo =
        NamedStyle(u"Solo", PutNameText(5, u"^font(Times)^nfx(2)Oboe solo"), PutNameText(6, u"Solo"));
    // Of these two mask changes, only useMask1's 256 appears under "settings" in the written file;
    // the 0x0400 bit in useMask2 does not.
    solo.useMask2 |= 0x0400;
    solo.useMask1 = 0x0100;
    PutStyle(1, solo);
    EXPECT_TRUE(Save(kStyleFullPosition, OtherId(1, 0), BytesOf(Position(0, -48, 0x0008))));
    PutStyle(2, NamedStyle(u"Tutti"));
    // After the staff and index come the style, start measure, start position, end measure and end
    // position; kEndOfMeasure is written as "end", so this becomes "from": [5, 0], "to": [8,
    // "end"].
    PutStyleAssignment(1, 0, StyleAssignment(1, 5, 0, 8, kEndOfMeasure));
    PutStyleAssignment(1, 1, StyleAssignment(2, 1, 512, 2, 1024));
    PutStyleAssignment(4, 0, StyleAssignment(2, 3, 0, 3, kEndOfMeasure));
    // Staves 1 and 4 hold assignments, so their records get the bit the reader sets; staves 2 and
    // 3 keep it clear.
    for (const twobyte staff : {1, 4}) {
        EditStaff(staff, [](EDTStaffSpec2012& spec) { spec.flags |= kHasAssignments; });
    }
    return document;
}

// An assignment on a staff whose record lacks the has-assignments bit, as an older host leaves it.
utwobyte WithAnUnflaggedStaff() {
    // Staff 2 holds an assignment but its record keeps the has-assignments bit clear, and the
    // round trip must leave it clear.
    const utwobyte document = FXSim_NewDocument("unflagged", 2, 4);
    PutStyle(1, NamedStyle(u"Solo"));
    PutStyleAssignment(2, 0, StyleAssignment(1, 1, 0, 2, kEndOfMeasure));
    return document;
}

// What the shorthands do not say: a name block out of turn, a position the staff's record sends
// elsewhere or of another size, style names that are not a text alone, a style numbered beyond 32767, and
// assignments with other words, of style 0, on a staff the base lacks or after a gap.
utwobyte WithOddStyles() {
    const utwobyte document = FXSim_NewDocument("odd styles", 4, 8);
    // Copying block 9's record to number 7 gives staff 1 an abbreviation in a block outside the
    // reader's order.
    PutNameText(9, u"Fl.");
    EDTTextBlock2004 shown = LoadRecord<EDTTextBlock2004>(EDTTextBlock2004_TAG, OtherId(9, 0));
    EXPECT_TRUE(Save(EDTTextBlock2004_TAG, OtherId(7, 0), BytesOf(shown)));
    EditStaff(1, [](EDTStaffSpec2012& spec) { spec.abbrNameText = 7; });
    // Staff 2's record redirects its full-name position, so the position record saved for staff 2
    // next is not the one the record uses.
    EditStaff(2, [](EDTStaffSpec2012& spec) { spec.fullNamePositionRedirect[1] = 3; });
    EXPECT_TRUE(Save(kStaffFullPosition, OtherId(2, 0), BytesOf(Position(5, 5, 0x0008))));
    // A 14-byte position record, which is not the size of MyEDTNamePos.
    EXPECT_TRUE(Save(kStaffAbbrPosition, OtherId(1, 0), Bytes(14, 1)));
    // A name with a zero unit inside it, which the reader refuses.
    PutStyle(3, NamedStyle(std::u16string(u"Ab\0c", 4)));
    // 105 units, one more than the 104 the reader allows in a name.
    PutStyle(4, NamedStyle(std::u16string(105, u'x')));
    // A lone high surrogate, which cannot stand as text on its own.
    PutStyle(5, NamedStyle(std::u16string(1, char16_t{0xD800})));
    PutStyle(40000, NamedStyle(u"Far"));
    PutStyle(6, NamedStyle(u"Named", 7));
    // Assignment at staff 1, index 0, with words2[1] set to 7, a word the short form has no member
    // for.
    EDTStaffStyleAssign other{};
    other.style = 3;
    other.words2[1] = 7;
    other.startMeasure = 1;
    other.endMeasure = 2;
    EXPECT_TRUE(Save(EDTStaffStyleAssign_TAG, OtherId(1, 0), BytesOf(other)));
    PutStyleAssignment(1, 1, StyleAssignment(3, 4, 0, 4, kEndOfMeasure));
    // Style 0, staff 9 on a four-staff base, and index 2 on staff 3 with indexes 0 and 1 empty;
    // the short form cannot give any of these.
    PutStyleAssignment(2, 0, StyleAssignment(0, 1, 0, 1, kEndOfMeasure));
    PutStyleAssignment(9, 0, StyleAssignment(3, 1, 0, 1, kEndOfMeasure));
    PutStyleAssignment(3, 2, StyleAssignment(4, 1, 0, 1, kEndOfMeasure));
    return document;
}

struct StyleScoreCase {
    const char* label;
    utwobyte (*build)();
};

class StyleScoreTest : public EngineTestWithParam<StyleScoreCase> {};

TEST_P(StyleScoreTest, SavedScoreOpensAsItselfAndSavesAsItself) {
    ExpectScoreRoundTrips(GetParam().build());
}

INSTANTIATE_TEST_SUITE_P(Styles, StyleScoreTest,
                         ::testing::Values(StyleScoreCase{"Named", WithNamedStyles},
                                           StyleScoreCase{"Odd", WithOddStyles},
                                           StyleScoreCase{"UnflaggedStaff", WithAnUnflaggedStaff}),
                         CaseLabel);

class StyleFileTest : public EngineTest {
protected:
    // The base here has 3 staves and 4 measures; members are pasted after it and must begin with a
    // comma.
    utwobyte Open(const std::string& members) {
        const std::string path = folder.File("score.json");
        WriteText(path,
                  R"({"format": "fxscore", "version": 2, "name": "s", "base": {"staves": 3, "measures": 4})" +
                      members + "}\n");
        return FXSim_OpenScore(path.c_str());
    }

    std::string Saved(utwobyte document) { return SavedScoreText(folder, document); }

    TempFolder folder;
};

// Staves 2 and 4 have no names or positions and are not listed; style 2 carries only its name.
TEST_F(StyleFileTest, NamesStylesAndAssignmentsAreWrittenReadably) {
    const std::string saved = Saved(WithNamedStyles());
    EXPECT_EQ(saved, R"({
  "format": "fxscore",
  "version": 2,
  "name": "styles",
  "base": {"staves": 4, "measures": 8},
  "staves": [
    {
      "staff": 1,
      "name": "^font(Times)^size(12)Oboe",
      "abbreviation": "Ob.",
      "namePosition": {"positioned": true, "settings": {"words0": [-36, 12]}}
    },
    {
      "staff": 3,
      "name": "Viola",
      "abbreviation": "^font(Arial)^size(9)Va.",
      "abbreviationPosition": {"settings": {"words0": [24]}}
    }
  ],
  "styles": [
    {
      "style": 1,
      "name": "Solo",
      "fullName": "^font(Times)^nfx(2)Oboe solo",
      "abbreviation": "Solo",
      "fullNamePosition": {"positioned": true, "settings": {"words0": [0, -48]}},
      "settings": {"useMask1": 256}
    },
    {"style": 2, "name": "Tutti"}
  ],
  "styleAssignments": [
    {"staff": 1, "style": 1, "from": [5, 0], "to": [8, "end"]},
    {"staff": 1, "style": 2, "from": [1, 512], "to": [2, 1024]},
    {"staff": 4, "style": 2, "from": [3, 0], "to": [3, "end"]}
  ]
}
)");
}

// The bundled example must round trip, keep its assignment in the short form and contain no raw
// 'txbl' record.
TEST_F(StyleFileTest, TheOrchestraExampleCarriesItsStyleAndAbbreviationsReadably) {
    const std::string example = std::string(FX_EXAMPLES_DIR) + "/orchestra-names.json";
    ExpectFileRoundTrips(example);
    const std::string text = ReadText(example);
    EXPECT_THAT(text,
                ::testing::HasSubstr(
                    R"("styleAssignments": [{"staff": 4, "style": 1, "from": [5, 0], "to": [8, "end"]}])"));
    EXPECT_THAT(text, ::testing::HasSubstr(R"("name": "Solo")"));
    EXPECT_THAT(text, ::testing::Not(::testing::HasSubstr("txbl")));
}

TEST_F(StyleFileTest, AStyleIsReadWithItsNamesAndAnAssignmentIsAppendedAfterTheStaffsOthers) {
    ASSERT_NE(Open(R"(, "staves": [{"staff": 2, "abbreviation": "Vc.", "name": "Cello"}],)"
                   R"( "styles": [{"style": 7, "name": "Solo", "fullName": "Cello solo",)"
                   R"( "abbreviationPosition": {"positioned": true}, "settings": {"useMask3": 32}}],)"
                   R"( "styleAssignments": [{"staff": 2, "style": 7, "from": [1, 0], "to": [2, "end"]},)"
                   R"( {"staff": 2, "style": 7, "from": [3, 256], "to": [4, 0]}])"),
              0)
        << FXSim_LastError();
    const auto staff = LoadRecord<EDTStaffSpec2012>(EDTStaffSpec2012_TAG, OtherId(2, 0));
    const auto style = LoadRecord<EDTStaffStyle2012>(EDTStaffStyle2012_TAG, OtherId(7, 0));
    // Follows a text block to the raw 'txbl' text it numbers and reads that text as a zero-ended
    // UTF-16 string.
    const auto textOf = [](twobyte block) {
        const auto shown =
            LoadRecord<EDTTextBlock2004>(EDTTextBlock2004_TAG, OtherId(static_cast<CMPER>(block), 0));
        const Bytes text = Load('txbl', OtherId(static_cast<CMPER>(shown.textNumber), 0));
        return std::u16string(reinterpret_cast<const char16_t*>(text.data()));
    };
    EXPECT_EQ(textOf(staff.fullNameText), u"Cello");
    EXPECT_EQ(textOf(staff.abbrNameText), u"Vc.");
    EXPECT_EQ(textOf(style.fullNameText), u"Cello solo");
    // Block numbers follow the reader's order: staff full names, then abbreviations, then style
    // names, although "abbreviation" comes before "name" in this file.
    EXPECT_LT(staff.fullNameText, staff.abbrNameText);
    EXPECT_LT(staff.abbrNameText, style.fullNameText);
    // No abbreviation was given, so the style names no block.
    EXPECT_EQ(style.abbrNameText, 0);
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(style.name)), u"Solo");
    // useMask2 is not among the given settings; the reader sets these two bits from the style's
    // other members, while useMask3 keeps the given 32.
    EXPECT_EQ(style.useMask2, 0x0001 | 0x0800);
    EXPECT_EQ(style.useMask3, 32);
    // "positioned": true is stored as flags 0x0008 in style 7's abbreviation-position record.
    EXPECT_EQ(LoadRecord<MyEDTNamePos>('otNY', OtherId(7, 0)).flags, 0x0008);
    // The two assignments on staff 2 take indexes 0 and 1 in file order.
    const auto whole = LoadRecord<EDTStaffStyleAssign>(EDTStaffStyleAssign_TAG, OtherId(2, 0));
    const auto part = LoadRecord<EDTStaffStyleAssign>(EDTStaffStyleAssign_TAG, OtherId(2, 1));
    EXPECT_EQ(whole.style, 7);
    EXPECT_EQ(whole.startMeasure, 1);
    EXPECT_EQ(whole.endMeasure, 2);
    // "end" is stored as kEndOfMeasure, while the explicit [4, 0] below is stored as position 0.
    EXPECT_EQ(fourbyte{whole.endPosition}, kEndOfMeasure);
    EXPECT_EQ(part.startMeasure, 3);
    EXPECT_EQ(fourbyte{part.startPosition}, 256);
    EXPECT_EQ(fourbyte{part.endPosition}, 0);
    // The staff is flagged as having assignments, as when the framework creates one; the others are not.
    EXPECT_EQ(staff.flags & kHasAssignments, kHasAssignments);
    for (const CMPER other : {1, 3}) {
        EXPECT_EQ(
            LoadRecord<EDTStaffSpec2012>(EDTStaffSpec2012_TAG, OtherId(other, 0)).flags & kHasAssignments, 0)
            << "staff " << other;
    }
}

struct StyleErrorCase {
    const char* label;
    const char* members;
    const char* error;
};

class StyleFileErrorsTest : public StyleFileTest, public ::testing::WithParamInterface<StyleErrorCase> {};

TEST_P(StyleFileErrorsTest, IsRefusedWithItsPlaceNamed) {
    EXPECT_EQ(Open(GetParam().members), 0);
    EXPECT_THAT(FXSim_LastError(), ::testing::HasSubstr(GetParam().error));
}

// Each case pairs members with a substring of the refusal. A name may have at most 104 UTF-16
// units and no zero unit. The base has 3 staves, so staff 4 is refused. A place needs both a
// measure and a position, and a position is a number in EDU or "end".
INSTANTIATE_TEST_SUITE_P(
    Errors, StyleFileErrorsTest,
    ::testing::Values(
        StyleErrorCase{"StyleTwice", R"(, "styles": [{"style": 1}, {"style": 1}])",
                       "styles[1].style: style 1 is defined already"},
        StyleErrorCase{"StyleZero", R"(, "styles": [{"style": 0}])", "styles[0].style"},
        StyleErrorCase{
            "LongStyleName",
            R"(, "styles": [{"style": 1, "name": "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"}])",
            "styles[0].name: is longer than 104 UTF-16 units"},
        StyleErrorCase{"UnknownStyleField", R"(, "styles": [{"style": 1, "settings": {"colour": 1}}])",
                       "styles[0].settings"},
        StyleErrorCase{"PositionedNotABoolean",
                       R"(, "staves": [{"staff": 1, "namePosition": {"positioned": 1}}])",
                       "staves[0].namePosition.positioned"},
        StyleErrorCase{"AbbreviationWithZero", R"(, "staves": [{"staff": 1, "abbreviation": "a\u0000"}])",
                       "staves[0].abbreviation: is not a name"},
        StyleErrorCase{
            "AssignmentOnAMissingStaff",
            R"(, "styleAssignments": [{"staff": 4, "style": 1, "from": [1, 0], "to": [1, "end"]}])",
            "styleAssignments[0].staff: staff 4 does not exist"},
        StyleErrorCase{
            "PositionNotEnd",
            R"(, "styleAssignments": [{"staff": 1, "style": 1, "from": [1, 0], "to": [1, "last"]}])",
            "styleAssignments[0].to[1]: expected a position in EDU or \"end\""},
        StyleErrorCase{"PlaceWithoutPosition",
                       R"(, "styleAssignments": [{"staff": 1, "style": 1, "from": [1], "to": [1, 0]}])",
                       "styleAssignments[0].from: expected [measure, position]"},
        StyleErrorCase{"MissingTo", R"(, "styleAssignments": [{"staff": 1, "style": 1, "from": [1, 0]}])",
                       "styleAssignments[0]"}),
    CaseLabel);

}  // namespace
