// Staff-style assignments: creating one deletes or trims the assignments of styles that set the same
// things, older hosts get them merged and ordered, deleting inside a region keeps shoulders, and copies
// land in whole measures where the style asks for it.
#include <string>
#include <vector>

#include "CaseNames.h"
#include "FXSim.h"
#include "FinPIHostVersion.h"
#include "FinPIMeas.h"
#include "FinPIRegion.h"
#include "FinPIStaffGroup.h"
#include "FinPIStaffStyle.h"
#include "FinPIStaffStyleAssign.h"
#include "FinPIViriziCache.h"
#include "ScoreTest.h"
#include "StyleNameRecords.h"
#include "TextRecords.h"

namespace {

using case_names::PrintTo;

// The end position the expected lists use for an assignment that runs to the end of its measure;
// creates and copies normalise ends to it. For example, the drum case's end 4:2048 and the copy
// case's end 4095 both come back as kEnd.
constexpr TimeEdu32 kEnd = FinPIStaffStyleAssign::kEndOfMeasure;
// Styles: two that set the notation, one that sets only the full name, a drum-staff style.
constexpr twobyte kNotationA = 1;
constexpr twobyte kNotationB = 2;
// This style uses only useMask2 0x0001, so it shares no use bit with the two notation styles,
// which use useMask1 0x0004. Assignments of it and of those styles may therefore overlap without
// trimming each other.
constexpr twobyte kNameOnly = 3;
// This is the only style SetUp saves with flags 0x2000. Like the notation styles it also sets
// useMask1 0x0004, and the whole-measure create and delete cases use it.
constexpr twobyte kDrums = 4;
// Hosts before 0x0F00 leave merging and ordering to the record; later ones order the list themselves.
constexpr ufourbyte kOlderHost = 0x0E000000;
// Used by the cases that expect adjacent ranges to stay apart, and by the tests that copy between
// documents or match a group.
constexpr ufourbyte kNewerHost = 0x11000000;
// The measure-item mask bits of staff-style assignments.
constexpr ufourbyte kStaffStyleKinds = 0x010 | 0x020;

// A snapshot of one staff-style assignment: its style and its start and end as measure and
// position. Lists of these are compared in the order they are read, so an equal list also proves
// the stored order.
struct Assignment {
    twobyte style;
    twobyte startMeasure;
    fourbyte startPosition;
    twobyte endMeasure;
    fourbyte endPosition;
};

// All five fields must match; there is no tolerance on positions, so a position of 4095 and kEnd
// count as different ends.
bool operator==(const Assignment& a, const Assignment& b) {
    return a.style == b.style && a.startMeasure == b.startMeasure && a.startPosition == b.startPosition &&
           a.endMeasure == b.endMeasure && a.endPosition == b.endPosition;
}

// Gives gtest a readable form, {style N m:p-m:p}, for the failure messages of vector comparisons.
// Argument-dependent lookup finds it because it sits in the same namespace as Assignment.
void PrintTo(const Assignment& a, std::ostream* os) {
    *os << "{style " << a.style << " " << a.startMeasure << ":" << a.startPosition << "-" << a.endMeasure
        << ":" << a.endPosition << "}";
}

// Each test starts from a fresh document made with NewDocument(2, 12) under the older host, with
// the four styles saved as raw records. Tests that need another host or other style records change
// them after SetUp.
class FinPIStaffStyleAssignTest : public ScoreTest {
protected:
    // The host is set before the document is made and the styles are saved. A case that names
    // another host sets it again before creating anything.
    void SetUp() override {
        ScoreTest::SetUp();
        SetHost(kOlderHost);
        m_document = NewDocument(2, 12);
        PutStyle(kNotationA, 0x0004, 0, 0);
        PutStyle(kNotationB, 0x0004, 0, 0);
        PutStyle(kNameOnly, 0, 0x0001, 0);
        PutStyle(kDrums, 0x0004, 0, 0x2000);
    }
    // Sets both the framework's cached version and the simulated host's. If only one were set, the
    // two could answer version checks differently.
    static void SetHost(ufourbyte version) {
        FinPIHostVersion::value = version;
        FXSim_SetHostVersion(version);
    }
    // Writes the raw record under cmper1 = style number. A failed ASSERT here aborts only this
    // helper, not the calling test, so callers see the failure reported but keep running.
    static void Save(twobyte number, const EDTStaffStyle2012& style) {
        EDataID id{};
        id.other.cmper1 = static_cast<CMPER>(number);
        ASSERT_TRUE(
            FX_SaveEData(EDTStaffStyle2012_TAG, &id, &style, sizeof style, EDTStaffStyle2012_VERSION));
    }
    // Every other field of the record stays zeroed, so styles differ only in the two use masks and
    // the flags given here.
    static void PutStyle(twobyte number, utwobyte mask1, utwobyte mask2, utwobyte flags) {
        EDTStaffStyle2012 style{};
        style.useMask1 = mask1;
        style.useMask2 = mask2;
        style.flags = flags;
        Save(number, style);
    }
    // Builds an assignment object with -1 and with neither region nor cache, then sets its style
    // and range. Commit does all the trimming, merging and ordering that the create cases check,
    // and its result is returned unchanged.
    static tbool Create(const Assignment& a, twobyte staff = 1) {
        FinPIStaffStyleAssign assign(static_cast<utwobyte>(staff), -1, FinPIStaffStyleAssign::kAllStyles,
                                     nullptr, nullptr);
        assign.style = a.style;
        assign.SetRange(EXMEASRANGE{a.startMeasure, a.startPosition, a.endMeasure, a.endPosition});
        return assign.Commit();
    }
    // Reads the staff's assignments with LoadNextInci until it fails, in stored order. A staff
    // with none yields an empty vector.
    static std::vector<Assignment> Assignments(twobyte staff = 1) {
        std::vector<Assignment> found;
        FinPIStaffStyleAssign assign(static_cast<utwobyte>(staff), -1, FinPIStaffStyleAssign::kAllStyles,
                                     nullptr, nullptr);
        while (assign.LoadNextInci()) {
            found.push_back({assign.style, assign.startMeasure, assign.startPosition, assign.endMeasure,
                             assign.endPosition});
        }
        return found;
    }
    // Reads the staff's spec record and tests bit 0x1000. EXPECT rather than ASSERT is used
    // because the helper returns a value. On a failed load the zeroed record makes the result
    // false.
    static bool StaffFlagged(twobyte staff) {
        EDataID id{};
        id.other.cmper1 = static_cast<CMPER>(staff);
        EDTStaffSpec2012 record{};
        ufourbyte size = sizeof record;
        EXPECT_TRUE(FX_LoadEData(EDTStaffSpec2012_TAG, &id, &record, &size, EDTStaffSpec2012_VERSION));
        return (record.flags & 0x1000) != 0;
    }

    utwobyte m_document = 0;
};

// existing holds the assignments created first, in order and under the case's host; created is the
// one whose Commit is tested. expected is the staff's whole list in read order.
struct CreateCase {
    const char* name;
    ufourbyte host;
    std::vector<Assignment> existing;
    Assignment created;
    std::vector<Assignment> expected;
};

class StaffStyleCreateTest : public FinPIStaffStyleAssignTest,
                             public ::testing::WithParamInterface<CreateCase> {};

// The case's host is set before the existing assignments are made, so their own creation merges or
// stays apart under the same rules as the tested one.
TEST_P(StaffStyleCreateTest, TrimsMergesAndOrdersTheStaffsAssignments) {
    const auto& c = GetParam();
    SetHost(c.host);
    for (const Assignment& a : c.existing) {
        ASSERT_TRUE(Create(a));
    }
    ASSERT_TRUE(Create(c.created));
    EXPECT_EQ(Assignments(), c.expected);
    // Creating on staff 1 must set bit 0x1000 in staff 1's spec and leave staff 2's clear.
    EXPECT_TRUE(StaffFlagged(1));
    EXPECT_FALSE(StaffFlagged(2));
}

// Worked example from the first case: B over 1-10 and A over 3-6 share use bit 0x0004, so B loses
// 3-6 and keeps 1-2 and 7-10. The list then reads in start order 1, 3, 7. In the same-start case,
// A over 3-8 comes before the name-only 3-4 because it ends later. The drum case's 2:1024-4:2048
// widens to the whole measures 2:0-4:kEnd.
INSTANTIATE_TEST_SUITE_P(
    Cases, StaffStyleCreateTest,
    ::testing::Values(
        CreateCase{"AnOverlappedStyleKeepsItsShoulders",
                   kOlderHost,
                   {{kNotationB, 1, 0, 10, kEnd}},
                   {kNotationA, 3, 0, 6, kEnd},
                   {{kNotationB, 1, 0, 2, kEnd}, {kNotationA, 3, 0, 6, kEnd}, {kNotationB, 7, 0, 10, kEnd}}},
        CreateCase{"ACoveredAssignmentIsDeleted",
                   kOlderHost,
                   {{kNotationB, 4, 0, 5, kEnd}},
                   {kNotationA, 3, 0, 6, kEnd},
                   {{kNotationA, 3, 0, 6, kEnd}}},
        CreateCase{"StylesWithoutACommonMaskBitMayOverlap",
                   kOlderHost,
                   {{kNameOnly, 1, 0, 10, kEnd}},
                   {kNotationA, 3, 0, 6, kEnd},
                   {{kNameOnly, 1, 0, 10, kEnd}, {kNotationA, 3, 0, 6, kEnd}}},
        CreateCase{"AnOlderHostGetsAdjacentRangesOfOneStyleMerged",
                   kOlderHost,
                   {{kNotationA, 3, 0, 4, kEnd}},
                   {kNotationA, 5, 0, 6, kEnd},
                   {{kNotationA, 3, 0, 6, kEnd}}},
        CreateCase{"AnOlderHostGetsTheMergeFromBothSides",
                   kOlderHost,
                   {{kNotationA, 1, 0, 2, kEnd}, {kNotationA, 5, 0, 6, kEnd}},
                   {kNotationA, 3, 0, 4, kEnd},
                   {{kNotationA, 1, 0, 6, kEnd}}},
        CreateCase{"ANewerHostKeepsAdjacentRangesApart",
                   kNewerHost,
                   {{kNotationA, 3, 0, 4, kEnd}},
                   {kNotationA, 5, 0, 6, kEnd},
                   {{kNotationA, 3, 0, 4, kEnd}, {kNotationA, 5, 0, 6, kEnd}}},
        CreateCase{"OfTwoWithTheSameStartTheOneEndingLaterComesFirst",
                   kOlderHost,
                   {{kNameOnly, 3, 0, 4, kEnd}, {kNameOnly, 9, 0, 9, kEnd}},
                   {kNotationA, 3, 0, 8, kEnd},
                   {{kNotationA, 3, 0, 8, kEnd}, {kNameOnly, 3, 0, 4, kEnd}, {kNameOnly, 9, 0, 9, kEnd}}},
        CreateCase{"EveryCoveredAssignmentInARowIsDeleted",
                   kNewerHost,
                   {{kNotationB, 3, 0, 3, kEnd}, {kNotationB, 4, 0, 4, kEnd}, {kNotationB, 5, 0, 5, kEnd}},
                   {kNotationA, 2, 0, 6, kEnd},
                   {{kNotationA, 2, 0, 6, kEnd}}},
        CreateCase{"ADrumStaffStyleTakesWholeMeasures",
                   kOlderHost,
                   {},
                   {kDrums, 2, 1024, 4, 2048},
                   {{kDrums, 2, 0, 4, kEnd}}}),
    CaseLabel);

// One call of RequiresTrimOnCreate, and whether it should answer true.
struct StyleTrimCase {
    const char* name;
    twobyte created;  // the style of the assignment being created
    twobyte other;    // the style of the assignment it meets
    twobyte given;    // the style passed along; 0 for none
    tbool trims;
};

class RequiresTrimTest : public FinPIStaffStyleAssignTest,
                         public ::testing::WithParamInterface<StyleTrimCase> {};

// From the cases: with no style given, only an assignment of the same style trims. With the
// created assignment's style given, another style trims only if it shares a use bit with it, and
// never when the given style is the other's own. No case may leave a pending error behind.
TEST_P(RequiresTrimTest, TrimsTheSameStyleAndStylesThatSetTheSameThings) {
    const auto& c = GetParam();
    FinPIStaffStyleAssign created(1, -1, FinPIStaffStyleAssign::kAllStyles, nullptr, nullptr);
    created.style = c.created;
    FinPIStaffStyleAssign other(1, -1, FinPIStaffStyleAssign::kAllStyles, nullptr, nullptr);
    other.style = c.other;
    // The style object is built even for 0, but it is loaded and passed only when a number is
    // given; for 0 the call gets nullptr.
    FinPIStaffStyle given(static_cast<CMPER>(c.given), 0);
    ASSERT_TRUE(c.given == 0 || given.Load());
    EXPECT_EQ(created.RequiresTrimOnCreate(other, c.given == 0 ? nullptr : &given), c.trims);
    EXPECT_EQ(Pending(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RequiresTrimTest,
    ::testing::Values(StyleTrimCase{"TheSameStyle", kNotationA, kNotationA, 0, 1},
                      StyleTrimCase{"AnotherStyleWithoutAStyleGiven", kNotationA, kNotationB, 0, 0},
                      StyleTrimCase{"StylesWithACommonUseBit", kNotationA, kNotationB, kNotationA, 1},
                      StyleTrimCase{"StylesWithoutACommonUseBit", kNotationA, kNameOnly, kNotationA, 0},
                      StyleTrimCase{"TheOthersStyleIsTheOneGiven", kNotationA, kNotationB, kNotationB, 0}),
    CaseLabel);

// other is bound to a cache of the first document. Switching the current document before created
// is made puts the two assignments in different documents, so the call refuses and posts that text
// instead of comparing styles.
TEST_F(FinPIStaffStyleAssignTest, AnAssignmentOfAnotherDocumentIsNeverTrimmed) {
    FinPIViriziCache cache(m_document);
    FinPIStaffStyle given(kNotationA, 0);
    ASSERT_TRUE(given.Load());
    FinPIStaffStyleAssign other(1, -1, FinPIStaffStyleAssign::kAllStyles, nullptr, &cache);
    other.style = kNotationB;
    ASSERT_TRUE(FXSim_SetCurrentDocument(NewDocument(2, 12)));
    FinPIStaffStyleAssign created(1, -1, FinPIStaffStyleAssign::kAllStyles, nullptr, nullptr);
    created.style = kNotationB;
    EXPECT_FALSE(created.RequiresTrimOnCreate(other, &given));
    EXPECT_EQ(PendingText(), "This or Source not in current document.");
}

TEST_F(FinPIStaffStyleAssignTest, AnAssignmentOfAMissingStyleIsAnError) {
    FinPIStaffStyle given(kNotationA, 0);
    ASSERT_TRUE(given.Load());
    FinPIStaffStyleAssign created(1, -1, FinPIStaffStyleAssign::kAllStyles, nullptr, nullptr);
    created.style = kNotationA;
    FinPIStaffStyleAssign other(1, -1, FinPIStaffStyleAssign::kAllStyles, nullptr, nullptr);
    // Style 40 was never saved, so looking up the other assignment's style fails. The pending
    // error carries code 29998 and the staff-style tag.
    other.style = 40;
    EXPECT_FALSE(created.RequiresTrimOnCreate(other, &given));
    EXPECT_EQ(PendingCode(), 29998);
    EXPECT_EQ(PendingTag(), EDTStaffStyle2012_TAG);
}

// Worked numbers: the region 4:0-5:kEnd lies inside the assignment over 1-10. Delete removes just
// that span and leaves two assignments, 1-3 and 6-10.
TEST_F(FinPIStaffStyleAssignTest, DeletingInsideARegionKeepsTheShouldersOutsideIt) {
    ASSERT_TRUE(Create({kNotationA, 1, 0, 10, kEnd}));
    // A region on staff 1 over 4:0-5:kEnd of this fixture's document; Load with inci 0 finds the
    // only assignment on the staff.
    const FinPIRegion region(1, 0, EXMEASRANGE{4, 0, 5, kEnd}, FinPIDoc(m_document));
    FinPIStaffStyleAssign assign(1, 0, FinPIStaffStyleAssign::kAllStyles, &region, nullptr);
    ASSERT_TRUE(assign.Load());
    ASSERT_TRUE(assign.Delete()) << PendingFunction() << ": " << PendingText();
    EXPECT_EQ(Assignments(),
              (std::vector<Assignment>{{kNotationA, 1, 0, 3, kEnd}, {kNotationA, 6, 0, 10, kEnd}}));
}

// A style that applies to whole measures is deleted from the whole measures the region reaches into.
TEST_F(FinPIStaffStyleAssignTest, DeletingAWholeMeasureStyleInsideAMeasureTakesTheWholeMeasure) {
    ASSERT_TRUE(Create({kDrums, 2, 0, 6, kEnd}));
    // The region covers only positions 1024-2047 of measure 4, yet the expected result drops all
    // of measure 4 and leaves 2-3 and 5-6.
    const FinPIRegion region(1, 0, EXMEASRANGE{4, 1024, 4, 2047}, FinPIDoc(m_document));
    FinPIStaffStyleAssign assign(1, 0, FinPIStaffStyleAssign::kAllStyles, &region, nullptr);
    ASSERT_TRUE(assign.Load());
    ASSERT_TRUE(assign.Delete()) << PendingFunction() << ": " << PendingText();
    EXPECT_EQ(Assignments(), (std::vector<Assignment>{{kDrums, 2, 0, 3, kEnd}, {kDrums, 5, 0, 6, kEnd}}));
}

// The assignment starts at the cleared measure 4, so only the right shoulder, 5-8, remains.
TEST_F(FinPIStaffStyleAssignTest, ClearingAMeasureCutsItOutOfTheAssignment) {
    ASSERT_TRUE(Create({kNotationA, 4, 0, 8, kEnd}));
    // A region built from staff 1 and measure 4, used with ClearMeasOther on that same measure.
    const FinPIRegion region(1, 4);
    FinPIStaffStyleAssign assign(1, 0, FinPIStaffStyleAssign::kAllStyles, &region, nullptr);
    ASSERT_TRUE(assign.ClearMeasOther(FinPIMeas(4)));
    EXPECT_EQ(Assignments(), (std::vector<Assignment>{{kNotationA, 5, 0, 8, kEnd}}));
}

// kind selects which assignments the copy takes; styleFlags is written into kNotationA's record
// before the source assignment is created. expected lists staff 2, the target.
struct StyleCopyCase {
    const char* name;
    utwobyte kind;
    utwobyte styleFlags;
    Assignment source;
    std::vector<Assignment> expected;  // on staff 2
};

class StaffStyleCopyTest : public FinPIStaffStyleAssignTest,
                           public ::testing::WithParamInterface<StyleCopyCase> {};

// kNotationA's record is rewritten here with only useMask1 and the case's styleFlags, replacing
// the one SetUp saved. The copy goes from measure 2 of staff 1 to measure 5 of staff 2.
TEST_P(StaffStyleCopyTest, CopiesTheAssignmentsOfItsKindIntoTheTargetMeasure) {
    const auto& c = GetParam();
    EDTStaffStyle2012 style{};
    style.useMask1 = 0x0004;
    style.styleFlags = c.styleFlags;
    Save(kNotationA, style);
    ASSERT_TRUE(Create(c.source));
    const FinPIRegion source(1, 2);
    const FinPIRegion target(2, 5);
    FinPIStaffStyleAssign from(1, 0, c.kind, &source, nullptr);
    // The target object is built with -1 like a new assignment, while the source one reads inci 0
    // of staff 1.
    FinPIStaffStyleAssign to(2, -1, c.kind, &target, nullptr);
    ASSERT_TRUE(to.CopyMeasOther(from, FinPIMeas(2), FinPIMeas(5), 0, 0, 1, 0));
    EXPECT_EQ(Assignments(2), c.expected);
}

// A source over 1-3 is cut to the copied measure 2 and lands as 5-5. A part 1024-2047 keeps its
// positions, and an end of 4095 comes out as kEnd. The flagged kind copies nothing from a style
// saved with styleFlags 0.
INSTANTIATE_TEST_SUITE_P(Cases, StaffStyleCopyTest,
                         ::testing::Values(StyleCopyCase{"AnEndOnTheMeasuresLastEduBecomesTheEndOfTheMeasure",
                                                         FinPIStaffStyleAssign::kAllStyles,
                                                         0,
                                                         {kNotationA, 2, 0, 2, 4095},
                                                         {{kNotationA, 5, 0, 5, kEnd}}},
                                           StyleCopyCase{"AnAssignmentIsCutToTheSourceRegion",
                                                         FinPIStaffStyleAssign::kAllStyles,
                                                         0,
                                                         {kNotationA, 1, 0, 3, kEnd},
                                                         {{kNotationA, 5, 0, 5, kEnd}}},
                                           StyleCopyCase{"APartOfTheMeasureStaysAPart",
                                                         FinPIStaffStyleAssign::kAllStyles,
                                                         0,
                                                         {kNotationA, 2, 1024, 2, 2047},
                                                         {{kNotationA, 5, 1024, 5, 2047}}},
                                           StyleCopyCase{"AKindForFlaggedStylesPassesAnUnflaggedOneBy",
                                                         FinPIStaffStyleAssign::kFlaggedStyles,
                                                         0,
                                                         {kNotationA, 2, 0, 2, kEnd},
                                                         {}},
                                           StyleCopyCase{"AKindForFlaggedStylesTakesAFlaggedOne",
                                                         FinPIStaffStyleAssign::kFlaggedStyles,
                                                         FinPIStaffStyleAssign::kKindStyleFlag,
                                                         {kNotationA, 2, 0, 2, kEnd},
                                                         {{kNotationA, 5, 0, 5, kEnd}}}),
                         CaseLabel);

// A style's name together with the numbers and stored contents of its two name texts. Comparing it
// whole shows a style and both its texts are unchanged.
struct NamedStyle {
    std::u16string name;
    twobyte fullNameText;
    twobyte abbrNameText;
    std::u16string full;
    std::u16string abbreviated;
};

bool operator==(const NamedStyle& a, const NamedStyle& b) {
    return a.name == b.name && a.fullNameText == b.fullNameText && a.abbrNameText == b.abbrNameText &&
           a.full == b.full && a.abbreviated == b.abbreviated;
}

void PrintTo(const NamedStyle& s, std::ostream* os) {
    *os << "{" << ::testing::PrintToString(s.name) << ", names " << s.fullNameText << " "
        << ::testing::PrintToString(s.full) << " and " << s.abbrNameText << " "
        << ::testing::PrintToString(s.abbreviated) << "}";
}

// Style `number` of the current document with its name texts as they are stored.
NamedStyle StoredStyle(twobyte number) {
    FinPIStaffStyle style(static_cast<CMPER>(number), 0);
    if (!style.Load()) {
        return {u"<none>", 0, 0, {}, {}};
    }
    return {style.name, style.fullNameText, style.abbrNameText,
            StoredRawText(static_cast<CMPER>(style.fullNameText)),
            StoredRawText(static_cast<CMPER>(style.abbrNameText))};
}

// Collects every style's cmper1, starting from a style object at 0 and walking with LoadNext in
// the order the styles load.
std::vector<twobyte> StyleNumbers() {
    std::vector<twobyte> numbers;
    FinPIStaffStyle style(0, 0);
    while (style.LoadNext()) {
        numbers.push_back(static_cast<twobyte>(style.Cmper1()));
    }
    return numbers;
}

// An assignment copied from another document brings its style along with the style's name texts, under
// numbers of the target's own; the target's style and texts of the same numbers stay as they were, and
// a second copy from the same cache takes the style the first one brought.
TEST_F(FinPIStaffStyleAssignTest, ACopyFromAnotherDocumentBringsItsStyleWithItsNamesOnce) {
    SetHost(kNewerHost);
    constexpr twobyte kSolo = 7;
    // Both documents save style 7 with the same text number argument, 20. A copy that reused the
    // source's numbers would therefore overwrite the target's texts, and the checks below rule out
    // 20 and 21 for the copied texts.
    PutStyleWithNames(kSolo, u"Solo", FinPIStaffStyle::kUsesNotation, 20, u"^font(Palatino)Solo", u"S.");
    ASSERT_TRUE(Create({kSolo, 2, 0, 3, kEnd}));
    // The cache is filled from measures 2-3 of the source before the document is switched. Both
    // copies below read from it, not from the source document.
    FinPIViriziCache cache(m_document);
    ASSERT_TRUE(FinPIRegion(1, 0, EXMEASRANGE{2, 0, 3, kEnd}, FinPIDoc(m_document))
                    .CacheMeasures(kStaffStyleKinds, cache));
    const FinPIRegion second(1, 2);
    const FinPIRegion third(1, 3);

    // The target gets its own style 7, named Mine. A copy under number 7 would clash with it, so
    // the copied style must take a free number.
    const utwobyte other = NewDocument(2, 12);
    ASSERT_TRUE(FXSim_SetCurrentDocument(other));
    PutStyleWithNames(kSolo, u"Mine", FinPIStaffStyle::kUsesNotation, 20, u"Own", u"Ow.");
    const NamedStyle own = StoredStyle(kSolo);
    // Copies the styles of cached measure 2 into measure 5 of the target's staff 1.
    ASSERT_TRUE(FinPIMeas(5).CopyMeasOthers(kStaffStyleKinds, second, FinPIRegion(1, 5), cache, 0, 0, 1, 0))
        << PendingFunction() << ": " << PendingText();
    const std::vector<Assignment> first = Assignments();
    ASSERT_EQ(first.size(), 1u);
    const twobyte copied = first[0].style;
    EXPECT_NE(copied, kSolo);
    const NamedStyle copy = StoredStyle(copied);
    EXPECT_EQ(copy.name, u"Solo");
    EXPECT_EQ(copy.full, u"^font(Palatino)Solo");
    EXPECT_EQ(copy.abbreviated, u"S.");
    for (const twobyte number : {copy.fullNameText, copy.abbrNameText}) {
        EXPECT_NE(number, 20);
        EXPECT_NE(number, 21);
    }
    EXPECT_EQ(StoredStyle(kSolo), own);

    // The second copy, from cached measure 3 into measure 8, must reuse the style the first copy
    // brought. StyleNumbers then shows only 7 and that number, with no third style.
    ASSERT_TRUE(FinPIMeas(8).CopyMeasOthers(kStaffStyleKinds, third, FinPIRegion(1, 8), cache, 0, 0, 1, 0))
        << PendingFunction() << ": " << PendingText();
    EXPECT_EQ(Assignments(), (std::vector<Assignment>{{copied, 5, 0, 5, kEnd}, {copied, 8, 0, 8, kEnd}}));
    EXPECT_EQ(StyleNumbers(), (std::vector<twobyte>{kSolo, copied}));
    EXPECT_EQ(StoredStyle(copied), copy);
    EXPECT_EQ(StoredStyle(kSolo), own);
}

// The two styles share no use-mask bit, so creating the instrument style over 3-6 leaves the other
// style's assignment over 3-6 in place. The match must still pick the instrument style even though
// the other one was created first.
TEST_F(FinPIStaffStyleAssignTest, AGroupsInstrumentStyleIsTheOneOverExactlyItsMeasures) {
    SetHost(kNewerHost);
    constexpr twobyte kInstrument = 5;
    EDTStaffStyle2012 instrument{};
    instrument.useMask1 = 0x01C4;
    instrument.useMask2 = 0x0003;
    instrument.useMask3 = 0x0020;
    Save(kInstrument, instrument);
    constexpr twobyte kOther = 6;
    EDTStaffStyle2012 other{};
    other.useMask3 = 0x0040;
    Save(kOther, other);
    ASSERT_TRUE(Create({kOther, 3, 0, 6, kEnd}));
    ASSERT_TRUE(Create({kInstrument, 3, 0, 6, kEnd}));
    FinPIStaffGroup group(1);
    group.firstMeasure = 3;
    group.lastMeasure = 6;
    FinPIStaffStyleAssign assign(1, -1, FinPIStaffStyleAssign::kAllStyles, nullptr, nullptr);
    ASSERT_TRUE(assign.LoadForMatchingMultiInstGroup(group));
    EXPECT_EQ(assign.style, kInstrument);
    EXPECT_EQ(assign.endMeasure, 6);
    // With the group widened to 3-7, no assignment covers exactly its measures and the load fails.
    group.lastMeasure = 7;
    EXPECT_FALSE(assign.LoadForMatchingMultiInstGroup(group));
}

// The orchestra example, read from its score file, assigns "Solo" (style 1) to violin I (staff 4) over
// measures 5-8.
class OrchestraStylesTest : public FinPIStaffStyleAssignTest {
protected:
    static constexpr twobyte kViolin = 4;
    static constexpr twobyte kSolo = 1;

    // The base SetUp first makes a document, then m_document is replaced by the opened score. The
    // failing ASSERT stops the test with the simulator's last error, and the final check pins the
    // one assignment every test starts from.
    void SetUp() override {
        FinPIStaffStyleAssignTest::SetUp();
        SetHost(kNewerHost);
        m_document = FXSim_OpenScore((std::string(FX_EXAMPLES_DIR) + "/orchestra-names.json").c_str());
        ASSERT_NE(m_document, 0) << FXSim_LastError();
        ASSERT_EQ(Assignments(kViolin), (std::vector<Assignment>{{kSolo, 5, 0, 8, kEnd}}));
    }
};

// Clearing measure 6 of the 5-8 assignment leaves the shoulders 5-5 and 7-8.
TEST_F(OrchestraStylesTest, ClearingStylesOverAMeasureCutsItOutOfTheAssignment) {
    ASSERT_TRUE(FinPIMeas(6).ClearMeasOthers(kStaffStyleKinds, FinPIRegion(kViolin, 6)))
        << PendingFunction() << ": " << PendingText();
    EXPECT_EQ(Assignments(kViolin),
              (std::vector<Assignment>{{kSolo, 5, 0, 5, kEnd}, {kSolo, 7, 0, 8, kEnd}}));
}

// Source and target are one document here, so unlike the copy between documents the copied
// assignment on staff 5 keeps style number kSolo and covers only measure 10.
TEST_F(OrchestraStylesTest, CopyingStylesOfAMeasureAssignsTheStyleInTheTarget) {
    FinPIViriziCache cache(m_document);
    const FinPIRegion source(kViolin, 6);
    ASSERT_TRUE(source.CacheMeasures(kStaffStyleKinds, cache));
    ASSERT_TRUE(FinPIMeas(10).CopyMeasOthers(kStaffStyleKinds, source, FinPIRegion(5, 10), cache, 0, 0, 1, 0))
        << PendingFunction() << ": " << PendingText();
    EXPECT_EQ(Assignments(5), (std::vector<Assignment>{{kSolo, 10, 0, 10, kEnd}}));
}

}  // namespace
