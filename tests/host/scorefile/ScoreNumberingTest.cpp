// Measure-number regions and bookmarks in score files: listed by their measures, style, texts and names,
// read back to the same records; damaged entries are refused with their place named.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "CaseNames.h"
#include "EngineTest.h"
#include "FXRecords.h"
#include "FXSim.h"
#include "RecordTestHelpers.h"
#include "ScoreFileHelpers.h"
#include "ScoreRoundTrip.h"

namespace {

using case_names::PrintTo;

// A region's end is exclusive: NumberRegion(1, 7, ...) is written "measures": "1-6". The
// identifier is always 7 and scoreColumn.size0 is always 12; the value-initialisation leaves every
// other field zero. std::copy writes the prefix without a terminator and does not check its
// length, so callers must keep it within the array.
EDTMeasNumberRegion2012 NumberRegion(utwobyte first, utwobyte end, twobyte offset, char16_t zero,
                                     twobyte base, std::uint8_t flags, std::u16string_view prefix) {
    EDTMeasNumberRegion2012 region{};
    region.firstMeasure = first;
    region.endMeasure = end;
    region.numberOffset = offset;
    region.digitZero = zero;
    region.base = base;
    region.flags = flags;
    region.identifier = 7;
    region.scoreColumn.size0 = 12;
    std::copy(prefix.begin(), prefix.end(), region.prefix);
    return region;
}

class ScoreNumberingTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // A fresh document of 1 staff and 12 measures is made before each test; a handle of 0
        // stops the test.
        document = FXSim_NewDocument("numbers", 1, 12);
        ASSERT_NE(document, 0);
    }

    // The saved file with each line break and the indent after it made one blank.
    std::string Saved() {
        const std::string path = folder.File("score.json");
        EXPECT_NE(FXSim_SaveScore(document, path.c_str()), 0) << FXSim_LastError();
        std::string text;
        // A line break always becomes a space. Any other space is kept only when the text is
        // nonempty and does not already end in a space, so "{\n    \"a\"" becomes "{ \"a\"", and
        // expected lines can be written on one line.
        for (const char c : ReadText(path)) {
            if (c == '\n') {
                text += ' ';
            } else if (c != ' ' || text.empty() || text.back() != ' ') {
                text += c;
            }
        }
        return text;
    }

    utwobyte document = 0;
    TempFolder folder;
};

TEST_F(ScoreNumberingTest, RegionsAreListedByTheirMeasuresStyleAndTextsAndComeBackExactly) {
    // The expected lines show "first" as numberOffset + 1: offset 0 gives 1, offset -1 gives 0 and
    // offset 4 gives 5. Zero '0', base 10 and flag 0x80 appear as style "digits", while the 0x02
    // flag stays in settings as "flags": 2.
    ASSERT_TRUE(Save(EDTMeasNumberRegion2012_TAG, OtherId(1, 0),
                     BytesOf(NumberRegion(1, 7, 0, u'0', 10, 0x80 | 0x02, u"m. "))));
    // Zero 'a' with base 26 and flag 0x20 is written as "repeated letters", with an empty prefix
    // left out.
    ASSERT_TRUE(Save(EDTMeasNumberRegion2012_TAG, OtherId(2, 0),
                     BytesOf(NumberRegion(7, 13, -1, u'a', 26, 0x20, u""))));
    // Neither a named style nor a clean prefix: both stay in the settings.
    EDTMeasNumberRegion2012 odd = NumberRegion(13, 20, 4, u'x', 3, 0, u"ab");
    // Units 2 to 4 stay zero, so the prefix is written as its unit array [97, 98, 0, 0, 0, 122] in
    // settings.
    odd.prefix[5] = u'z';
    ASSERT_TRUE(Save(EDTMeasNumberRegion2012_TAG, OtherId(3, 0), BytesOf(odd)));
    // Measures running backwards stay in the records.
    ASSERT_TRUE(Save(EDTMeasNumberRegion2012_TAG, OtherId(4, 0),
                     BytesOf(NumberRegion(9, 3, 0, u'0', 10, 0x80, u""))));
    const std::string text = Saved();
    for (const char* line :
         {R"({ "region": 1, "measures": "1-6", "first": 1, "style": "digits", "prefix": "m. ", "settings": )"
          R"({"scoreColumn": {"size0": 12}, "flags": 2, "identifier": 7} })",
          R"({ "region": 2, "measures": "7-12", "first": 0, "style": "repeated letters", "settings": )"
          R"({"scoreColumn": {"size0": 12}, "identifier": 7} })",
          R"("region": 3, "measures": "13-19", "first": 5, "settings": { "scoreColumn": {"size0": 12}, )"
          R"("digitZero": 120, "base": 3, "prefix": [97, 98, 0, 0, 0, 122], "identifier": 7 })",
          R"({"tag": "SOMN", "id": {"cmper1": 4, "inci": 0})"}) {
        // The message prints the missing line and the whole flattened file.
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
    }
    ExpectScoreRoundTrips(document);
}

// The reader gives each region the identifier the host gives a new region (one above the highest so
// far); the file carries an identifier only where it is another.
TEST_F(ScoreNumberingTest, RegionsCarryOnlyIdentifiersOtherThanThoseOfNewRegions) {
    // Tracing the rule: region 1 would get 1, which matches, so it is omitted. Region 2 would get
    // 2 but has 3, so it is written. Region 3 would get 4 (above 3), which matches, so it is
    // omitted. Region 4 would get 5 but has 0, so it is written.
    const utwobyte identifiers[] = {1, 3, 4, 0};
    for (CMPER number = 1; number <= 4; ++number) {
        EDTMeasNumberRegion2012 region =
            NumberRegion(static_cast<utwobyte>(number * 3 - 2), static_cast<utwobyte>(number * 3 + 1), 0,
                         u'0', 10, 0x80, u"");
        region.identifier = identifiers[number - 1];
        ASSERT_TRUE(Save(EDTMeasNumberRegion2012_TAG, OtherId(number, 0), BytesOf(region)));
    }
    const std::string text = Saved();
    for (const char* line :
         {R"({ "region": 1, "measures": "1-3", "first": 1, "style": "digits", "settings": )"
          R"({"scoreColumn": {"size0": 12}} })",
          R"({ "region": 2, "measures": "4-6", "first": 1, "style": "digits", "settings": )"
          R"({"scoreColumn": {"size0": 12}, "identifier": 3} })",
          R"({ "region": 3, "measures": "7-9", "first": 1, "style": "digits", "settings": )"
          R"({"scoreColumn": {"size0": 12}} })",
          R"({ "region": 4, "measures": "10-12", "first": 1, "style": "digits", "settings": )"
          R"({"scoreColumn": {"size0": 12}, "identifier": 0} })"}) {
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
    }
    ExpectScoreRoundTrips(document);
}

TEST_F(ScoreNumberingTest, RegionsReadWithoutIdentifiersGetThoseOfNewRegions) {
    const std::string path = folder.File("regions.json");
    // The regions are listed as 2, 1, 3. Region 2 is read first and gets 1, region 1 keeps 6, and
    // region 3 then gets 7, one above the highest so far. So the identifiers follow the file's
    // order, not the region numbers.
    WriteText(path,
              R"({"format": "fxscore", "version": 2, "name": "x", "base": {"staves": 1, "measures": 9},)"
              R"( "numbering": [{"region": 2, "measures": "4-9", "first": 1},)"
              R"( {"region": 1, "measures": "1-3", "first": 1, "settings": {"identifier": 6}},)"
              R"( {"region": 3, "measures": "9-9", "first": 1}]})");
    ASSERT_NE(FXSim_OpenScore(path.c_str()), 0) << FXSim_LastError();
    std::vector<utwobyte> identifiers;
    for (CMPER number = 1; number <= 3; ++number) {
        EDTMeasNumberRegion2012 region{};
        const Bytes bytes = Load(EDTMeasNumberRegion2012_TAG, OtherId(number, 0));
        // At most sizeof region bytes are copied, so a shorter stored record leaves the rest zero.
        std::memcpy(&region, bytes.data(), std::min(bytes.size(), sizeof region));
        identifiers.push_back(region.identifier);
    }
    EXPECT_EQ(identifiers, (std::vector<utwobyte>{6, 1, 7}));
}

TEST_F(ScoreNumberingTest, BookmarksAreListedByTheirNamesAndComeBackExactly) {
    EDTBookmarkPre2012 old{};
    std::strcpy(old.name, "Coda");
    old.values[1] = 4;
    EDataID id = OtherId(2, 0);
    // The record is created from the older bookmark layout by passing its version. The saved entry
    // shows "text": 1 and no raw "txbm" record, so the name is written inline with the bookmark.
    // values[1] = 4 appears as [0, 4].
    ASSERT_TRUE(FX_CreateEData(EDTBookmark2012_TAG, &id, &old, sizeof old, EDTBookmarkPre2012_VERSION));
    const std::string text = Saved();
    EXPECT_NE(text.find(R"({"bookmark": 2, "name": "Coda", "text": 1, "settings": {"values": [0, 4]}})"),
              std::string::npos)
        << text;
    EXPECT_EQ(text.find(R"("tag": "txbm")"), std::string::npos) << text;
    ExpectScoreRoundTrips(document);
}

struct NumberingDamageCase {
    const char* label;
    const char* section;
    const char* error;
};

class ScoreNumberingDamageTest : public EngineTestWithParam<NumberingDamageCase> {};

TEST_P(ScoreNumberingDamageTest, ADamagedEntryIsRefusedWithItsPlaceNamed) {
    TempFolder folder;
    const std::string path = folder.File("score.json");
    WriteText(path, std::string(R"({"format": "fxscore", "version": 2, "name": "x", "base": )"
                                R"({"staves": 1, "measures": 4}, )") +
                        GetParam().section + "}");
    EXPECT_EQ(FXSim_OpenScore(path.c_str()), 0);
    // The whole message is compared: the file's path, ": ", then the place and reason.
    EXPECT_EQ(std::string(FXSim_LastError()), path + ": " + GetParam().error);
}

// The ranges come from the messages. The "first" range of -32767 to 32768 is numberOffset + 1 over
// a twobyte, so -32768 + 1 to 32767 + 1. The too-long prefix has 49 digits, one over 48. A
// duplicate region or bookmark text is reported at the second entry.
INSTANTIATE_TEST_SUITE_P(
    Damages, ScoreNumberingDamageTest,
    ::testing::Values(
        NumberingDamageCase{"RegionTwice",
                            R"("numbering": [{"region": 1, "measures": "1-2", "first": 1},
                                    {"region": 1, "measures": "3-4", "first": 1}])",
                            "numbering[1].region: 1 is listed already"},
        NumberingDamageCase{"RegionZero", R"("numbering": [{"region": 0, "measures": "1-2", "first": 1}])",
                            "numbering[0].region: expected an integer from 1 to 32767"},
        NumberingDamageCase{
            "MeasuresBackwards", R"("numbering": [{"region": 1, "measures": "3-2", "first": 1}])",
            "numbering[0].measures: expected \"first-last\" with 1 <= first <= last <= 65534"},
        NumberingDamageCase{"FirstNumberTooLarge",
                            R"("numbering": [{"region": 1, "measures": "1-2", "first": 40000}])",
                            "numbering[0].first: expected an integer from -32767 to 32768"},
        NumberingDamageCase{
            "UnknownStyle",
            R"("numbering": [{"region": 1, "measures": "1-2", "first": 1, "style": "roman"}])",
            R"(numbering[0].style: unknown style "roman")"},
        NumberingDamageCase{
            "PrefixTooLong",
            R"("numbering": [{"region": 1, "measures": "1-2", "first": 1, "prefix": "0123456789012345678901234567890123456789012345678"}])",
            "numbering[0].prefix: expected 1 to 48 UTF-16 units without a 0"},
        NumberingDamageCase{
            "BookmarkTextTwice",
            R"("bookmarks": [{"bookmark": 1, "name": "A", "text": 1}, {"bookmark": 2, "name": "B", "text": 1}])",
            "bookmarks[1].text: 1 is listed already"},
        NumberingDamageCase{"BookmarkWithoutName", R"("bookmarks": [{"bookmark": 1, "text": 1}])",
                            "bookmarks[0].name: missing"},
        NumberingDamageCase{"BookmarkNameWithZero",
                            R"("bookmarks": [{"bookmark": 1, "name": "a\u0000b", "text": 1}])",
                            "bookmarks[0].name: expected a text without a 0"}),
    CaseLabel);

}  // namespace
