/*
 * Checks how FinPIDoc handles font numbers and names: serializing a name, reading one back,
 * translating a number from one document's font table to another's, and comparing fonts across
 * documents. DocumentFontTest opens two documents and works only with font 0 and a number no table
 * names. NamedFontTest adds the Times number of the first document and can open a score whose JSON
 * font table numbers the fonts differently. Within one document, or against kAnyDocument, fonts
 * compare by number; across documents they match by name.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "FXSim.h"
#include "FinPIDoc.h"
#include "RecordsTest.h"

namespace {

// Two open documents; fonts without a name and the font 0 need nothing of the host's font tables.
class DocumentFontTest : public RecordsTest {
protected:
    void SetUp() override {
        RecordsTest::SetUp();
        m_first = FinPIDoc(NewDocument());
        // The second document opened stays current, as NamesAndNumbersAreTheDocuments confirms.
        m_second = FinPIDoc(NewDocument());
    }

    // A font number that neither document's table names.
    static constexpr twobyte kNoName = 999;
    FinPIDoc m_first;
    FinPIDoc m_second;
};

TEST_F(DocumentFontTest, AFontWithoutANameSerializesAsOneZeroByte) {
    unsigned char buf[4] = {9, 9, 9, 9};
    // With a null buffer the call only reports the size needed: one byte for the terminator alone.
    EXPECT_EQ(m_first.GetFontNameForSerialization(kNoName, nullptr, 0), 1);
    EXPECT_EQ(m_first.GetFontNameForSerialization(kNoName, buf, sizeof buf), 1);
    EXPECT_EQ(buf[0], 0);
    // Only that one byte is written; the rest of buf keeps its 9s.
    EXPECT_EQ(buf[1], 9);
    EXPECT_EQ(m_first.GetFontNumFromSerializedName(buf, 1), 0);
    EXPECT_EQ(m_first.GetFontNumFromSerializedName(nullptr, 0), 0);
}

TEST_F(DocumentFontTest, WithinOneDocumentATargetFontIsTheSameNumber) {
    // A handle rebuilt from the same ID counts as the same document, so even the unnamed number
    // passes through unchanged.
    EXPECT_EQ(m_first.GetTargetFontID(kNoName, m_first), kNoName);
    EXPECT_EQ(m_first.GetTargetFontID(5, FinPIDoc(m_first.ID())), 5);
    // Across documents font 0 stays 0, and a number without a name has nothing to match, so it
    // becomes 0 too.
    EXPECT_EQ(m_second.GetTargetFontID(0, m_first), 0);
    EXPECT_EQ(m_second.GetTargetFontID(kNoName, m_first), 0);
}

TEST_F(DocumentFontTest, TheFontZeroIsOnlyTheFontZero) {
    EXPECT_TRUE(m_first.IsSameFont(0, 0, m_second));
    EXPECT_FALSE(m_first.IsSameFont(0, 5, m_second));
    EXPECT_FALSE(m_first.IsSameFont(5, 0, m_second));
    EXPECT_FALSE(m_first.IsSameFont(kNoName, kNoName, m_second));
}

TEST_F(DocumentFontTest, WithinOneDocumentOrNoneFontsAreTheSameByNumber) {
    EXPECT_TRUE(m_first.IsSameFont(kNoName, kNoName, m_first));
    EXPECT_FALSE(m_first.IsSameFont(1, 2, m_first));
    const FinPIDoc any(FinPIDoc::kAnyDocument);
    // kAnyDocument as the other side compares by number.
    EXPECT_TRUE(m_first.IsSameFont(7, 7, any));
    EXPECT_FALSE(any.IsSameFont(7, 8, m_second));
}

TEST_F(DocumentFontTest, ASerializedNameWithoutTerminatorIsCutToTheNameSize) {
    const std::string longName(400, 'x');
    // The 400 bytes carry no terminator; at most kFontNameSize of them are read, and that name
    // matches no font.
    EXPECT_EQ(m_first.GetFontNumFromSerializedName(longName.data(), static_cast<long>(longName.size())), 0);
}

// Fonts that the documents name: every new document names Maestro and Times.
class NamedFontTest : public DocumentFontTest {
protected:
    void SetUp() override {
        DocumentFontTest::SetUp();
        m_times = m_first.FontNameToNum(&kTimes);
        ASSERT_NE(m_times, 0);
    }

    // A document whose font table is given as the JSON array of a score file.
    static FinPIDoc DocumentWithFonts(const std::string& fonts) {
        // The file name is fixed, so each call overwrites the file of the previous one.
        const auto path = (std::filesystem::path(::testing::TempDir()) / "finpi-fonts.json").string();
        std::ofstream(path) << R"({"format": "fxscore", "version": 2, "name": "Fonts",
                                   "base": {"staves": 2, "measures": 2}, "fonts": )"
                            << fonts << "}";
        // Callers check ID() != 0 before relying on the opened document.
        return FinPIDoc(FXSim_OpenScore(path.c_str()));
    }

    static constexpr char kTimes[FinPIDoc::kFontNameSize] = "Times";
    twobyte m_times = 0;
};

TEST_F(NamedFontTest, NamesAndNumbersAreTheDocuments) {
    char name[FinPIDoc::kFontNameSize] = {};
    ASSERT_TRUE(m_first.FontNumToName(m_times, &name));
    EXPECT_STREQ(name, "Times");
    static constexpr char kUnknown[FinPIDoc::kFontNameSize] = "No Such Font";
    EXPECT_EQ(m_first.FontNameToNum(&kUnknown), 0);
    EXPECT_FALSE(m_first.FontNumToName(kNoName, &name));
    // A failed lookup leaves name empty rather than still holding "Times".
    EXPECT_STREQ(name, "");
    // Font lookups in m_first leave the second document current.
    EXPECT_EQ(FX_GetCurrentViriziDocument(FX_INTERFACE_VERSION), m_second.ID());
}

TEST_F(NamedFontTest, ASerializedNameCarriesItsTerminator) {
    char buf[16] = {};
    // Five letters plus the terminator make 6 bytes.
    EXPECT_EQ(m_first.GetFontNameForSerialization(m_times, nullptr, 0), 6);
    EXPECT_EQ(m_first.GetFontNameForSerialization(m_times, buf, sizeof buf), 6);
    EXPECT_STREQ(buf, "Times");
    // A buffer of 3 takes only 3 bytes, and the call reports that count.
    EXPECT_EQ(m_first.GetFontNameForSerialization(m_times, buf, 3), 3);
    // Reading the name in the second document gives that document's own number for Times.
    EXPECT_EQ(m_second.GetFontNumFromSerializedName("Times", 6), m_second.FontNameToNum(&kTimes));
}

TEST_F(NamedFontTest, FontsAreMatchedByNameBetweenTablesThatNumberThemDifferently) {
    const FinPIDoc renumbered =
        DocumentWithFonts(R"([{"number": 4, "name": "Times"}, {"number": 9, "name": "Maestro"}])");
    ASSERT_NE(renumbered.ID(), 0);
    // Times must not already be 4 in m_first, or the checks below could pass by number alone.
    ASSERT_NE(m_times, 4);
    // The receiver is the target and the argument the source: m_times of m_first becomes 4 in
    // renumbered, and 4 maps back to m_times.
    EXPECT_EQ(renumbered.GetTargetFontID(m_times, m_first), 4);
    EXPECT_EQ(m_first.GetTargetFontID(4, renumbered), m_times);
    EXPECT_TRUE(m_first.IsSameFont(m_times, 4, renumbered));
    EXPECT_FALSE(m_first.IsSameFont(m_times, 9, renumbered));
    // An unnamed font matches nothing in another document.
    EXPECT_FALSE(m_first.IsSameFont(kNoName, 4, renumbered));
    // The 8 bytes include the terminator of "Maestro".
    EXPECT_EQ(renumbered.GetFontNumFromSerializedName("Maestro", 8), 9);
}

}  // namespace
