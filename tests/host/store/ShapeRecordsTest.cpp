/*
 * Checks records of one tag that hold shape data: a 66-byte header whose words at 50, 54, 58 and
 * 62 give the instruction offset, path data offset, instruction count and coordinate count,
 * followed by instructions and path data. Saving such a record keeps a 12-byte record of a second
 * tag in step with the two counts. Deleting the shape removes that record. A saved score file must
 * restore every shape byte for byte: the shapes the cases mark as listed are written as
 * instruction words and coordinates in a shapes section, and the rest as plain record bytes.
 * Malformed shape entries in a file make the open fail.
 */
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "CaseNames.h"
#include "EngineTest.h"
#include "RecordTestHelpers.h"
#include "ScoreFileHelpers.h"

namespace {

using case_names::PrintTo;

constexpr EXTAG kShape = 'SOSD';
constexpr EXTAG kShapeHeader = 'otSD';
constexpr std::size_t kHeaderSize = 66;

// A shape's data: header word 0 and a recognisable header, instructions of instructionSize bytes and
// path data of pathDataSize bytes, each numbered by its bytes, the coordinates given.
Bytes ShapeBytes(std::uint32_t instructions, std::uint32_t instructionSize, std::vector<float> coordinates,
                 std::uint32_t pathDataSize) {
    // For example, ShapeBytes(3, 6, {1.5F, 2.5F}, 12) gives 66 + 18 + 24 = 108 bytes, with path
    // data starting at 84.
    Bytes bytes(kHeaderSize + instructions * instructionSize + coordinates.size() * pathDataSize);
    for (std::size_t k = 0; k < bytes.size(); ++k) {
        // The fill k*7+1, wrapped to a byte, makes each region's bytes recognisable; the header
        // fields and coordinates are written over it afterwards.
        bytes[k] = static_cast<std::uint8_t>(k * 7 + 1);
    }
    const auto count = static_cast<std::uint32_t>(coordinates.size());
    SetField<std::uint32_t>(bytes, 50, kHeaderSize);
    SetField<std::uint32_t>(bytes, 54,
                            static_cast<std::uint32_t>(kHeaderSize + instructions * instructionSize));
    SetField<std::uint32_t>(bytes, 58, instructions);
    SetField<std::uint32_t>(bytes, 62, count);
    for (std::uint32_t k = 0; k < count; ++k) {
        // Each coordinate's float sits at the start of its path datum, and the datum's remaining
        // bytes keep the fill.
        SetField<float>(bytes, kHeaderSize + instructions * instructionSize + k * pathDataSize,
                        coordinates[k]);
    }
    return bytes;
}

class ShapeRecordsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        document = FXSim_NewDocument("shapes", 1, 1);
        ASSERT_NE(document, 0);
    }

    // The score saved and reopened: its text, and whether the reopened score holds the same shape records.
    std::string SaveAndReopen() {
        const std::string path = folder.File("score.json");
        EXPECT_NE(FXSim_SaveScore(document, path.c_str()), 0) << FXSim_LastError();
        // Listings and data are taken before the open, so the checks after it compare what the
        // file brought back.
        const auto before = ListTag(kShape, 1);
        const auto headersBefore = ListTag(kShapeHeader, 1);
        std::vector<Bytes> data;
        for (const auto& [words, size] : before) {
            data.push_back(Load(kShape, OtherId(static_cast<CMPER>(words[0]), 0)));
        }
        EXPECT_NE(FXSim_OpenScore(path.c_str()), 0) << FXSim_LastError();
        EXPECT_EQ(ListTag(kShape, 1), before);
        EXPECT_EQ(ListTag(kShapeHeader, 1), headersBefore);
        for (std::size_t k = 0; k < before.size(); ++k) {
            EXPECT_EQ(Load(kShape, OtherId(static_cast<CMPER>(before[k].first[0]), 0)), data[k]);
        }
        // The file's text, so callers can search how the shapes were written.
        return ReadText(path);
    }

    utwobyte document = 0;
    TempFolder folder;
};

TEST_F(ShapeRecordsTest, WritingAShapeKeepsItsHeaderRecordInStep) {
    ASSERT_TRUE(Save(kShape, OtherId(4, 0), ShapeBytes(3, 6, {1.5F, 2.5F}, 12)));
    Bytes header = Load(kShapeHeader, OtherId(4, 0));
    // Word 0 of the header record is the instruction count, 3, and word 2 is the coordinate count,
    // 2.
    ASSERT_EQ(header.size(), 12u);
    EXPECT_EQ(FieldOf<twobyte>(header, 0), 3);
    EXPECT_EQ(FieldOf<twobyte>(header, 2), 2);

    // Rewriting the shape with no instructions and no coordinates brings both counts back to 0.
    ASSERT_TRUE(Save(kShape, OtherId(4, 0), ShapeBytes(0, 0, {}, 0)));
    header = Load(kShapeHeader, OtherId(4, 0));
    EXPECT_EQ(FieldOf<twobyte>(header, 0), 0);
    EXPECT_EQ(FieldOf<twobyte>(header, 2), 0);

    EDataID id = OtherId(4, 0);
    // Deleting the shape also removes its header record.
    ASSERT_NE(FX_DeleteEData(kShape, &id, kVersion), 0);
    EXPECT_FALSE(Exists(kShapeHeader, OtherId(4, 0)));
}

TEST_F(ShapeRecordsTest, DataWhoseListsLieOutsideItStillCountsAsADrawing) {
    Bytes bytes = ShapeBytes(2, 6, {1.0F}, 8);
    // The data is 66 + 12 + 8 = 86 bytes, so a path data offset of 0xFFFFFFF0 points far past its
    // end, yet the counts still reach the header record.
    SetField<std::uint32_t>(bytes, 54, 0xFFFFFFF0);
    ASSERT_TRUE(Save(kShape, OtherId(5, 0), bytes));
    const Bytes header = Load(kShapeHeader, OtherId(5, 0));
    EXPECT_NE(FieldOf<twobyte>(header, 0), 0);
    EXPECT_NE(FieldOf<twobyte>(header, 2), 0);
}

struct FileCase {
    const char* name;
    Bytes bytes;
    bool listed;  // in the shapes section rather than as bytes among the records
};

class ShapeFileTest : public ShapeRecordsTest, public ::testing::WithParamInterface<FileCase> {};

TEST_P(ShapeFileTest, AScoreFileCarriesEveryShapeExactly) {
    ASSERT_TRUE(Save(kShape, OtherId(9, 0), GetParam().bytes));
    const std::string text = SaveAndReopen();
    // The shape shows up under number 9 in the shapes section exactly when the case is listed;
    // otherwise its record appears among the raw records with its tag.
    EXPECT_EQ(text.find(R"({"number": 9,)") != std::string::npos, GetParam().listed);
    if (!GetParam().listed) {
        EXPECT_NE(text.find(R"("tag": "SOSD")"), std::string::npos);
    }
}

// Takes the bytes by value, so each case changes its own copy.
Bytes WithWord(Bytes bytes, std::size_t at, std::uint32_t value) {
    SetField(bytes, at, value);
    return bytes;
}

// The unlisted cases are a NaN coordinate, 7-byte instructions, an instruction offset of 70 that
// leaves a gap after the 66-byte header, an instruction count of 0x40000000 that runs past the
// data, and 20 bytes too short for a header. Each still has to reopen byte for byte through
// SaveAndReopen.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeFileTest,
    ::testing::Values(FileCase{"drawing", ShapeBytes(3, 6, {0.25F, -12.5F, -0.0F}, 12), true},
                      FileCase{"nothingToDraw", ShapeBytes(0, 0, {}, 0), true},
                      FileCase{"largeCoordinates", ShapeBytes(1, 8, {3.4e38F, 1e-45F}, 8), true},
                      FileCase{"notANumber", ShapeBytes(1, 6, {std::numeric_limits<float>::quiet_NaN()}, 8),
                               false},
                      FileCase{"oddInstructions", ShapeBytes(2, 7, {1.0F}, 8), false},
                      FileCase{"gapAfterHeader", WithWord(ShapeBytes(0, 0, {1.0F, 2.0F}, 8), 50, 70), false},
                      FileCase{"countBeyondData", WithWord(ShapeBytes(2, 6, {}, 0), 58, 0x40000000), false},
                      FileCase{"shorterThanAHeader", Bytes(20, 3), false}),
    CaseLabel);

TEST_F(ShapeRecordsTest, TheFileListsAShapeAsWordsAndCoordinates) {
    ASSERT_TRUE(Save(kShape, OtherId(2, 0), ShapeBytes(1, 6, {2.5F}, 10)));
    const std::string text = SaveAndReopen();
    const auto at = text.find("\"number\": 2");
    ASSERT_NE(at, std::string::npos);
    // One line of the file, from the shape's number to the newline: the coordinate appears as the
    // quoted string "2.5" and the instructions as nested arrays.
    const std::string line = text.substr(at, text.find('\n', at) - at);
    EXPECT_NE(line.find("\"2.5\""), std::string::npos) << line;
    EXPECT_NE(line.find("\"instructions\": [["), std::string::npos) << line;
}

TEST_F(ShapeRecordsTest, AShapeWithoutItsHeaderRecordReopensWithoutOne) {
    ASSERT_TRUE(Save(kShape, OtherId(6, 0), ShapeBytes(1, 6, {1.0F}, 8)));
    EDataID header = OtherId(6, 0);
    // Only the header record is deleted, and reopening must not rebuild it from the shape.
    ASSERT_NE(FX_DeleteEData(kShapeHeader, &header, kVersion), 0);
    SaveAndReopen();
    EXPECT_FALSE(Exists(kShapeHeader, OtherId(6, 0)));
}

struct BadFile {
    const char* name;
    const char* shape;
};

// An all-zero header array put in place of each HEADER placeholder.
constexpr const char* kHeader = "[0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0]";

class ShapeFileErrorsTest : public ShapeRecordsTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(ShapeFileErrorsTest, AMalformedShapeIsRefused) {
    std::string shape = GetParam().shape;
    // The search restarts from the beginning after each replacement, and it ends because kHeader
    // contains no HEADER.
    for (auto at = shape.find("HEADER"); at != std::string::npos; at = shape.find("HEADER")) {
        shape.replace(at, 6, kHeader);
    }
    const std::string path = folder.File("bad.json");
    // A minimal file whose only content is the shapes section; each case is expected to make the
    // open return 0.
    WriteText(path, R"({"format": "fxscore", "version": 2, "name": "bad", "shapes": [)" + shape + "]}");
    EXPECT_EQ(FXSim_OpenScore(path.c_str()), 0);
}

// Each case breaks one rule: a one-element header, number 0, instruction lists of different
// lengths, an empty instruction, a coordinate that is not a number or has trailing text, a path
// datum without its word, a word of 70000 that is too big for 16 bits, number 1 listed twice, and
// an unknown member.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeFileErrorsTest,
    ::testing::Values(
        BadFile{"shortHeader", R"({"number": 1, "header": [0], "instructions": [], "pathData": []})"},
        BadFile{"numberZero", R"({"number": 0, "header": HEADER, "instructions": [], "pathData": []})"},
        BadFile{"unequalInstructions",
                R"({"number": 1, "header": HEADER, "instructions": [[1,2],[1]], "pathData": []})"},
        BadFile{"emptyInstruction",
                R"({"number": 1, "header": HEADER, "instructions": [[]], "pathData": []})"},
        BadFile{"coordinateNotANumber",
                R"({"number": 1, "header": HEADER, "instructions": [], "pathData": [["x", 1]]})"},
        BadFile{"coordinateWithTail",
                R"({"number": 1, "header": HEADER, "instructions": [], "pathData": [["1.5x", 1]]})"},
        BadFile{"pathDatumWithoutWord",
                R"({"number": 1, "header": HEADER, "instructions": [], "pathData": [["1.5"]]})"},
        BadFile{"wordOutOfRange",
                R"({"number": 1, "header": HEADER, "instructions": [[70000]], "pathData": []})"},
        BadFile{"listedTwice", R"({"number": 1, "header": HEADER, "instructions": [], "pathData": []},
                                  {"number": 1, "header": HEADER, "instructions": [], "pathData": []})"},
        BadFile{"unknownMember",
                R"({"number": 1, "header": HEADER, "instructions": [], "pathData": [], "x": 1})"}),
    CaseLabel);

}  // namespace
