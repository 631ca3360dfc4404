// Entry metrics read each note's staff position through the clef definitions, which the engine keeps by
// the clef table they came from. Each answer must be the one a fresh engine gives for the same document,
// whatever another document's table holds and whatever became of the table between two questions.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "CaseNames.h"
#include "EngineTest.h"
#include "FXRecords.h"
#include "FrameTestHelpers.h"
#include "RecordTestHelpers.h"

namespace metrics_clef_tables_test {
namespace {

constexpr twobyte kStaff = 1;
constexpr twobyte kMeasure = 1;
constexpr EXTAG kTableTag = 'ot95';  // the clef table's records {0xFFFE, inci}, definitions end to end

// A document of one staff whose first measure holds two beamed eighths and a chord, in the staff's first
// clef; the clef table as the case leaves it.
utwobyte MakeDocument(const char* name, twobyte firstClefOffset) {
    const utwobyte document = FXSim_NewDocument(name, 1, 2);
    EXPECT_TRUE(
        SetFrame(document, kStaff, kMeasure, 0,
                 {MakeEntry(512, FX_ENTRY_NOTE | FX_ENTRY_BEAM_START, 0, {0}),
                  MakeEntry(512, FX_ENTRY_NOTE, 0, {3}), MakeEntry(1024, FX_ENTRY_NOTE, 0, {-2, 2})}));
    if (firstClefOffset != 0) {
        Bytes definition = Load(EDTClefDef2012_TAG, PrefsId(0));
        SetField<twobyte>(definition, offsetof(EDTClefDef2012, staffOffset), firstClefOffset);
        EXPECT_TRUE(Save(EDTClefDef2012_TAG, PrefsId(0), definition));
    }
    return document;
}

// What the metrics calls answer for the current document's frame: each entry alone, then the whole frame
// through a loaded copy. A refused call adds a zero byte.
std::vector<std::uint8_t> Answer(utwobyte document) {
    EXPECT_NE(FXSim_SetCurrentDocument(document), 0);
    std::vector<std::uint8_t> answer;
    const std::vector<EXENTRY> entries = SavedEntries(document, kStaff, kMeasure, 0);
    for (const EXENTRY& entry : entries) {
        EEntryMetrics metrics{};
        answer.push_back(FX_GetEntryMetrics(kStaff, kMeasure, Unpacked(entry.entryNumber), &metrics, nullptr,
                                            0, kVersion) != 0);
        AppendBytesOf(answer, metrics);
    }
    LoadedFrame frame(0, kStaff, kMeasure, 0);
    std::vector<EEntryMetrics> all(entries.size());
    answer.push_back(frame.get() &&
                     FX_GetTGFEntryMetrics(frame.get(), all.data(), nullptr, 0, kFrameVersion));
    for (const EEntryMetrics& metrics : all) {
        AppendBytesOf(answer, metrics);
    }
    return answer;
}

using Change = void (*)(utwobyte document);

void Unchanged(utwobyte) {}

// The answer a fresh engine gives for a document made the same way and changed by change.
std::vector<std::uint8_t> FreshAnswer(twobyte firstClefOffset, Change change) {
    FXSim_Reset();
    const utwobyte document = MakeDocument("fresh", firstClefOffset);
    change(document);
    return Answer(document);
}

class MetricsClefTablesTest : public EngineTest {};

TEST_F(MetricsClefTablesTest, EachDocumentIsLaidOutWithItsOwnClefTable) {
    const utwobyte plain = MakeDocument("plain", 0);
    const utwobyte moved = MakeDocument("moved", -4);
    const std::vector<std::uint8_t> plainFirst = Answer(plain);
    const std::vector<std::uint8_t> movedFirst = Answer(moved);
    const std::vector<std::uint8_t> plainAgain = Answer(plain);
    EXPECT_EQ(plainAgain, plainFirst);
    EXPECT_NE(movedFirst, plainFirst) << "the other table should matter";

    const std::vector<std::uint8_t> freshPlain = FreshAnswer(0, Unchanged);
    const std::vector<std::uint8_t> freshMoved = FreshAnswer(-4, Unchanged);
    EXPECT_EQ(plainFirst, freshPlain);
    EXPECT_EQ(movedFirst, freshMoved);
}

struct TableChange {
    const char* label;
    Change change;
};

class MetricsAfterClefTableChangeTest : public EngineTestWithParam<TableChange> {};

TEST_P(MetricsAfterClefTableChangeTest, SecondAnswerIsTheFreshOne) {
    const utwobyte document = MakeDocument("asked", 0);
    const std::vector<std::uint8_t> before = Answer(document);
    GetParam().change(document);
    const std::vector<std::uint8_t> after = Answer(document);
    EXPECT_NE(after, before) << "the change should matter";
    EXPECT_EQ(after, FreshAnswer(0, GetParam().change));
}

void SetFirstClefOffset(twobyte offset) {
    Bytes definition = Load(EDTClefDef2012_TAG, PrefsId(0));
    SetField<twobyte>(definition, offsetof(EDTClefDef2012, staffOffset), offset);
    ASSERT_TRUE(Save(EDTClefDef2012_TAG, PrefsId(0), definition));
}

INSTANTIATE_TEST_SUITE_P(
    Changes, MetricsAfterClefTableChangeTest,
    ::testing::Values(
        TableChange{"DefinitionSaved", [](utwobyte) { SetFirstClefOffset(6); }},
        // The first definition's staff offset is the first two bytes of the table's first record.
        TableChange{"TableRecordSaved",
                    [](utwobyte) {
                        Bytes record = Load(kTableTag, OtherId(kDocumentRecord, 0));
                        SetField<twobyte>(record, 0, -3);
                        ASSERT_TRUE(Save(kTableTag, OtherId(kDocumentRecord, 0), record));
                    }},
        // Without the table's first record no definition exists: the clef offsets nothing.
        TableChange{"TableRecordDeleted",
                    [](utwobyte) {
                        SetFirstClefOffset(5);
                        EDataID id = OtherId(kDocumentRecord, 0);
                        ASSERT_NE(FX_DeleteEData(kTableTag, &id, kVersion), 0);
                    }},
        // An undone edit gives the table back as it was before the edit, and the answers follow it, the
        // table having been asked about both before and during the edit.
        TableChange{"EditUndone",
                    [](utwobyte document) {
                        SetFirstClefOffset(-7);
                        Answer(document);
                        ASSERT_NE(FX_StartFinaleEdit("Clef", kVersion), 0);
                        SetFirstClefOffset(2);
                        Answer(document);
                        ASSERT_NE(FX_EndFinaleEdit(kVersion), 0);
                        ASSERT_NE(FXSim_Undo(document), 0);
                    }}),
    CaseLabel);

}  // namespace
}  // namespace metrics_clef_tables_test
