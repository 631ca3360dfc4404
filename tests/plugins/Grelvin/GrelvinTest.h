// Grelvin run through its bundle: its window (dialog 20500) and sub-dialogs driven by scripted user
// actions, its settings record, and the chords, measure texts and entries that a copy or a clear leaves in
// one or two documents.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "FXFunctions.h"
#include "FXRecords.h"
#include "FXSim.h"
#include "ScriptedDialogs.h"
#include "WindowBundleTest.h"

namespace grelvin_test {

constexpr twobyte kWindow = 20500;
constexpr twobyte kOptions = 20501;
constexpr twobyte kStemsBeams = 20502;
constexpr twobyte kNoteAlts = 20503;
constexpr twobyte kQuestion = 20001;  // the suite's question with "don't ask again"

using GrelvinBundle = WindowPlugIn<"Grelvin", kWindow, "QLCF20500 Grelvin", 84>;
using Record = GrelvinBundle::Record;

// Record offsets.
enum Offset : std::size_t {
    kSize = 0,
    kCloseAfterGo = 2,
    kGoOnReinvoke = 4,
    kChangeExistingOnly = 6,
    kTuplets = 8,
    kArticulations = 10,
    kTrackingExprs = 12,
    kSmartShapeMarks = 14,
    kLyrics = 16,
    kChords = 18,
    kMeasSmartShapes = 20,
    kShiftCaptures = 22,
    kUseTolerance = 24,
    kTolerance = 26,
    kStemsBeamsGroup = 28,
    kPrimaryBeams = 30,
    kCollapsed = 42,
    kCrossStaff = 44,
    kFlags10And08 = 46,
    kPositionOffsets = 52,
    kNoteAltsGroup = 56,
    kAccidentals = 58,
    kNoteheads = 60,
    kCopyAsNew = 62,
    kClefs = 64,
    kScoreExprs = 66,
    kTies = 68,
    kTaggedTiesOnly = 70,
    kDots = 72,
    kMeasureText = 74,
    kSkipEmptyTargets = 76,
    kStylesFlagged = 78,
    kStylesOther = 80,
    kExprsOtherSort = 82,
};

// The words of every stem-and-beam and note-alteration option.
constexpr std::size_t kStemBeamWords[] = {30, 32, 34, 36, 38, 40, 54, 50, 48, 46};
constexpr std::size_t kNoteAltWords[] = {58, 44, 72, 60, 68};

// A record that copies only the kinds at these offsets, without tolerance and into empty measures too.
Record OnlyKinds(std::initializer_list<std::size_t> kinds);

// A document of staves staves and measures measures of 4/4, current, each measure of each staff holding
// four quarters (notes = false: no frames at all).
utwobyte Document(twobyte staves, twobyte measures, bool notes = true);

// Chords of the current document at a staff and measure, by position.
void AddChord(twobyte staff, twobyte measure, fourbyte position);
std::vector<fourbyte> Chords(utwobyte document, twobyte staff, twobyte measure);
// Measure texts of the current document with a text block and raw text of their own.
void AddMeasureText(twobyte staff, twobyte measure, const std::u16string& text);
std::vector<std::u16string> MeasureTexts(utwobyte document, twobyte staff, twobyte measure);
// Sets a flag of the current document's measure record.
void SetMeasureFlag(twobyte measure, utwobyte EDTMeasureSpec2005::*field, utwobyte flag);
// The document of a score file's text (examples/README.md), current.
utwobyte ScoreDocument(const std::string& text);
// A document of one staff named name and four measures of quarters, current, opened from a score file.
utwobyte NamedStaffDocument(const std::string& name);
// Replaces the raw text that reads from by to in a document; false when none reads from.
bool RenameText(utwobyte document, const std::u16string& from, const std::u16string& to);
// The horizontal offsets of the entries of layer 1 of a staff and measure, and setting one of them.
std::vector<twobyte> PositionOffsets(utwobyte document, twobyte staff, twobyte measure);
void SetPositionOffset(utwobyte document, twobyte staff, twobyte measure, int entry, twobyte offset);

class GrelvinTest : public WindowBundleTest<GrelvinBundle> {
protected:
    utwobyte WindowDocument() override { return Document(2, 4); }

    static void MakeCurrent(utwobyte document) { ASSERT_TRUE(FXSim_SetCurrentDocument(document)); }
    // Opens the window with the record stored and the source selected; the source is captured.
    void OpenOverSource(const Record& record, utwobyte document, twobyte firstSlot, twobyte firstMeasure,
                        twobyte lastSlot, twobyte lastMeasure) {
        Store(record);
        MakeCurrent(document);
        Select(document, firstSlot, firstMeasure, lastSlot, lastMeasure);
        OpenWindow();
    }
    // What the user answers after a click: nothing asked, OK to the host's alert, or Yes or No (OK or
    // Cancel) to the suite's question.
    enum class Then { kNothing, kAlertOK, kQuestionYes, kQuestionNo };
    static void Answer(Then then) {
        if (then == Then::kAlertOK) {
            dialogscript::AnswerAlert(1);
        } else if (then != Then::kNothing) {
            dialogscript::Click(kQuestion, then == Then::kQuestionYes ? 1 : 2);
        }
    }
    static void Go(Then then = Then::kNothing) {
        dialogscript::Click(kWindow, 1);
        Answer(then);
        Play();
    }
    static void Clear(Then then = Then::kNothing) {
        dialogscript::Click(kWindow, 3);
        Answer(then);
        Play();
    }
    static void GetSource() {
        dialogscript::Click(kWindow, 5);
        Play();
    }
    // The host alerts shown so far.
    static std::size_t Alerts() { return FXSim_LogCount("alert"); }
};

}  // namespace grelvin_test
