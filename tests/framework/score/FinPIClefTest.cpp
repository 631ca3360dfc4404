/*
 * Tests for clef definitions. Each FinPIClef reads and writes one element of the document's clef
 * table, and FinPIClefArrayRaw loads that table whole. The tests check that Save and Commit
 * rewrite only their own element in place, and that saving past the end or with no table fails
 * with a parked error. They also cover how a serialized definition carries its dependents into
 * another document: a shape drawing when the shape flag is set, and a font found by name when only
 * the font flag is set. SetUp gives every test a new document, whose table starts with four
 * definitions.
 */
#include "FinPIClef.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "CaseNames.h"
#include "FXSim.h"
#include "FinPIClefArrayRaw.h"
#include "FinPIDoc.h"
#include "FinPIShape.h"
#include "ScoreTest.h"

namespace {

using case_names::PrintTo;
using Bytes = std::vector<std::uint8_t>;

// The test stores its own shape record under this tag and version, so that shape number 3 names a
// real drawing.
constexpr EXTAG kClefShapeTag = 'SOSD';
constexpr ufourbyte kShapeVersion = 0x09000000;

// A shape of one instruction and one path datum after its 66-byte header, its other bytes recognisable.
Bytes Drawing() {
    // 80 bytes in all: the 66-byte header, a 6-byte instruction and an 8-byte path datum.
    Bytes bytes(66 + 6 + 8);
    for (std::size_t k = 0; k < bytes.size(); ++k) {
        // The filler runs 1 to 7 and is never zero, so a byte that is lost, zeroed or moved fails
        // the byte-for-byte comparison.
        bytes[k] = static_cast<std::uint8_t>(k % 7 + 1);
    }
    // 66 and 72 are where the instruction and the datum begin (72 = 66 + 6), followed by a count
    // of 1 for each; they are copied in host byte order.
    const std::uint32_t words[] = {66, 72, 1, 1};
    std::memcpy(bytes.data() + 50, words, sizeof words);
    return bytes;
}

// Sizes the buffer by GetSerializedSize and fills it; a size of zero or a failed serialization
// gives an empty vector, which callers assert against.
Bytes BlockOf(const FinPIViriziData& record) {
    Bytes block(static_cast<std::size_t>(record.GetSerializedSize()));
    if (block.empty() || !record.GetSerialized(block.data(), static_cast<long>(block.size()))) {
        return {};
    }
    return block;
}

// A new document's clef table holds the treble, bass, alto and tenor clefs (indexes 0 to 3).
class FinPIClefTest : public ScoreTest {
protected:
    // The new document becomes the one the definitions below read from; m_document keeps its id.
    void SetUp() override {
        ScoreTest::SetUp();
        m_document = NewDocument(1, 2);
    }

    // A document of one staff opened from a score file with the given font table, made current.
    static utwobyte DocumentWithFonts(const std::string& fonts) {
        // The same path is rewritten on each call, so a second document overwrites the first file.
        // The fonts text is spliced in as the raw JSON value of "fonts"; the tests treat a
        // returned 0 as a failure to open.
        const auto path = (std::filesystem::path(::testing::TempDir()) / "finpi-clef-fonts.json").string();
        std::ofstream(path) << R"({"format": "fxscore", "version": 2, "name": "Clefs",
                                   "base": {"staves": 1, "measures": 2}, "fonts": )"
                            << fonts << "}";
        return FXSim_OpenScore(path.c_str());
    }

    // The check is non-fatal and names the index, so a missing definition is reported while the
    // test still gets the object back.
    static FinPIClef Definition(short index) {
        FinPIClef clef(index);
        EXPECT_TRUE(clef.IsLoaded()) << index;
        return clef;
    }

    utwobyte m_document = 0;
};

// Checks both views of the table: each element's staff offset must match the expected offset and
// also what a single FinPIClef of that index reads.
TEST_F(FinPIClefTest, TheClefTableHoldsEveryDefinitionEndToEnd) {
    FinPIClefArrayRaw table;
    ASSERT_TRUE(table.Load());
    ASSERT_EQ(table.DefinitionCount(), 4);
    const short offsets[] = {-10, 2, -4, -2};
    for (short index = 0; index < 4; ++index) {
        EXPECT_EQ(table.Definition(index).staffOffset, offsets[index]) << index;
        EXPECT_EQ(table.Definition(index).staffOffset, Definition(index).StaffOffset()) << index;
    }
}

// Only the definition's own element of the table changes; the others keep their bytes.
TEST_F(FinPIClefTest, SaveWritesTheDefinitionIntoItsElementOfTheTable) {
    // Index 2 is changed. Its neighbours 1 and 3 keep their offsets and the count stays at 4,
    // which shows the element is overwritten rather than appended.
    FinPIClef alto = Definition(2);
    alto.staffOffset = -6;
    alto.word16 = 77;
    alto.flags = FinPIClef::kFontFlag;
    ASSERT_TRUE(alto.Save());

    const FinPIClef reread = Definition(2);
    EXPECT_EQ(reread.StaffOffset(), -6);
    EXPECT_EQ(reread.word16, 77);
    EXPECT_EQ(reread.flags, FinPIClef::kFontFlag);
    EXPECT_EQ(Definition(1).StaffOffset(), 2);
    EXPECT_EQ(Definition(3).StaffOffset(), -2);
    FinPIClefArrayRaw table;
    ASSERT_TRUE(table.Load());
    EXPECT_EQ(table.DefinitionCount(), 4);
    EXPECT_EQ(table.Definition(2).staffOffset, -6);
}

// Commit goes through the same table write as Save, so the change is visible on the next load.
TEST_F(FinPIClefTest, CommitSavesThroughTheTable) {
    FinPIClef tenor = Definition(3);
    tenor.staffOffset = 1;
    ASSERT_TRUE(tenor.Commit());
    EXPECT_EQ(Definition(3).StaffOffset(), 1);
}

TEST_F(FinPIClefTest, SaveOfAnIndexBeyondTheTableIsRefused) {
    FinPIClef beyond = Definition(1);
    // Index 4 is one past the last element (0 to 3). The save is refused, the table is not grown,
    // and index 1, the definition's former index, is left as it was.
    beyond.SetCmper1(4);
    beyond.staffOffset = 9;
    EXPECT_FALSE(beyond.Save());
    EXPECT_EQ(PendingFunction(), KeptName("virtual tbool FinPIClef::Save()"));
    EXPECT_EQ(PendingText(), "Array element out of range");
    FinPIClefArrayRaw table;
    ASSERT_TRUE(table.Load());
    EXPECT_EQ(table.DefinitionCount(), 4);
    EXPECT_EQ(Definition(1).StaffOffset(), 2);
}

TEST_F(FinPIClefTest, SaveWithoutAClefTableFails) {
    EDataID id{};
    id.other.cmper1 = FinPIClefArrayRaw::kTableNumber;
    // Deletes until a delete fails, so that no clef-table record remains at all.
    while (FX_DeleteEData(FinPIClefArrayRaw::kTag, &id, FinPIClefArrayRaw::kVersion)) {
    }
    FinPIClef bass(1);
    bass.staffOffset = 5;
    EXPECT_FALSE(bass.Save());
    EXPECT_FALSE(FinPIClef(1).IsLoaded());
}

// The staff offset and flags come from the source, while the target keeps its own shape number (2)
// and index (1). The unary plus makes the index compare and print as a number.
TEST_F(FinPIClefTest, ACopyKeepsTheShapeNumberOfItsTarget) {
    FinPIClef source = Definition(0);
    source.shape = 7;
    source.staffOffset = 3;
    source.flags = FinPIClef::kShapeFlag;
    FinPIClef target = Definition(1);
    target.shape = 2;
    ASSERT_TRUE(target.CopyButSaveIDs(source.DataBuffer(), source.DataSize()));
    EXPECT_EQ(target.shape, 2);
    EXPECT_EQ(target.StaffOffset(), 3);
    EXPECT_EQ(target.flags, FinPIClef::kShapeFlag);
    EXPECT_EQ(+target.Cmper1(), 1);
}

// The shape travels as its drawing: the target document gets a shape of its own that draws the same.
TEST_F(FinPIClefTest, AClefDrawnWithAShapeBringsItsShapeIntoAnotherDocument) {
    // Shape 3 is saved in the first document, and the clef refers to it with the shape flag set.
    // After NewDocument, definitions are read from the second document, so the put must make a
    // shape there whose bytes equal the drawing.
    const Bytes drawing = Drawing();
    EDataID shapeId{};
    shapeId.other.cmper1 = 3;
    ASSERT_TRUE(FX_SaveEData(kClefShapeTag, &shapeId, drawing.data(), static_cast<ufourbyte>(drawing.size()),
                             kShapeVersion));
    FinPIClef source = Definition(1);
    source.shape = 3;
    source.flags = FinPIClef::kShapeFlag;
    source.staffOffset = 4;
    const Bytes block = BlockOf(source);
    ASSERT_FALSE(block.empty());

    NewDocument(1, 2);
    FinPIClef target = Definition(1);
    ASSERT_TRUE(target.PutSerialized(block.data(), static_cast<long>(block.size())));
    EXPECT_EQ(target.StaffOffset(), 4);
    ASSERT_NE(target.shape, 0);
    FinPIShape made(static_cast<utwobyte>(target.shape));
    ASSERT_TRUE(made.Load());
    const auto* bytes = static_cast<const std::uint8_t*>(made.DataBuffer());
    EXPECT_EQ(Bytes(bytes, bytes + made.DataSize()), drawing);
    ASSERT_TRUE(target.Commit());
    // After Commit the stored definition refers to the newly made shape, not to number 3 from the
    // first document.
    EXPECT_EQ(Definition(1).shape, target.shape);
}

TEST_F(FinPIClefTest, AClefNotDrawnWithAShapeCarriesNone) {
    FinPIClef source = Definition(1);
    source.shape = 3;
    source.flags = 0;
    // With the flags cleared, dependent 2 asks for only one byte, so no drawing travels. The put
    // then sets the target's shape to 0, replacing its 5.
    EXPECT_EQ(source.GetSerializedDependentStruct(2, 2, nullptr, 0), 1);
    FinPIClef target = Definition(2);
    target.shape = 5;
    const Bytes block = BlockOf(source);
    ASSERT_TRUE(target.PutSerialized(block.data(), static_cast<long>(block.size())));
    EXPECT_EQ(target.shape, 0);
}

// One parameter row: the flags and font number set on the source clef, and the number the target
// must hold after the put.
struct FontCase {
    const char* label;
    utwobyte flags;
    twobyte font;
    twobyte expected;  // the target's font number after the put
};

class ClefFontTest : public FinPIClefTest, public ::testing::WithParamInterface<FontCase> {};

// The font is carried by name and found by name in the target, for a clef drawn with a font character
// only; otherwise its number is kept as it came.
TEST_P(ClefFontTest, AFontCharacterClefFindsItsFontByName) {
    const FontCase& c = GetParam();
    // Maestro is font 4 in the first document and 9 in the second, and Times is 1 in both. So only
    // FontCharacter moves 4 to 9. With the shape flag also set, or with no flags, the 4 is kept.
    // Font 0 matches no entry and stays 0.
    const utwobyte first =
        DocumentWithFonts(R"([{"number": 1, "name": "Times"}, {"number": 4, "name": "Maestro"}])");
    ASSERT_NE(first, 0);
    FinPIClef source = Definition(2);
    source.flags = c.flags;
    source.font = c.font;
    const Bytes block = BlockOf(source);
    ASSERT_FALSE(block.empty());

    const utwobyte second =
        DocumentWithFonts(R"([{"number": 9, "name": "Maestro"}, {"number": 1, "name": "Times"}])");
    ASSERT_NE(second, 0);
    FinPIClef target = Definition(2);
    ASSERT_TRUE(target.PutSerialized(block.data(), static_cast<long>(block.size())));
    EXPECT_EQ(target.font, c.expected);
}

// CaseLabel names each instance after its label field.
INSTANTIATE_TEST_SUITE_P(
    Flags, ClefFontTest,
    ::testing::Values(FontCase{"FontCharacter", FinPIClef::kFontFlag, 4, 9},
                      FontCase{"ShapeAndFont", FinPIClef::kShapeFlag | FinPIClef::kFontFlag, 4, 4},
                      FontCase{"NeitherFlag", 0, 4, 4}, FontCase{"FontZero", FinPIClef::kFontFlag, 0, 0}),
    CaseLabel);

TEST_F(FinPIClefTest, TheDependentsEndWithOneZeroByte) {
    const FinPIClef clef = Definition(0);
    // A null buffer asks for the size: one byte. With a two-byte buffer only the first byte is
    // written, as 0, and the 9 after it stays. Dependent 5 has size 0, and a put of it is refused.
    EXPECT_EQ(clef.GetSerializedDependentStruct(4, 2, nullptr, 0), 1);
    std::uint8_t end[2] = {9, 9};
    EXPECT_EQ(clef.GetSerializedDependentStruct(4, 2, end, sizeof end), 1);
    EXPECT_EQ(end[0], 0);
    EXPECT_EQ(end[1], 9);
    EXPECT_EQ(clef.GetSerializedDependentStruct(5, 2, nullptr, 0), 0);
    FinPIClef target = Definition(1);
    EXPECT_TRUE(target.PutSerializedDependentStruct(4, 2, end, 1));
    EXPECT_FALSE(target.PutSerializedDependentStruct(5, 2, end, 1));
}

// A definition of the older layout takes no dependent, and says why.
TEST_F(FinPIClefTest, AnOlderLayoutRefusesEveryDependent) {
    FinPIClef clef = Definition(0);
    // Switches the definition to the older struct layout. ClearPending before each put makes every
    // iteration check its own parked code and function name.
    clef.ChangeToStruct(0x05000005);
    const std::uint8_t none = 0;
    for (short n : {2, 3, 4}) {
        ClearPending();
        EXPECT_FALSE(clef.PutSerializedDependentStruct(n, 2, &none, 1)) << n;
        EXPECT_EQ(PendingCode(), 29988) << n;
        EXPECT_EQ(PendingFunction(),
                  KeptName("virtual tbool FinPIClef::PutSerializedDependentStruct(twobyte, "
                           "utwobyte, const void*, fourbyte)"))
            << n;
    }
}

}  // namespace
