// A measure's items copied and cleared inside one edit of the host: undoing the edit gives the document
// back exactly as it was, whether the items came from a place of the same document or from another one.
#include <string>
#include <vector>

#include "CaseNames.h"
#include "ClefIndexes.h"
#include "CopiedMeasures.h"
#include "DumpComparison.h"
#include "FXBinding.h"
#include "FXSim.h"
#include "FinPIChord.h"
#include "FinPIClefChange.h"
#include "FinPIMeas.h"
#include "FinPIMeasureText.h"
#include "FinPIRegion.h"
#include "FinPIStaffStyleAssign.h"
#include "FinPIViriziCache.h"
#include "ScoreTest.h"
#include "StyleNameRecords.h"

namespace {

using case_names::PrintTo;

// Bits ORed into the mask that ClearMeasOthers and CopyMeasOthers take: kStyles sets two bits at
// once, and kAll is the union of all four constants, so a kAll case handles every kind in a single
// operation.
constexpr ufourbyte kClefs = 0x004;
constexpr ufourbyte kTexts = 0x008;
constexpr ufourbyte kStyles = 0x010 | 0x020;
constexpr ufourbyte kChords = 0x100;
constexpr ufourbyte kAll = kClefs | kTexts | kStyles | kChords;

// kCopyHere copies the source measure into the target measure of the same document;
// kCopyFromAnotherDocument caches the source first and copies into a second, freshly filled
// document; kClear empties the source measure itself.
enum class Operation { kCopyHere, kCopyFromAnotherDocument, kClear };

// name labels the case through CaseLabel, operation picks the branch in RunInOneEdit and in the
// test, and mask picks the item kinds the operation touches.
struct UndoCase {
    const char* name;
    Operation operation;
    ufourbyte mask;
};

class FinPIMeasOthersUndoTest : public ScoreTest, public ::testing::WithParamInterface<UndoCase> {
protected:
    void SetUp() override {
        ScoreTest::SetUp();
        // The document number is kept because the dumps, the undo-step count and the undo address
        // this document in every case that makes no second document.
        m_document = NewDocument(2, 8);
        Fill();
    }

    // Staff 1 has items of every kind in the source measure, staff 2 items of its own in the target
    // measure for the copies to match or pass by.
    static void Fill() {
        // Style records 7 and 8 are put first because the Assign calls at the end of Fill refer to
        // them by number.
        PutStyleWithNames(7, u"Solo", 0x0004, 40, u"^font(Times)Solo", u"S.");
        PutStyleWithNames(8, u"Tutti", 0x0100, 50, u"^font(Times)Tutti", u"T.");
        AddText(1, kSourceMeasure, "Solo");
        AddText(1, kSourceMeasure, "dolce");
        // Staff 2 meets the copies with an equal text, a chord at 2048 (the same position as the
        // source's second chord) and a clef at 2048 (matching neither source clef at 1024 or
        // 3072).
        AddText(2, kTargetMeasure, "Solo");
        AddClef(1, kSourceMeasure, kBass, 1024);
        AddClef(1, kSourceMeasure, kTenor, 3072);
        AddClef(2, kTargetMeasure, kTenor, 2048);
        AddChord(1, kSourceMeasure, 0);
        AddChord(1, kSourceMeasure, 2048);
        AddChord(2, kTargetMeasure, 2048);
        // Style 7 runs from the start of the source measure into the following measure, and style
        // 8 from 1024 to the end of the source measure. Staff 2's style 8 runs from the measure
        // before the target to the one after it, so it spans the target measure.
        Assign(1, 7, kSourceMeasure, 0, kSourceMeasure + 1);
        Assign(1, 8, kSourceMeasure, 1024, kSourceMeasure);
        Assign(2, 8, kTargetMeasure - 1, 0, kTargetMeasure + 1);
    }
    static void AddText(CMPER staff, twobyte meas, const char* text) {
        // ASSERT_TRUE in a void helper returns only from the helper, so a failed set or commit
        // records a failure but Fill goes on with the next item.
        FinPIMeasureText added(staff, static_cast<CMPER>(meas), -1, nullptr, nullptr);
        ASSERT_TRUE(added.Text().SetText_UTF8(text));
        ASSERT_TRUE(added.Commit());
    }
    static void AddClef(utwobyte staff, twobyte meas, twobyte clef, twobyte position) {
        FinPIClefChange change(staff, static_cast<utwobyte>(meas), -1);
        change.clefIndex = clef;
        change.position = position;
        ASSERT_TRUE(change.Commit());
    }
    static void AddChord(CMPER staff, twobyte meas, fourbyte position) {
        FinPIChord chord(nullptr, nullptr, staff, static_cast<CMPER>(meas), -1);
        chord.word0 = 0x0101;
        chord.position = position;
        ASSERT_TRUE(chord.Commit());
    }
    static void Assign(utwobyte staff, twobyte style, twobyte first, TimeEdu32 firstPosition, twobyte last) {
        FinPIStaffStyleAssign assign(staff, -1, FinPIStaffStyleAssign::kAllStyles, nullptr, nullptr);
        assign.style = style;
        // The range ends at kEnd, so it takes in the whole of its last measure.
        assign.SetRange(EXMEASRANGE{first, firstPosition, last, kEnd});
        ASSERT_TRUE(assign.Commit());
    }

    utwobyte m_document = 0;
};

// Runs the case's operation in the current document inside one edit of the host; whether it succeeded.
tbool RunInOneEdit(const UndoCase& c, FinPIViriziCache& cache, const FinPIRegion& source) {
    // When the edit cannot start, nothing runs and the result is 0, so the test stops before
    // taking the after dump.
    if (!FXBinding::StartFinaleEdit("Measure items")) {
        return 0;
    }
    tbool done = 0;
    if (c.operation == Operation::kClear) {
        // A clear works on staff 1's source measure. A copy lands in staff 2's region of the
        // target measure, where Fill left staff 2's own items.
        done = FinPIMeas(kSourceMeasure).ClearMeasOthers(c.mask, source);
    } else {
        done = FinPIMeas(kTargetMeasure)
                   .CopyMeasOthers(c.mask, source, FinPIRegion(2, kTargetMeasure), cache, 0, 0, 1, 0);
    }
    // EndFinaleEdit runs before done is tested, so the edit is closed even when the operation
    // failed. The result is 1 only if both the close and the operation succeeded.
    return FXBinding::EndFinaleEdit() && done ? 1 : 0;
}

TEST_P(FinPIMeasOthersUndoTest, UndoingTheEditRestoresTheDocumentExactly) {
    const UndoCase& c = GetParam();
    // The cache belongs to the first document. Only the from-another-document case fills it, but
    // every copy case passes it to CopyMeasOthers.
    FinPIViriziCache cache(m_document);
    const FinPIRegion source(1, kSourceMeasure);
    // edited names the document whose dumps and undo steps are compared: the first document, or
    // the one made below.
    utwobyte edited = m_document;
    if (c.operation == Operation::kCopyFromAnotherDocument) {
        // The source items are cached while the first document is still current, so they can be
        // copied after the new document becomes current.
        ASSERT_TRUE(source.CacheMeasures(c.mask, cache));
        edited = NewDocument(2, 8);
        ASSERT_TRUE(FXSim_SetCurrentDocument(edited));
        // Filling the new document the same way gives its target measure the same staff-2 items as
        // in the same-document cases.
        Fill();
        // A style of the copied one's number that differs: the copy brings a style of its own.
        PutStyleWithNames(7, u"Mine", 0x0004, 40, u"Mine", u"M.");
    }
    // The after dump must differ from this one, or the undo check would pass with nothing to undo.
    const std::string before = FXSim_DumpDocument(edited);
    ASSERT_TRUE(RunInOneEdit(c, cache, source)) << PendingFunction() << ": " << PendingText();
    const std::string after = FXSim_DumpDocument(edited);
    ASSERT_NE(after, before) << "the operation changed nothing";
    // A single undo step shows that the whole operation went into the one edit RunInOneEdit
    // opened.
    ASSERT_EQ(FXSim_UndoStepCount(edited), 1u);
    ASSERT_TRUE(FXSim_Undo(edited));
    const std::string undone = FXSim_DumpDocument(edited);
    // Differences points at where the undone dump departs from the before dump.
    EXPECT_EQ(undone, before) << Differences(before, undone);
}

// The from-another-document rows leave chords out, while the copy-here and clear rows each include
// a chord case.
INSTANTIATE_TEST_SUITE_P(
    Cases, FinPIMeasOthersUndoTest,
    ::testing::Values(UndoCase{"CopyTextsHere", Operation::kCopyHere, kTexts},
                      UndoCase{"CopyClefsHere", Operation::kCopyHere, kClefs},
                      UndoCase{"CopyChordsHere", Operation::kCopyHere, kChords},
                      UndoCase{"CopyStylesHere", Operation::kCopyHere, kStyles},
                      UndoCase{"CopyEveryKindHere", Operation::kCopyHere, kAll},
                      UndoCase{"CopyTextsFromAnotherDocument", Operation::kCopyFromAnotherDocument, kTexts},
                      UndoCase{"CopyClefsFromAnotherDocument", Operation::kCopyFromAnotherDocument, kClefs},
                      UndoCase{"CopyStylesFromAnotherDocument", Operation::kCopyFromAnotherDocument, kStyles},
                      UndoCase{"CopyTextsClefsAndStylesFromAnotherDocument",
                               Operation::kCopyFromAnotherDocument, kTexts | kClefs | kStyles},
                      UndoCase{"ClearTexts", Operation::kClear, kTexts},
                      UndoCase{"ClearClefs", Operation::kClear, kClefs},
                      UndoCase{"ClearChords", Operation::kClear, kChords},
                      UndoCase{"ClearStyles", Operation::kClear, kStyles},
                      UndoCase{"ClearEveryKind", Operation::kClear, kAll}),
    CaseLabel);

}  // namespace
