/*
 * Checks how the engine presents clef definitions: reading or saving definition n by index goes to
 * a 20-byte slice of one table, laid end to end over the 'ot95' records {0xFFFE, inci}, so both
 * views always hold the same bytes. The fixture builds a document with one staff and one measure.
 * Table() joins the records into that table, and StaffOffsetOf() reads a definition's first two
 * bytes. The tests compare the two views in a new document, after a definition save, after a table
 * record save, and after a save past the table's end.
 */
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "EngineTest.h"
#include "FXRecords.h"
#include "RecordTestHelpers.h"

namespace {

constexpr CMPER kTableRecord = 0xFFFE;
constexpr EXTAG kTableTag = 'ot95';
constexpr std::size_t kDefinitionSize = sizeof(EDTClefDef2012);

// Clef definition n is bytes 20n..20n+19 of the clef table, the 'ot95' records {0xFFFE, inci} end to end.
class ClefDefinitionsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        document = FXSim_NewDocument("clefs", 1, 1);
    }

    // The copy length is capped at the loaded size. A short definition therefore fails the size
    // expectation and leaves the zeroed start in place rather than reading past the buffer.
    static twobyte StaffOffsetOf(std::uint32_t index) {
        const Bytes definition = Load(EDTClefDef2012_TAG, PrefsId(index));
        EXPECT_EQ(definition.size(), kDefinitionSize);
        twobyte offset = 0;
        std::memcpy(&offset, definition.data(), std::min(definition.size(), sizeof offset));
        return offset;
    }

    // The table's bytes from inci 0 up to the first record missing.
    static Bytes Table() {
        Bytes table;
        // The loop stops at the first missing inci, so records after a gap never join the table.
        for (CMPER inci = 0; Exists(kTableTag, OtherId(kTableRecord, static_cast<twobyte>(inci))); ++inci) {
            const Bytes record = Load(kTableTag, OtherId(kTableRecord, static_cast<twobyte>(inci)));
            table.insert(table.end(), record.begin(), record.end());
        }
        return table;
    }

    utwobyte document = 0;
};

TEST_F(ClefDefinitionsTest, ANewDocumentsDefinitionsAreBytesOfTheTable) {
    const Bytes table = Table();
    // Four definitions take 80 bytes, and whole 12-byte records round that up to seven records, 84
    // bytes.
    ASSERT_EQ(table.size(), 84u) << "four definitions in whole 12-byte records";
    for (std::uint32_t index = 0; index < 4; ++index) {
        const Bytes definition(table.begin() + index * kDefinitionSize,
                               table.begin() + (index + 1) * kDefinitionSize);
        EXPECT_EQ(Load(EDTClefDef2012_TAG, PrefsId(index)), definition) << index;
    }
    EXPECT_EQ(StaffOffsetOf(1), 2);
}

TEST_F(ClefDefinitionsTest, ASavedDefinitionLandsInTheTableOnly) {
    Bytes definition(kDefinitionSize);
    for (std::size_t k = 0; k < definition.size(); ++k) {
        definition[k] = static_cast<std::uint8_t>(k + 1);
    }
    ASSERT_TRUE(Save(EDTClefDef2012_TAG, PrefsId(2), definition));
    const Bytes table = Table();
    ASSERT_EQ(table.size(), 84u);
    // Definition 2 is bytes 40..59. Record 3 covers bytes 36..47 and record 4 covers 48..59, so
    // record 4 must hold the definition's last twelve bytes.
    EXPECT_EQ(Bytes(table.begin() + 40, table.begin() + 60), definition);
    EXPECT_EQ(Load(kTableTag, OtherId(kTableRecord, 4)), Bytes(definition.begin() + 8, definition.end()));
    EXPECT_EQ(StaffOffsetOf(3), -2);
    // No 'gbcf' line in the dump means the save went into the table without leaving a record of
    // its own.
    EXPECT_EQ(std::string(FXSim_DumpDocument(document)).find("'gbcf'"), std::string::npos);
}

TEST_F(ClefDefinitionsTest, ADefinitionChangedInTheTableReadsChanged) {
    Bytes record = Load(kTableTag, OtherId(kTableRecord, 3));
    record[4] = 0xFB;  // definition 2 starts at byte 4 of record 3: its staff offset becomes -5
    record[5] = 0xFF;
    ASSERT_TRUE(Save(kTableTag, OtherId(kTableRecord, 3), record));
    EXPECT_EQ(StaffOffsetOf(2), -5);
}

TEST_F(ClefDefinitionsTest, DefinitionsStepOverTheTableAndSavingPastItsEndGrowsIt) {
    EDataID id = PrefsId(0xFFFF);
    // Stepping back from the highest index lands on index 3, the last of the four definitions.
    ASSERT_NE(FX_PreviousEData(EDTClefDef2012_TAG, &id, nullptr, 0, kVersion), 0);
    EXPECT_EQ(WordsOf(id)[0], 3);
    EXPECT_FALSE(Exists(EDTClefDef2012_TAG, PrefsId(4)));
    ASSERT_TRUE(Save(EDTClefDef2012_TAG, PrefsId(6), Bytes(kDefinitionSize, 7)));
    EXPECT_EQ(Load(EDTClefDef2012_TAG, PrefsId(4)), Bytes(kDefinitionSize, 0));
    EXPECT_EQ(Load(EDTClefDef2012_TAG, PrefsId(6)), Bytes(kDefinitionSize, 7));
    // Saving index 6 makes seven definitions, 140 bytes, which rounds up to twelve whole records,
    // 144 bytes. Index 4, between the old end and the saved index, reads as zeros.
    EXPECT_EQ(Table().size(), 144u);
}

}  // namespace
