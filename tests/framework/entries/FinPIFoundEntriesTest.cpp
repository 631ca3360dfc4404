// The entries a pass found, kept for a later pass over the same staff: they come back measure by measure in
// the order found while nothing that can change the measure's frames has been written; a write that can
// (the measure's frame, the staff, another step) makes the later pass read the measure anew, and one that
// cannot (a tuplet record, another staff's or measure's frame) leaves them serving.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "CaseNames.h"
#include "EntriesTest.h"
#include "FinPIFoundEntries.h"
#include "FinPIHostAnswers.h"
#include "FinPITGFPtr.h"
#include "RecordIds.h"

// Named, as the test files of a folder are built together.
namespace found_entries_test {

using case_names::PrintTo;
using Found = FinPIFoundEntries::Found;
constexpr twobyte kQuarter = 1024;

class FinPIFoundEntriesTest : public EntriesTest {
protected:
    void SetUp() override {
        EntriesTest::SetUp();
        for (const twobyte measure : {1, 2}) {
            SetFrame(1, measure, 0,
                     {Note(kQuarter, FX_ENTRY_TUPLET_START), Note(kQuarter), Note(2 * kQuarter)});
        }
        SetFrame(2, 1, 0, {Note(4 * kQuarter)});
    }

    // A pass over staff 1 that takes, in measure 1, slot 0 of layer 0 and slot 2 of layer 1, and nothing in
    // measure 2.
    void Pass(FinPIFoundEntries& found) const {
        found.Start(m_doc, 1);
        found.BeginMeasure(1);
        found.Add(0, 0);
        found.Add(1, 2);
        found.EndMeasure();
        found.BeginMeasure(2);
        found.EndMeasure();
    }
    // The finds of the measure of staff 1 when they serve, an empty optional when not.
    std::optional<std::vector<Found>> Asked(const FinPIFoundEntries& found, twobyte measure,
                                            twobyte staff = 1) const {
        std::span<const Found> kept;
        if (!found.Find(m_doc, staff, measure, kept)) {
            return std::nullopt;
        }
        return std::vector<Found>(kept.begin(), kept.end());
    }

    const std::vector<Found> m_measureOne{{0, 0}, {1, 2}};
};

TEST_F(FinPIFoundEntriesTest, TheFindsOfEachMeasureComeBackInOrderInsideTheStep) {
    const FinPIHostAnswers::Step step;
    FinPIFoundEntries found;
    Pass(found);
    EXPECT_EQ(Asked(found, 1), m_measureOne);
    EXPECT_EQ(Asked(found, 2), std::vector<Found>{});
    // A measure the pass did not read, another staff, another document: nothing serves.
    EXPECT_EQ(Asked(found, 3), std::nullopt);
    EXPECT_EQ(Asked(found, 1, 2), std::nullopt);
    std::span<const Found> kept;
    EXPECT_FALSE(found.Find(static_cast<utwobyte>(m_doc + 1), 1, 1, kept));
    found.Clear();
    EXPECT_EQ(Asked(found, 1), std::nullopt);
}

TEST_F(FinPIFoundEntriesTest, AMeasureWhoseReadingDidNotEndOrAPassOutsideAStepNeverServes) {
    FinPIFoundEntries found;
    {
        const FinPIHostAnswers::Step step;
        found.Start(m_doc, 1);
        found.BeginMeasure(1);
        found.Add(0, 0);
        found.EndMeasure();
        found.BeginMeasure(2);
        found.Add(0, 1);
        EXPECT_EQ(Asked(found, 1), (std::vector<Found>{{0, 0}}));
        EXPECT_EQ(Asked(found, 2), std::nullopt);
        // Going back to a measure read already: the finds no longer follow the pass.
        found.BeginMeasure(1);
        EXPECT_EQ(Asked(found, 1), std::nullopt);
    }
    Pass(found);
    EXPECT_EQ(Asked(found, 1), std::nullopt);
    const FinPIHostAnswers::Step step;
    EXPECT_EQ(Asked(found, 1), std::nullopt);
}

struct WriteCase {
    const char* label;
    std::function<void(const FinPIFoundEntriesTest&)> write;
    bool measureOneServes;
    bool measureTwoServes;
};

class FinPIFoundEntriesWriteTest : public FinPIFoundEntriesTest,
                                   public ::testing::WithParamInterface<WriteCase> {
public:
    utwobyte Document() const { return m_doc; }
};

// A tuplet record on the first entry of staff 1, measure 1, written as a plug-in writes one.
void SaveTupletOfMeasureOne(const FinPIFoundEntriesTest&) {
    std::vector<EXENTRY> entries(8);
    const fourbyte count = FXSim_GetFrame(FXBinding::GetCurrentViriziDocument(), 1, 1, 0, entries.data(), 8);
    ASSERT_GT(count, 0);
    EDTTuplet2005 tuplet{};
    tuplet.count = 3;
    tuplet.duration = kQuarter;
    tuplet.refCount = 2;
    tuplet.refDuration = kQuarter;
    EDataID id{};
    id.entryDetail.entryNumber = entries[0].entryNumber;
    ASSERT_TRUE(FXBinding::SaveEData(EDTTuplet2005_TAG, &id, &tuplet, sizeof tuplet, EDTTuplet2005_VERSION));
}

// Between the pass that found the entries and the one that asks for them, a write; the finds of a measure
// serve only when it cannot have changed that measure's frames.
TEST_P(FinPIFoundEntriesWriteTest, AWriteThatCanChangeTheMeasureMakesItReadAnew) {
    const WriteCase& c = GetParam();
    const FinPIHostAnswers::Step step;
    FinPIFoundEntries found;
    Pass(found);
    c.write(*this);
    EXPECT_EQ(Asked(found, 1), c.measureOneServes ? std::optional(m_measureOne) : std::nullopt);
    EXPECT_EQ(Asked(found, 2), c.measureTwoServes ? std::optional(std::vector<Found>{}) : std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(
    Writes, FinPIFoundEntriesWriteTest,
    ::testing::Values(
        WriteCase{"Nothing", [](const FinPIFoundEntriesTest&) {}, true, true},
        WriteCase{"FrameOfMeasureOne",
                  [](const FinPIFoundEntriesTest&) { ASSERT_TRUE(FinPITGFPtr(1, 1, 0, 0).SaveTGF()); }, false,
                  true},
        WriteCase{"FrameOfMeasureTwo",
                  [](const FinPIFoundEntriesTest&) { ASSERT_TRUE(FinPITGFPtr(1, 2, 0, 0).SaveTGF()); }, true,
                  false},
        WriteCase{"FrameOfAnotherStaff",
                  [](const FinPIFoundEntriesTest&) { ASSERT_TRUE(FinPITGFPtr(2, 1, 0, 0).SaveTGF()); }, true,
                  true},
        WriteCase{"TupletOfMeasureOne", SaveTupletOfMeasureOne, true, true},
        WriteCase{"StaffRecord", [](const FinPIFoundEntriesTest&) { EntriesTest::StemsDownOnStaffOne(); },
                  false, false},
        WriteCase{"AnotherStep", [](const FinPIFoundEntriesTest&) { const FinPIHostAnswers::Step inner; },
                  false, false}),
    CaseLabel);

}  // namespace found_entries_test
