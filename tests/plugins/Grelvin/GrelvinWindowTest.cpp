// Grelvin's window and sub-dialogs: the check boxes and the settings words behind them, the group boxes
// that cannot be ticked without an option, all on and all off, collapsing, the options, and Go's button.
#include <string>

#include "GrelvinTest.h"

namespace grelvin_test {
namespace {

// Pairs a window item with the offset of the record word that the item shows and stores.
struct CheckCase {
    fourbyte item;
    std::size_t offset;
};

// The plain check boxes of the window and their words.
constexpr CheckCase kChecks[] = {{22, kTuplets},         {14, kArticulations},   {16, kTrackingExprs},
                                 {20, kSmartShapeMarks}, {17, kLyrics},          {15, kChords},
                                 {9, kMeasSmartShapes},  {18, kPositionOffsets}, {7, kClefs},
                                 {8, kScoreExprs},       {12, kMeasureText},     {10, kStylesFlagged},
                                 {11, kStylesOther}};

// Each box is opened over a record where only its own word is set, and must be the only box
// ticked. Clicking it must then store 0 in that word alone, so a box that reads or writes another
// box's word fails here.
TEST_F(GrelvinTest, EachCheckBoxShowsAndStoresItsWord) {
    for (const CheckCase& check : kChecks) {
        Record stored = OnlyKinds({check.offset});
        OpenWindowOverDocument(stored);
        for (const CheckCase& other : kChecks) {
            EXPECT_EQ(Value(other.item), other.item == check.item ? 1 : 0) << "item " << other.item;
        }
        dialogscript::Click(kWindow, check.item);
        CloseWindow();
        ExpectStoredWords({{check.offset, 0}});
    }
}

// Go (item 1) stays disabled and text 6 stays empty until GetSource captures the current selection
// as the source.
TEST_F(GrelvinTest, GoIsEnabledOnlyWithASource) {
    const utwobyte document = Document(1, 4);
    Store(OnlyKinds({kChords}));
    OpenWindow();
    EXPECT_FALSE(Enabled(1));
    EXPECT_EQ(Text(6), u"");
    Select(document, 1, 1, 1, 2);
    GetSource();
    EXPECT_TRUE(Enabled(1));
    EXPECT_FALSE(Text(6).empty());
}

// With no option stored, ticking box 21 opens the stems-and-beams dialog. After items 3 and 1 are
// clicked there, the box stays ticked. The group word and the primary-beams word are stored, and
// word 32 is stored as 0.
TEST_F(GrelvinTest, TickingStemsAndBeamsWithoutAnOptionOpensItsDialog) {
    OpenWindowOverDocument(OnlyKinds({kTuplets}));
    dialogscript::Click(kWindow, 21);
    dialogscript::Click(kStemsBeams, 3);
    dialogscript::Click(kStemsBeams, 1);
    Play();
    EXPECT_EQ(Value(21), 1);
    CloseWindow();
    ExpectStoredWords({{kStemsBeamsGroup, 1}, {kPrimaryBeams, 1}, {32, 0}});
}

// Leaving the dialog through item 1 with nothing ticked puts box 21 back to unticked and stores 0
// in its group word.
TEST_F(GrelvinTest, AStemsAndBeamsDialogLeftWithNothingTickedLeavesTheBoxUnticked) {
    OpenWindowOverDocument(OnlyKinds({kTuplets}));
    dialogscript::Click(kWindow, 21);
    dialogscript::Click(kStemsBeams, 1);
    Play();
    EXPECT_EQ(Value(21), 0);
    CloseWindow();
    ExpectStoredWords({{kStemsBeamsGroup, 0}});
}

// Item 8 is disabled when the dialog opens. Clicking item 7 enables it, so the click on item 8
// takes effect and the tagged-ties word is stored along with the ties word.
TEST_F(GrelvinTest, TheNoteAlterationsDialogEnablesTaggedTiesOnlyWithTies) {
    OpenWindowOverDocument(OnlyKinds({kTuplets}));
    dialogscript::Click(kWindow, 19);
    dialogscript::Click(kNoteAlts, 7);
    dialogscript::Click(kNoteAlts, 8);
    dialogscript::Click(kNoteAlts, 1);
    Play();
    EXPECT_FALSE(dialogscript::EnabledAtOpen(kNoteAlts, 8));
    EXPECT_EQ(Value(19), 1);
    CloseWindow();
    ExpectStoredWords({{kNoteAltsGroup, 1}, {kTies, 1}, {kTaggedTiesOnly, 1}, {kAccidentals, 0}});
}

// Item 24 ticks every plain box and both group boxes, and stores 1 in every stems-and-beams and
// note-alteration word. The tagged-ties-only word stays 0.
TEST_F(GrelvinTest, AllOnSetsEveryKindAndOptionAndAllOffClearsTheKinds) {
    OpenWindowOverDocument(OnlyKinds({}));
    dialogscript::Click(kWindow, 24);
    Play();
    for (const CheckCase& check : kChecks) {
        EXPECT_EQ(Value(check.item), 1) << "item " << check.item;
    }
    EXPECT_EQ(Value(19), 1);
    EXPECT_EQ(Value(21), 1);
    CloseWindow();
    const std::optional<Record> on = Stored();
    ASSERT_TRUE(on.has_value());
    for (const std::size_t offset : kStemBeamWords) {
        EXPECT_EQ(on->Word(offset), 1) << "word " << offset;
    }
    for (const std::size_t offset : kNoteAltWords) {
        EXPECT_EQ(on->Word(offset), 1) << "word " << offset;
    }
    EXPECT_EQ(on->Word(kTaggedTiesOnly), 0);

    // The window reopens without a new record, so it starts from the words the first half stored.
    OpenWindow();
    dialogscript::Click(kWindow, 25);
    Play();
    for (const CheckCase& check : kChecks) {
        EXPECT_EQ(Value(check.item), 0) << "item " << check.item;
    }
    CloseWindow();
    // Item 25 clears the kinds and both group words, but the primary-beams option word keeps its
    // 1.
    ExpectStoredWords({{kStemsBeamsGroup, 0}, {kNoteAltsGroup, 0}, {kTuplets, 0}, {kPrimaryBeams, 1}});
}

// Item 4 toggles between the two captions. The collapsed word is stored, so a reopened window
// shows "More Options" again.
TEST_F(GrelvinTest, CollapsingSwapsTheCaptionAndIsStored) {
    OpenWindowOverDocument(OnlyKinds({kTuplets}));
    EXPECT_EQ(Text(4), u"Fewer Options");
    dialogscript::Click(kWindow, 4);
    Play();
    EXPECT_EQ(Text(4), u"More Options");
    CloseWindow();
    ExpectStoredWords({{kCollapsed, 1}});
    OpenWindow();
    EXPECT_EQ(Text(4), u"More Options");
}

// The first visit to the options dialog ends with item 2, and none of its edits reach the stored
// words. The second visit ends with item 1 and stores them, with the typed "120" kept as the
// number 120.
TEST_F(GrelvinTest, TheOptionsDialogWritesItsWordsOnOKOnly) {
    OpenWindowOverDocument(OnlyKinds({kTuplets}));
    dialogscript::Click(kWindow, 26);
    dialogscript::Click(kOptions, 3);
    dialogscript::Type(kOptions, 8, "120");
    dialogscript::Click(kOptions, 2);
    dialogscript::Click(kWindow, 26);
    dialogscript::Click(kOptions, 3);
    dialogscript::Click(kOptions, 6);
    dialogscript::Type(kOptions, 8, "120");
    dialogscript::Click(kOptions, 1);
    Play();
    CloseWindow();
    ExpectStoredWords({{kCloseAfterGo, 1}, {kChangeExistingOnly, 1}, {kUseTolerance, 1}, {kTolerance, 120}});
}

// With the selection cleared, Go raises an alert that is answered OK, and the window stays open.
// After a selection is made, Go copies the chord and closes the window.
TEST_F(GrelvinTest, CloseAfterGoClosesOnASuccessfulGoOnly) {
    const utwobyte document = Document(1, 4);
    AddChord(1, 1, 0);
    OpenOverSource(OnlyKinds({kChords, kCloseAfterGo}), document, 1, 1, 1, 1);
    ASSERT_TRUE(FXSim_ClearSelection(document));
    Go(Then::kAlertOK);
    ASSERT_NE(Window(), nullptr);
    Select(document, 1, 2, 1, 2);
    Go();
    EXPECT_EQ(Window(), nullptr);
    EXPECT_EQ(Chords(document, 1, 2), (std::vector<fourbyte>{0}));
}

// A plain invoke runs Go, copying the source chord 0 to measure 3. The invoke with modifier 0x0200
// instead captures measure 2 as the new source, so the next plain invoke copies 512 into measure
// 5.
TEST_F(GrelvinTest, TheMenuItemAgainRunsGoOrWithShiftCapturesANewSource) {
    const utwobyte document = Document(1, 6);
    AddChord(1, 1, 0);
    AddChord(1, 2, 512);
    OpenOverSource(OnlyKinds({kChords, kGoOnReinvoke, kShiftCaptures}), document, 1, 1, 1, 1);
    Select(document, 1, 3, 1, 3);
    m_bundle->Invoke(0, 0);
    EXPECT_EQ(Chords(document, 1, 3), (std::vector<fourbyte>{0}));
    Select(document, 1, 2, 1, 2);
    m_bundle->Invoke(0, 0x0200);
    Select(document, 1, 5, 1, 5);
    m_bundle->Invoke(0, 0);
    EXPECT_EQ(Chords(document, 1, 5), (std::vector<fourbyte>{512}));
}

}  // namespace
}  // namespace grelvin_test
