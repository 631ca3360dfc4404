/*
 * Tests the preference wrappers, each of which loads one main record plus single words taken from
 * shared records such as the distance, size and document-misc preferences. A typical test Loads a
 * wrapper from the seeded preferences, edits its fields and Commits. It then reads the raw records
 * back through Distances, Sizes, Misc and Get to see which words were written and which kept their
 * seeded values. Several cases set FinPI::FinaleVersion to show which records a wrapper reads or
 * writes on older hosts. The page-format tests also cover copying sizes, scaling and odd or even
 * margins between a format and a page record.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "CaseNames.h"
#include "FXSim.h"
#include "FinPIChordPrefs.h"
#include "FinPIMiscDocPrefs.h"
#include "FinPIPGRecord.h"
#include "FinPIPageFormatPrefs.h"
#include "FinPITiePrefs.h"
#include "FinPITupletPrefs.h"
#include "RecordsTest.h"

namespace {

using case_names::PrintTo;

class PreferenceWrapperTest : public RecordsTest {
protected:
    void SetUp() override {
        RecordsTest::SetUp();
        m_document = NewDocument();
        SeedPreferences();
    }

    // Reads the raw record straight from the document, bypassing the wrappers, so commit tests see
    // exactly which words landed.
    static EDTDistancePrefs Distances() {
        return *Get<EDTDistancePrefs>(EDTDistancePrefs_TAG, PrefsId(0), EDTDistancePrefs_VERSION);
    }
    static EDTSizePrefs Sizes() {
        return *Get<EDTSizePrefs>(EDTSizePrefs_TAG, PrefsId(0), EDTSizePrefs_VERSION);
    }
    static EDTMiscDocPrefs Misc() {
        return *Get<EDTMiscDocPrefs>(EDTMiscDocPrefs_TAG, PrefsId(0), EDTMiscDocPrefs_VERSION);
    }

    // The document SetUp made current, kept so a test can switch back to it after creating
    // another.
    utwobyte m_document = 0;
};

TEST_F(PreferenceWrapperTest, TiePreferencesLoadTheirRecordsAndTheTieSize) {
    FinPITiePrefs ties;
    // Set before Load to show that Load leaves reserved alone.
    ties.reserved = 5;
    ASSERT_TRUE(ties.Load());
    EXPECT_EQ(ties.sizeValue, 2024);
    EXPECT_EQ(ties.reserved, 5);
    EXPECT_EQ(ties.Ties().words0[0], 4000);
    EXPECT_EQ(ties.Placements().placements[1].startH, 4104);
    EXPECT_EQ(ties.Contours().word28, 4214);
    EXPECT_EQ(ties.GetSerializationVersion(), 1);
}

TEST_F(PreferenceWrapperTest, TiePreferencesCommitTheirRecordsAndOnlyTheTieSize) {
    FinPITiePrefs ties;
    ASSERT_TRUE(ties.Load());
    ties.sizeValue = -7;
    ties.Ties().word46 = 46;
    ties.Contours().word0 = 1;
    ASSERT_TRUE(ties.Commit());
    // Only word 48 of the size record takes sizeValue. Word 46 keeps the seeded 2023, so Commit
    // writes back that single word, not the whole size record.
    EXPECT_EQ(WordAt(Sizes(), 48), -7);
    EXPECT_EQ(WordAt(Sizes(), 46), 2023);
    EXPECT_EQ(Get<EDTTiePrefs>(EDTTiePrefs_TAG, PrefsId(0), EDTTiePrefs_VERSION)->word46, 46);
    EXPECT_EQ(Get<EDTTieContourPrefs>(EDTTieContourPrefs_TAG, PrefsId(0), EDTTieContourPrefs_VERSION)->word0,
              1);
}

// Both wrappers read a word from the size record, so deleting it makes both loads fail; the failed
// tie load leaves sizeValue at its earlier 3.
TEST_F(PreferenceWrapperTest, AWrapperThatCannotReadARecordLoadsNothing) {
    EDataID id = PrefsId(0);
    ASSERT_TRUE(FX_DeleteEData(EDTSizePrefs_TAG, &id, EDTSizePrefs_VERSION));
    FinPITiePrefs ties;
    ties.sizeValue = 3;
    EXPECT_FALSE(ties.Load());
    EXPECT_EQ(ties.sizeValue, 3);
    FinPITupletPrefs tuplets;
    EXPECT_FALSE(tuplets.Load());
}

// Commit writes into the document Load read from even while another document is current. The other
// document's dump is unchanged and it stays current, and the 9 is found only after switching back
// to m_document.
TEST_F(PreferenceWrapperTest, TiePreferencesCommitIntoTheDocumentTheyWereLoadedFrom) {
    FinPITiePrefs ties;
    ASSERT_TRUE(ties.Load());
    const utwobyte other = NewDocument();
    const std::string otherBefore = FXSim_DumpDocument(other);
    ties.sizeValue = 9;
    ASSERT_TRUE(ties.Commit());
    EXPECT_EQ(FXSim_DumpDocument(other), otherBefore);
    EXPECT_EQ(FX_GetCurrentViriziDocument(FX_INTERFACE_VERSION), other);
    ASSERT_TRUE(FX_SetCurrentViriziDocument(m_document, FX_INTERFACE_VERSION));
    EXPECT_EQ(WordAt(Sizes(), 48), 9);
}

struct TupletLoadCase {
    const char* label;
    ufourbyte hostVersion;
    ufourbyte layoutVersion;
    // Word +8 of the tuplet record after Load; misc23 holds the expected value of the misc23 field
    // after Load.
    utwobyte endSlot;  // 'pfTP' +8 after the load
    twobyte misc23;
};

class TupletLoadTest : public PreferenceWrapperTest, public ::testing::WithParamInterface<TupletLoadCase> {};

// From host 0x0A00 the +8 word and the fourth value come from 'ot56' and 'ot23'.
TEST_P(TupletLoadTest, ReadsTheRecordsOfTheHost) {
    const auto& c = GetParam();
    // The host version must be set before the wrapper is built, since LayoutVersion is checked
    // before any Load: 0x09FFFFFF gives 0x09000000, and later hosts give 0x0A000000.
    FinPI::FinaleVersion = c.hostVersion;
    FinPITupletPrefs tuplets;
    EXPECT_EQ(tuplets.Tuplets().LayoutVersion(), c.layoutVersion);
    // -1 marks misc23 as untouched. On 0x09FFFFFF, Load leaves it at -1 and word +8 at 5004; from
    // 0x0A000000 on, Load takes 235 and 564 from the misc records.
    tuplets.misc23 = -1;
    ASSERT_TRUE(tuplets.Load());
    EXPECT_EQ(tuplets.distance68, 1034);
    EXPECT_EQ(tuplets.distance70, 1035);
    EXPECT_EQ(tuplets.size52, 2026);
    EXPECT_EQ(tuplets.Tuplets().endSlotOrFlags, c.endSlot);
    EXPECT_EQ(tuplets.misc23, c.misc23);
}

INSTANTIATE_TEST_SUITE_P(Hosts, TupletLoadTest,
                         ::testing::Values(TupletLoadCase{"Host09FFFFFF", 0x09FFFFFF, 0x09000000, 5004, -1},
                                           TupletLoadCase{"Host0A000000", 0x0A000000, 0x0A000000, 564, 235},
                                           TupletLoadCase{"Host11000000", 0x11000000, 0x0A000000, 564, 235}),
                         CaseLabel);

// With 'ot56' deleted, Load still succeeds: word +8 keeps the tuplet record's own 5004, and misc23
// still comes from 'ot23'.
TEST_F(PreferenceWrapperTest, TupletPreferencesSkipAMissingMiscRecord) {
    EDataID id = OtherId(0xFFFE, 0);
    ASSERT_TRUE(FX_DeleteEData('ot56', &id, 0x09000000));
    FinPITupletPrefs tuplets;
    ASSERT_TRUE(tuplets.Load());
    EXPECT_EQ(tuplets.Tuplets().endSlotOrFlags, 5004);
    EXPECT_EQ(tuplets.misc23, 235);
}

struct TupletCommitCase {
    const char* label;
    ufourbyte hostVersion;
    // Whether the distance and size words reach their shared records.
    bool sharedWritten;  // 'pfDP' and 'pfSI'
    bool miscWritten;    // 'ot56' and 'ot23'
};

void PrintTo(const TupletCommitCase& c, std::ostream* os) {
    *os << "host " << std::hex << c.hostVersion;
}

class TupletCommitTest : public PreferenceWrapperTest,
                         public ::testing::WithParamInterface<TupletCommitCase> {};

TEST_P(TupletCommitTest, WritesTheRecordsOfTheHost) {
    const auto& c = GetParam();
    FinPI::FinaleVersion = c.hostVersion;
    FinPITupletPrefs tuplets;
    ASSERT_TRUE(tuplets.Load());
    tuplets.distance68 = 1;
    tuplets.distance70 = 2;
    tuplets.size52 = 3;
    tuplets.misc23 = 4;
    tuplets.Tuplets().endSlotOrFlags = 5;
    ASSERT_TRUE(tuplets.Commit());

    // The tuplet record is written on every host. The shared distance and size words are written
    // only from 0x08000000, and the misc words only from 0x0A000000; in each case not written, the
    // seeded value remains.
    EXPECT_EQ(Get<EDTTupletPrefs2005>(EDTTupletPrefs2005_TAG, PrefsId(0))->endSlotOrFlags, 5);
    EXPECT_EQ(WordAt(Distances(), 68), c.sharedWritten ? 1 : 1034);
    EXPECT_EQ(WordAt(Distances(), 70), c.sharedWritten ? 2 : 1035);
    EXPECT_EQ(WordAt(Sizes(), 52), c.sharedWritten ? 3 : 2026);
    // endSlotOrFlags is written to word 4 of 'ot56' and misc23 to word 5 of 'ot23'.
    EXPECT_EQ(GetMisc('ot56')->words[4], c.miscWritten ? 5 : 564);
    EXPECT_EQ(GetMisc('ot23')->words[5], c.miscWritten ? 4 : 235);
}

// Each threshold is tried on both sides: 0x07FFFFFF and 0x08000000 for the shared words,
// 0x09FFFFFF and 0x0A000000 for the misc words.
INSTANTIATE_TEST_SUITE_P(Hosts, TupletCommitTest,
                         ::testing::Values(TupletCommitCase{"Host07FFFFFF", 0x07FFFFFF, false, false},
                                           TupletCommitCase{"Host08000000", 0x08000000, true, false},
                                           TupletCommitCase{"Host09FFFFFF", 0x09FFFFFF, true, false},
                                           TupletCommitCase{"Host0A000000", 0x0A000000, true, true}),
                         CaseLabel);

struct PageFormatCase {
    const char* label;
    short number;
    twobyte distance;
    twobyte misc1;
    twobyte misc2;
    // Offsets given to WordAt for the distance value and the two misc values of this format
    // number.
    std::size_t distanceOffset;
    std::size_t misc1Offset;
    std::size_t misc2Offset;
};

void PrintTo(const PageFormatCase& c, std::ostream* os) {
    *os << "format " << c.number;
}

class PageFormatValuesTest : public PreferenceWrapperTest,
                             public ::testing::WithParamInterface<PageFormatCase> {};

TEST_P(PageFormatValuesTest, LoadsAndCommitsTheWordsOfItsFormat) {
    const auto& c = GetParam();
    FinPIPageFormatPrefs format(c.number);
    ASSERT_TRUE(format.Load());
    // Format 1 reads pageScaling 6104 and format 0 reads 6004, which shows each number loads its
    // own page-format record.
    EXPECT_EQ(format.Format().pageScaling, c.number == 1 ? 6104 : 6004);
    EXPECT_EQ(format.distanceValue, c.distance);
    EXPECT_EQ(format.miscValue1, c.misc1);
    EXPECT_EQ(format.miscValue2, c.misc2);

    format.distanceValue = -1;
    format.miscValue1 = -2;
    format.miscValue2 = -3;
    format.Format().facingPages = 1;
    ASSERT_TRUE(format.Commit());
    EXPECT_EQ(WordAt(Distances(), c.distanceOffset), -1);
    EXPECT_EQ(WordAt(Misc(), c.misc1Offset), -2);
    EXPECT_EQ(WordAt(Misc(), c.misc2Offset), -3);
    EXPECT_EQ(Get<EDTPageFormatPrefs>(EDTPageFormatPrefs_TAG, PrefsId(static_cast<CMPER>(c.number)),
                                      EDTPageFormatPrefs_VERSION)
                  ->facingPages,
              1);
}

// The score format (0) and the parts format (1) take their three values from different words: 74,
// 74 and 76 for the score, 72, 70 and 72 for the parts.
INSTANTIATE_TEST_SUITE_P(Formats, PageFormatValuesTest,
                         ::testing::Values(PageFormatCase{"ScoreFormat", 0, 1037, 3037, 3038, 74, 74, 76},
                                           PageFormatCase{"PartFormat", 1, 1036, 3035, 3036, 72, 70, 72}),
                         CaseLabel);

// LoadPageFormatFor replaces the record and all three values, so the edits to pageScaling and
// miscValue2 are lost; number 7 is refused.
TEST_F(PreferenceWrapperTest, LoadPageFormatForReadsTheFormatOfThatNumberAnew) {
    FinPIPageFormatPrefs format(FinPIPageFormatPrefs::kScoreFormat);
    ASSERT_TRUE(format.Load());
    format.Format().pageScaling = 1;
    format.miscValue2 = 2;
    ASSERT_TRUE(format.LoadPageFormatFor(FinPIPageFormatPrefs::kPartsFormat));
    EXPECT_EQ(format.Format().Cmper1(), FinPIPageFormatPrefs::kPartsFormat);
    EXPECT_EQ(format.Format().pageScaling, 6104);
    EXPECT_EQ(format.miscValue2, 3036);
    ASSERT_TRUE(format.LoadPageFormatFor(FinPIPageFormatPrefs::kScoreFormat));
    EXPECT_EQ(format.Format().pageScaling, 6004);
    EXPECT_EQ(format.miscValue2, 3038);
    EXPECT_FALSE(format.LoadPageFormatFor(7));
}

// A page format with distinct margins for odd and even pages.
EDTPageFormatPrefs FacingFormat(twobyte facing) {
    EDTPageFormatPrefs format{};
    format.pageHeight = 3000;
    format.pageWidth = 2000;
    format.pageScaling = 85;
    // Odd margins (-10, 11, 12, -13) and even margins (-20, 21, 22, -23) differ in every field, so
    // a test can tell which side was copied.
    format.topMargin = -10;
    format.leftMargin = 11;
    format.bottomMargin = 12;
    format.rightMargin = -13;
    format.evenTopMargin = -20;
    format.evenLeftMargin = 21;
    format.evenBottomMargin = 22;
    format.evenRightMargin = -23;
    format.facingPages = facing;
    return format;
}

struct PageMarginsCase {
    const char* label;
    twobyte facing;
    CMPER page;
    bool evenMargins;
};

void PrintTo(const PageMarginsCase& c, std::ostream* os) {
    *os << "facing " << c.facing << " page " << c.page;
}

class PageMarginsTest : public PreferenceWrapperTest,
                        public ::testing::WithParamInterface<PageMarginsCase> {};

// The four-byte fields of the host's 2-byte packed structs are compared by value, never by reference.
TEST_P(PageMarginsTest, UpdateToPageTakesTheMarginsOfItsSide) {
    const auto& c = GetParam();
    FinPIPageFormatPrefs format(0);
    // Assigning through the base type replaces the format record outright, with no Load.
    static_cast<EDTPageFormatPrefs&>(format.Format()) = FacingFormat(c.facing);
    FinPIPageRecord page(c.page, 0);
    // Setting 0x0100 beforehand checks that UpdateToPage keeps the other bits and only adds
    // 0x0002, because 85 % is a reduction.
    page.flags = 0x0100;

    format.UpdateToPage(page);
    EXPECT_EQ(fourbyte{page.height}, 3000);
    EXPECT_EQ(fourbyte{page.width}, 2000);
    EXPECT_EQ(page.percent, 85);
    EXPECT_EQ(page.flags, 0x0102);
    // Even margins are used only for an even page of a facing format: facing page 2 takes -20,
    // while facing page 3 and non-facing page 2 take -10.
    EXPECT_EQ(page.topMargin, c.evenMargins ? -20 : -10);
    EXPECT_EQ(page.leftMargin, c.evenMargins ? 21 : 11);
    EXPECT_EQ(page.bottomMargin, c.evenMargins ? 22 : 12);
    EXPECT_EQ(page.rightMargin, c.evenMargins ? -23 : -13);
}

TEST_P(PageMarginsTest, UpdateFromPageFillsTheMarginsOfItsSide) {
    const auto& c = GetParam();
    FinPIPageFormatPrefs format(0);
    static_cast<EDTPageFormatPrefs&>(format.Format()) = FacingFormat(0);
    format.miscValue2 = 4;
    FinPIPageRecord page(c.page, 0);
    page.height = 100;
    page.width = 200;
    page.percent = 50;
    page.topMargin = -1;
    page.leftMargin = 2;
    page.bottomMargin = 3;
    page.rightMargin = -4;

    // The page's margins go into the even set when evenMargins is true and into the odd set
    // otherwise, and the other side keeps FacingFormat's values. A last argument of 0 leaves
    // miscValue2 at 4, while 9 replaces it.
    format.UpdateFromPage(page, c.facing, 0);
    const EDTPageFormatPrefs& result = format.Format();
    EXPECT_EQ(fourbyte{result.pageHeight}, 100);
    EXPECT_EQ(fourbyte{result.pageWidth}, 200);
    EXPECT_EQ(result.pageScaling, 50);
    EXPECT_EQ(result.facingPages, c.facing);
    EXPECT_EQ(result.evenTopMargin, c.evenMargins ? -1 : -20);
    EXPECT_EQ(result.evenRightMargin, c.evenMargins ? -4 : -23);
    EXPECT_EQ(result.topMargin, c.evenMargins ? -10 : -1);
    EXPECT_EQ(result.leftMargin, c.evenMargins ? 11 : 2);
    EXPECT_EQ(format.miscValue2, 4);
    format.UpdateFromPage(page, c.facing, 9);
    EXPECT_EQ(format.miscValue2, 9);
}

INSTANTIATE_TEST_SUITE_P(Sides, PageMarginsTest,
                         ::testing::Values(PageMarginsCase{"FacingEvenPage", 1, 2, true},
                                           PageMarginsCase{"FacingOddPage", 1, 3, false},
                                           PageMarginsCase{"NotFacingEvenPage", 0, 2, false}),
                         CaseLabel);

struct HoldMarginsCase {
    const char* label;
    twobyte scaling;
    utwobyte flagsBefore;
    utwobyte flagsAfter;
};

class PageHoldMarginsTest : public PreferenceWrapperTest,
                            public ::testing::WithParamInterface<HoldMarginsCase> {};

// A page holds its margins (bit 0x0002) exactly when its reduction is not 100 %; other bits stay.
TEST_P(PageHoldMarginsTest, UpdateToPageHoldsTheMarginsOfAReducedPageOnly) {
    const auto& c = GetParam();
    FinPIPageFormatPrefs format(0);
    static_cast<EDTPageFormatPrefs&>(format.Format()) = FacingFormat(0);
    // Overrides only the scaling, so the scaling alone decides the 0x0002 bit.
    format.Format().pageScaling = c.scaling;
    FinPIPageRecord page(3, 0);
    page.flags = c.flagsBefore;

    format.UpdateToPage(page);
    EXPECT_EQ(page.percent, c.scaling);
    EXPECT_EQ(page.flags, c.flagsAfter);
}

// 100 % clears 0x0002 even when it was already set, while 85 % and 120 % both set it; 0x0100
// survives in every case.
INSTANTIATE_TEST_SUITE_P(Scalings, PageHoldMarginsTest,
                         ::testing::Values(HoldMarginsCase{"FullSize", 100, 0x0100, 0x0100},
                                           HoldMarginsCase{"FullSizeClearsAHeldPage", 100, 0x0102, 0x0100},
                                           HoldMarginsCase{"Reduced", 85, 0x0100, 0x0102},
                                           HoldMarginsCase{"Enlarged", 120, 0x0000, 0x0002}),
                         CaseLabel);

TEST_F(PreferenceWrapperTest, ChordPreferencesLoadAndCommitTheirDocumentWords) {
    FinPIChordPrefs chords;
    // Set before Load to show that Load leaves reserved alone.
    chords.reserved = 8;
    ASSERT_TRUE(chords.Load());
    EXPECT_EQ(chords.misc92, 3046);
    EXPECT_EQ(chords.misc94, 3047);
    EXPECT_EQ(chords.misc96, 3048);
    EXPECT_EQ(chords.misc100, 3050);
    EXPECT_EQ(chords.reserved, 8);
    EXPECT_EQ(chords.Chords().words0[0], 7000);

    chords.misc96 = -6;
    chords.misc100 = -10;
    chords.Chords().words0[1] = 1;
    ASSERT_TRUE(chords.Commit());
    EXPECT_EQ(WordAt(Misc(), 96), -6);
    // Word 98, which the chord wrapper does not hold, keeps the seeded 3049 between the committed
    // words 96 and 100.
    EXPECT_EQ(WordAt(Misc(), 98), 3049);
    EXPECT_EQ(WordAt(Misc(), 100), -10);
    EXPECT_EQ(Get<EDTChordPrefs>(EDTChordPrefs_TAG, PrefsId(0), EDTChordPrefs_VERSION)->words0[1], 1);
}

// Before 0x08000000, Commit still writes the chord record but leaves misc word 92 at 3046.
TEST_F(PreferenceWrapperTest, ChordPreferencesOnHostsBefore0x0800WriteOnlyTheirRecord) {
    FinPI::FinaleVersion = 0x07FFFFFF;
    FinPIChordPrefs chords;
    ASSERT_TRUE(chords.Load());
    chords.misc92 = -1;
    chords.Chords().words0[1] = 1;
    ASSERT_TRUE(chords.Commit());
    EXPECT_EQ(WordAt(Misc(), 92), 3046);
    EXPECT_EQ(Get<EDTChordPrefs>(EDTChordPrefs_TAG, PrefsId(0), EDTChordPrefs_VERSION)->words0[1], 1);
}

TEST_F(PreferenceWrapperTest, DocumentPreferencesTakeTheSpecialPartListFromThePitchRecord) {
    FinPIMiscDocPrefs misc;
    ASSERT_TRUE(misc.Load());
    // word80 matches the pitch record's word6 (603), and it reads 0 when that record is missing.
    EXPECT_EQ(misc.word80, 603);
    EXPECT_EQ(misc.word82, 3041);
}

TEST_F(PreferenceWrapperTest, AMissingPitchRecordReadsAsItsDefaults) {
    EDataID id = OtherId(0xFFFE, 0);
    ASSERT_TRUE(FX_DeleteEData(EDTPrefPGRecord_TAG, &id, EDTPrefPGRecord_VERSION));
    FinPIPGRecord pitch;
    // Load reports success without the record, but IsLoaded stays false and the defaults hold:
    // pitchDisplay 1 and word6 0.
    EXPECT_TRUE(pitch.Load());
    EXPECT_FALSE(pitch.IsLoaded());
    EXPECT_EQ(pitch.pitchDisplay, 1);
    EXPECT_EQ(pitch.word6, 0);

    FinPIMiscDocPrefs misc;
    ASSERT_TRUE(misc.Load());
    EXPECT_EQ(misc.word80, 0);
}

TEST_F(PreferenceWrapperTest, ThePitchRecordIsRecordNumber0xFFFE) {
    FinPIPGRecord pitch;
    EXPECT_EQ(pitch.Cmper1(), 0xFFFE);
    ASSERT_TRUE(pitch.Load());
    EXPECT_TRUE(pitch.IsLoaded());
    EXPECT_EQ(pitch.word6, 603);
    // Init(0) restores the same defaults that a missing record yields.
    pitch.Init(0);
    EXPECT_EQ(pitch.pitchDisplay, 1);
    EXPECT_EQ(pitch.word6, 0);
}

}  // namespace
