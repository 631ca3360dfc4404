/*
 * Checks what FXSim_NewDocument puts into a fresh document: a fixed set of preference, clef, font
 * and document-wide records with known sizes, alongside the measure, staff and instrument records.
 * Records are read through the shared Load and Exists helpers. LoadAs copies a record's bytes into
 * its struct so that single fields can be compared. The parameterised suite checks only presence
 * and size, while the fixed tests check chosen values such as page size, stem length and clef
 * offsets. One test shows that the number of layer preferences follows the layer maximum in force
 * when a document is made.
 */
#include <algorithm>
#include <cstring>
#include <ostream>
#include <string>

#include "CaseNames.h"
#include "EngineTest.h"
#include "FXRecords.h"
#include "RecordTestHelpers.h"

namespace {

using case_names::PrintTo;

class NewDocumentDefaultsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        document = FXSim_NewDocument("defaults", 2, 3);
    }

    // Fails the test when the stored size differs from the struct's, but copies only the smaller
    // of the two, so neither buffer is overrun. Any bytes not copied keep the zero from
    // value-initialisation.
    template <class Record>
    Record LoadAs(EXTAG tag, EDataID id) {
        const Bytes bytes = Load(tag, id);
        Record record{};
        EXPECT_EQ(bytes.size(), sizeof record);
        std::memcpy(&record, bytes.data(), std::min(bytes.size(), sizeof record));
        return record;
    }

    utwobyte document = 0;
};

// Records every new document holds, with their size.
struct DefaultCase {
    const char* name;
    EXTAG tag;
    EDataID id;
    std::size_t size;
};

// Builds its own FXSim_NewDocument("defaults", 1, 1) without keeping the handle. Load reads from
// it because the new document becomes the current one.
class DefaultRecordTest : public EngineTestWithParam<DefaultCase> {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        FXSim_NewDocument("defaults", 1, 1);
    }
};

TEST_P(DefaultRecordTest, NewDocumentHoldsIt) {
    const DefaultCase& c = GetParam();
    EXPECT_EQ(Load(c.tag, c.id).size(), c.size);
}

// PrefsId selects a preference number, and OtherId(kDocumentRecord, 0) selects the document-wide
// record. First and last pairs (layers 0 and 3, staff names 1 and 128, fonts 1 and 39, file header
// 0 and 31) check both ends of each run.
INSTANTIATE_TEST_SUITE_P(
    Records, DefaultRecordTest,
    ::testing::Values(DefaultCase{"DistancePrefs", EDTDistancePrefs_TAG, PrefsId(0), 76},
                      DefaultCase{"SizePrefs", EDTSizePrefs_TAG, PrefsId(0), 54},
                      DefaultCase{"MiscDocPrefs", EDTMiscDocPrefs_TAG, PrefsId(0), 104},
                      DefaultCase{"MusicCharsPrefs", EDTMusicCharsPrefs2012_TAG, PrefsId(0), 320},
                      DefaultCase{"TiePrefs", EDTTiePrefs_TAG, PrefsId(0), 48},
                      DefaultCase{"TiePlacementPrefs", EDTTiePlacementPrefs_TAG, PrefsId(0), 48},
                      DefaultCase{"TieContourPrefs", EDTTieContourPrefs_TAG, PrefsId(0), 60},
                      DefaultCase{"TupletPrefs", EDTTupletPrefs2005_TAG, PrefsId(0), 30},
                      DefaultCase{"ScorePageFormat", EDTPageFormatPrefs_TAG, PrefsId(0), 48},
                      DefaultCase{"PartPageFormat", EDTPageFormatPrefs_TAG, PrefsId(1), 48},
                      DefaultCase{"ChordPrefs", EDTChordPrefs_TAG, PrefsId(0), 12},
                      DefaultCase{"MultimeasureRestPrefs", EDTMMRestDefaultPrefs_TAG, PrefsId(0), 24},
                      DefaultCase{"SmartShapePrefs", EDTSmartShapePrefs_TAG, PrefsId(0), 108},
                      DefaultCase{"FirstLayer", EDTLayerPrefs_TAG, PrefsId(0), 4},
                      DefaultCase{"LastLayer", EDTLayerPrefs_TAG, PrefsId(3), 4},
                      DefaultCase{"GridsGuidesPrefs", EDTGridsGuidesPrefs_TAG, PrefsId(0), 132},
                      DefaultCase{"GeneralPrefs", EDTGeneralPrefs2008_TAG, PrefsId(0), 66},
                      DefaultCase{"TextPrefs", 'pfTX', PrefsId(0), 120},
                      DefaultCase{"FirstStaffNamePrefs", 'pfSN', PrefsId(1), 14},
                      DefaultCase{"LastStaffNamePrefs", 'pfSN', PrefsId(128), 14},
                      DefaultCase{"ScPrefs", 'pfSC', PrefsId(0), 24},
                      DefaultCase{"PbPrefs", 'pfPB', PrefsId(0), 44},
                      DefaultCase{"RpPrefs", 'pfRP', PrefsId(0), 40},
                      DefaultCase{"SpPrefs", 'pfSP', PrefsId(0), 36},
                      DefaultCase{"TrebleClef", EDTClefDef2012_TAG, PrefsId(0), 20},
                      DefaultCase{"BassClef", EDTClefDef2012_TAG, PrefsId(1), 20},
                      DefaultCase{"FirstFontEntry", EViriziFont_TAG, PrefsId(1), 6},
                      DefaultCase{"LastFontEntry", EViriziFont_TAG, PrefsId(39), 6},
                      DefaultCase{"ConcertPitch", 'ot12', OtherId(kDocumentRecord, 0), 12},
                      DefaultCase{"ClefChanges", 'ot13', OtherId(kDocumentRecord, 0), 12},
                      DefaultCase{"TupletStems", 'ot14', OtherId(kDocumentRecord, 0), 12},
                      DefaultCase{"Stems", 'ot20', OtherId(kDocumentRecord, 0), 12},
                      DefaultCase{"Ot23", 'ot23', OtherId(kDocumentRecord, 0), 12},
                      DefaultCase{"BeamPrefs", EDTBeamPreferences_TAG, OtherId(kDocumentRecord, 0), 12},
                      DefaultCase{"TupletMirror", 'ot56', OtherId(kDocumentRecord, 0), 12},
                      DefaultCase{"BeamWidth", 'ot62', OtherId(kDocumentRecord, 0), 12},
                      DefaultCase{"Ot04", 'ot04', OtherId(kDocumentRecord, 0), 12},
                      DefaultCase{"Ot66", 'ot66', OtherId(kDocumentRecord, 0), 12},
                      DefaultCase{"Ot79", 'ot79', OtherId(kDocumentRecord, 0), 12},
                      DefaultCase{"Ot80", 'ot80', OtherId(kDocumentRecord, 0), 12},
                      DefaultCase{"Ot91", 'ot91', OtherId(kDocumentRecord, 0), 12},
                      DefaultCase{"O15_26", 'O\01726', OtherId(kDocumentRecord, 0), 180},
                      DefaultCase{"O9_90", 'O\01190', OtherId(kDocumentRecord, 0), 108},
                      DefaultCase{"O4_98", 'O\00498', OtherId(kDocumentRecord, 0), 48},
                      DefaultCase{"FileHeader", FileInfo_TAG, OtherId(1, 0), 12},
                      DefaultCase{"FileHeaderEnd", FileInfo_TAG, OtherId(1, 31), 12}),
    CaseLabel);

TEST_F(NewDocumentDefaultsTest, OneLayerPreferencePerLayerOffered) {
    // Raising the maximum before a document is made gives it layer preferences 0 to 7 and none at
    // 8.
    FXSim_SetMaxLayers(8);
    FXSim_NewDocument("eight layers", 1, 1);
    EXPECT_TRUE(Exists(EDTLayerPrefs_TAG, PrefsId(7)));
    EXPECT_FALSE(Exists(EDTLayerPrefs_TAG, PrefsId(8)));
    // Switching back to the fixture's document shows that its layer count was fixed when it was
    // made: it has no layer 4, matching LastLayer at 3.
    ASSERT_NE(FX_SetCurrentViriziDocument(document, kVersion), 0);
    EXPECT_FALSE(Exists(EDTLayerPrefs_TAG, PrefsId(4)));
}

// Packed 32-bit fields are copied before they are compared.
TEST_F(NewDocumentDefaultsTest, PagesAreLetterSizedWithMargins) {
    // The score (0) and part (1) page formats must both get the same size and margins.
    for (const CMPER view : {0, 1}) {
        const auto format = LoadAs<EDTPageFormatPrefs>(EDTPageFormatPrefs_TAG, PrefsId(view));
        // fourbyte{...} makes a temporary copy, because EXPECT_EQ binds its arguments by reference
        // and a reference cannot bind to a packed member.
        EXPECT_EQ(fourbyte{format.pageWidth}, 2448) << view;
        EXPECT_EQ(fourbyte{format.pageHeight}, 3168) << view;
        EXPECT_EQ(format.leftMargin, 144) << view;
        // Top and right margins are stored negative, left and bottom positive.
        EXPECT_EQ(format.topMargin, -144) << view;
        EXPECT_EQ(format.bottomMargin, 144) << view;
        EXPECT_EQ(format.rightMargin, -144) << view;
    }
}

TEST_F(NewDocumentDefaultsTest, StemsAreNormallyEightyFourUnitsLong) {
    // The 'ot20' record is read through the general EDTOther12 layout, and its fifth word holds
    // the stem length.
    EXPECT_EQ(LoadAs<EDTOther12>('ot20', OtherId(kDocumentRecord, 0)).words[4], 84);
}

TEST_F(NewDocumentDefaultsTest, ClefsPlaceMiddleC) {
    // Clef definitions 0 to 3 each carry their own staff offset, and no definition exists at 4.
    EXPECT_EQ(LoadAs<EDTClefDef2012>(EDTClefDef2012_TAG, PrefsId(0)).staffOffset, -10);
    EXPECT_EQ(LoadAs<EDTClefDef2012>(EDTClefDef2012_TAG, PrefsId(1)).staffOffset, 2);
    EXPECT_EQ(LoadAs<EDTClefDef2012>(EDTClefDef2012_TAG, PrefsId(2)).staffOffset, -4);
    EXPECT_EQ(LoadAs<EDTClefDef2012>(EDTClefDef2012_TAG, PrefsId(3)).staffOffset, -2);
    EXPECT_FALSE(Exists(EDTClefDef2012_TAG, PrefsId(4)));
}

TEST_F(NewDocumentDefaultsTest, FontTableNamesMusicAndTextFonts) {
    // The dump lists font names by number; the first font entry record is then read raw for its
    // font ID and size.
    const std::string dump = FXSim_DumpDocument(document);
    EXPECT_NE(dump.find("font 1: Maestro\n"), std::string::npos);
    EXPECT_NE(dump.find("font 2: Times\n"), std::string::npos);
    const auto entry = LoadAs<EViriziFont>(EViriziFont_TAG, PrefsId(1));
    EXPECT_EQ(entry.fontID, 2);
    EXPECT_EQ(entry.size, 12);
}

TEST_F(NewDocumentDefaultsTest, ExistingRecordsStay) {
    // A 26-byte measure record for measure 1, a 132-byte staff record for staff 2, and instrument
    // record OtherId(0, 1) pointing at staff 2 must all be present next to the defaults.
    EXPECT_EQ(Load(EDTMeasureSpec2005_TAG, OtherId(1, 0)).size(), 26u);
    EXPECT_EQ(Load(EDTStaffSpec2012_TAG, OtherId(2, 0)).size(), 132u);
    EXPECT_EQ(LoadAs<EDTInstrumentUsed>(EDTInstrumentUsed_TAG, OtherId(0, 1)).staff, 2);
}

}  // namespace
