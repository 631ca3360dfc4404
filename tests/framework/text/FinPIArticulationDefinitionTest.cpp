/*
 * Tests how articulation definitions, and the metatools that name them, compare, copy and
 * serialize inside one document and between two. Each test starts with a fresh source document.
 * Helpers write definition and shape records straight through the host's record calls and read
 * them back, and OpenRenumberedTarget opens a second score whose font table numbers Times 4 and
 * Maestro 9. Cross-document checks follow one order: load and cache the source records while the
 * source is current, make the target current, then compare, copy or put serialized bytes there.
 * Shapes are built so that only their variant changes their bytes, which lets a test tell an equal
 * drawing from a different one whatever its number.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "CaseNames.h"
#include "FXBinding.h"
#include "FXSim.h"
#include "FinPIArticulationDefinition.h"
#include "FinPIArticulationMetatool.h"
#include "FinPIViriziCache.h"
#include "RecordsTest.h"

namespace {

using case_names::PrintTo;
using Bytes = std::vector<std::uint8_t>;

// Flag bits that mark the main or the alternate form as a shape instead of a character. Without
// the bit, the matching shape field is ignored by comparison and not carried by a copy, as the
// ShapeFieldOfACharacterForm case and the character copy below show.
constexpr utwobyte kMainShape = FinPIArticulationDefinition::kMainShapeFlag;
constexpr utwobyte kAltShape = FinPIArticulationDefinition::kAltShapeFlag;
// Tag under which these tests store metatool records directly with Put and read them back with
// Get.
constexpr EXTAG kMetatoolTag = 'ot&a';

// A shape of one instruction and one path datum whose coordinate tells variants apart.
Bytes DefinitionShapeBytes(int variant) {
    // 80 bytes all set to 3, with the four header words copied in at byte 50 and the float at byte
    // 72. Variant 0 stores 1.5 and variant 1 stores 2.5, so two shapes differ exactly when their
    // variants do.
    Bytes bytes(66 + 6 + 8, 3);
    const std::uint32_t header[] = {66, 72, 1, 1};
    std::memcpy(bytes.data() + 50, header, sizeof header);
    const float coordinate = 1.5F + static_cast<float>(variant);
    std::memcpy(bytes.data() + 72, &coordinate, sizeof coordinate);
    return bytes;
}

// A staccato: a dot character of font 1 for both forms, with recognisable compared words.
EDTArticulationDefinition2012 StaccatoDefinition() {
    // Every word array gets distinct values (words6 60 to 62, words18 180 to 182, words26 260 to
    // 263, words38 380 to 390), so a one-word change in a case can't be masked by an equal
    // neighbour and a copy can be checked word by word. The flags stay 0, so both forms are
    // characters.
    EDTArticulationDefinition2012 d{};
    d.mainCharacter = 0xE4A2;
    d.mainFont = 1;
    d.altCharacter = 0xE4A3;
    d.altFont = 1;
    for (twobyte k = 0; k < 3; ++k) {
        d.words6[k] = static_cast<twobyte>(60 + k);
        d.words18[k] = static_cast<twobyte>(180 + k);
    }
    for (twobyte k = 0; k < 4; ++k) {
        d.words26[k] = static_cast<twobyte>(260 + k);
    }
    for (twobyte k = 0; k < 11; ++k) {
        d.words38[k] = static_cast<twobyte>(380 + k);
    }
    return d;
}

class ArticulationDefinitionTest : public RecordsTest {
protected:
    // m_source keeps the new document's number so that cross-document helpers can make it current
    // again after other documents are opened.
    void SetUp() override {
        RecordsTest::SetUp();
        m_source = NewDocument();
    }
    // Switches the host's current document; the record loads and saves below act on whichever
    // document is current.
    static void MakeCurrent(utwobyte document) { ASSERT_TRUE(FXBinding::SetCurrentViriziDocument(document)); }
    static void PutDefinition(CMPER number, const EDTArticulationDefinition2012& d) {
        Put(EDTArticulationDefinition2012_TAG, OtherId(number, 0), d, EDTArticulationDefinition2012_VERSION);
    }
    // Returns an empty optional when the record can't be read, so tests can assert that it exists
    // before reading its fields.
    static std::optional<EDTArticulationDefinition2012> GetDefinition(CMPER number) {
        return Get<EDTArticulationDefinition2012>(EDTArticulationDefinition2012_TAG, OtherId(number, 0),
                                                  EDTArticulationDefinition2012_VERSION);
    }
    static void PutShape(CMPER number, int variant) {
        const Bytes bytes = DefinitionShapeBytes(variant);
        EDataID id = OtherId(number, 0);
        ASSERT_TRUE(FX_SaveEData(EDTShape_TAG, &id, bytes.data(), static_cast<ufourbyte>(bytes.size()),
                                 EDTShape_VERSION));
    }
    // The bytes of a shape of the current document, empty when there is none.
    static Bytes StoredShape(CMPER number) {
        EDataID id = OtherId(number, 0);
        ufourbyte size = 0;
        // Number 0 counts as no shape without asking the host. Otherwise the first load passes no
        // buffer to learn the size, and the second load fills a buffer of that size.
        if (number == 0 || !FX_LoadEData(EDTShape_TAG, &id, nullptr, &size, EDTShape_VERSION)) {
            return {};
        }
        Bytes bytes(size);
        FX_LoadEData(EDTShape_TAG, &id, bytes.data(), &size, EDTShape_VERSION);
        return bytes;
    }
    // Calls FX_NextEData from {0, 0} until it fails, collecting each record's cmper1 in the
    // current document. Tests compare the lists before and after a call to count the records it
    // created.
    static std::vector<CMPER> Numbers(EXTAG tag) {
        std::vector<CMPER> numbers;
        EDataID id = OtherId(0, 0);
        while (FX_NextEData(tag, &id, nullptr, 0, 0)) {
            numbers.push_back(id.other.cmper1);
        }
        return numbers;
    }
    static twobyte FontNumber(utwobyte document, const char* name) {
        // The buffer starts zeroed and strncpy stops one byte short of its end, so the name stays
        // terminated even when it is too long.
        char buffer[FinPIDoc::kFontNameSize] = {};
        std::strncpy(buffer, name, sizeof buffer - 1);
        return FinPIDoc(document).FontNameToNum(&buffer);
    }
    // A target document whose font table numbers Times and Maestro otherwise than a new document does.
    utwobyte OpenRenumberedTarget() const {
        // The score is written as a file under the test temp directory and opened through the
        // simulator. The expectations check that it opened and that it isn't the source document.
        const auto path = (std::filesystem::path(::testing::TempDir()) / "articulation-fonts.json").string();
        std::ofstream(path) << R"({"format": "fxscore", "version": 2, "name": "Target",
                                   "base": {"staves": 1, "measures": 1},
                                   "fonts": [{"number": 4, "name": "Times"}, {"number": 9, "name": "Maestro"}]})";
        const utwobyte target = FXSim_OpenScore(path.c_str());
        EXPECT_NE(target, 0);
        EXPECT_NE(target, m_source);
        return target;
    }
    // Caches the source document's definitions and makes target current.
    FinPIViriziCache CacheDefinitions(std::vector<CMPER> numbers, utwobyte target) const {
        // Order matters: the definitions are loaded while the source is current, and then the
        // target is made current. The caller's loads and copies therefore act there while the
        // cache still holds the source's records.
        FinPIViriziCache cache(m_source);
        MakeCurrent(m_source);
        for (const CMPER number : numbers) {
            EXPECT_TRUE(FinPIArticulationDefinition(number).LoadAndCacheThis(cache, 1, 1, 1));
        }
        MakeCurrent(target);
        return cache;
    }

    utwobyte m_source = 0;
};

// Two definitions of one document, the second changed from the first.
struct DefinitionCompareCase {
    // Suffix that CaseLabel gives the test name.
    const char* label;
    // Applied to a copy of the staccato to make the second definition.
    void (*change)(EDTArticulationDefinition2012&);
    // Expected result of IsSame, checked in both directions.
    bool same;
    // Expected result of IsSameExact.
    bool exact;
};

class ArticulationDefinitionCompareTest : public ArticulationDefinitionTest,
                                          public ::testing::WithParamInterface<DefinitionCompareCase> {};

TEST_P(ArticulationDefinitionCompareTest, DefinitionsCompareByTheirFormsAndWords) {
    const DefinitionCompareCase& c = GetParam();
    // The shapes exist before the definitions, so a case that turns a form into a shape points at
    // a real record.
    PutShape(3, 0);
    PutShape(4, 1);
    EDTArticulationDefinition2012 first = StaccatoDefinition();
    EDTArticulationDefinition2012 second = first;
    c.change(second);
    PutDefinition(1, first);
    PutDefinition(2, second);
    FinPIArticulationDefinition a(1);
    FinPIArticulationDefinition b(2);
    ASSERT_TRUE(a.Load());
    ASSERT_TRUE(b.Load());
    FinPIViriziCache cache;
    EXPECT_EQ(a.IsSame(b, cache) != 0, c.same);
    EXPECT_EQ(a.IsSameExact(b, cache) != 0, c.exact);
    // IsSame is checked both ways so that a case can't pass by looking at only one side's fields.
    EXPECT_EQ(b.IsSame(a, cache) != 0, c.same);
}

// A change to words6[0], words38[5] or flag bit 0x0100 keeps IsSame but breaks IsSameExact. A
// change to either character, to words6[2] or to flag bit 0x0001 breaks both. words38[6] is
// compared by neither.
INSTANTIATE_TEST_SUITE_P(
    Changes, ArticulationDefinitionCompareTest,
    ::testing::Values(
        DefinitionCompareCase{"Unchanged", [](EDTArticulationDefinition2012&) {}, true, true},
        DefinitionCompareCase{"AlternateCharacter",
                              [](EDTArticulationDefinition2012& d) { d.altCharacter += 1; }, false, false},
        DefinitionCompareCase{"MainCharacter", [](EDTArticulationDefinition2012& d) { d.mainCharacter += 1; },
                              false, false},
        DefinitionCompareCase{"WordAt6", [](EDTArticulationDefinition2012& d) { d.words6[0] += 1; }, true,
                              false},
        DefinitionCompareCase{"WordAt10", [](EDTArticulationDefinition2012& d) { d.words6[2] += 1; }, false,
                              false},
        DefinitionCompareCase{"WordAt48", [](EDTArticulationDefinition2012& d) { d.words38[5] += 1; }, true,
                              false},
        DefinitionCompareCase{"WordAt50IsNotCompared",
                              [](EDTArticulationDefinition2012& d) { d.words38[6] += 1; }, true, true},
        DefinitionCompareCase{"LowFlagBit", [](EDTArticulationDefinition2012& d) { d.flags |= 0x0001; },
                              false, false},
        DefinitionCompareCase{"HighFlagBit", [](EDTArticulationDefinition2012& d) { d.flags |= 0x0100; },
                              true, false},
        // A character form ignores the shape field beside it.
        DefinitionCompareCase{"ShapeFieldOfACharacterForm",
                              [](EDTArticulationDefinition2012& d) { d.mainShape = 7; }, true, true},
        DefinitionCompareCase{"MainFormAShape",
                              [](EDTArticulationDefinition2012& d) {
                                  // Making only the second definition's main form a shape breaks
                                  // both comparisons.
                                  d.flags |= kMainShape;
                                  d.mainShape = 3;
                              },
                              false, false}),
    CaseLabel);

// Shapes 3 and 4 hold equal bytes (both variant 0). Within one document a shape form is compared
// by its number, not by its drawing.
TEST_F(ArticulationDefinitionTest, ShapeFormsOfOneDocumentCompareByNumber) {
    PutShape(3, 0);
    PutShape(4, 0);
    EDTArticulationDefinition2012 first = StaccatoDefinition();
    first.flags = kMainShape;
    first.mainShape = 3;
    EDTArticulationDefinition2012 second = first;
    // The main character differs but is ignored because the main form is a shape, so IsSameExact
    // still holds.
    second.mainCharacter = 99;
    PutDefinition(1, first);
    PutDefinition(2, second);
    FinPIArticulationDefinition a(1);
    FinPIArticulationDefinition b(2);
    ASSERT_TRUE(a.Load() && b.Load());
    FinPIViriziCache cache;
    EXPECT_TRUE(a.IsSameExact(b, cache));
    b.mainShape = 4;  // an equal drawing under another number
    EXPECT_FALSE(a.IsSame(b, cache));
}

// A definition compared with a metatool, a definition copying from one, and a metatool compared
// with a definition each fail and leave a pending error. ClearPending between the checks makes
// each check see only its own error.
TEST_F(ArticulationDefinitionTest, AnotherRecordClassIsRefused) {
    FinPIArticulationDefinition a(1);
    FinPIArticulationMetatool tool(1);
    FinPIViriziCache cache;
    EXPECT_FALSE(a.IsSame(tool, cache));
    // The pending error keeps the start of the function's name.
    EXPECT_EQ(PendingFunction().rfind("tbool FinPIArticulationDefinition::Compare(", 0), 0u);
    EXPECT_EQ(PendingText(), "dynamic_cast failed.");
    ClearPending();
    EXPECT_FALSE(a.CopyDependentStructs(tool, cache, 0));
    EXPECT_EQ(PendingText(), "dynamic_cast failed.");
    ClearPending();
    EXPECT_FALSE(tool.IsSame(a, cache));
    EXPECT_EQ(PendingText(), "dynamic_cast failed.");
    ClearPending();
}

// Between documents a shape form compares as a drawing, wherever the shape sits.
TEST_F(ArticulationDefinitionTest, AcrossDocumentsShapesCompareAsDrawings) {
    EDTArticulationDefinition2012 source = StaccatoDefinition();
    source.flags = kMainShape;
    source.mainShape = 1;
    PutShape(1, 0);
    PutDefinition(1, source);
    // In the target, shape 1 has the other drawing (variant 1) and shape 5 has the source's
    // drawing. Definition 1 uses shape 5 and definition 2 uses shape 1, so the equal number and
    // the equal drawing sit in different definitions.
    const utwobyte target = NewDocument();
    PutShape(1, 1);
    PutShape(5, 0);
    EDTArticulationDefinition2012 here = source;
    here.mainShape = 5;
    PutDefinition(1, here);
    here.mainShape = 1;
    PutDefinition(2, here);
    FinPIViriziCache cache = CacheDefinitions({1}, target);

    FinPIArticulationDefinition theirs(1);
    FinPIArticulationDefinition equalDrawing(1);
    ASSERT_TRUE(equalDrawing.Load());
    EXPECT_TRUE(equalDrawing.CheckIsSame(theirs, cache));
    FinPIArticulationDefinition otherDrawing(2);
    FinPIArticulationDefinition theirsAgain(1);
    // theirsAgain is filled from the cache, which holds the source's definition 1.
    ASSERT_TRUE(theirsAgain.LoadCheckCache(cache));
    ASSERT_TRUE(otherDrawing.Load());
    // Definition 2's shape has the source's number but a different drawing, so across documents
    // the two definitions are not the same.
    EXPECT_FALSE(otherDrawing.IsSame(theirsAgain, cache));
    // Exactly the same asks for the same shape number too.
    EXPECT_FALSE(equalDrawing.IsSameExact(theirsAgain, cache));
}

TEST_F(ArticulationDefinitionTest, ACopyIntoAnotherDocumentTakesItsShapesAndFontsByName) {
    // This is Times' number in a new document. The renumbered target calls it 4, so a copy must
    // translate the font by name.
    const twobyte times = FontNumber(m_source, "Times");
    ASSERT_NE(times, 0);
    EDTArticulationDefinition2012 source = StaccatoDefinition();
    source.flags = kMainShape | kAltShape;
    source.mainShape = 1;
    source.altShape = 2;
    source.mainFont = times;
    source.altFont = times;
    PutShape(1, 0);
    PutShape(2, 1);
    PutDefinition(1, source);
    EDTArticulationDefinition2012 characters = StaccatoDefinition();
    characters.mainFont = times;
    characters.mainShape = 2;  // beside a character form: not a shape to copy
    PutDefinition(2, characters);
    const utwobyte target = OpenRenumberedTarget();
    FinPIViriziCache cache = CacheDefinitions({1, 2}, target);
    // Shape numbers in the target before copying; the first copy should add exactly two of them
    // and the second none.
    const std::vector<CMPER> before = Numbers(EDTShape_TAG);

    FinPIArticulationDefinition from(1);
    FinPIArticulationDefinition copy(FinPIViriziData::kNewCmper);
    utwobyte number = 0;
    // kNewCmper asks for a new record, and CopyThis writes the number it made into number.
    ASSERT_TRUE(copy.CopyThis(from, cache, 0, number, 1));
    const auto copied = GetDefinition(number);
    ASSERT_TRUE(copied.has_value());
    // The copy points at target shapes whose bytes equal the source's shapes 1 and 2, whatever
    // numbers those shapes got.
    EXPECT_EQ(StoredShape(static_cast<CMPER>(copied->mainShape)), DefinitionShapeBytes(0));
    EXPECT_EQ(StoredShape(static_cast<CMPER>(copied->altShape)), DefinitionShapeBytes(1));
    EXPECT_EQ(Numbers(EDTShape_TAG).size(), before.size() + 2);
    // Times maps to 4 in the target through its name, for both forms.
    EXPECT_EQ(copied->mainFont, 4);
    EXPECT_EQ(copied->altFont, 4);
    EXPECT_EQ(copied->words38[5], source.words38[5]);

    FinPIArticulationDefinition fromCharacters(2);
    FinPIArticulationDefinition characterCopy(FinPIViriziData::kNewCmper);
    utwobyte characterNumber = 0;
    ASSERT_TRUE(characterCopy.CopyThis(fromCharacters, cache, 0, characterNumber, 1));
    const auto copiedCharacters = GetDefinition(characterNumber);
    ASSERT_TRUE(copiedCharacters.has_value());
    // The shape number beside a character form drops to 0 and no shape is made, so the shape count
    // is unchanged.
    EXPECT_EQ(copiedCharacters->mainShape, 0);
    EXPECT_EQ(copiedCharacters->mainCharacter, characters.mainCharacter);
    EXPECT_EQ(Numbers(EDTShape_TAG).size(), before.size() + 2);
    // No pending error is left after the two copies.
    EXPECT_EQ(Pending(), nullptr);
}

TEST_F(ArticulationDefinitionTest, ACopyWhoseShapeCannotBeMadeFails) {
    EDTArticulationDefinition2012 source = StaccatoDefinition();
    source.flags = kMainShape;
    source.mainShape = 1;
    PutShape(1, 0);
    PutDefinition(1, source);
    const utwobyte target = NewDocument();
    FinPIViriziCache cache = CacheDefinitions({1}, target);
    const std::vector<CMPER> before = Numbers(EDTArticulationDefinition2012_TAG);
    // Makes the simulator fail FX_CreateEData in the target for shape records, so the copy can't
    // make its shape.
    FXSim_FailCall("FX_CreateEData", target, EDTShape_TAG, 0);
    FinPIArticulationDefinition from(1);
    FinPIArticulationDefinition copy(FinPIViriziData::kNewCmper);
    utwobyte number = 0;
    EXPECT_FALSE(copy.CopyThis(from, cache, 0, number, 1));
    // On failure, number stays 0 and no definition record is left behind in the target.
    EXPECT_EQ(number, 0);
    EXPECT_EQ(Numbers(EDTArticulationDefinition2012_TAG), before);
    EXPECT_NE(Pending(), nullptr);
    ClearPending();
}

// A definition serialized in one document and put back in another makes its shape there and finds its
// font by name.
TEST_F(ArticulationDefinitionTest, ASerializedDefinitionCarriesItsShapeAndFontName) {
    const twobyte times = FontNumber(m_source, "Times");
    EDTArticulationDefinition2012 source = StaccatoDefinition();
    source.flags = kMainShape;
    source.mainShape = 1;
    source.altFont = times;
    PutShape(1, 0);
    PutDefinition(1, source);
    FinPIArticulationDefinition original(1);
    ASSERT_TRUE(original.Load());
    // GetSerializedSize gives the buffer length; a nonempty buffer is asserted before serializing
    // into it.
    Bytes block(static_cast<std::size_t>(original.GetSerializedSize()));
    ASSERT_FALSE(block.empty());
    ASSERT_TRUE(original.GetSerialized(block.data(), static_cast<long>(block.size())));

    const utwobyte target = OpenRenumberedTarget();
    MakeCurrent(target);
    FinPIArticulationDefinition made(FinPIViriziData::kNewCmper);
    // The new record is initialized before the serialized bytes are put into it and committed.
    made.InitNew(0);
    ASSERT_TRUE(
        made.PutAndCommitSerialized(block.data(), static_cast<long>(block.size()), 0, 1, 0, nullptr, 0));
    const auto stored = GetDefinition(made.Cmper1());
    ASSERT_TRUE(stored.has_value());
    // The shape is made in the target with the source's bytes, and the alternate font is found by
    // name as 4. The alternate character comes across unchanged.
    EXPECT_EQ(StoredShape(static_cast<CMPER>(stored->mainShape)), DefinitionShapeBytes(0));
    EXPECT_EQ(stored->altFont, 4);
    EXPECT_EQ(stored->altCharacter, source.altCharacter);
}

TEST_F(ArticulationDefinitionTest, MetatoolsOfOneDocumentCompareByNumberAndOfTwoByDefinition) {
    PutDefinition(1, StaccatoDefinition());
    EDTMetaTool tool{};
    tool.definition = 1;
    Put(kMetatoolTag, OtherId(1, 0), tool, EDTMetaTool_VERSION);
    FinPIArticulationMetatool a(1);
    FinPIArticulationMetatool b(1);
    ASSERT_TRUE(a.Load() && b.Load());
    // A cache made without a document. Both metatools belong to the current document, where the
    // definition number decides.
    FinPIViriziCache own;
    EXPECT_TRUE(a.IsSame(b, own));
    b.definition = 2;
    EXPECT_FALSE(a.IsSame(b, own));

    FinPIViriziCache cache(m_source);
    ASSERT_TRUE(a.CacheThis(cache, 1, 1));
    // The definitions that follow are written to the new document. Its definition 1 differs in the
    // alternate character, and its definition 2 equals the source's definition 1.
    NewDocument();
    EDTArticulationDefinition2012 other = StaccatoDefinition();
    other.altCharacter += 1;
    PutDefinition(1, other);
    PutDefinition(2, StaccatoDefinition());
    FinPIArticulationMetatool theirs(1);
    ASSERT_TRUE(theirs.LoadCheckCache(cache));
    FinPIArticulationMetatool mine(1);
    mine.definition = 1;
    // Across documents the definition is compared by content. Definition 1 here differs, while
    // definition 2 matches even though its number isn't the cached one's.
    EXPECT_FALSE(mine.IsSame(theirs, cache));
    mine.definition = 2;
    EXPECT_TRUE(mine.IsSame(theirs, cache));
}

TEST_F(ArticulationDefinitionTest, ACopiedMetatoolPointsAtItsDefinitionsCopy) {
    PutDefinition(3, StaccatoDefinition());
    EDTMetaTool tool{};
    tool.definition = 3;
    Put(kMetatoolTag, OtherId(1, 0), tool, EDTMetaTool_VERSION);
    FinPIViriziCache cache(m_source);
    // Only the metatool is cached here. The copy below still has to end with a definition in the
    // target that carries the staccato's values.
    ASSERT_TRUE(FinPIArticulationMetatool(1).LoadAndCacheThis(cache, 1, 1, 1));
    const utwobyte target = NewDocument();
    MakeCurrent(target);
    FinPIArticulationMetatool from(1);
    FinPIArticulationMetatool copy(FinPIViriziData::kNewCmper);
    utwobyte number = 0;
    ASSERT_TRUE(copy.CopyThis(from, cache, 0, number, 1));
    const auto stored = Get<EDTMetaTool>(kMetatoolTag, OtherId(number, 0), EDTMetaTool_VERSION);
    ASSERT_TRUE(stored.has_value());
    // The copied metatool's definition number is read back and must name a definition that exists
    // in the target.
    const auto definition = GetDefinition(static_cast<CMPER>(stored->definition));
    ASSERT_TRUE(definition.has_value());
    EXPECT_EQ(definition->altCharacter, StaccatoDefinition().altCharacter);
    EXPECT_EQ(definition->words38[5], StaccatoDefinition().words38[5]);
}

TEST_F(ArticulationDefinitionTest, ASerializedMetatoolBringsItsDefinitionOrFindsAnEqualOne) {
    PutDefinition(3, StaccatoDefinition());
    EDTMetaTool tool{};
    tool.definition = 3;
    Put(kMetatoolTag, OtherId(1, 0), tool, EDTMetaTool_VERSION);
    FinPIArticulationMetatool original(1);
    ASSERT_TRUE(original.Load());
    Bytes block(static_cast<std::size_t>(original.GetSerializedSize()));
    ASSERT_TRUE(original.GetSerialized(block.data(), static_cast<long>(block.size())));

    NewDocument();
    EDTArticulationDefinition2012 other = StaccatoDefinition();
    other.mainCharacter += 1;
    // The target's definition 1 differs in the main character, so the put must not reuse it.
    PutDefinition(1, other);
    FinPIArticulationMetatool made(FinPIViriziData::kNewCmper);
    made.InitNew(0);
    ASSERT_TRUE(
        made.PutAndCommitSerialized(block.data(), static_cast<long>(block.size()), 0, 1, 0, nullptr, 0));
    const auto stored = Get<EDTMetaTool>(kMetatoolTag, OtherId(made.Cmper1(), 0), EDTMetaTool_VERSION);
    ASSERT_TRUE(stored.has_value());
    // The metatool must not point at the unequal definition 1, and the definition it names carries
    // the source's main character.
    ASSERT_NE(stored->definition, 1);
    const auto brought = GetDefinition(static_cast<CMPER>(stored->definition));
    ASSERT_TRUE(brought.has_value());
    EXPECT_EQ(brought->mainCharacter, StaccatoDefinition().mainCharacter);

    // Put again, the metatool finds the definition it brought instead of making another.
    const std::vector<CMPER> definitions = Numbers(EDTArticulationDefinition2012_TAG);
    FinPIArticulationMetatool again(FinPIViriziData::kNewCmper);
    again.InitNew(0);
    ASSERT_TRUE(
        again.PutAndCommitSerialized(block.data(), static_cast<long>(block.size()), 0, 1, 0, nullptr, 0));
    // The definition numbers are the same as before the second put, so no definition was added.
    // The second metatool names the same definition as the first.
    EXPECT_EQ(Numbers(EDTArticulationDefinition2012_TAG), definitions);
    const auto second = Get<EDTMetaTool>(kMetatoolTag, OtherId(again.Cmper1(), 0), EDTMetaTool_VERSION);
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(second->definition, stored->definition);
}

}  // namespace
