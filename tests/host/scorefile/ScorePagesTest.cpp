// Pages, parts and page texts in score files: the shorthands a document is written with, the records they
// leave to the records section, and the refusals of damaged shorthands with their place named.
#include <cstddef>
#include <cstring>
#include <string>

#include "CaseNames.h"
#include "EngineTest.h"
#include "FXFunctions.h"
#include "FXRecords.h"
#include "FXSim.h"
#include "RecordTestHelpers.h"
#include "ScoreFileHelpers.h"
#include "ScoreRoundTrip.h"

namespace {

using case_names::PrintTo;

// Byte offsets into a loaded page record, so that SetField can patch single fields of the raw
// bytes.
constexpr std::size_t kHeight = offsetof(EDTPageSpec, height);
constexpr std::size_t kPageWidth = offsetof(EDTPageSpec, width);
constexpr std::size_t kPageFirstSystem = offsetof(EDTPageSpec, firstSystem);
constexpr std::size_t kFlags = offsetof(EDTPageSpec, flags);
constexpr std::size_t kTopMargin = offsetof(EDTPageSpec, topMargin);
constexpr std::size_t kPercent = offsetof(EDTPageSpec, percent);
constexpr EXTAG kBlockText = 'txbl';

// Sized one unit longer than the text; the last two bytes are the terminator. "Flute" gives 12
// bytes, and the part-name test compares stored raw texts against this form.
Bytes RawText(const std::u16string& text) {
    Bytes bytes((text.size() + 1) * 2);
    std::memcpy(bytes.data(), text.data(), text.size() * 2);
    return bytes;
}

// A text block showing raw text `rawText`, with kind 'bl', as record bytes.
Bytes BlockOf(twobyte rawText) {
    EDTTextBlock2004 block{};
    block.textNumber = rawText;
    block.textKind = 'bl';
    const auto* first = reinterpret_cast<const std::uint8_t*>(&block);
    return Bytes(first, first + sizeof block);
}

// An endPage of 0 is written as an open range: start 2 and end 0 become "pages": "2-".
Bytes PageTextOf(twobyte block, twobyte start, twobyte end, twobyte yOffset) {
    EDTPageText text{};
    text.textNumber = block;
    text.startPage = start;
    text.endPage = end;
    text.yOffset = yOffset;
    const auto* first = reinterpret_cast<const std::uint8_t*>(&text);
    return Bytes(first, first + sizeof text);
}

// A score of 40 measures for two staves: five pages of two 4-measure systems.
class ScorePagesTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // 2 staves and 40 measures, made fresh for each test.
        document = FXSim_NewDocument("pages", 2, 40);
        ASSERT_NE(document, 0);
    }

    // Returns empty bytes when the page has no record; the page-counting loop in
    // APageRecordOfAnotherInstanceKeepsItsPlaceThroughLayouts stops on that.
    static Bytes Page(twobyte page) { return Load(EDTPageSpec_TAG, OtherId(static_cast<CMPER>(page), 0)); }

    // Load, patch and save one field. A failing ASSERT here ends only this helper, not the calling
    // test.
    template <class T>
    static void SetPageField(twobyte page, std::size_t offset, T value) {
        Bytes bytes = Page(page);
        ASSERT_FALSE(bytes.empty()) << "page " << page;
        SetField<T>(bytes, offset, value);
        ASSERT_TRUE(Save(EDTPageSpec_TAG, OtherId(static_cast<CMPER>(page), 0), bytes));
    }

    // The four margins are consecutive twobytes starting at topMargin, and sides 0 and 3 are
    // stored negated. SetMargins(p, 140) stores -140, 140, 140, -140, which the file lists as
    // margins [140, 140, 140, 140].
    static void SetMargins(twobyte page, twobyte distance) {
        for (std::size_t side = 0; side < 4; ++side) {
            const bool negated = side == 0 || side == 3;
            SetPageField<twobyte>(page, kTopMargin + 2 * side, negated ? -distance : distance);
        }
    }

    std::string Saved() { return SavedScoreText(folder, document, "score.json"); }

    void ExpectHolds(const std::string& text, const std::string& part) {
        EXPECT_NE(text.find(part), std::string::npos) << "expected " << part << " in\n" << text;
    }

    utwobyte document = 0;
    TempFolder folder;
};

TEST_F(ScorePagesTest, APageOfItsOwnSizeIsWrittenAsItsSize) {
    // Only the height changes, so the default width 2448 stays and the page is written as size
    // [2448, 4032] with no raw "SOPS" record.
    SetPageField<fourbyte>(3, kHeight, 4032);
    const std::string text = Saved();
    ExpectHolds(text, R"("pages": {"3": {"size": [2448, 4032]}})");
    EXPECT_EQ(text.find("SOPS"), std::string::npos) << text;
    ExpectScoreRoundTrips(document);
}

// Every page gets one size. All pages but page 2 get margins of 140, so "all" holds the shared
// values. Page 2 is listed with its untouched margins of 144, page 4 with its percent, and page 5
// with its cleared flags.
TEST_F(ScorePagesTest, WhatMostPagesShareIsWrittenOnceWithTheExceptions) {
    for (twobyte page = 1; page <= 5; ++page) {
        SetPageField<fourbyte>(page, kPageWidth, 2380);
        SetPageField<fourbyte>(page, kHeight, 3366);
        if (page != 2) {
            SetMargins(page, 140);
        }
    }
    SetPageField<twobyte>(4, kPercent, 97);
    // Clearing the flags is written as "holdMargins": false.
    SetPageField<std::uint16_t>(5, kFlags, 0);
    const std::string text = Saved();
    ExpectHolds(text,
                "\"pages\": {\n"
                R"(    "all": {"size": [2380, 3366], "margins": [140, 140, 140, 140]},)"
                "\n"
                R"(    "2": {"margins": [144, 144, 144, 144]},)"
                "\n"
                R"(    "4": {"percent": 97},)"
                "\n"
                R"(    "5": {"holdMargins": false})"
                "\n  }");
    EXPECT_EQ(text.find("SOPS"), std::string::npos) << text;
    ExpectScoreRoundTrips(document);
}

TEST_F(ScorePagesTest, BlankPagesAfterTheMusicAreCounted) {
    // A copy of the last page with firstSystem -1 is stored as pages 6 and 7, which the file
    // counts as "blankAfter": 2.
    Bytes blank = Page(5);
    SetField<twobyte>(blank, kPageFirstSystem, -1);
    ASSERT_TRUE(Save(EDTPageSpec_TAG, OtherId(6, 0), blank));
    ASSERT_TRUE(Save(EDTPageSpec_TAG, OtherId(7, 0), blank));
    const std::string text = Saved();
    ExpectHolds(text, R"("pages": {"blankAfter": 2})");
    EXPECT_EQ(text.find("SOPS"), std::string::npos) << text;
    ExpectScoreRoundTrips(document);
}

// The reader takes at most 32768 blank pages from a file's shorthands, all views together: the writer
// leaves the blank pages beyond them to the records, so that every file it writes opens.
TEST_F(ScorePagesTest, BlankPagesBeyondWhatTheShorthandsHoldStayInTheRecords) {
    // An empty part definition makes part 1 exist. The layout update then gives it pages, so that
    // its view can hold records too.
    ASSERT_TRUE(Save(EDTPartDefinition_TAG, OtherId(1, 0), Bytes(sizeof(EDTPartDefinition))));
    ASSERT_TRUE(FXSim_UpdateLayout(document));
    Bytes blank = Page(5);
    SetField<twobyte>(blank, kPageFirstSystem, -1);
    // Two views with 16400 blank pages each make 32800, above the 32768 limit. The expected text
    // has the score's "blankAfter": 16400 in shorthand and at least one EDTPageSpec record in the
    // records section.
    for (const twobyte part : {0, 1}) {
        FX_SetCurrentPartID(part, kVersion);
        for (CMPER page = 6; page < 6 + 16400; ++page) {
            ASSERT_TRUE(Save(EDTPageSpec_TAG, OtherId(page, 0), blank));
        }
    }
    // The current part is shared state that decides which view Load and Save act on, so it must be
    // set back to the score (0) before saving.
    FX_SetCurrentPartID(0, kVersion);
    const std::string text = Saved();
    ExpectHolds(text, R"("pages": {"blankAfter": 16400})");
    ExpectHolds(text, R"({"tag": "SOPS", "struct": "EDTPageSpec", "fields": {)");
    ExpectScoreRoundTrips(document);
}

TEST_F(ScorePagesTest, APartsLeadingBlankPageIsCountedInItsView) {
    // Raw text 1 and block 1 give part 1 the name "Flute", which is written as a shorthand name,
    // so no "otpD" record is expected.
    ASSERT_TRUE(Save(kBlockText, OtherId(1, 0), RawText(u"Flute")));
    ASSERT_TRUE(Save(EDTTextBlock2004_TAG, OtherId(1, 0), BlockOf(1)));
    Bytes definition(sizeof(EDTPartDefinition));
    SetField<twobyte>(definition, offsetof(EDTPartDefinition, nameText), 1);
    ASSERT_TRUE(Save(EDTPartDefinition_TAG, OtherId(1, 0), definition));
    ASSERT_TRUE(FXSim_UpdateLayout(document));
    // From here on, page loads and saves act on part 1's view. The five pages are moved up one
    // place, and a blank copy of the first is stored as page 1.
    FX_SetCurrentPartID(1, kVersion);
    std::vector<Bytes> pages;
    for (twobyte page = 1; page <= 5; ++page) {
        pages.push_back(Page(page));
    }
    Bytes blank = pages.front();
    SetField<twobyte>(blank, kPageFirstSystem, -1);
    ASSERT_TRUE(Save(EDTPageSpec_TAG, OtherId(1, 0), blank));
    for (std::size_t index = 0; index < pages.size(); ++index) {
        ASSERT_TRUE(Save(EDTPageSpec_TAG, OtherId(static_cast<CMPER>(index + 2), 0), pages[index]));
    }
    // Page 3 of the part is its original page 2. Its height change is written after "blankBefore":
    // 1 in the part's view entry.
    SetPageField<fourbyte>(3, kHeight, 4032);
    FX_SetCurrentPartID(0, kVersion);
    const std::string text = Saved();
    ExpectHolds(text, R"("parts": [{"part": 1, "name": "Flute"}])");
    ExpectHolds(text, R"({"part": 1, "pages": {"blankBefore": 1, "3": {"size": [2448, 4032]}}})");
    EXPECT_EQ(text.find("SOPS"), std::string::npos) << text;
    EXPECT_EQ(text.find("otpD"), std::string::npos) << text;
    ExpectScoreRoundTrips(document);
}

// A page record at an instance other than 0 after the music keeps its own place through every layout, so
// laying out again changes nothing and a saved score opens as itself.
TEST_F(ScorePagesTest, APageRecordOfAnotherInstanceKeepsItsPlaceThroughLayouts) {
    // Walks up from page 1 until a page record is missing, to find the last page.
    twobyte last = 1;
    while (!Page(static_cast<twobyte>(last + 1)).empty()) {
        ++last;
    }
    const Bytes stray = Page(last);
    // A copy of the last page is placed one page further on, but at instance 1.
    const EDataID strayId = OtherId(static_cast<CMPER>(last + 1), 1);
    ASSERT_TRUE(Save(EDTPageSpec_TAG, strayId, stray));
    ASSERT_TRUE(FXSim_UpdateLayout(document));
    const std::string once = FXSim_DumpDocument(document);
    ASSERT_TRUE(FXSim_UpdateLayout(document));
    EXPECT_EQ(FXSim_DumpDocument(document), once);
    // Layout made no instance-0 page at that number, and left the stray record as it was.
    EXPECT_TRUE(Page(static_cast<twobyte>(last + 1)).empty());
    EXPECT_EQ(Load(EDTPageSpec_TAG, strayId), stray);
    ExpectScoreRoundTrips(document);
}

TEST_F(ScorePagesTest, WhatTheShorthandCannotSayStaysInTheRecords) {
    // The width fits the shorthand, so the page is written with size [3000, 3168].
    SetPageField<fourbyte>(2, kPageWidth, 3000);
    SetPageField<twobyte>(2, kTopMargin, -32768);  // no distance in from the edge
    // 0x0102 is 258. The expected raw record carries only the fields the shorthand could not:
    // flags 258 and topMargin -32768, which lies outside the margins range of -32767 to 32767 that
    // the reader accepts.
    SetPageField<std::uint16_t>(2, kFlags, 0x0102);
    const std::string text = Saved();
    ExpectHolds(text, R"("pages": {"2": {"size": [3000, 3168]}})");
    ExpectHolds(text, R"({"tag": "SOPS", "id": {"cmper1": 2, "inci": 0}, "struct": "EDTPageSpec", )"
                      R"("fields": {"flags": 258, "topMargin": -32768}})");
    ExpectScoreRoundTrips(document);
}

TEST_F(ScorePagesTest, PageTextsAreWrittenAsTheirPagesAndTheirTexts) {
    ASSERT_TRUE(Save(kBlockText, OtherId(1, 0), RawText(u"Sonatina")));
    ASSERT_TRUE(Save(EDTTextBlock2004_TAG, OtherId(1, 0), BlockOf(1)));
    ASSERT_TRUE(Save(kBlockText, OtherId(2, 0), RawText(u"^font(Times)Flute")));
    Bytes header = BlockOf(2);
    // A nonzero word2 on the block is written under the entry's "block" member.
    SetField<twobyte>(header, offsetof(EDTTextBlock2004, word2), 5);
    ASSERT_TRUE(Save(EDTTextBlock2004_TAG, OtherId(2, 0), header));
    // Page text 1 covers page 1 only. The texts at cmper 0, instances 0 and 1, cover "2-" and
    // "3-5". The last shows block 0, so it has no "text".
    ASSERT_TRUE(Save(EDTPageText_TAG, OtherId(1, 0), PageTextOf(1, 1, 1, -72)));
    ASSERT_TRUE(Save(EDTPageText_TAG, OtherId(0, 0), PageTextOf(2, 2, 0, -36)));
    ASSERT_TRUE(Save(EDTPageText_TAG, OtherId(0, 1), PageTextOf(0, 3, 5, 0)));
    const std::string text = Saved();
    // The title first: its text block is the lower number, made first.
    ExpectHolds(text,
                "\"pageTexts\": [\n"
                R"(    {"page": 1, "text": "Sonatina", "settings": {"yOffset": -72}},)"
                "\n"
                R"(    {"pages": "2-", "text": "^font(Times)Flute", "block": {"word2": 5}, )"
                R"("settings": {"yOffset": -36}},)"
                "\n"
                R"(    {"pages": "3-5"})"
                "\n  ]");
    // The texts and blocks are written only inside the page-text entries, with no raw records of
    // their own.
    EXPECT_EQ(text.find("txbl"), std::string::npos) << text;
    EXPECT_EQ(text.find("SOTX"), std::string::npos) << text;
    EXPECT_EQ(text.find("pT"), std::string::npos) << text;
    ExpectScoreRoundTrips(document);
}

TEST_F(ScorePagesTest, PageTextsTheShorthandCannotSayFallBackToTheRecords) {
    ASSERT_TRUE(Save(kBlockText, OtherId(1, 0), RawText(u"Shared")));
    ASSERT_TRUE(Save(EDTTextBlock2004_TAG, OtherId(1, 0), BlockOf(1)));
    // Two texts showing one block: the second names it among its settings.
    ASSERT_TRUE(Save(EDTPageText_TAG, OtherId(1, 0), PageTextOf(1, 1, 1, 0)));
    // Only the first text that shows block 1 carries "text". The second is written with
    // "textNumber": 1 in its settings.
    ASSERT_TRUE(Save(EDTPageText_TAG, OtherId(2, 0), PageTextOf(1, 2, 2, 0)));
    // A range that ends before it starts, an instance after a gap and a page beyond 32767: records.
    ASSERT_TRUE(Save(EDTPageText_TAG, OtherId(0, 0), PageTextOf(0, 5, 3, 0)));
    ASSERT_TRUE(Save(EDTPageText_TAG, OtherId(3, 2), PageTextOf(0, 3, 3, 0)));
    ASSERT_TRUE(Save(EDTPageText_TAG, OtherId(40000, 0), PageTextOf(0, 1, 1, 0)));
    const std::string text = Saved();
    ExpectHolds(text, R"({"page": 1, "text": "Shared"})");
    ExpectHolds(text, R"({"page": 2, "settings": {"textNumber": 1}})");
    ExpectHolds(text, R"({"tag": "O\\x02pT", "id": {"cmper1": 0, "inci": 0})");
    ExpectHolds(text, R"({"tag": "O\\x02pT", "id": {"cmper1": 3, "inci": 2})");
    ExpectHolds(text, R"({"tag": "O\\x02pT", "id": {"cmper1": 40000, "inci": 0})");
    ExpectScoreRoundTrips(document);
}

TEST_F(ScorePagesTest, APartWhoseNameTheShorthandCannotMakeNamesItInTheRecords) {
    // Raw text 7 has no text block, and words2 is set to 3. The part is written bare as {"part":
    // 2}, with both fields in its raw record.
    ASSERT_TRUE(Save(kBlockText, OtherId(7, 0), RawText(u"Oboe")));
    Bytes definition(sizeof(EDTPartDefinition));
    SetField<twobyte>(definition, offsetof(EDTPartDefinition, nameText), 7);
    SetField<twobyte>(definition, offsetof(EDTPartDefinition, words2), 3);
    ASSERT_TRUE(Save(EDTPartDefinition_TAG, OtherId(2, 0), definition));
    const std::string text = Saved();
    ExpectHolds(text, R"("parts": [{"part": 2}])");
    ExpectHolds(text, R"({"tag": "otpD", "id": {"cmper1": 2, "inci": 0}, "struct": "EDTPartDefinition", )"
                      R"("fields": {"nameText": 7, "words2": [3]}})");
    ExpectScoreRoundTrips(document);
}

// A part's name makes a raw text and the text block that shows it, and the definition names the block:
// after a staff's name, the name's block is the page text's raw text's number.
TEST_F(ScorePagesTest, APartsNameIsATextBlockOfItsOwn) {
    const std::string path = folder.File("part.json");
    WriteText(path,
              R"({"format": "fxscore", "version": 2, "name": "named", "base": {"staves": 2, "measures": 8},
  "staves": [{"staff": 1, "name": "Oboe"}], "parts": [{"part": 1, "name": "Flute"}],
  "pageTexts": [{"page": 1, "text": "Title"}]})");
    const utwobyte named = FXSim_OpenScore(path.c_str());
    ASSERT_NE(named, 0) << FXSim_LastError();
    // The reader made the part's name from the shorthand. The steps below follow it from the
    // definition to its block and then to the raw text.
    EXPECT_EQ(std::u16string(FX_GetPartName(1, kVersion)), u"Flute");
    const Bytes definition = Load(EDTPartDefinition_TAG, OtherId(1, 0));
    ASSERT_EQ(definition.size(), sizeof(EDTPartDefinition));
    const auto block = FieldOf<twobyte>(definition, offsetof(EDTPartDefinition, nameText));
    const Bytes shown = Load(EDTTextBlock2004_TAG, OtherId(static_cast<CMPER>(block), 0));
    ASSERT_EQ(shown.size(), sizeof(EDTTextBlock2004)) << "block " << block;
    const auto raw = FieldOf<twobyte>(shown, offsetof(EDTTextBlock2004, textNumber));
    EXPECT_EQ(Load(kBlockText, OtherId(static_cast<CMPER>(raw), 0)), RawText(u"Flute"));
    ExpectScoreRoundTrips(named);
}

// The pages of the example as the records section wrote them before the shorthands: still read, to the
// same document the shorthands give.
TEST_F(ScorePagesTest, TheRecordFormOfPagesStillReads) {
    const std::string records = folder.File("records.json");
    WriteText(records,
              R"({"format": "fxscore", "version": 2, "name": "old", "base": {"staves": 2, "measures": 24},
  "records": [
    {"tag": "O\\x02pT", "id": {"cmper1": 0, "inci": 0}, "struct": "EDTPageText", "fields": {"textNumber": 5, "yOffset": -36, "startPage": 3}},
    {"tag": "SOPS", "id": {"cmper1": 3, "inci": 0}, "struct": "EDTPageSpec", "fields": {"height": 4032}},
    {"tag": "otpD", "id": {"cmper1": 1, "inci": 0}, "struct": "EDTPartDefinition", "fields": {"nameText": 3}},
    {"tag": "txbl", "id": {"number": 3}, "text": "Flute"}
  ],
  "views": [{"part": 1, "records": [{"tag": "SOPS", "id": {"cmper1": 1, "inci": 0}, "struct": "EDTPageSpec", "fields": {"firstSystem": -1}}, {"tag": "SOPS", "id": {"cmper1": 2, "inci": 0}, "struct": "EDTPageSpec", "fields": {"firstSystem": 1}}, {"tag": "SOPS", "id": {"cmper1": 3, "inci": 0}, "struct": "EDTPageSpec", "fields": {"firstSystem": 3}}, {"tag": "SOPS", "id": {"cmper1": 4, "inci": 0}, "struct": "EDTPageSpec", "fields": {"height": 3168, "width": 2448, "firstSystem": 5, "flags": 2, "topMargin": -144, "leftMargin": 144, "bottomMargin": 144, "rightMargin": -144, "percent": 100}}]}]
})");
    const std::string shorthands = folder.File("shorthands.json");
    WriteText(shorthands,
              R"({"format": "fxscore", "version": 2, "name": "old", "base": {"staves": 2, "measures": 24},
  "parts": [{"part": 1}], "pages": {"3": {"size": [2448, 4032]}},
  "pageTexts": [{"pages": "3-", "settings": {"textNumber": 5, "yOffset": -36}}],
  "records": [
    {"tag": "otpD", "id": {"cmper1": 1, "inci": 0}, "struct": "EDTPartDefinition", "fields": {"nameText": 3}},
    {"tag": "txbl", "id": {"number": 3}, "text": "Flute"}
  ],
  "views": [{"part": 1, "pages": {"blankBefore": 1}}]
})");
    const utwobyte old = FXSim_OpenScore(records.c_str());
    ASSERT_NE(old, 0) << FXSim_LastError();
    const utwobyte shorthand = FXSim_OpenScore(shorthands.c_str());
    ASSERT_NE(shorthand, 0) << FXSim_LastError();
    // Both files must yield identical dumps.
    EXPECT_EQ(std::string(FXSim_DumpDocument(old)), std::string(FXSim_DumpDocument(shorthand)));
    ExpectScoreRoundTrips(old);
}

struct PagesDamageCase {
    const char* label;
    const char* members;
    const char* error;
};

class ScorePagesDamageTest : public EngineTestWithParam<PagesDamageCase> {};

TEST_P(ScorePagesDamageTest, ADamagedShorthandIsRefusedWithItsPlaceNamed) {
    TempFolder folder;
    const std::string path = folder.File("score.json");
    WriteText(path, std::string(R"({"format": "fxscore", "version": 2, "name": "x", "base": )"
                                R"({"staves": 1, "measures": 8}, )") +
                        GetParam().members + "}");
    EXPECT_EQ(FXSim_OpenScore(path.c_str()), 0);
    // The whole message is compared, prefixed by the file's path.
    EXPECT_EQ(std::string(FXSim_LastError()), path + ": " + GetParam().error);
}

// The score has a single page, as MissingPage shows. In TooManyBlankPages, 32000 blank pages
// before it and 767 after would put the last page at 32768. In the all-views case, 30000 + 2769
// blank pages make 32769, above 32768. A margin of -32768 is out of range, and "01" is refused as
// a page key.
INSTANTIATE_TEST_SUITE_P(
    Damages, ScorePagesDamageTest,
    ::testing::Values(
        PagesDamageCase{"PagesNotAnObject", R"("pages": [])", "pages: expected an object"},
        PagesDamageCase{"UnknownPagesMember", R"("pages": {"first": {}})",
                        R"(pages: "first" is not a page number, "all", "blankBefore" or "blankAfter")"},
        PagesDamageCase{"PageWithLeadingZero", R"("pages": {"01": {}})",
                        R"(pages: "01" is not a page number, "all", "blankBefore" or "blankAfter")"},
        PagesDamageCase{"MissingPage", R"("pages": {"2": {"percent": 90}})",
                        "pages.2: page 2 does not exist"},
        PagesDamageCase{"UnknownPageMember", R"("pages": {"1": {"colour": 1}})",
                        R"(pages.1: unknown member "colour")"},
        PagesDamageCase{"SizeOfThree", R"("pages": {"all": {"size": [1, 2, 3]}})",
                        "pages.all.size: has 3 elements, at most 2 are allowed"},
        PagesDamageCase{"SizeOfOne", R"("pages": {"1": {"size": [1]}})", "pages.1.size: expected 2 numbers"},
        PagesDamageCase{"SizeNotNumbers", R"("pages": {"1": {"size": ["a", 2]}})",
                        "pages.1.size[0]: expected an integer from -2147483648 to 2147483647"},
        PagesDamageCase{"MarginOutOfRange", R"("pages": {"1": {"margins": [1, 2, 3, -32768]}})",
                        "pages.1.margins[3]: expected an integer from -32767 to 32767"},
        PagesDamageCase{"HoldNotABoolean", R"("pages": {"1": {"holdMargins": 1}})",
                        "pages.1.holdMargins: expected true or false"},
        PagesDamageCase{"NegativeBlankCount", R"("pages": {"blankBefore": -1})",
                        "pages.blankBefore: expected an integer from 0 to 32767"},
        PagesDamageCase{"TooManyBlankPages", R"("pages": {"blankBefore": 32000, "blankAfter": 767})",
                        "pages: the blank pages would number the last page above 32767"},
        PagesDamageCase{
            "TooManyBlankPagesInAllViews",
            R"("parts": [{"part": 1}], "pages": {"blankAfter": 30000}, )"
            R"("views": [{"part": 1, "pages": {"blankBefore": 2769}}])",
            "views[0].pages: more than 32768 blank pages in all views are more than a file holds"},
        PagesDamageCase{"PageAndPages", R"("pageTexts": [{"page": 1, "pages": "1-"}])",
                        R"(pageTexts[0]: expected either "page" or "pages")"},
        PagesDamageCase{"NoPage", R"("pageTexts": [{"text": "x"}])",
                        R"(pageTexts[0]: expected either "page" or "pages")"},
        PagesDamageCase{"PageZero", R"("pageTexts": [{"page": 0}])",
                        "pageTexts[0].page: expected an integer from 1 to 32767"},
        PagesDamageCase{
            "BackwardsRange", R"("pageTexts": [{"pages": "5-3"}])",
            R"(pageTexts[0].pages: "5-3" is not a range of pages ("3-" or "3-5", from 1 to 32767))"},
        PagesDamageCase{
            "RangeWithoutDash", R"("pageTexts": [{"pages": "5"}])",
            R"(pageTexts[0].pages: "5" is not a range of pages ("3-" or "3-5", from 1 to 32767))"},
        PagesDamageCase{
            "RangeFromZero", R"("pageTexts": [{"pages": "0-"}])",
            R"(pageTexts[0].pages: "0-" is not a range of pages ("3-" or "3-5", from 1 to 32767))"},
        PagesDamageCase{"BlockWithoutText", R"("pageTexts": [{"page": 1, "block": {"word2": 1}}])",
                        R"(pageTexts[0].block: a page text without "text" makes no text block)"},
        PagesDamageCase{"TextWithAZero", R"("pageTexts": [{"page": 1, "text": "a\u0000b"}])",
                        "pageTexts[0].text: is not a text (well-formed UTF-8 without 0 characters)"},
        PagesDamageCase{"UnknownSetting", R"("pageTexts": [{"page": 1, "settings": {"colour": 1}}])",
                        R"(pageTexts[0].settings: unknown field "colour" for EDTPageText)"},
        PagesDamageCase{"UnknownPageTextMember", R"("pageTexts": [{"page": 1, "font": 1}])",
                        R"(pageTexts[0]: unknown member "font")"},
        PagesDamageCase{"PartTwice", R"("parts": [{"part": 1}, {"part": 1}])",
                        "parts[1].part: part 1 is defined already"},
        PagesDamageCase{"PartZero", R"("parts": [{"part": 0}])",
                        "parts[0].part: expected an integer from 1 to 32767"},
        PagesDamageCase{"PartNameNotText", R"("parts": [{"part": 1, "name": 5}])",
                        "parts[0].name: expected a string"},
        PagesDamageCase{"ViewPagesOfAMissingPage",
                        R"("parts": [{"part": 1}], "views": [{"part": 1, "pages": {"9": {}}}])",
                        "views[0].pages.9: page 9 does not exist"}),
    CaseLabel);

}  // namespace
