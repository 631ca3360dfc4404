// What the handles on one frame share inside a step, whichever loaded the frame: the staves and clefs one
// handle asked for serve the others, and so do the entries' stem directions. A write that cannot change an
// answer leaves it standing (a frame of another measure or staff: the host lays out a frame from its own
// staff and measure); a write that can makes the next handle ask the host again.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CaseNames.h"
#include "EntriesTest.h"
#include "FinPIClefChange.h"
#include "FinPIHostAnswers.h"
#include "FinPIMetricsCache.h"
#include "FinPINotePtr.h"
#include "FinPIStaff.h"
#include "RecordIds.h"
#include "StemDirections.h"
#include "TrebleSteps.h"

namespace {

using case_names::PrintTo;
constexpr twobyte kQuarter = 1024;

class FinPIFrameAnswersTest : public EntriesTest {
protected:
    void SetUp() override {
        EntriesTest::SetUp();
        SetFrame(1, 1, 0,
                 {Note(kQuarter, {kLow}, FX_ENTRY_TUPLET_START), Note(kQuarter, {kLow}),
                  Note(kQuarter, {kHigh}), Note(kQuarter, {kHigh})});
        SetFrame(1, 2, 0, {Note(4 * kQuarter)});
        EDTTuplet2005 tuplet{};
        tuplet.count = 3;
        tuplet.duration = kQuarter;
        tuplet.refCount = 2;
        tuplet.refDuration = kQuarter;
        EDataID id = EntryId(EntryNumber(1, 1, 0, 0), 0);
        ASSERT_TRUE(
            FXBinding::SaveEData(EDTTuplet2005_TAG, &id, &tuplet, sizeof tuplet, EDTTuplet2005_VERSION));
        // Saved once more, so that the entries' timing follows the tuplet and a save changes no entry.
        ASSERT_TRUE(FinPITGFPtr(1, 1, 0, 0).SaveTGF());
    }

    // Makes every composite staff, frame holder and clef list the host is asked for fail from now on.
    void FailStateReads() const {
        for (const EXTAG tag : {CompositeStaff_TAG, EDTGfhold2004_TAG, EDTClefExtra_TAG}) {
            FXSim_FailCall("FX_LoadEData", m_doc, tag, 0);
        }
    }
    // The layout shows the first entry's stem going the given way, whatever its notes say.
    void LayoutShowsFirstStem(Dir direction) const {
        EEntryMetrics metrics{};
        metrics.entryRect = {0, 0, 24, -24};
        metrics.stemRect = direction == kUp ? ERECT{24, 100, 24, -12} : ERECT{0, -12, 0, -100};
        ASSERT_TRUE(FXSim_SetEntryMetrics(m_doc, 1, 1, EntryNumber(1, 1, 0, 0), &metrics));
        // Metrics the framework read before stand for the layout as it was.
        FinPIMetricsCache::InitCache();
    }

    // The staff positions of the first notes of the frame's entries, through a handle that loads the frame.
    static std::vector<short> Positions() {
        const FinPITGFPtr frame(1, 1, 0, 0);
        std::vector<short> positions;
        for (short slot = 0; slot < frame.EntryCount(); ++slot) {
            positions.push_back(FinPINotePtr(0, FinPIEntryPtr(slot, frame)).GetStaffPos(nullptr));
        }
        return positions;
    }
    // The first entry's stem direction, through a handle that loads the frame.
    static Dir FirstStem() { return FinPIEntryPtr(0, FinPITGFPtr(1, 1, 0, 0)).StemDirection(0); }
};

TEST_F(FinPIFrameAnswersTest, HandlesLoadedApartShareTheStatesOneAskedFor) {
    const std::vector<short> fresh = Positions();
    const FinPIHostAnswers::Step step;
    EXPECT_EQ(Positions(), fresh);
    FailStateReads();
    EXPECT_EQ(Positions(), fresh);
    EXPECT_EQ(Pending(), nullptr);
}

// A write the plug-in makes in the step, and which of the shared answers it leaves standing.
struct FrameWriteCase {
    const char* name;
    std::function<void(const EntriesTest&)> write;
    bool keepsStates;
    bool keepsStems;
};

class FinPIFrameAnswersWriteTest : public FinPIFrameAnswersTest,
                                   public ::testing::WithParamInterface<FrameWriteCase> {
protected:
    void Write() const { GetParam().write(*this); }
};

// The host is made to fail every staff read after the write: an answer kept through it serves, one
// dropped is asked for and the failure is parked.
TEST_P(FinPIFrameAnswersWriteTest, StatesStandThroughWritesThatCannotChangeThem) {
    const std::vector<short> fresh = Positions();
    const FinPIHostAnswers::Step step;
    EXPECT_EQ(Positions(), fresh);
    Write();
    FailStateReads();
    const std::vector<short> after = Positions();
    if (GetParam().keepsStates) {
        EXPECT_EQ(after, fresh);
        EXPECT_EQ(Pending(), nullptr);
    } else {
        EXPECT_NE(Pending(), nullptr) << "the staves are asked for again";
    }
}

// The layout is made to show the stem the other way after the write: a direction kept through it serves,
// one dropped is worked out anew from what the layout shows now.
TEST_P(FinPIFrameAnswersWriteTest, StemDirectionsStandThroughWritesThatCannotChangeThem) {
    LayoutShowsFirstStem(kUp);
    const FinPIHostAnswers::Step step;
    ASSERT_EQ(FirstStem(), kUp);
    Write();
    LayoutShowsFirstStem(kDown);
    EXPECT_EQ(FirstStem(), GetParam().keepsStems ? kUp : kDown);
    EXPECT_EQ(Pending(), nullptr);
}

void SaveTuplet(const EntriesTest&) {
    EDataID id = EntryId(FinPIEntryPtr(0, FinPITGFPtr(1, 1, 0, 0)).EntryNumber(), 0);
    EDTTuplet2005 tuplet{};
    ufourbyte size = sizeof tuplet;
    ASSERT_TRUE(FXBinding::LoadEData(EDTTuplet2005_TAG, &id, &tuplet, &size, EDTTuplet2005_VERSION));
    tuplet.slope = 7;
    tuplet.offsets[1] = 24;
    ASSERT_TRUE(FXBinding::SaveEData(EDTTuplet2005_TAG, &id, &tuplet, sizeof tuplet, EDTTuplet2005_VERSION));
}

void SaveStemAlteration(const EntriesTest&) {
    EDataID id = EntryId(FinPIEntryPtr(0, FinPITGFPtr(1, 1, 0, 0)).EntryNumber(), 0);
    STHG alteration{};
    alteration.upOffset = 12;
    ASSERT_TRUE(FXBinding::SaveEData('edST', &id, &alteration, sizeof alteration, STHG_VERSION));
}

void SaveNoteAlteration(const EntriesTest&) {
    const FinPIEntryPtr entry(0, FinPITGFPtr(1, 1, 0, 0));
    EDataID id = EntryId(entry.EntryNumber(), 0);
    EDTAccidentalMods2012 mods{};
    mods.noteID = entry.Entry()->notes[0].noteID;
    mods.sizePercent = 80;
    ASSERT_TRUE(FXBinding::CreateEData(EDTAccidentalMods2012_TAG, &id, &mods, sizeof mods,
                                       EDTAccidentalMods2012_VERSION));
}

// A style that changes nothing the positions depend on: the states are asked for again all the same.
void AssignStaffStyle(const EntriesTest&) {
    EDTStaffStyle2012 style{};
    EDataID styleId = OtherId(1, 0);
    ASSERT_TRUE(FXBinding::SaveEData(EDTStaffStyle2012_TAG, &styleId, &style, sizeof style,
                                     EDTStaffStyle2012_VERSION));
    EDTStaffStyleAssign assign{};
    assign.style = 1;
    assign.startMeasure = 2;
    assign.endMeasure = 2;
    assign.endPosition = FinPIStaff::kEndOfMeasure;
    EDataID assignId = OtherId(1, -1);
    ASSERT_TRUE(FXBinding::SaveEData(EDTStaffStyleAssign_TAG, &assignId, &assign, sizeof assign,
                                     EDTStaffStyleAssign_VERSION));
}

void SaveFrame(const EntriesTest&) {
    ASSERT_TRUE(FinPITGFPtr(1, 1, 0, 0).SaveTGF());
}

void SaveOtherFrame(const EntriesTest&) {
    ASSERT_TRUE(FinPITGFPtr(1, 2, 0, 0).SaveTGF());
}

// A frame the host holds from now on, saved by the plug-in: the host lays out the frames of every layer
// of a staff and measure together.
void SaveNewFrame(twobyte staff, twobyte layer) {
    const EXENTRY whole = EntriesTest::Note(4 * kQuarter);
    ASSERT_TRUE(FXSim_SetFrame(FXBinding::GetCurrentViriziDocument(), staff, 1, layer, &whole, 1));
    ASSERT_TRUE(FinPITGFPtr(staff, 1, layer, 0).SaveTGF());
}

void SaveFrameOfAnotherLayer(const EntriesTest&) {
    SaveNewFrame(1, 1);
}

void SaveFrameOfAnotherStaff(const EntriesTest&) {
    SaveNewFrame(2, 0);
}

void SaveStaff(const EntriesTest&) {
    EDataID id = OtherId(1, 0);
    EDTStaffSpec2012 spec{};
    ufourbyte size = sizeof spec;
    ASSERT_TRUE(FXBinding::LoadEData(EDTStaffSpec2012_TAG, &id, &spec, &size, EDTStaffSpec2012_VERSION));
    ASSERT_TRUE(
        FXBinding::SaveEData(EDTStaffSpec2012_TAG, &id, &spec, sizeof spec, EDTStaffSpec2012_VERSION));
}

// Not a write, but the host may have changed anything.
void RedoLayout(const EntriesTest&) {
    ASSERT_TRUE(FXBinding::UpdateLayout(1));
}

// Closes the host's progress display, which changes nothing in the document.
void CloseMassEdit(const EntriesTest&) {
    const ufourbyte handle = FXBinding::StartMassEdit(nullptr, 1);
    ASSERT_NE(handle, 0u);
    FXBinding::EndMassEdit(handle, 0);
}

// A stem alteration of the first entry of a frame, written through a cursor on it.
void SaveEntryRecordThroughCursor(twobyte staff, twobyte measure) {
    FinPIEntryPtr entry(0, FinPITGFPtr(staff, measure, 0, 0));
    STHG alteration{};
    alteration.upOffset = 12;
    ASSERT_TRUE(entry.SaveEntryDetail('edST', 0, &alteration, sizeof alteration, STHG_VERSION));
}

void SaveEntryRecordOfTheFrame(const EntriesTest&) {
    SaveEntryRecordThroughCursor(1, 1);
}

void SaveEntryRecordOfAnotherMeasure(const EntriesTest&) {
    SaveEntryRecordThroughCursor(1, 2);
}

void SaveEntryRecordOfAnotherStaff(const EntriesTest&) {
    const EXENTRY whole = EntriesTest::Note(4 * kQuarter);
    ASSERT_TRUE(FXSim_SetFrame(FXBinding::GetCurrentViriziDocument(), 2, 1, 0, &whole, 1));
    SaveEntryRecordThroughCursor(2, 1);
}

constexpr twobyte kBassClef = 1;

// A clef change to the bass clef at the start of a measure of a staff, written as a plug-in writes it.
void CommitBassClef(twobyte staff, twobyte measure) {
    FinPIClefChange change(static_cast<utwobyte>(staff), static_cast<utwobyte>(measure), -1);
    change.clefIndex = kBassClef;
    change.position = 0;
    ASSERT_TRUE(change.Commit());
}

void ClefChangeInTheMeasure(const EntriesTest&) {
    CommitBassClef(1, 1);
}

void ClefChangeInALaterMeasure(const EntriesTest&) {
    CommitBassClef(1, 2);
}

void ClefChangeOfAnotherStaff(const EntriesTest&) {
    const EXENTRY whole = EntriesTest::Note(4 * kQuarter);
    ASSERT_TRUE(FXSim_SetFrame(FXBinding::GetCurrentViriziDocument(), 2, 1, 0, &whole, 1));
    CommitBassClef(2, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Writes, FinPIFrameAnswersWriteTest,
    ::testing::Values(FrameWriteCase{"TupletRecord", SaveTuplet, true, true},
                      FrameWriteCase{"StemAlteration", SaveStemAlteration, true, false},
                      FrameWriteCase{"NoteAlteration", SaveNoteAlteration, true, false},
                      FrameWriteCase{"StaffStyleAssignment", AssignStaffStyle, false, false},
                      FrameWriteCase{"Frame", SaveFrame, true, false},
                      FrameWriteCase{"FrameOfAnotherMeasure", SaveOtherFrame, true, true},
                      FrameWriteCase{"FrameOfAnotherLayer", SaveFrameOfAnotherLayer, true, false},
                      FrameWriteCase{"FrameOfAnotherStaff", SaveFrameOfAnotherStaff, true, true},
                      FrameWriteCase{"StaffRecord", SaveStaff, false, false},
                      FrameWriteCase{"LayoutRedone", RedoLayout, false, false},
                      FrameWriteCase{"MassEditEnded", CloseMassEdit, true, true},
                      FrameWriteCase{"EntryRecordOfTheFrame", SaveEntryRecordOfTheFrame, true, false},
                      FrameWriteCase{"EntryRecordOfAnotherMeasure", SaveEntryRecordOfAnotherMeasure, true,
                                     true},
                      FrameWriteCase{"EntryRecordOfAnotherStaff", SaveEntryRecordOfAnotherStaff, true, true},
                      FrameWriteCase{"ClefChangeInTheMeasure", ClefChangeInTheMeasure, false, false},
                      FrameWriteCase{"ClefChangeInALaterMeasure", ClefChangeInALaterMeasure, true, true},
                      FrameWriteCase{"ClefChangeOfAnotherStaff", ClefChangeOfAnotherStaff, true, true}),
    [](const ::testing::TestParamInfo<FrameWriteCase>& write) { return std::string(write.param.name); });

// A clef change taken away in a later measure leaves the answers about the measure before it standing.
TEST_F(FinPIFrameAnswersTest, ClefChangeRemovedInALaterMeasureKeepsTheAnswersBeforeIt) {
    CommitBassClef(1, 2);
    LayoutShowsFirstStem(kUp);
    const FinPIHostAnswers::Step step;
    ASSERT_EQ(FirstStem(), kUp);
    FinPIClefChange change(1, 2, 0);
    ASSERT_TRUE(change.LoadEffectiveAt(0));
    ASSERT_EQ(change.clefIndex, kBassClef);
    ASSERT_TRUE(change.Delete());
    FinPIClefChange after(1, 2, 0);
    ASSERT_TRUE(after.LoadEffectiveAt(0));
    EXPECT_NE(after.clefIndex, kBassClef) << "the change is gone";
    LayoutShowsFirstStem(kDown);
    EXPECT_EQ(FirstStem(), kUp);
    EXPECT_EQ(Pending(), nullptr);
}

// The notes' places on the staff kept in a step follow a clef change written in it: the next question
// gives the places under the new clef.
TEST_F(FinPIFrameAnswersTest, NotePlacesFollowAClefChangeOfTheirMeasure) {
    const FinPIHostAnswers::Step step;
    const std::vector<short> treble = Positions();
    CommitBassClef(1, 1);
    const std::vector<short> bass = Positions();
    ASSERT_EQ(bass.size(), treble.size());
    ASSERT_FALSE(bass.empty());
    // Every note moves by the same number of steps, the clefs' difference.
    const int shift = bass[0] - treble[0];
    EXPECT_NE(shift, 0);
    for (std::size_t k = 0; k < bass.size(); ++k) {
        EXPECT_EQ(bass[k] - treble[k], shift) << k;
    }
    EXPECT_EQ(Pending(), nullptr);
}

// An edit of a loaded frame in place, through its handle, as the framework or a plug-in makes it; none
// saves the frame.
struct EditCase {
    const char* name;
    std::function<void(FinPITGFPtr&)> edit;
};

class FinPIFrameEditsTest : public FinPIFrameAnswersTest, public ::testing::WithParamInterface<EditCase> {
protected:
    struct Answers {
        Dir stem;
        std::vector<short> positions;
        bool operator==(const Answers&) const = default;
    };
    // The first entry's stem direction and the staff positions of the first notes of the frame's entries,
    // through cursors that borrow frame, so that they read its loaded entries.
    static Answers Ask(const FinPITGFPtr& frame) {
        Answers answers{FinPIEntryPtr(0, frame.Borrowed()).StemDirection(0), {}};
        for (short slot = 0; slot < frame.EntryCount(); ++slot) {
            answers.positions.push_back(
                FinPINotePtr(0, FinPIEntryPtr(slot, frame.Borrowed())).GetStaffPos(nullptr));
        }
        return answers;
    }
};

// The layout is made to show the first stem the other way after the edit: the answers asked about the
// edited frame in the step are those asked where nothing is kept, not those kept before the edit.
TEST_P(FinPIFrameEditsTest, AnswersAboutAFrameEditedInPlaceAreAskedAgain) {
    LayoutShowsFirstStem(kUp);
    FinPITGFPtr frame(1, 1, 0, 0);
    Answers inStep;
    {
        const FinPIHostAnswers::Step step;
        ASSERT_EQ(Ask(frame).stem, kUp);
        GetParam().edit(frame);
        LayoutShowsFirstStem(kDown);
        inStep = Ask(frame);
    }
    EXPECT_EQ(inStep, Ask(frame));
    EXPECT_EQ(Pending(), nullptr);
}

// The cursor on the first entry borrows the handle's frame, so that its edits land there.
FinPIEntryPtr FirstEntry(const FinPITGFPtr& frame) {
    return FinPIEntryPtr(0, frame.Borrowed());
}

void FreezeStem(FinPITGFPtr& frame) {
    ASSERT_TRUE(FirstEntry(frame).FreezeStemDir(kDown));
}

void CopyHighEntry(FinPITGFPtr& frame) {
    ASSERT_TRUE(FirstEntry(frame).CopyEntry(FinPIEntryPtr(2, frame.Borrowed())));
}

void SetNoteheads(FinPITGFPtr& frame) {
    ASSERT_TRUE(FirstEntry(frame).SetAllNoteheadsTo('x'));
}

void SetStemShape(FinPITGFPtr& frame) {
    ASSERT_TRUE(FirstEntry(frame).SetCustomStem(1));
}

// A plug-in writing through the pointer it holds.
void RaiseNoteInPlace(FinPITGFPtr& frame) {
    frame.TGF()->entries[0].notes[0].harmLevel = kHigh;
}

void InsertEntry(FinPITGFPtr& frame) {
    ASSERT_TRUE(FXBinding::InsertEXENTRY(frame.TGF(), 1, 1));
}

void DeleteEntry(FinPITGFPtr& frame) {
    ASSERT_TRUE(FXBinding::DeleteEXENTRY(frame.TGF(), 1, 1));
}

// The answers about a raised note are kept, and the reload brings back the document's entries.
void ReloadAfterAnEdit(FinPITGFPtr& frame) {
    RaiseNoteInPlace(frame);
    const FinPINotePtr raised(0, FirstEntry(frame));
    ASSERT_EQ(raised.GetStaffPos(nullptr),
              FinPINotePtr(0, FinPIEntryPtr(2, frame.Borrowed())).GetStaffPos(nullptr));
    ASSERT_TRUE(frame.ReloadTGF(0));
}

INSTANTIATE_TEST_SUITE_P(
    Edits, FinPIFrameEditsTest,
    ::testing::Values(EditCase{"StemFrozen", FreezeStem}, EditCase{"EntryCopied", CopyHighEntry},
                      EditCase{"NoteheadsSet", SetNoteheads}, EditCase{"CustomStemSet", SetStemShape},
                      EditCase{"NoteWrittenInPlace", RaiseNoteInPlace},
                      EditCase{"EntryInserted", InsertEntry}, EditCase{"EntryDeleted", DeleteEntry},
                      EditCase{"Reloaded", ReloadAfterAnEdit}),
    [](const ::testing::TestParamInfo<EditCase>& edit) { return std::string(edit.param.name); });

}  // namespace
