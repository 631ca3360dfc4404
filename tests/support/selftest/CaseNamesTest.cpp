/*
 * Checks how CaseLabel turns test parameters into names and how PrintTo prints case structs. Text
 * becomes capitalised words with other characters dropped, a struct goes by its label or else its
 * name, and numbers get a Minus prefix. Bools become True or False, enums go through their own
 * PrintTo, and tuples are joined by underscores.
 */
#include "CaseNames.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>

namespace {

using case_names::PrintTo;

// The expected names carry no index, so each one depends on the value alone.
template <class T>
std::string NameOf(const T& param) {
    return CaseLabel(::testing::TestParamInfo<T>(param, 0));
}

struct WordsCase {
    const char* label;
    const char* name;
};

class CaseLabelWordsTest : public ::testing::TestWithParam<WordsCase> {};

TEST_P(CaseLabelWordsTest, JoinsTheWordsOfATextEachWithACapital) {
    EXPECT_EQ(NameOf(std::string(GetParam().label)), GetParam().name);
    // A std::string parameter and a C string parameter must give the same name.
    EXPECT_EQ(NameOf(GetParam().label), GetParam().name);
}

// Punctuation splits or vanishes: "check box range is 0..1" loses its dots and gives
// CheckBoxRangeIs01. The two non-ASCII bytes in the sixth-from-last case are dropped, giving
// CafAuLait.
INSTANTIATE_TEST_SUITE_P(Texts, CaseLabelWordsTest,
                         ::testing::Values(WordsCase{"lead byte F5", "LeadByteF5"},
                                           WordsCase{"AlreadyOneWord", "AlreadyOneWord"},
                                           WordsCase{"FinPIDoc::BeamSlope", "FinPIDocBeamSlope"},
                                           WordsCase{"tri-state check box", "TriStateCheckBox"},
                                           WordsCase{"row's first pixel", "RowsFirstPixel"},
                                           WordsCase{"check box range is 0..1", "CheckBoxRangeIs01"},
                                           WordsCase{"above U+10FFFF", "AboveU10FFFF"},
                                           WordsCase{"caf\xC3\xA9 au lait", "CafAuLait"},
                                           WordsCase{"  blanks around  ", "BlanksAround"}),
                         CaseLabel);

struct LabelledCase {
    const char* label;
    const char* name;  // data, not the label
};

struct NamedCase {
    const char* name;
};

// LabelledCase has both fields, and its label takes precedence over name.
TEST(CaseLabel, NamesAStructByItsLabelElseByItsName) {
    EXPECT_EQ(NameOf(LabelledCase{"moved left", "Flute"}), "MovedLeft");
    EXPECT_EQ(NameOf(NamedCase{"missing file"}), "MissingFile");
}

TEST(CasePrinting, PrintsAStructByItsLabelElseByItsName) {
    EXPECT_EQ(::testing::PrintToString(LabelledCase{"moved left", "Flute"}), "moved left");
    EXPECT_EQ(::testing::PrintToString(NamedCase{"missing file"}), "missing file");
}

TEST(CaseLabel, WritesWholeNumbersInDigitsLeadingNegativeOnesWithMinus) {
    EXPECT_EQ(NameOf(0), "0");
    EXPECT_EQ(NameOf(4), "4");
    EXPECT_EQ(NameOf(-1), "Minus1");
    EXPECT_EQ(NameOf(short{-32768}), "Minus32768");
    EXPECT_EQ(NameOf(0x11000000u), "285212672");
}

TEST(CaseLabel, WritesABoolAsTrueOrFalse) {
    EXPECT_EQ(NameOf(true), "True");
    EXPECT_EQ(NameOf(false), "False");
}

enum class Moment { Apply, Close };

// CaseLabel names the enumerator from this text, not from its identifier, as ApplyNow shows.
void PrintTo(Moment moment, std::ostream* os) {
    *os << (moment == Moment::Apply ? "apply now" : "close");
}

TEST(CaseLabel, NamesAnEnumeratorAsItsPrintToWritesIt) {
    EXPECT_EQ(NameOf(Moment::Apply), "ApplyNow");
    EXPECT_EQ(NameOf(Moment::Close), "Close");
}

TEST(CaseLabel, JoinsThePartsOfACombinationWithUnderscores) {
    EXPECT_EQ(NameOf(std::make_tuple(NamedCase{"grace at the end"}, Moment::Close)), "GraceAtTheEnd_Close");
    EXPECT_EQ(NameOf(std::make_tuple(-2, true, std::string("x y"))), "Minus2_True_XY");
    // A one-element tuple gives just its one part, with no underscore.
    EXPECT_EQ(NameOf(std::make_tuple(7)), "7");
}

}  // namespace
