// Drumbrel run through its bundle, as the host runs it: one rest spans exactly the selected measures and
// the rests that overlapped them are cut, split, moved or deleted.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "BundleTest.h"
#include "CaseNames.h"
#include "FXFunctions.h"
#include "FXRecords.h"
#include "FXSim.h"
#include "ScoreRoundTrip.h"

namespace {

using case_names::PrintTo;

// A rest as the document holds it: its first measure, its end measure (exclusive) and its width, which
// tells whose settings it carries.
struct Rest {
    // Written as the record id's first number, cast to CMPER on save and back to twobyte on read
    // in Rests.
    twobyte first;
    utwobyte end;
    twobyte width;
    // The defaulted comparison covers all three fields, so an expected rest must match its width
    // as well as its measures, and in the same position of the list.
    bool operator==(const Rest&) const = default;
};

// Prints the inclusive last measure: {5, 8, 333} prints as "5-7 width 333", the same numbers the
// test passed to Run.
std::ostream& operator<<(std::ostream& out, const Rest& rest) {
    return out << rest.first << "-" << rest.end - 1 << " width " << rest.width;
}

// The width given to the saved defaults record in SetUp. A rest whose width is this value was made
// from the defaults rather than taking over the width of a rest it overlapped.
constexpr twobyte kDefaultWidth = 333;

class DrumbrelTest : public BundleTest {
protected:
    // Every test starts with the plug-in loaded, a 20-measure document and a defaults record
    // saved. The furthest rest a case touches ends at measure 17, inside those 20.
    void SetUp() override {
        BundleTest::SetUp();
        m_bundle = Start("Drumbrel");
        ASSERT_NE(m_bundle, nullptr);
        m_document = FXSim_NewDocument("Score", 1, 20);
        EDTMMRestDefaultPrefs defaults{};
        defaults.width = kDefaultWidth;
        defaults.shape = 1;
        defaults.words8[0] = 99;
        EDataID id{};
        // The defaults have to be readable for Run to succeed. The DefaultsUnreadable case fails
        // the load of this tag to show what happens when they are not.
        ASSERT_TRUE(FX_SaveEData(EDTMMRestDefaultPrefs_TAG, &id, &defaults, sizeof defaults,
                                 EDTMMRestDefaultPrefs_VERSION));
    }

    // ASSERT_TRUE inside a void helper returns only from Put, not from the test. A failed save
    // therefore lets the test run on, which is why the failure test checks the count afterwards.
    static void Put(const Rest& rest) {
        EDTMultimeasureRest record{};
        record.width = rest.width;
        record.endMeasure = rest.end;
        record.word8 = 99;
        EDataID id{};
        id.other.cmper1 = static_cast<CMPER>(rest.first);
        ASSERT_TRUE(
            FX_SaveEData(EDTMultimeasureRest_TAG, &id, &record, sizeof record, EDTMultimeasureRest_VERSION));
    }

    // Walks every rest record from a zeroed id; FX_NextEData moves the id on at each step. The
    // comparison with a case's list holds only if this walk yields rests in ascending first
    // measure, the order every case lists them in.
    static std::vector<Rest> Rests() {
        std::vector<Rest> rests;
        EDataID id{};
        EDTMultimeasureRest record{};
        while (
            FX_NextEData(EDTMultimeasureRest_TAG, &id, &record, sizeof record, EDTMultimeasureRest_VERSION)) {
            rests.push_back({static_cast<twobyte>(id.other.cmper1), record.endMeasure, record.width});
        }
        return rests;
    }

    // Selects measures first through last inclusive in the simulated document and invokes the
    // plug-in. IsEnabled is only EXPECTed, so Invoke still runs when it fails. The result is
    // Invoke's return value: 1 in the shape cases and 0 when a host call fails.
    fourbyte Run(twobyte first, twobyte last) {
        EREGION selection{};
        selection.start = {0, 1, first, 0};
        selection.end = {0, 1, last, 0x7FFFFFFF};
        FXSim_SetSelection(m_document, &selection);
        EXPECT_TRUE(m_bundle->IsEnabled(0));
        return m_bundle->Invoke(0, 0);
    }

    std::unique_ptr<LoadedBundle> m_bundle;
    // Set by SetUp from FXSim_NewDocument; 0 only before SetUp runs.
    utwobyte m_document = 0;
};

// before is seeded with Put, first and last are the inclusive selection, and after lists the rests
// in walk order.
struct ShapeCase {
    const char* label;
    std::vector<Rest> before;
    twobyte first;
    twobyte last;
    std::vector<Rest> after;
};

class DrumbrelShapeTest : public DrumbrelTest, public ::testing::WithParamInterface<ShapeCase> {};

// Traced with OneReachingIn: rest 3-6 of width 100 and selection 5-9 leave 3-4 and a new 5-9, both
// of width 100. The new rest takes the overlapped rest's width, not the default.
TEST_P(DrumbrelShapeTest, OneRestSpansTheSelectionAndTheOthersKeepTheirMeasures) {
    const ShapeCase& c = GetParam();
    for (const Rest& rest : c.before) {
        Put(rest);
    }
    // Dumped after seeding, so undo has to bring back the seeded rests, not an empty document.
    const std::string before = FXSim_DumpDocument(m_document);
    EXPECT_EQ(Run(c.first, c.last), 1);
    EXPECT_EQ(Rests(), c.after);
    ExpectScoreRoundTrips(m_document);

    // ASSERT stops the test before undoing when the run did not leave exactly one step, so a wrong
    // count is not also reported as a wrong dump.
    ASSERT_EQ(FXSim_UndoStepCount(m_document), 1u);
    ASSERT_TRUE(FXSim_Undo(m_document));
    EXPECT_EQ(std::string(FXSim_DumpDocument(m_document)), before);
}

constexpr twobyte D = kDefaultWidth;

// In SeveralInside the rests wholly inside 5-10 are deleted and the new rest gets the default
// width; 1-3 ends before the selection and stays. TheSameRestAgain expects an identical rest to
// come out unchanged.
INSTANTIATE_TEST_SUITE_P(
    Overlaps, DrumbrelShapeTest,
    ::testing::Values(
        ShapeCase{"NoRestAnywhere", {}, 5, 7, {{5, 8, D}}},
        ShapeCase{"AnEarlierRestBeforeTheSelectionIsLeftAlone", {{1, 4, 50}}, 5, 7, {{1, 4, 50}, {5, 8, D}}},
        ShapeCase{"OneReachingIn", {{3, 7, 100}}, 5, 9, {{3, 5, 100}, {5, 10, 100}}},
        ShapeCase{"OneReachingOverBothEnds", {{3, 11, 100}}, 5, 7, {{3, 5, 100}, {5, 8, 100}, {8, 11, 100}}},
        ShapeCase{"SeveralInside", {{1, 4, 50}, {6, 7, 200}, {8, 10, 201}}, 5, 10, {{1, 4, 50}, {5, 11, D}}},
        ShapeCase{"OneRunningPastTheEnd", {{6, 13, 200}}, 5, 9, {{5, 10, D}, {10, 13, 200}}},
        ShapeCase{
            "OneStartingWithTheSelectionAndRunningPastIt", {{5, 13, 200}}, 5, 7, {{5, 8, 200}, {8, 13, 200}}},
        ShapeCase{"OneStartingAtTheFirstMeasure", {{1, 5, 100}}, 1, 2, {{1, 3, 100}, {3, 5, 100}}},
        ShapeCase{"TheFirstMeasuresWithoutARest", {}, 1, 3, {{1, 4, D}}},
        ShapeCase{"AOneMeasureSelection", {}, 7, 7, {{7, 8, D}}},
        ShapeCase{"AOneMeasureSelectionInsideARest",
                  {{3, 11, 100}},
                  7,
                  7,
                  {{3, 7, 100}, {7, 8, 100}, {8, 11, 100}}},
        ShapeCase{"TheSameRestAgain", {{5, 8, 100}}, 5, 7, {{5, 8, 100}}}),
    CaseLabel);

// call and tag pick the host function and record type to fail, nth picks which matching call
// fails, and alert is the message expected.
struct FailureCase {
    const char* label;
    const char* call;
    EXTAG tag;
    int nth;
    const char* alert;
};

// Shared by the two cases where creating a rest record fails.
constexpr const char* kNotCreated = "FinPIViriziData::Create: could not create a 'O\002XI' record.";

class DrumbrelFailureTest : public DrumbrelTest, public ::testing::WithParamInterface<FailureCase> {};

// Rests over 3-14, 6-7 and 12-17 with a selection of 5-12: the earlier rest is cut and its tail made,
// the two inside are deleted and the new rest is made, so that every kind of write is made.
TEST_P(DrumbrelFailureTest, AFailedReadOrWriteCancelsTheEditAndShowsTheError) {
    // In each case the run returns 0 and the alert is answered. The document matches the dump
    // taken before the run, and no undo step or open edit is left.
    const FailureCase& c = GetParam();
    Put({3, 15, 100});
    Put({6, 8, 200});
    Put({12, 18, 300});
    // Checks the seeding, which Put cannot stop on its own.
    ASSERT_EQ(Rests().size(), 3u);
    const std::string before = FXSim_DumpDocument(m_document);
    // Armed after seeding and the dump, so only a call made during Run can fail.
    FXSim_FailCall(c.call, m_document, c.tag, c.nth);
    FXSim_QueueAlertAnswer(1, 0, c.alert);
    EXPECT_EQ(Run(5, 12), 0);
    EXPECT_EQ(FXSim_PendingAlertAnswers(), 0u);
    EXPECT_EQ(std::string(FXSim_DumpDocument(m_document)), before);
    EXPECT_EQ(FXSim_UndoStepCount(m_document), 0u);
    EXPECT_EQ(FXSim_OpenEditCount(m_document), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Calls, DrumbrelFailureTest,
    ::testing::Values(
        FailureCase{"DefaultsUnreadable", "FX_LoadEData", EDTMMRestDefaultPrefs_TAG, 0,
                    "FinPIMultimeasureRest::InitFromPrefs: Unable to get Multimeas Rest prefs"},
        FailureCase{"TailNotCreated", "FX_CreateEData", EDTMultimeasureRest_TAG, 1, kNotCreated},
        FailureCase{"EarlierRestNotSaved", "FX_SaveEData", EDTMultimeasureRest_TAG, 1,
                    "FinPIViriziData::Save: could not save a 'O\002XI' record."},
        FailureCase{"InsideRestNotDeleted", "FX_DeleteEData", EDTMultimeasureRest_TAG, 1,
                    "Drumbrel::CreateForRegion: Delete Failed"},
        FailureCase{"SecondInsideRestNotDeleted", "FX_DeleteEData", EDTMultimeasureRest_TAG, 2,
                    "Drumbrel::CreateForRegion: Delete Failed"},
        FailureCase{"NewRestNotCreated", "FX_CreateEData", EDTMultimeasureRest_TAG, 2, kNotCreated}),
    CaseLabel);

// Even where no later measure of the walk would stop it, a rest without its defaults is not made.
TEST_F(DrumbrelTest, DefaultsThatCannotBeReadStopAOneMeasureRun) {
    // With no rests in the document a run of 7-7 writes only the new rest, so the defaults load is
    // the only call that can stop it.
    const std::string before = FXSim_DumpDocument(m_document);
    FXSim_FailCall("FX_LoadEData", m_document, EDTMMRestDefaultPrefs_TAG, 0);
    FXSim_QueueAlertAnswer(1, 0, "FinPIMultimeasureRest::InitFromPrefs: Unable to get Multimeas Rest prefs");
    EXPECT_EQ(Run(7, 7), 0);
    EXPECT_EQ(FXSim_PendingAlertAnswers(), 0u);
    EXPECT_EQ(std::string(FXSim_DumpDocument(m_document)), before);
    EXPECT_EQ(FXSim_UndoStepCount(m_document), 0u);
}

// No selection is ever set here. Invoke is called even though the command is disabled, and it must
// return 0 and open no edit.
TEST_F(DrumbrelTest, WithNothingSelectedNothingChanges) {
    const std::string before = FXSim_DumpDocument(m_document);
    EXPECT_FALSE(m_bundle->IsEnabled(0));
    EXPECT_EQ(m_bundle->Invoke(0, 0), 0);
    EXPECT_EQ(std::string(FXSim_DumpDocument(m_document)), before);
    EXPECT_EQ(FXSim_LogCount("edit"), 0u);
}

// Run's result is ignored here. The step name joins the inclusive bounds, so Run(4, 6) gives
// "Drumbrel 4-6".
TEST_F(DrumbrelTest, TheUndoStepIsNamedAfterThePlugInAndTheMeasures) {
    Run(4, 6);
    ASSERT_EQ(FXSim_UndoStepCount(m_document), 1u);
    EXPECT_STREQ(FXSim_UndoStepName(m_document, 0), "Drumbrel 4-6");
}

}  // namespace
