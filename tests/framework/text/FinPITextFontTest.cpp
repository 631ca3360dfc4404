/*
 * Checks that SetFirstFontInfoTo rewrites the leading font, size and effects commands of a text
 * block. The score it uses is written to a temporary JSON file and opened through FXSim. Fonts
 * whose names the host reads back unchanged are written, and a second call with the same font
 * reports no change. Fonts the host would misread, or that the document lacks, are refused. A
 * refused font leaves the raw text as it was and parks a reason as the pending error.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include "CaseNames.h"
#include "FXSim.h"
#include "FinPIFont.h"
#include "FinPIText.h"
#include "FrameworkTest.h"

namespace {

using case_names::PrintTo;

// The starting text already leads with font, size and nfx commands, so every case must replace
// them rather than add to them.
constexpr char16_t kWoodwinds[] = u"^font(Maestro)^size(10)^nfx(0)Woodwinds";

// A document whose font table names fonts that a font command can carry and fonts that it cannot: a ')'
// ends the host's command and a ',' the name in it; font 7 has the name of font 2, which the host reads
// as font 2. The document has no font 9.
constexpr const char* kFirstFontScore = R"json({"format": "fxscore", "version": 2, "name": "Fonts",
    "base": {"staves": 1, "measures": 1}, "fonts": [
    {"number": 1, "name": "Maestro"}, {"number": 2, "name": "Times"}, {"number": 3, "name": "Times (Text)"},
    {"number": 4, "name": "Serif, Narrow"}, {"number": 5, "name": "Garamond (Pro"},
    {"number": 6, "name": "Bodoni Pr\u00e9mier"}, {"number": 7, "name": "Times"}]})json";

class FirstFontTest : public FrameworkTest {
protected:
    // Each test writes the score afresh before opening it. The assertion stops the test with
    // FXSim's last error if the file cannot be opened.
    void SetUp() override {
        FrameworkTest::SetUp();
        const auto path = (std::filesystem::path(::testing::TempDir()) / "finpi-first-font.json").string();
        std::ofstream(path) << kFirstFontScore;
        ASSERT_NE(FXSim_OpenScore(path.c_str()), 0) << FXSim_LastError();
    }

    static std::u16string RawOf(const FinPIText& text) {
        // A block without raw text gives a null pointer, read here as an empty string so no string
        // is ever built from null.
        return text.RawText().Text() ? text.RawText().Text() : u"";
    }
};

struct WrittenFontCase {
    const char* label;
    twobyte font;
    const char16_t* commands;
};

class FirstFontWrittenTest : public FirstFontTest, public ::testing::WithParamInterface<WrittenFontCase> {};

TEST_P(FirstFontWrittenTest, TheHostReadsTheFontBackAndASecondRunChangesNothing) {
    const WrittenFontCase& c = GetParam();
    // With size 12 and italic, every expected command string below ends in ^size(12)^nfx(2).
    const FinPIFont font(c.font, 12, FinPIFont::kItalic);
    FinPIText text(kWoodwinds, 'txbl');
    ASSERT_TRUE(text.SetFirstFontInfoTo(font));
    EXPECT_EQ(RawOf(text), std::u16string(c.commands) + u"Woodwinds");
    ETextStyle style;
    // Parsing must stop exactly at the plain word and return this font, size and effects, so the
    // written commands are ones the host reads back.
    EXPECT_EQ(std::u16string(text.RawText().ParseLeadingTextStyleCaretCommands(style)), u"Woodwinds");
    EXPECT_EQ(style.font, c.font);
    EXPECT_EQ(style.size, 12);
    EXPECT_EQ(style.efx, FinPIFont::kItalic);
    eUniChar16 plain[32];
    text.GetPlainTextPrivate(plain, 32, 0, 0);
    EXPECT_EQ(std::u16string(plain), u"Woodwinds");

    const std::u16string once = RawOf(text);
    // The same font a second time must report no change and leave the raw text exactly as the
    // first call wrote it, with no error pending.
    EXPECT_FALSE(text.SetFirstFontInfoTo(font));
    EXPECT_EQ(RawOf(text), once);
    EXPECT_EQ(Pending(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Fonts, FirstFontWrittenTest,
    ::testing::Values(WrittenFontCase{"PlainName", 2, u"^font(Times)^size(12)^nfx(2)"},
                      WrittenFontCase{"OpeningParenthesis", 5, u"^font(Garamond (Pro)^size(12)^nfx(2)"},
                      WrittenFontCase{"NonAsciiName", 6, u"^font(Bodoni Pr\u00e9mier)^size(12)^nfx(2)"}),
    CaseLabel);

struct RefusedFontCase {
    const char* label;
    twobyte font;
    const char* reason;
};

class FirstFontRefusedTest : public FirstFontTest, public ::testing::WithParamInterface<RefusedFontCase> {};

TEST_P(FirstFontRefusedTest, TheTextStaysAndTheReasonIsParked) {
    const RefusedFontCase& c = GetParam();
    FinPIText text(kWoodwinds, 'txbl');
    EXPECT_FALSE(text.SetFirstFontInfoTo(FinPIFont(c.font, 12, 0)));
    EXPECT_EQ(RawOf(text), kWoodwinds);
    // The pending function name keeps only the first 49 characters of the signature, hence the
    // substr.
    EXPECT_EQ(PendingText(), c.reason);
    EXPECT_EQ(PendingFunction(),
              std::string("tbool FinPIText::SetFirstFontInfoTo(const FinPIFont&)").substr(0, 49));
}

INSTANTIATE_TEST_SUITE_P(
    Fonts, FirstFontRefusedTest,
    ::testing::Values(
        RefusedFontCase{
            "ClosingParenthesis", 3,
            "A font command cannot name a font whose name holds ')': the command would end there."},
        RefusedFontCase{"Comma", 4,
                        "A font command cannot name a font whose name holds ',': its name would end there."},
        RefusedFontCase{"FontTheDocumentLacks", 9,
                        "The document has no font of that number, so no font command can name it."},
        RefusedFontCase{"NameOfAnotherFont", 7, "The host reads the font command back as another font."}),
    CaseLabel);

}  // namespace
