/*
 * Tests FinPIDoc handles that act on one open document while another may be current: switching
 * documents, stepping through open documents, slot and measure queries, the effective selection
 * and document-wide preferences. Several tests check that a handle's query leaves the earlier
 * current document current. DocumentPreferenceTest runs each QueryCase against seeded records and
 * again with its record deleted, when the query must answer 0 and park a load error.
 * ConcertPitchTest checks which record IsDisplayConcertPitchSet reads for each host version set in
 * FinPI::FinaleVersion.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "CaseNames.h"
#include "FXBinding.h"
#include "FXSim.h"
#include "FinPIDoc.h"
#include "FinPIHostAnswers.h"
#include "RecordsTest.h"

namespace {

using case_names::PrintTo;

// The document the host treats as current, asked with the interface version.
utwobyte Current() {
    return FX_GetCurrentViriziDocument(FX_INTERFACE_VERSION);
}

class DocumentTest : public RecordsTest {};

TEST_F(DocumentTest, SetFinaleToThisDocumentSwitchesAndTellsTheDocumentBefore) {
    const utwobyte first = NewDocument();
    const utwobyte second = NewDocument();
    // The answer is the document current before the switch; switching to the document already
    // current returns that document.
    EXPECT_EQ(FinPIDoc(first).SetFinaleToThisDocument(), second);
    EXPECT_EQ(Current(), first);
    EXPECT_EQ(FinPIDoc(first).SetFinaleToThisDocument(), first);
    EXPECT_EQ(Current(), first);
    EXPECT_EQ(FinPIDoc(second).SetFinaleToThisDocument(), first);
    EXPECT_EQ(Current(), second);
}

TEST_F(DocumentTest, SetToNextStepsThroughTheOpenDocumentsAndEndsAtZero) {
    const utwobyte first = NewDocument();
    const utwobyte second = NewDocument();
    // A default-built handle starts before the first document, so the first SetToNext lands on it.
    FinPIDoc document;
    ASSERT_TRUE(document.SetToNext());
    EXPECT_EQ(document.ID(), first);
    ASSERT_TRUE(document.SetToNext());
    EXPECT_EQ(document.ID(), second);
    // After the last open document the step fails and the handle holds kNoDocument.
    EXPECT_FALSE(document.SetToNext());
    EXPECT_EQ(document.ID(), FinPIDoc::kNoDocument);
}

TEST_F(DocumentTest, MultipleDocumentsAreOpenFromTheSecondOne) {
    EXPECT_FALSE(FinPIDoc::AreMultipleDocsOpen());
    NewDocument();
    EXPECT_FALSE(FinPIDoc::AreMultipleDocsOpen());
    NewDocument();
    EXPECT_TRUE(FinPIDoc::AreMultipleDocsOpen());
}

TEST_F(DocumentTest, SlotsAreConvertedInTheHandlesDocument) {
    const utwobyte three = NewDocument(3, 4);
    const utwobyte two = NewDocument(2, 4);
    const FinPIDoc document(three);
    // In the document named three, slot 3 and instrument 3 map to each other.
    EXPECT_EQ(document.SlotToInst(3, 0), 3);
    EXPECT_EQ(document.InstToSlot(3, 0), 3);
    // The document named two has no slot 3, so the answer is 0, and two stays current afterwards.
    EXPECT_EQ(FinPIDoc(two).SlotToInst(3, 0), 0);
    EXPECT_EQ(Current(), two);
}

TEST_F(DocumentTest, MeasureDurationIsReadInTheHandlesDocument) {
    const utwobyte first = NewDocument();
    EDTMeasureSpec2005 spec =
        *Get<EDTMeasureSpec2005>(EDTMeasureSpec2005_TAG, OtherId(2, 0), EDTMeasureSpec2005_VERSION);
    spec.beats = 3;
    Put(EDTMeasureSpec2005_TAG, OtherId(2, 0), spec, EDTMeasureSpec2005_VERSION);
    const utwobyte second = NewDocument();
    // The duration is beats times 1024: the changed measure 2 of first gives 3 * 1024 = 3072, the
    // untouched one of second 4 * 1024 = 4096.
    EXPECT_EQ(FinPIDoc(first).GetMeasureDuration(0, 2), 3u * 1024u);
    EXPECT_EQ(FinPIDoc(second).GetMeasureDuration(0, 2), 4u * 1024u);
    EXPECT_EQ(Current(), second);
}

TEST_F(DocumentTest, TheEffectiveSelectionIsTheWholeDocumentWithoutASelection) {
    const utwobyte first = NewDocument(2, 8);
    const EREGION selection = Region(1, 2, 2, 3);
    ASSERT_TRUE(FXSim_SetSelection(first, &selection));
    const utwobyte second = NewDocument(3, 5);

    EREGION region{};
    // first keeps its own selection even though second is current.
    FinPIDoc(first).GetEffectiveSelRegion(region);
    EXPECT_EQ(region.start.measure, 2);
    EXPECT_EQ(region.end.measure, 3);
    EXPECT_EQ(Current(), second);

    // second has no selection, so the whole document comes back: slots 1 to 3, measures 1 to 5.
    FinPIDoc(second).GetEffectiveSelRegion(region);
    EXPECT_EQ(region.start.slot, 1);
    EXPECT_EQ(region.start.measure, 1);
    EXPECT_EQ(region.end.slot, 3);
    EXPECT_EQ(region.end.measure, 5);
}

TEST_F(DocumentTest, AHandleOnADocumentThatCannotBeReachedAnswersNothing) {
    const utwobyte first = NewDocument(3, 4);
    NewDocument(3, 4);
    // With the switch to another document failing, the handle cannot reach first, so each query
    // answers 0.
    FXSim_FailCall("FX_SetCurrentViriziDocument", 0, 0, 0);
    EXPECT_EQ(FinPIDoc(first).SlotToInst(2, 0), 0);
    EXPECT_EQ(FinPIDoc(first).GetMeasureDuration(0, 1), 0u);
}

// A document-wide preference query: what it answers from the seeded records, and its name.
struct QueryCase {
    // Case name used for the instantiated test.
    const char* label;
    // Name the parked error must give; two cases share one.
    const char* function;
    // Runs the query on a handle.
    std::function<twobyte(const FinPIDoc&)> query;
    // Expected answer from the seeded records.
    twobyte answer;
    // Record deleted to provoke the load error.
    EXTAG tag;
};

// Prints only the function name, so test output names the query under test.
void PrintTo(const QueryCase& c, std::ostream* os) {
    *os << c.function;
}

class DocumentPreferenceTest : public RecordsTest, public ::testing::WithParamInterface<QueryCase> {
protected:
    void SetUp() override {
        RecordsTest::SetUp();
        NewDocument();
        SeedPreferences();
        // Replaces the beam preference record so the three beam flag cases answer 1, 1 and 0.
        PutMisc(EDTBeamPreferences_TAG, 0, {410, 0x0081, 0, 0, 0, 0});
    }
};

TEST_P(DocumentPreferenceTest, AnswersFromItsRecord) {
    EXPECT_EQ(GetParam().query(FinPIDoc()), GetParam().answer);
    // A successful query parks no error.
    EXPECT_EQ(Pending(), nullptr);
}

TEST_P(DocumentPreferenceTest, ParksALoadErrorUnderItsNameWhenTheRecordIsMissing) {
    // The seeded preference records sit under this id; deleting the case's record leaves the query
    // nothing to read.
    EDataID id = OtherId(0xFFFE, 0);
    ASSERT_TRUE(FX_DeleteEData(GetParam().tag, &id, 0x11000000));
    EXPECT_EQ(GetParam().query(FinPIDoc()), 0);
    EXPECT_EQ(PendingCode(), 29998);
    EXPECT_EQ(PendingFunction(), GetParam().function);
    EXPECT_EQ(PendingTag(), GetParam().tag);
}

INSTANTIATE_TEST_SUITE_P(
    Queries, DocumentPreferenceTest,
    ::testing::Values(
        QueryCase{"BeamSlope", "FinPIDoc::BeamSlope", [](const FinPIDoc& d) { return d.BeamSlope(); }, 200,
                  'ot20'},
        QueryCase{"BeamSeparation", "FinPIDoc::BeamSeparation",
                  [](const FinPIDoc& d) { return d.BeamSeparation(); }, 201, 'ot20'},
        QueryCase{"StemLengthNormal", "FinPIDoc::StemLengthNormal",
                  [](const FinPIDoc& d) { return d.StemLengthNormal(); }, 204, 'ot20'},
        QueryCase{"TupletStemOffUp", "FinPIDoc::TupletStemOff",
                  [](const FinPIDoc& d) { return d.TupletStemOff(FinPIUtil::STEMDIR_UP); }, 144, 'ot14'},
        QueryCase{"TupletStemOffDown", "FinPIDoc::TupletStemOff",
                  [](const FinPIDoc& d) { return d.TupletStemOff(FinPIUtil::STEMDIR_DOWN); }, 145, 'ot14'},
        QueryCase{"ClefChangePercent", "FinPIDoc::ClefChangePercent",
                  [](const FinPIDoc& d) { return d.ClefChangePercent(); }, 132, 'ot13'},
        QueryCase{"ClefChangeOffset", "FinPIDoc::ClefChangeOffset",
                  [](const FinPIDoc& d) { return d.ClefChangeOffset(); }, 133, 'ot13'},
        QueryCase{"IncludeRestsInBeamGroup", "FinPIDoc::IncludeRestsInBeamGroup",
                  [](const FinPIDoc& d) { return static_cast<twobyte>(d.IncludeRestsInBeamGroup()); }, 1,
                  EDTBeamPreferences_TAG},
        QueryCase{"AllowPrimaryBeamInSpace", "FinPIDoc::AllowPrimaryBeamInSpace",
                  [](const FinPIDoc& d) { return static_cast<twobyte>(d.AllowPrimaryBeamInSpace()); }, 1,
                  EDTBeamPreferences_TAG},
        QueryCase{"ExtendSecondaryBeamOverRests", "FinPIDoc::ExtendSecondaryBeamOverRests",
                  [](const FinPIDoc& d) { return static_cast<twobyte>(d.ExtendSecondaryBeamOverRests()); }, 0,
                  EDTBeamPreferences_TAG}),
    CaseLabel);

TEST_F(DocumentTest, ATupletStemOffsetWithoutADirectionIsZeroAfterReadingTheRecord) {
    NewDocument();
    RemoveMisc('ot14');
    const FinPIDoc document;
    // Even with no direction to choose, the query reads 'ot14', so a missing record still parks an
    // error.
    EXPECT_EQ(document.TupletStemOff(FinPIUtil::STEMDIR_UNKNOWN), 0);
    EXPECT_EQ(PendingFunction(), "FinPIDoc::TupletStemOff");
    ClearPending();
    SeedPreferences();
    // With the record back the answer is still 0, but nothing is parked.
    EXPECT_EQ(document.TupletStemOff(FinPIUtil::STEMDIR_UNKNOWN), 0);
    EXPECT_EQ(Pending(), nullptr);
}

TEST_F(DocumentTest, TheConcertPitchAnswerOfAStepFollowsAWriteOfThePitchRecord) {
    // The host version is that of the pitch record, so that record decides.
    FinPI::FinaleVersion = EDTPrefPGRecord_VERSION;
    NewDocument();
    // Word 0 of 0 reads as concert pitch shown.
    PutMisc(EDTPrefPGRecord_TAG, 0, {0});
    // The queries and writes below run while this step is alive; each write must be seen by the
    // next query.
    const FinPIHostAnswers::Step step;
    EXPECT_TRUE(FinPIDoc().IsDisplayConcertPitchSet());
    // Asking twice gives the same answer.
    EXPECT_TRUE(FinPIDoc().IsDisplayConcertPitchSet());
    EDTOther12 written{};
    written.words[0] = 1;
    EDataID id = OtherId(0xFFFE, 0);
    // Written through FXBinding, not the seeding helper; the next query answers from it.
    ASSERT_TRUE(FXBinding::SaveEData(EDTPrefPGRecord_TAG, &id, &written, sizeof written, 0x11000000));
    EXPECT_FALSE(FinPIDoc().IsDisplayConcertPitchSet());
    written.words[0] = 0;
    ASSERT_TRUE(FXBinding::SaveEData(EDTPrefPGRecord_TAG, &id, &written, sizeof written, 0x11000000));
    EXPECT_TRUE(FinPIDoc().IsDisplayConcertPitchSet());
}

// Where the pitch display comes from: 'otPG' above host 0x0BFF, 'ot12' up to it.
struct ConcertPitchCase {
    const char* name;
    // Value set in FinPI::FinaleVersion before the document opens.
    ufourbyte hostVersion;
    EXTAG tag;      // the record seeded, 0 for none
    twobyte word0;  // its first word
    // Expected answer of IsDisplayConcertPitchSet.
    bool concert;
    // Whether an error naming 'ot12' must be parked.
    bool parked;
};

class ConcertPitchTest : public RecordsTest, public ::testing::WithParamInterface<ConcertPitchCase> {};

TEST_P(ConcertPitchTest, ReadsTheRecordOfTheHost) {
    const auto& c = GetParam();
    FinPI::FinaleVersion = c.hostVersion;
    NewDocument();
    // Both records go first, so only the case's own record is present.
    RemoveMisc('ot12');
    RemoveMisc(EDTPrefPGRecord_TAG);
    if (c.tag != 0) {
        PutMisc(c.tag, 0, {c.word0});
    }
    EXPECT_EQ(FinPIDoc().IsDisplayConcertPitchSet() != 0, c.concert);
    EXPECT_EQ(Pending() != nullptr, c.parked);
    if (c.parked) {
        EXPECT_EQ(PendingFunction(), "FinPIDoc::IsDisplayConcertPitchSet");
        // The parked error names 'ot12', even where only the pitch record was seeded.
        EXPECT_EQ(PendingTag(), EXTAG{'ot12'});
    }
}

INSTANTIATE_TEST_SUITE_P(
    Hosts, ConcertPitchTest,
    ::testing::Values(
        ConcertPitchCase{"PitchRecordConcert", EDTPrefPGRecord_VERSION, EDTPrefPGRecord_TAG, 0, true, false},
        ConcertPitchCase{"PitchRecordWritten", EDTPrefPGRecord_VERSION, EDTPrefPGRecord_TAG, 1, false, false},
        ConcertPitchCase{"NoPitchRecord", 0x0C000000, 0, 0, false, false},
        ConcertPitchCase{"OldRecordConcert", 0x0BFFFFFF, 'ot12', 0, true, false},
        ConcertPitchCase{"OldRecordWritten", 0x0BFFFFFF, 'ot12', 2, false, false},
        ConcertPitchCase{"OldRecordMissing", 0x0BFFFFFF, 0, 0, false, true},
        ConcertPitchCase{"OldHostIgnoresThePitchRecord", 0x0B000000, EDTPrefPGRecord_TAG, 0, false, true}),
    CaseLabel);

}  // namespace
