// The pages a Go resizes: the range chosen, shift and scale with their margin rules, booklet creep, the
// page format, linked parts and open documents, each document in one undo step.
#include <string>
#include <vector>

#include "CaseNames.h"
#include "CorvalyTest.h"

namespace corvaly_test {
namespace {

using case_names::PrintTo;
using dialogscript::Click;

// ---- Ranges ----

struct RangeCase {
    const char* label;
    // The range button that is stored; any value past the known buttons acts as from-to.
    twobyte range;
    // From and to are clamped to the document's pages: -3 starts at page 1 and 90 ends at page 5.
    twobyte from;
    twobyte to;
    twobyte pageShown;  // 0: the window shows no page
    // First and last pages expected to change, inclusive; pages outside keep their height and
    // margin.
    twobyte firstChanged;
    twobyte lastChanged;
    // Expected undo step name: the single page changed, or the first and last pages changed.
    const char* undo;
};

class CorvalyRangeTest : public CorvalyTest, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(CorvalyRangeTest, ResizesThePagesOfTheRangeOnlyAndNamesThemInTheUndoStep) {
    const RangeCase& c = GetParam();
    // The range settings are written over the ToLegal record before the window opens.
    Store(ToLegal().With({{kRange, c.range}, {kFrom, c.from}, {kTo, c.to}}));
    const utwobyte document = Pages(5);
    // A zero pageShown leaves the document with no shown page, which the current-page range treats
    // as page 1.
    if (c.pageShown) {
        FXSim_SetPageShown(document, c.pageShown);
    }
    OpenWindow();
    Go();
    for (CMPER page = 1; page <= 5; ++page) {
        const bool changed = page >= c.firstChanged && page <= c.lastChanged;
        // A changed page grows to 4032 high, and its bottom margin grows by the same 4032 -
        // kHeight, so the area inside the margins keeps its height.
        EXPECT_EQ(Page(page).height, changed ? 4032 : kHeight) << "page " << page;
        EXPECT_EQ(Page(page).bottomMargin, changed ? kMargin + 4032 - kHeight : kMargin) << "page " << page;
    }
    // However many pages change, a Go leaves one undo step in the document.
    ASSERT_EQ(FXSim_UndoStepCount(document), 1u);
    EXPECT_STREQ(FXSim_UndoStepName(document, 0), c.undo);
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, CorvalyRangeTest,
    ::testing::Values(RangeCase{"CurrentPage", kCurrentPage, 1, 1, 4, 4, 4, "Corvaly 4"},
                      RangeCase{"CurrentPageWithNoneShownIsPage1", kCurrentPage, 1, 1, 0, 1, 1, "Corvaly 1"},
                      RangeCase{"AllPages", kAllPages, 3, 3, 2, 1, 5, "Corvaly 1-5"},
                      RangeCase{"FromTo", kFromTo, 2, 4, 0, 2, 4, "Corvaly 2-4"},
                      RangeCase{"FromBelowPage1StartsAtPage1", kFromTo, -3, 2, 0, 1, 2, "Corvaly 1-2"},
                      RangeCase{"ToBeyondTheLastPageEndsAtIt", kFromTo, 4, 90, 0, 4, 5, "Corvaly 4-5"},
                      RangeCase{"OnePage", kFromTo, 3, 3, 0, 3, 3, "Corvaly 3"},
                      RangeCase{"AStoredRangeBeyondTheButtonsIsFromTo", 9, 2, 3, 0, 2, 3, "Corvaly 2-3"}),
    CaseLabel);

// ---- Shift ----

TEST_F(CorvalyTest, ShiftPlacesThePrintableAreaByTheMarginsMirroredOnEvenPages) {
    // The new page is 2380 by 3366, with a horizontal margin of 100 and a top margin of 120, and
    // kSameMargins is off.
    Record record = ShiftInPlace();
    record.Word(kUseNewSize) = 1;
    Put32(record, kNewWidth, 2380);  // A4
    Put32(record, kNewHeight, 3366);
    record.Word(kSameMargins) = 0;
    record.Word(kHorizMargin) = 100;
    record.Word(kSetTop) = 1;
    record.Word(kTopMargin) = 120;
    const utwobyte document = RunOn(record, 2);
    // The printable area of 2160 x 2880 stays whole.
    const EDTPageSpec odd = Page(1);
    EXPECT_EQ(odd.width, 2380);
    EXPECT_EQ(odd.height, 3366);
    EXPECT_EQ(odd.leftMargin, 100);
    // The right margin, 2380 - 100 - 2160 = 120, is stored as -120, and the top as -120. The
    // height left below, 3366 - 120 - 2880 = 366, becomes the bottom margin.
    EXPECT_EQ(odd.rightMargin, -120);
    EXPECT_EQ(odd.topMargin, -120);
    EXPECT_EQ(odd.bottomMargin, 366);
    const EDTPageSpec even = Page(2);
    // Even pages mirror the horizontal margins: 120 on the left and 100 on the right.
    EXPECT_EQ(even.leftMargin, 120);
    EXPECT_EQ(even.rightMargin, -100);
    // Without scaling turned on, a shift leaves the systems at 100 %.
    EXPECT_EQ(System(1).staffPercent, 100);
    ASSERT_EQ(FXSim_UndoStepCount(document), 1u);
}

TEST_F(CorvalyTest, ShiftScalesTheSystemsAndTheReductionByTheirPercentages) {
    Record record = ShiftInPlace();
    record.Word(kScaleSystems) = 1;
    // The factors are stored as floats in percent; 50 and 80 together give 0.4 on the printable
    // width.
    PutFloat(record, kSystemFactor, 50.0F);
    record.Word(kScaleReduction) = 1;
    PutFloat(record, kReductionFactor, 80.0F);
    Store(record);
    Pages(2);
    PutText(1, 0, 4, 1, 1, -72);
    OpenWindow();
    Go();
    const EDTPageSpec page = Page(1);
    // The reduction percentage goes into the page's own percent.
    EXPECT_EQ(page.percent, 80);
    // The printable width of 2160 shrinks by both: 2160 x 0.4 = 864.
    EXPECT_EQ(page.leftMargin, kMargin);
    EXPECT_EQ(page.rightMargin, -(kWidth - kMargin - 864));
    EXPECT_EQ(System(1).staffPercent, 50);
    EXPECT_EQ(System(3).staffPercent, 50);
    // The page text's offset of -72 is halved to -36, following the 50 % system factor.
    EXPECT_EQ(PageText(1, 0).yOffset, -36);
}

TEST_F(CorvalyTest, AStoredPercentageThatIsNoPositiveNumberFallsBackToItsWholeNumber) {
    Record record = ShiftInPlace();
    record.Word(kScaleSystems) = 1;
    record.Word(kSystemPercent) = 50;
    // A negative float factor is no valid percentage, so the whole-number kSystemPercent of 50 is
    // used instead.
    PutFloat(record, kSystemFactor, -20.0F);
    RunOn(record, 1);
    EXPECT_EQ(System(1).staffPercent, 50);
}

// ---- Scale ----

// Tabloid: a factor of 1.294 from letter.
Record ScaleToTabloid() {
    // Mode 1 with a new size of 3168 by 4896 is the scale case that several tests below build on.
    Record record = ShiftInPlace();
    record.Word(kMode) = 1;
    record.Word(kUseNewSize) = 1;
    Put32(record, kNewWidth, 3168);
    Put32(record, kNewHeight, 4896);
    return record;
}

TEST_F(CorvalyTest, ScaleBringsEveryPageToTheNewSizeWithItsSystemsAndPageTexts) {
    Store(ScaleToTabloid());
    const utwobyte document = Pages(3);
    PutText(1, 0, 4, 1, 1, -72);
    PutText(0, 0, 5, 2, 0, -36);
    const std::string before = FXSim_DumpDocument(document);
    OpenWindow();
    Go();
    for (CMPER number = 1; number <= 3; ++number) {
        const EDTPageSpec page = Page(number);
        EXPECT_EQ(page.width, 3168);
        EXPECT_EQ(page.height, 4896);
        EXPECT_EQ(page.leftMargin, 186);
    }
    // Staff percentages scale as well, rounding to the nearest: 100 x 1.294 gives 129. The page-1
    // text goes from -72 to -93.2, which rounds to -93, and the later text from -36 to -46.6,
    // which rounds to -47.
    EXPECT_EQ(System(1).staffPercent, 129);
    EXPECT_EQ(PageText(1, 0).yOffset, -93);
    // The text on pages 2 to the end is scaled once, after the pages.
    EXPECT_EQ(PageText(0, 0).yOffset, -47);
    ASSERT_EQ(FXSim_UndoStepCount(document), 1u);
    ASSERT_TRUE(FXSim_Undo(document));
    // Undoing the single step restores the document dump exactly, so the whole Go, multi-page
    // texts included, sits in that step.
    EXPECT_EQ(std::string(FXSim_DumpDocument(document)), before);
}

// ---- Nothing to do ----

struct NothingCase {
    const char* label;
    Record record;
    twobyte pages;
};

class CorvalyNothingToDoTest : public CorvalyTest, public ::testing::WithParamInterface<NothingCase> {};

// Each record leaves no page to change: from 4 to 2 is an empty range, and a scale with
// kUseNewSize cleared has no target size.
TEST_P(CorvalyNothingToDoTest, GoChangesNothing) {
    Store(GetParam().record);
    const utwobyte document = Pages(GetParam().pages);
    const std::string before = FXSim_DumpDocument(document);
    OpenWindow();
    Go();
    ExpectAsBefore(document, before);
}

INSTANTIATE_TEST_SUITE_P(
    Records, CorvalyNothingToDoTest,
    ::testing::Values(NothingCase{"AnEmptyFromToRange",
                                  ToLegal().With({{kRange, kFromTo}, {kFrom, 4}, {kTo, 2}}), 5},
                      NothingCase{"ScaleWithoutANewSize", ScaleToTabloid().With({{kUseNewSize, 0}}), 2}),
    CaseLabel);

// ---- Questions ----

// A page whose systems are at 80 % without scaling their margins.
void MakeSystemUnscalable(CMPER number) {
    // Sets the system's percentage to 80 and clears bit 0x0001 of its flags, keeping every other
    // field as read.
    EDTStaffSystemSpec2005 system = System(number);
    system.staffPercent = 80;
    system.flags = static_cast<utwobyte>(system.flags & ~0x0001);
    PutSystem(number, system);
}

TEST_F(CorvalyTest, NoToUnscalableSystemsCancelsTheWholeEdit) {
    Store(ScaleToTabloid());
    const utwobyte document = Pages(3);
    MakeSystemUnscalable(3);  // on page 2
    const std::string before = FXSim_DumpDocument(document);
    OpenWindow();
    // Button 2 is No, and that one answer cancels the edit for every page, including page 1 before
    // the unscalable system.
    GoAnswering(2);
    EXPECT_EQ(QuestionsAsked(), 1u);
    // Item 3 of the question window carries the message text.
    EXPECT_NE(dialogscript::TextAtOpen(kQuestion, 3).find("cannot be scaled"), std::string::npos);
    ExpectAsBefore(document, before);
}

TEST_F(CorvalyTest, YesToUnscalableSystemsIsAskedOnceAndResizesEveryPage) {
    Store(ScaleToTabloid());
    const utwobyte document = Pages(3);
    MakeSystemUnscalable(3);
    // Two unscalable systems on different pages still raise only one question, and Yes lets page 3
    // and every other page resize in one undo step.
    MakeSystemUnscalable(5);
    OpenWindow();
    GoAnswering(1);
    EXPECT_EQ(QuestionsAsked(), 1u);
    EXPECT_EQ(Page(3).width, 3168);
    EXPECT_EQ(FXSim_UndoStepCount(document), 1u);
}

// Shift onto pages 2592 wide.
Record ShiftToWider() {
    Record record = ShiftInPlace();
    record.Word(kUseNewSize) = 1;
    Put32(record, kNewWidth, 2592);
    return record;
}

struct UnaskedCase {
    const char* label;
    Record record;
    fourbyte width;  // of page 1 afterwards
    twobyte percent;
};

class CorvalyUnaskedTest : public CorvalyTest, public ::testing::WithParamInterface<UnaskedCase> {};

// Neither a reduction-only scale nor a shift without percentages scales systems, so the unscalable
// system is no reason to ask and keeps its 80 %.
TEST_P(CorvalyUnaskedTest, ResizesWithoutAskingAboutTheSystemsAndLeavesThem) {
    const UnaskedCase& c = GetParam();
    Store(c.record);
    Pages(2);
    MakeSystemUnscalable(1);
    OpenWindow();
    Go();
    EXPECT_EQ(QuestionsAsked(), 0u);
    EXPECT_EQ(Page(1).width, c.width);
    EXPECT_EQ(Page(1).percent, c.percent);
    EXPECT_EQ(System(1).staffPercent, 80);
}

// The reduction-only scale still brings page 1 to 3168 wide and its percent to 129, while the
// shift leaves the percent at 100.
INSTANTIATE_TEST_SUITE_P(Records, CorvalyUnaskedTest,
                         ::testing::Values(UnaskedCase{"ScalingTheReduction",
                                                       ScaleToTabloid().With({{kScaleReductionOnly, 1}}),
                                                       3168, 129},
                                           UnaskedCase{"ShiftWithoutPercentages", ShiftToWider(), 2592, 100}),
                         CaseLabel);

// A page at 80 % whose size and margins are not yet scaled by it.
void MakeReductionUnheld(CMPER number) {
    // Clears bit 0x0002 of the flags and sets 80 %; the Yes test below expects that bit to be set
    // again afterwards.
    EDTPageSpec page = Page(number);
    page.percent = 80;
    page.flags = static_cast<utwobyte>(page.flags & ~0x0002);
    PutPage(number, page);
}

TEST_F(CorvalyTest, NoToAnUnheldReductionLeavesThosePagesAsTheyAreForTheWholeRun) {
    Store(ToLegal());
    Pages(4);
    MakeReductionUnheld(2);
    MakeReductionUnheld(4);
    const EDTPageSpec unheld = Page(2);
    OpenWindow();
    // No is asked once and holds for both page 2 and page 4, which keep their height and 80 %,
    // while pages 1 and 3 resize.
    GoAnswering(2);
    EXPECT_EQ(QuestionsAsked(), 1u);
    EXPECT_EQ(Page(1).height, 4032);
    EXPECT_EQ(Page(2).height, unheld.height);
    EXPECT_EQ(Page(2).percent, 80);
    EXPECT_EQ(Page(3).height, 4032);
    EXPECT_EQ(Page(4).height, unheld.height);
}

TEST_F(CorvalyTest, YesToAnUnheldReductionHoldsItInTheMarginsBeforeResizing) {
    Store(ShiftInPlace().With({{kUseNewSize, 0}, {kSameMargins, 1}, {kHorizMargin, 115}}));  // 144 x 0.8
    Pages(2);
    MakeReductionUnheld(2);
    OpenWindow();
    GoAnswering(1);
    const EDTPageSpec page = Page(2);
    EXPECT_EQ(page.width, 1958);
    EXPECT_EQ(page.height, 2534);
    EXPECT_EQ(page.leftMargin, 115);
    // With Yes, the reduction is held in the page first, so the bit comes back, the percent stays
    // 80, and the left margin ends at the given 115.
    EXPECT_EQ(page.flags & 0x0002, 0x0002);
    EXPECT_EQ(page.percent, 80);
}

// Page 2 of a different width: scaling to one width gives each page its own factor.
void MakePage2Wider() {
    // Page 2 starts 2592 wide, unlike page 1, so scaling both to 3168 needs two factors.
    EDTPageSpec page = Page(2);
    page.width = 2592;
    PutPage(2, page);
}

struct MixedCase {
    const char* label;
    // 1 is Yes and 2 is No, as the instantiation names them.
    twobyte answer;  // the button of the question
    twobyte yOffset;
};

class CorvalyMixedFactorsTest : public CorvalyTest, public ::testing::WithParamInterface<MixedCase> {};

// The different-factors question comes before the multi-page texts are scaled, and its answer
// decides only those texts.
TEST_P(CorvalyMixedFactorsTest, DifferentFactorsAskBeforeTheMultiPageTextsAreScaled) {
    Store(ScaleToTabloid());
    Pages(2);
    MakePage2Wider();
    PutText(0, 0, 5, 1, 0, -36);
    OpenWindow();
    GoAnswering(GetParam().answer);
    EXPECT_EQ(QuestionsAsked(), 1u);
    EXPECT_NE(dialogscript::TextAtOpen(kQuestion, 3).find("different factors"), std::string::npos);
    // Yes scales the multi-page text from -36 to -47, and No leaves it at -36; page 2 is resized
    // either way.
    EXPECT_EQ(PageText(0, 0).yOffset, GetParam().yOffset);
    EXPECT_EQ(Page(2).width, 3168);
}

INSTANTIATE_TEST_SUITE_P(Answers, CorvalyMixedFactorsTest,
                         ::testing::Values(MixedCase{"Yes", 1, -47}, MixedCase{"No", 2, -36}), CaseLabel);

// ---- Booklet creep ----

struct CreepCase {
    const char* label;
    CMPER page;
    twobyte noOutermost;
    twobyte outerOnly;
    twobyte leftMargin;
    twobyte rightMargin;
    // Creep on the outermost sheet; the last case lowers it to 383.
    twobyte firstCreep = 384;  // EFIX
};

class CorvalyCreepTest : public CorvalyTest, public ::testing::WithParamInterface<CreepCase> {};

// Ten pages fold into three sheets of a signature of twelve: page 1 is the recto of the outermost sheet,
// page 6 the verso of the innermost and page 10 a verso of the middle one. Creep of 384 EFIX on the
// outermost sheet and 192 more per sheet is 6, 9 and 12 EVPU; a creep rounds to the nearer EVPU.
TEST_P(CorvalyCreepTest, MovesTheContentsOfInnerSheetsTowardTheSpine) {
    // Every case runs the same ten-page shift with creep on and checks only the margins of one
    // page.
    const CreepCase& c = GetParam();
    RunOn(ShiftInPlace().With({{kCreep, 1},
                               {kNoOutermost, c.noOutermost},
                               {kOuterOnly, c.outerOnly},
                               {kFirstCreep, c.firstCreep}}),
          10);
    EXPECT_EQ(Page(c.page).leftMargin, c.leftMargin);
    EXPECT_EQ(Page(c.page).rightMargin, c.rightMargin);
}

// Rectos move toward the spine by lowering both margins and versos by raising them: page 1 gets
// -6, page 3 gets -9, page 6 gets +12 and page 10 gets +9. With kNoOutermost the outermost sheet
// gets nothing and each inner sheet one step less. With kOuterOnly only the outer margin moves,
// the right one of a recto or the left one of a verso. 383 EFIX is 5.98 EVPU, which rounds to 6.
INSTANTIATE_TEST_SUITE_P(
    Sheets, CorvalyCreepTest,
    ::testing::Values(CreepCase{"RectoOfTheOutermostSheet", 1, 0, 0, kMargin - 6, -kMargin - 6},
                      CreepCase{"VersoOfTheInnermostSheet", 6, 0, 0, kMargin + 12, -kMargin + 12},
                      CreepCase{"VersoOfTheMiddleSheet", 10, 0, 0, kMargin + 9, -kMargin + 9},
                      CreepCase{"RectoOfTheMiddleSheet", 3, 0, 0, kMargin - 9, -kMargin - 9},
                      CreepCase{"OutermostSheetGetsNone", 1, 1, 0, kMargin, -kMargin},
                      CreepCase{"MiddleSheetGetsTheFirstCreep", 10, 1, 0, kMargin + 6, -kMargin + 6},
                      CreepCase{"InnermostSheetGetsOneStep", 6, 1, 0, kMargin + 9, -kMargin + 9},
                      CreepCase{"OnlyTheOuterMarginOfARecto", 1, 0, 1, kMargin, -kMargin - 6},
                      CreepCase{"OnlyTheOuterMarginOfAVerso", 6, 0, 1, kMargin + 12, -kMargin},
                      CreepCase{"A383EfixCreepRoundsTo6Evpu", 1, 0, 0, kMargin - 6, -kMargin - 6, 383}),
    CaseLabel);

// A signature of the pages 3 to 10 has eight pages: 3 and 10 are on the outermost sheet, 5 to 8 on the
// inner one.
TEST_F(CorvalyTest, ASignatureFromToCountsItsSheetsFromItsFirstPage) {
    // The signature starts at page 3 rather than 1: pages 3, 4, 9 and 10 form its outer sheet with
    // 6 EVPU, and pages 5 to 8 its inner sheet with 9.
    RunOn(ShiftInPlace().With({{kCreep, 1}, {kSignatureFromTo, 1}, {kRange, kFromTo}, {kFrom, 3}, {kTo, 10}}),
          10);
    EXPECT_EQ(Page(3).leftMargin, kMargin - 6);
    EXPECT_EQ(Page(4).leftMargin, kMargin + 6);
    EXPECT_EQ(Page(5).leftMargin, kMargin - 9);
    EXPECT_EQ(Page(8).leftMargin, kMargin + 9);
    EXPECT_EQ(Page(10).leftMargin, kMargin + 6);
    // Page 2 lies before the signature and gets no creep.
    EXPECT_EQ(Page(2).leftMargin, kMargin);
}

TEST_F(CorvalyTest, ASignatureThatEndsBeforeItStartsIsRefusedBeforeAnyChange) {
    // The signature runs from 6 back to 2, which the plug-in refuses with an alert.
    Store(ShiftInPlace().With({{kCreep, 1}, {kSignatureFromTo, 1}, {kFrom, 6}, {kTo, 2}}));
    const utwobyte document = Pages(8);
    const std::string before = FXSim_DumpDocument(document);
    OpenWindow();
    Click(kWindow, 1);
    // The alert is queued with its expected text before Play; a pending count of zero afterwards
    // shows it was shown and answered.
    FXSim_QueueAlertAnswer(1, 0,
                           "Corvaly::DoPlugIn: The last page of the signature lies before its first page.");
    Play();
    EXPECT_EQ(FXSim_PendingAlertAnswers(), 0u);
    ExpectAsBefore(document, before);
}

// ---- The page format ----

TEST_F(CorvalyTest, TheNewSizeAndMarginsBecomeTheScoresPageFormat) {
    Record record = ShiftInPlace();
    record.Word(kUseNewSize) = 1;
    Put32(record, kNewWidth, 2380);
    Put32(record, kNewHeight, 3366);
    record.Word(kHorizMargin) = 100;
    // kUpdateFormat writes the new size and horizontal margin into the score's page-format record,
    // which is read back below.
    record.Word(kUpdateFormat) = 1;
    RunOn(record, 2);
    EDTPageFormatPrefs format{};
    EDataID id{};
    ufourbyte size = sizeof format;
    ASSERT_TRUE(FX_LoadEData(EDTPageFormatPrefs_TAG, &id, &format, &size, EDTPageFormatPrefs_VERSION));
    EXPECT_EQ(format.pageWidth, 2380);
    EXPECT_EQ(format.pageHeight, 3366);
    EXPECT_EQ(format.leftMargin, 100);
    EXPECT_EQ(format.facingPages, 0);
}

// ---- Parts and documents ----

TEST_F(CorvalyTest, AllPartsResizesThePagesOfTheScoreAndOfEveryLinkedPartInOneStep) {
    // kAllParts covers the score and the linked part together, and one undo restores both.
    Store(ToLegal().With({{kRange, kAllParts}}));
    const utwobyte document = Pages(2);
    AddPart(document, 1);
    const std::string before = FXSim_DumpDocument(document);
    OpenWindow();
    Go();
    EXPECT_EQ(Page(2).height, 4032);
    EXPECT_EQ(PartPage(document, 1, 1).height, 4032);
    EXPECT_EQ(PartPage(document, 1, 2).height, 4032);
    ASSERT_EQ(FXSim_UndoStepCount(document), 1u);
    ASSERT_TRUE(FXSim_Undo(document));
    EXPECT_EQ(std::string(FXSim_DumpDocument(document)), before);
}

// Page texts are one record for the score and its parts: scaled with the score's pages, they are not
// scaled again with each part's.
TEST_F(CorvalyTest, AllPartsScalesEachPageTextOnce) {
    Store(ScaleToTabloid().With({{kRange, kAllParts}}));
    const utwobyte document = Pages(2);
    AddPart(document, 1);
    PutText(1, 0, 4, 1, 1, -72);
    PutText(0, 0, 5, 2, 0, -36);
    OpenWindow();
    Go();
    EXPECT_EQ(PartPage(document, 1, 2).width, 3168);
    EXPECT_EQ(System(1).staffPercent, 129);
    EXPECT_EQ(PageText(1, 0).yOffset, -93);
    // The shared page texts carry the same values as with the score alone, -93 and -47, so each
    // was scaled once.
    EXPECT_EQ(PageText(0, 0).yOffset, -47);
}

TEST_F(CorvalyTest, AllPagesLeavesTheLinkedPartsAlone) {
    Store(ToLegal());
    const utwobyte document = Pages(2);
    AddPart(document, 1);
    OpenWindow();
    Go();
    EXPECT_EQ(Page(1).height, 4032);
    // With all pages rather than all parts, the part's page keeps its original height.
    EXPECT_EQ(PartPage(document, 1, 1).height, kHeight);
}

TEST_F(CorvalyTest, AllDocumentsResizesEveryOpenDocumentEachInItsOwnStep) {
    Store(ToLegal().With({{kRange, kAllDocuments}}));
    const utwobyte first = Pages(2);
    const utwobyte second = Pages(3);
    OpenWindow();
    Go();
    EXPECT_EQ(FXSim_UndoStepCount(first), 1u);
    EXPECT_EQ(FXSim_UndoStepCount(second), 1u);
    // Each document's step is named from its own page count: 1-2 and 1-3.
    EXPECT_STREQ(FXSim_UndoStepName(first, 0), "Corvaly 1-2");
    EXPECT_STREQ(FXSim_UndoStepName(second, 0), "Corvaly 1-3");
    ASSERT_TRUE(FXSim_SetCurrentDocument(first));
    EXPECT_EQ(Page(2).height, 4032);
    ASSERT_TRUE(FXSim_SetCurrentDocument(second));
    EXPECT_EQ(Page(3).height, 4032);
}

// ---- Failures ----

TEST_F(CorvalyTest, APageThatCannotBeSavedCancelsTheEditAndTheDocumentStaysExact) {
    Store(ToLegal());
    const utwobyte document = Pages(4);
    const std::string before = FXSim_DumpDocument(document);
    OpenWindow();
    // A page-record save fails during the run. The alert below names the record, and every page
    // must end as it was, including any saved before the failure.
    FXSim_FailCall("FX_SaveEData", document, EDTPageSpec_TAG, 3);
    Click(kWindow, 1);
    FXSim_QueueAlertAnswer(1, 0, "FinPIViriziData::Save: could not save a 'SOPS' record.");
    Play();
    EXPECT_EQ(FXSim_PendingAlertAnswers(), 0u);
    ExpectAsBefore(document, before);
}

TEST_F(CorvalyTest, CancellingTheProgressCancelsTheEdit) {
    Store(ToLegal());
    const utwobyte document = Pages(30);
    const std::string before = FXSim_DumpDocument(document);
    OpenWindow();
    // Cancelling the progress with 30 pages to resize stops the Go, and whatever it had changed is
    // rolled back.
    FXSim_CancelProgressAt(1);
    Go();
    ExpectAsBefore(document, before);
}

}  // namespace
}  // namespace corvaly_test
