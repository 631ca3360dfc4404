// Grelvin across documents: what crosses (measure texts, not chords), the source's document left as it
// was, a source closed or changed after it was captured.
#include <string>
#include <vector>

#include "GrelvinTest.h"

namespace grelvin_test {
namespace {

using Texts = std::vector<std::u16string>;

// A measure text crosses into another document: it fills both selected measures of staff 2 there
// and leaves staff 1 bare. The source's document keeps its dump and gets no undo step, while the
// target gets exactly one.
TEST_F(GrelvinTest, MeasureTextsAreCopiedIntoAnotherDocument) {
    const utwobyte source = Document(1, 4);
    AddMeasureText(1, 1, u"Solo");
    const std::string sourceBefore = FXSim_DumpDocument(source);
    OpenOverSource(OnlyKinds({kMeasureText}), source, 1, 1, 1, 1);
    const utwobyte target = Document(2, 4);
    Select(target, 2, 2, 2, 3);
    Go();
    EXPECT_EQ(MeasureTexts(target, 2, 2), (Texts{u"Solo"}));
    EXPECT_EQ(MeasureTexts(target, 2, 3), (Texts{u"Solo"}));
    EXPECT_TRUE(MeasureTexts(target, 1, 2).empty());
    EXPECT_EQ(std::string(FXSim_DumpDocument(source)), sourceBefore);
    EXPECT_EQ(FXSim_UndoStepCount(source), 0u);
    EXPECT_EQ(FXSim_UndoStepCount(target), 1u);
    // A second Go finds the texts already there and leaves the target's dump unchanged.
    const std::string once = FXSim_DumpDocument(target);
    Go();
    EXPECT_EQ(std::string(FXSim_DumpDocument(target)), once);
}

// Chords stay in the source's document, and a question with that reason is shown. Answering yes
// still copies the kinds that can cross, here the measure text.
TEST_F(GrelvinTest, ChordsStayInTheirDocumentAndTheUserIsTold) {
    const utwobyte source = Document(1, 4);
    AddChord(1, 1, 0);
    AddMeasureText(1, 1, u"Solo");
    OpenOverSource(OnlyKinds({kChords, kMeasureText}), source, 1, 1, 1, 1);
    const utwobyte target = Document(1, 4);
    Select(target, 1, 2, 1, 2);
    Go(Then::kQuestionYes);
    EXPECT_TRUE(Chords(target, 1, 2).empty());
    EXPECT_EQ(MeasureTexts(target, 1, 2), (Texts{u"Solo"}));
    EXPECT_EQ(dialogscript::TextAtOpen(kQuestion, 3), "Chords are not copied between documents.");
}

// Over its own document every kind's items are enabled; once another document is current and time
// has passed, items 15, 8, 16, 10 and 11 turn off while 7, 9, 12 and 14 stay on.
TEST_F(GrelvinTest, TheKindsThatStayInTheirDocumentAreDisabledOverAnother) {
    const utwobyte source = Document(1, 4);
    OpenOverSource(OnlyKinds({kChords}), source, 1, 1, 1, 1);
    for (const fourbyte item : {7, 9, 12, 15, 8, 16, 10, 11}) {
        EXPECT_TRUE(Enabled(item)) << "item " << item;
    }
    Document(1, 4);
    FXSim_AdvanceTime(100);
    for (const fourbyte item : {15, 8, 16, 10, 11}) {
        EXPECT_FALSE(Enabled(item)) << "item " << item;
    }
    for (const fourbyte item : {7, 9, 12, 14}) {
        EXPECT_TRUE(Enabled(item)) << "item " << item;
    }
}

// Once the source's document closes, Go only alerts that it is no longer there. The caption
// empties and Copy (item 1) is disabled.
TEST_F(GrelvinTest, ASourceWhoseDocumentClosedIsForgotten) {
    const utwobyte source = Document(1, 4);
    AddMeasureText(1, 1, u"Solo");
    OpenOverSource(OnlyKinds({kMeasureText}), source, 1, 1, 1, 1);
    const utwobyte target = Document(1, 4);
    Select(target, 1, 2, 1, 2);
    ASSERT_TRUE(FXSim_CloseDocument(source));
    const std::string before = FXSim_DumpDocument(target);
    const std::size_t alerts = Alerts();
    Go(Then::kAlertOK);
    EXPECT_EQ(std::string(FXSim_DumpDocument(target)), before);
    ASSERT_EQ(Alerts(), alerts + 1);
    EXPECT_NE(std::string(FXSim_LogLine("alert", alerts)).find("no longer there"), std::string::npos);
    EXPECT_EQ(Text(6), u"");
    EXPECT_FALSE(Enabled(1));
}

// A staff renamed under the source changes what it describes: the user is asked before it is copied.
TEST_F(GrelvinTest, AChangedSourceIsCopiedOnlyWhenTheUserSaysSo) {
    const utwobyte document = NamedStaffDocument("Flute");
    AddMeasureText(1, 1, u"Solo");
    OpenOverSource(OnlyKinds({kMeasureText}), document, 1, 1, 1, 1);
    ASSERT_NE(Text(6).find(u"Flute"), std::u16string::npos);
    ASSERT_TRUE(RenameText(document, u"Flute", u"Oboe"));
    Select(document, 1, 3, 1, 3);
    const std::string before = FXSim_DumpDocument(document);
    // Answering no leaves the document as it was and also drops the source, emptying the caption.
    Go(Then::kQuestionNo);
    EXPECT_EQ(std::string(FXSim_DumpDocument(document)), before);
    EXPECT_EQ(Text(6), u"");

    Select(document, 1, 1, 1, 1);
    // Taking the source again captures it under the new name; renaming back makes it changed once
    // more, and answering yes lets the copy go ahead.
    GetSource();
    ASSERT_NE(Text(6).find(u"Oboe"), std::u16string::npos);
    ASSERT_TRUE(RenameText(document, u"Oboe", u"Flute"));
    Select(document, 1, 3, 1, 3);
    Go(Then::kQuestionYes);
    EXPECT_EQ(MeasureTexts(document, 1, 3), (Texts{u"Solo"}));
}

}  // namespace
}  // namespace grelvin_test
