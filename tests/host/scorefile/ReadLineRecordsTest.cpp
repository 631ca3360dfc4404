// The records a score file brings with its lines and staves: the tuplet records of the lines, which are
// those the lines get one by one, and the frame holders of a staff given a clef. Records read alike are
// each their own: saving over one leaves the others as they were read.
#include <cstddef>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "EngineTest.h"
#include "FXRecords.h"
#include "FrameTestHelpers.h"
#include "RecordIds.h"
#include "RecordTestHelpers.h"
#include "ScoreFileHelpers.h"

namespace {

constexpr twobyte kLineStaves = 2;
constexpr twobyte kLineMeasures = 4;

// Tuplets of three ratios, some repeated within a line and across lines, staves and measures.
const std::vector<std::pair<twobyte, std::vector<std::string>>> kLines = {
    {1, {"3:2{e0 e1 e2} 3:2{e3 e4 e5} h6", "5:4{s0 s1 s2 s3 s4} q1 h2", "3:2{q0 q1 q2} h3", "w4"}},
    {2, {"3:2{q0 q1 q2} 3:2{e3 e4 e5} q6", "h0 3:2{e1 e2 e3} q4", "5:4{s0 s1 s2 s3 s4} q1 h2", "w4"}},
};

std::string ScoreText() {
    std::string music;
    for (const auto& [staff, lines] : kLines) {
        std::string measures;
        for (std::size_t index = 0; index < lines.size(); ++index) {
            measures +=
                (index == 0 ? "\"" : ", \"") + std::to_string(index + 1) + "\": \"" + lines[index] + "\"";
        }
        music += (music.empty() ? "" : ", ") + std::string(R"({"staff": )") + std::to_string(staff) +
                 R"(, "layer": 0, "measures": {)" + measures + "}}";
    }
    return R"({"format": "fxscore", "version": 2, "name": "lines", "base": {"staves": 2, "measures": 4},
        "staves": [{"staff": 1, "name": "Flute"}, {"staff": 2, "name": "Cello", "clef": "bass"}],
        "music": [)" +
           music + "]}";
}

// Each tuplet record of the current document's frames, by entry number, in staff and measure order.
std::vector<std::pair<ufourbyte, Bytes>> TupletRecords(utwobyte document) {
    std::vector<std::pair<ufourbyte, Bytes>> records;
    for (twobyte staff = 1; staff <= kLineStaves; ++staff) {
        for (twobyte measure = 1; measure <= kLineMeasures; ++measure) {
            for (const EXENTRY& entry : SavedEntries(document, staff, measure, 0)) {
                if ((Unpacked(entry.flags) & FX_ENTRY_TUPLET_START) != 0) {
                    const ufourbyte number = entry.entryNumber;  // read by value: the entry is packed
                    records.emplace_back(number, Load(EDTTuplet2005_TAG, EntryId(number, 0)));
                }
            }
        }
    }
    return records;
}

twobyte CountOf(const Bytes& tuplet) {
    EDTTuplet2005 record;
    std::memcpy(&record, tuplet.data(), sizeof record);
    return record.count;
}

class ReadLineRecordsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        opened = OpenScoreText(folder, ScoreText());
        ASSERT_NE(opened, 0);
        ASSERT_NE(FXSim_SetCurrentDocument(opened), 0);
    }

    TempFolder folder;
    utwobyte opened = 0;
};

TEST_F(ReadLineRecordsTest, TupletRecordsAreThoseTheLinesGetOneByOne) {
    const auto read = TupletRecords(opened);
    ASSERT_EQ(read.size(), 8u);
    const utwobyte fresh = FXSim_NewDocument("fresh", kLineStaves, kLineMeasures);
    for (const auto& [staff, lines] : kLines) {
        for (std::size_t index = 0; index < lines.size(); ++index) {
            ASSERT_NE(FXSim_SetMusic(fresh, staff, static_cast<twobyte>(index + 1), 0, lines[index].c_str()),
                      0)
                << FXSim_LastError();
        }
    }
    const auto made = TupletRecords(fresh);
    ASSERT_EQ(made.size(), read.size());
    for (std::size_t index = 0; index < read.size(); ++index) {
        EXPECT_EQ(read[index].second, made[index].second) << index;
    }
    EXPECT_EQ(CountOf(read[0].second), 3);
    EXPECT_EQ(CountOf(read[2].second), 5);
    EXPECT_NE(read[0].second, read[3].second);  // 3:2 of eighths and of quarters
}

TEST_F(ReadLineRecordsTest, SavingOverATupletRecordLeavesTheOthersOfItsRatio) {
    const auto before = TupletRecords(opened);
    ASSERT_EQ(before.size(), 8u);
    ASSERT_EQ(before[0].second, before[1].second);
    Bytes changed = before[1].second;
    SetField<twobyte>(changed, offsetof(EDTTuplet2005, count), 7);
    ASSERT_TRUE(Save(EDTTuplet2005_TAG, EntryId(before[1].first, 0), changed));
    auto expected = before;
    expected[1].second = changed;
    EXPECT_EQ(TupletRecords(opened), expected);
}

TEST_F(ReadLineRecordsTest, SavingOverAHolderOfAStaffWithAClefLeavesTheOthers) {
    std::vector<Bytes> holders;
    for (twobyte measure = 1; measure <= kLineMeasures; ++measure) {
        holders.push_back(Load(EDTGfhold2004_TAG, DetailId(2, measure, 0)));
        ASSERT_EQ(holders.back(), holders.front()) << measure;
    }
    EDTGfhold2004 holder;
    ASSERT_GE(holders[1].size(), sizeof holder);
    std::memcpy(&holder, holders[1].data(), sizeof holder);
    const twobyte clef = holder.clefIndex;
    EXPECT_NE(clef, 0);  // the bass clef, not the treble clef a new staff has
    holder.clefIndex = 0;
    ASSERT_TRUE(Save(EDTGfhold2004_TAG, DetailId(2, 2, 0), BytesOf(holder)));
    for (twobyte measure = 1; measure <= kLineMeasures; ++measure) {
        const Bytes now = Load(EDTGfhold2004_TAG, DetailId(2, measure, 0));
        std::memcpy(&holder, now.data(), sizeof holder);
        EXPECT_EQ(holder.clefIndex, measure == 2 ? 0 : clef) << measure;
    }
}

}  // namespace
