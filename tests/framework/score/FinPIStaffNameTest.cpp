/*
 * Checks how FinPIStaff::GetName fills a caller's buffer. It falls back to a bracketed staff
 * number, uses the abbreviated name when there is no full name, reads a composite staff's name
 * from its staff, and trims, normalises whitespace, upper-cases, strips caret commands and cuts
 * the stored text to the given size. Names go in through SetStaffName and come back through the
 * Name helper on the shared '#'-filled buffer, so each case can also show how far GetName wrote.
 */
#include <algorithm>
#include <array>
#include <ostream>
#include <string>

#include "CaseNames.h"
#include "FinPIException.h"
#include "FinPIStaff.h"
#include "ScoreTest.h"
#include "StaffNameRecords.h"

namespace {

using case_names::PrintTo;

// Three staves; the name is asked into a buffer of '#' units so that what GetName leaves alone shows.
class FinPIStaffNameTest : public ScoreTest {
protected:
    void SetUp() override {
        ScoreTest::SetUp();
        NewDocument(3, 4);
        // Refilled before every test so units left by an earlier test never look like output of
        // this one.
        buffer.fill(u'#');
    }

    // A fresh FinPIStaff is built on each call, so the name reflects whatever SetStaffName stored
    // just before; plain defaults to 1 and upper to 0, the settings most cases use.
    std::u16string Name(twobyte staff, twobyte size, tbool plain = 1, tbool upper = 0) {
        return FinPIStaff(static_cast<CMPER>(staff), 0, 0).GetName(buffer.data(), size, plain, upper);
    }

    // 48 units is larger than any size passed here (at most 40), so buffer[size] in the
    // parameterised check always lies inside the array.
    std::array<eUniChar16, 48> buffer{};
};

TEST_F(FinPIStaffNameTest, AStaffWithoutANameIsCalledByItsNumber) {
    EXPECT_EQ(Name(3, 40), u"[Staff 3]");
    // Size 5 leaves four units for text plus the terminator, so "[Staff 1]" is cut to "[Sta".
    EXPECT_EQ(Name(1, 5), u"[Sta");
    // The fallback to the number is not reported as an error.
    EXPECT_EQ(FinPIPendingError::Peek(), nullptr);
}

TEST_F(FinPIStaffNameTest, TheAbbreviatedNameServesWhenThereIsNoFullName) {
    // The true argument stores the abbreviated name; once a full name is also stored, it takes
    // precedence.
    SetStaffName(2, u"Vc.", true);
    EXPECT_EQ(Name(2, 40), u"Vc.");
    SetStaffName(2, u"Violoncello");
    EXPECT_EQ(Name(2, 40), u"Violoncello");
}

TEST_F(FinPIStaffNameTest, TheCompositeStaffHasTheStaffsName) {
    SetStaffName(2, u"Viola");
    EXPECT_EQ(FinPIStaff(2, 3, 1024).GetName(buffer.data(), 40, 1, 0), std::u16string(u"Viola"));
}

TEST_F(FinPIStaffNameTest, SizeZeroLeavesTheBufferAlone) {
    SetStaffName(1, u"Flute");
    // With size 0 not even a terminator may be written, so every unit must still be '#'.
    FinPIStaff(1, 0, 0).GetName(buffer.data(), 0, 1, 0);
    EXPECT_TRUE(std::all_of(buffer.begin(), buffer.end(), [](eUniChar16 unit) { return unit == u'#'; }));
}

struct NameCase {
    const char* name;
    const char16_t* stored;
    twobyte size;
    tbool plain;
    tbool upper;
    const char16_t* expected;
};

class StaffNameCasesTest : public FinPIStaffNameTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(StaffNameCasesTest, TidiesTheHostsName) {
    const NameCase& c = GetParam();
    SetStaffName(3, c.stored);
    EXPECT_EQ(Name(3, c.size, c.plain, c.upper), c.expected);
    // The terminator must sit at size - 1 and nothing after it may change: for SizeOne, index 0 is
    // 0 and index 1 is still '#'; for FullBuffer, ten digits fill indexes 0 to 9 and the
    // terminator lands at 10.
    const auto last = static_cast<std::size_t>(c.size - 1);
    EXPECT_EQ(buffer[last], 0);
    EXPECT_EQ(buffer[last + 1], u'#');
}

// InnerBlanksKeptTrailingCut shows runs of inner blanks are not collapsed. In
// WhitespaceBecomesBlanks the carriage return becomes a blank and the trailing no-break space and
// tab are trimmed. In CutBeforeATrailingBlank, size 6 leaves room for "Oboe " and the trailing
// blank is then trimmed to "Oboe". OnlyWhitespaceGivesTheNumber shows an all-blank name counts as
// no name.
INSTANTIATE_TEST_SUITE_P(
    Names, StaffNameCasesTest,
    ::testing::Values(NameCase{"InnerBlanksKeptTrailingCut", u"Violin  I ", 40, 1, 0, u"Violin  I"},
                      NameCase{"WhitespaceBecomesBlanks", u"Violin\rI\u00a0\t", 40, 1, 0, u"Violin I"},
                      NameCase{"OnlyWhitespaceGivesTheNumber", u" \r ", 40, 1, 0, u"[Staff 3]"},
                      NameCase{"UpperCase", u"Fl\u00fbte alto \u00ff \u0101 \u03c3 \u0436", 40, 1, 1,
                               u"FL\u00dbTE ALTO \u0178 \u0100 \u03a3 \u0416"},
                      NameCase{"PlainWithoutCommands", u"^font(Times)^size(12)Horn in F", 40, 1, 0,
                               u"Horn in F"},
                      NameCase{"RawWithCommands", u"^font(Times)Horn", 40, 0, 0, u"^font(Times)Horn"},
                      NameCase{"CutToSize", u"Trumpet", 4, 1, 0, u"Tru"},
                      NameCase{"CutBeforeATrailingBlank", u"Oboe d'amore", 6, 1, 0, u"Oboe"},
                      NameCase{"SizeOne", u"Trumpet", 1, 1, 0, u""},
                      NameCase{"FullBuffer", u"0123456789", 11, 1, 0, u"0123456789"}),
    CaseLabel);

}  // namespace
