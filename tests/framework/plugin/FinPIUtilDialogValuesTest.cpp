/*
 * Tests the FinPIUtil calls that read numbers from dialog items and write them back: plain
 * decimals, lengths in the document's measurement unit, percentages of a base, radio groups and
 * three-state check boxes. Text is typed straight into the platform item, bypassing FinPIUtil, so
 * each read sees only what the test put there. Text that is not a number reads as zero. Results
 * are rounded half away from zero.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "CaseNames.h"
#include "DialogItemsTest.h"
#include "FinPIUtilDialogs.h"
#include "platform/TestControls.h"
#include "platform/Windows.h"

namespace {

using case_names::PrintTo;

namespace windows = platform::windows;

class DialogValuesTest : public DialogItemsTest {
protected:
    // Sets the item's text through the platform layer, standing in for the user typing into it.
    void Type(long item, const std::u16string& text) {
        windows::setItemText(m_dlg, static_cast<int>(item), text);
    }
};

TEST_F(DialogValuesTest, ReadsAPlainDecimalNumber) {
    Type(kEmptyEdit, u"2.75");
    EXPECT_DOUBLE_EQ(FinPIUtil::QLFX_GetDlgItemFloatVal(m_dlg, kEmptyEdit), 2.75);
    Type(kEmptyEdit, u"two");
    // Text that does not parse gives 0.0 rather than an error.
    EXPECT_DOUBLE_EQ(FinPIUtil::QLFX_GetDlgItemFloatVal(m_dlg, kEmptyEdit), 0.0);
}

// One length case: a unit code, the typed text, and the expected EVPU and EFIX results.
struct LengthCase {
    const char* label;
    twobyte unit;
    const char16_t* text;
    long evpu;
    long efix;
};

void PrintTo(const LengthCase& c, std::ostream* os) {
    *os << "unit " << c.unit << " value " << c.evpu;
}

class LengthValueTest : public DialogItemsTest, public ::testing::WithParamInterface<LengthCase> {};

// Lengths come back in EVPU (and EFIX, 64 to an EVPU), rounded half away from zero.
TEST_P(LengthValueTest, ReadsALengthInTheDocumentsUnit) {
    const LengthCase& c = GetParam();
    // The unit is set on a fresh document before reading, since the length is read in the
    // document's unit.
    NewDocument();
    SetGeneralPrefs(c.unit, 0);
    windows::setItemText(m_dlg, kEmptyEdit, c.text);
    EXPECT_EQ(FinPIUtil::QLFX_GetDlgItemEVPUVal(m_dlg, kEmptyEdit), c.evpu);
    EXPECT_EQ(FinPIUtil::QLFX_GetDlgItemEFIXVal(m_dlg, kEmptyEdit), c.efix);
}

INSTANTIATE_TEST_SUITE_P(Units, LengthValueTest,
                         ::testing::Values(LengthCase{"Evpu", 1, u"36", 36, 2304},
                                           LengthCase{"Inches", 2, u"1.5", 432, 27648},
                                           LengthCase{"Points", 4, u"2.5", 10, 640},
                                           LengthCase{"HalfRoundedUp", 1, u"2.5", 3, 160},
                                           LengthCase{"NegativeHalfRoundedDown", 1, u"-2.5", -3, -160},
                                           LengthCase{"SpacesBelowOneEvpu", 6, u"0.01", 0, 15},
                                           LengthCase{"Centimetres", 3, u"1", 113, 7257},
                                           LengthCase{"NoNumber", 1, u"x", 0, 0}),
                         CaseLabel);

// One percentage case: a base, a value, and the text expected in the edit box.
struct PercentCase {
    const char* label;
    double base;
    short value;
    const char16_t* shown;
};

void PrintTo(const PercentCase& c, std::ostream* os) {
    *os << c.value << " of " << c.base;
}

class SetPercentTest : public DialogItemsTest, public ::testing::WithParamInterface<PercentCase> {};

TEST_P(SetPercentTest, ShowsAValueAsAPercentageOfTheBaseWithoutTrailingZeros) {
    const PercentCase& c = GetParam();
    FinPIUtil::QLFX_SetDlgItemPct(m_dlg, kEmptyEdit, c.base, c.value);
    EXPECT_EQ(windows::itemText(m_dlg, kEmptyEdit), c.shown);
}

// The value over the base, times 100, is shown to at most two decimals with trailing zeros and the
// point dropped. 1 of 3 is 33.333… shown as "33.33", 1 of 8 as "12.5", 3 of 3 as "100", and −1 of
// 4 as "−25".
INSTANTIATE_TEST_SUITE_P(
    Percentages, SetPercentTest,
    ::testing::Values(PercentCase{"OneThird", 3, 1, u"33.33"}, PercentCase{"Whole", 3, 3, u"100"},
                      PercentCase{"MoreThanTheBase", 2, 3, u"150"}, PercentCase{"OneEighth", 8, 1, u"12.5"},
                      PercentCase{"OneThousandth", 1000, 1, u"0.1"}, PercentCase{"Negative", 4, -1, u"-25"},
                      PercentCase{"Zero", 10, 0, u"0"}),
    CaseLabel);

TEST_F(DialogValuesTest, ReadsAPercentageAsAShareOfTheBase) {
    Type(kEmptyEdit, u"150");
    // 150% of 24 is 36.
    EXPECT_EQ(FinPIUtil::QLFX_GetDlgItemPct(m_dlg, kEmptyEdit, 24.0), 36);
    Type(kEmptyEdit, u"12.5");
    // 12.5% of 12 is 1.5, rounded away from zero to 2, and −1.5 to −2.
    EXPECT_EQ(FinPIUtil::QLFX_GetDlgItemPct(m_dlg, kEmptyEdit, 12.0), 2);
    Type(kEmptyEdit, u"-12.5");
    EXPECT_EQ(FinPIUtil::QLFX_GetDlgItemPct(m_dlg, kEmptyEdit, 12.0), -2);
    Type(kEmptyEdit, u"none");
    EXPECT_EQ(FinPIUtil::QLFX_GetDlgItemPct(m_dlg, kEmptyEdit, 12.0), 0);
}

TEST_F(DialogValuesTest, APercentageIsReadFromItsFirst63Characters) {
    Type(kEmptyEdit, std::u16string(62, u'0') + u"12");
    // The text is 64 characters. Reading only the first 63 gives 62 zeros and "1", so 1% of 100 is
    // 1, not 12.
    EXPECT_EQ(FinPIUtil::QLFX_GetDlgItemPct(m_dlg, kEmptyEdit, 100.0), 1);
}

TEST_F(DialogValuesTest, TellsWhichRadioButtonOfAGroupIsOn) {
    // No button on gives −1. Otherwise the result is the offset from the first button, so the
    // third gives 2.
    EXPECT_EQ(FinPIUtil::QLFX_GetRadioButtonVal(m_dlg, kFirstRadio, kThirdRadio), -1);
    windows::setControlValue(m_dlg, kThirdRadio, 1);
    EXPECT_EQ(FinPIUtil::QLFX_GetRadioButtonVal(m_dlg, kFirstRadio, kThirdRadio), 2);
    windows::setControlValue(m_dlg, kSecondRadio, 1);
    // With the second and third both on, the search from the first button stops at the second.
    EXPECT_EQ(FinPIUtil::QLFX_GetRadioButtonVal(m_dlg, kFirstRadio, kThirdRadio), 1);
}

TEST_F(DialogValuesTest, TurnsOneRadioButtonOnAndTheOthersOff) {
    windows::setControlValue(m_dlg, kFirstRadio, 1);
    windows::setControlValue(m_dlg, kThirdRadio, 1);
    // Arguments are the button to turn on, then the first and last of the group. Every other
    // button in the range is turned off.
    FinPIUtil::QLFX_SetRadioButton(m_dlg, kSecondRadio, kFirstRadio, kThirdRadio);
    EXPECT_EQ(windows::controlValue(m_dlg, kFirstRadio), 0);
    EXPECT_EQ(windows::controlValue(m_dlg, kSecondRadio), 1);
    EXPECT_EQ(windows::controlValue(m_dlg, kThirdRadio), 0);
}

TEST_F(DialogValuesTest, ARadioButtonAlreadyOnLeavesTheGroupAlone) {
    windows::setControlValue(m_dlg, kFirstRadio, 1);
    windows::setControlValue(m_dlg, kSecondRadio, 1);
    // The second button is already on, so nothing else changes, and the first stays on as well.
    FinPIUtil::QLFX_SetRadioButton(m_dlg, kSecondRadio, kFirstRadio, kThirdRadio);
    EXPECT_EQ(windows::controlValue(m_dlg, kFirstRadio), 1);
}

TEST_F(DialogValuesTest, ACheckBoxMadeTriStateTakesTheMixedValue) {
    // Before QLFX_SetDlgItem3State, a mixed value of 2 reads back as 1.
    FinPIUtil::QLFX_Set3StateCtrlVal(m_dlg, kAllDocuments, 2);
    EXPECT_EQ(FinPIUtil::QLFX_Get3StateCtrlVal(m_dlg, kAllDocuments), 1);
    FinPIUtil::QLFX_SetDlgItem3State(m_dlg, kAllDocuments);
    FinPIUtil::QLFX_Set3StateCtrlVal(m_dlg, kAllDocuments, 2);
    EXPECT_EQ(FinPIUtil::QLFX_Get3StateCtrlVal(m_dlg, kAllDocuments), 2);
    // Marking the box three-state leaves its caption untouched.
    EXPECT_EQ(windows::itemText(m_dlg, kAllDocuments), u"All documents");
}

TEST_F(DialogValuesTest, WithoutTheAppearanceManagerTheMixedStateIsShownInTheTitle) {
    // Clearing the appearance attributes makes the mixed state show as a "- " prefix on the title.
    platform::testing::setAppearanceAttributes(0);
    FinPIUtil::QLFX_Set3StateCtrlVal(m_dlg, kMixed, 2);
    EXPECT_EQ(windows::itemText(m_dlg, kMixed), u"- Mixed");
    // Setting mixed twice does not stack the prefix.
    FinPIUtil::QLFX_Set3StateCtrlVal(m_dlg, kMixed, 2);
    EXPECT_EQ(windows::itemText(m_dlg, kMixed), u"- Mixed");
    // Leaving the mixed state strips the prefix, and the value reads back as 1.
    FinPIUtil::QLFX_Set3StateCtrlVal(m_dlg, kMixed, 1);
    EXPECT_EQ(windows::itemText(m_dlg, kMixed), u"Mixed");
    EXPECT_EQ(FinPIUtil::QLFX_Get3StateCtrlVal(m_dlg, kMixed), 1);
    FinPIUtil::QLFX_Set3StateCtrlVal(m_dlg, kMixed, 0);
    EXPECT_EQ(windows::itemText(m_dlg, kMixed), u"Mixed");
}

}  // namespace
