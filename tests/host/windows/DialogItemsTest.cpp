/*
 * Tests the host's dialog item calls against the platform window layer, on the Options dialog that
 * SetUp opens without the modal flag. Each value written through an FX_ call is read back through
 * windows:: accessors, or the other way round. Lengths are converted between EVPU and the current
 * document's measurement unit, which SetMeasurementUnit writes into the general prefs. Text is
 * copied as UTF-16 or UTF-8 and cut to fit the caller's buffer. Calls that name an unknown dialog,
 * a missing item or a bad argument return 0, log one protocol line and leave the dialog's starting
 * state untouched.
 */
#include <gmock/gmock.h>

#include <cstring>
#include <functional>
#include <ostream>

#include "CaseNames.h"
#include "DialogTestFixture.h"
#include "FXRecords.h"
#include "RecordTestHelpers.h"
#include "platform/Windows.h"

namespace {

using case_names::PrintTo;

using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace windows = platform::windows;

// Item numbers in the Options dialog; the description test lists 4 as edit text and 5 as a pop-up.
constexpr fourbyte kEdit = 4;
constexpr fourbyte kPopUp = 5;

class DialogItemsTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        // Flags 0 leave out FX_DIALOG_MODAL, so Run returns with the dialog still open for the
        // test to work on.
        dialog = options.Run(0);
    }

    std::u16string TextOf(fourbyte item) const { return windows::itemText(dialog, item); }
    void SetText(fourbyte item, std::u16string_view text) const { windows::setItemText(dialog, item, text); }

    TestDialog options{kOptionsDialog, journal};
    OpaqueWindowPtr* dialog = nullptr;
};

// The current document's measurement unit, as its general preferences hold it.
void SetMeasurementUnit(twobyte unit) {
    // The prefs belong to a document, so one is created only when none is current. An existing one
    // is reused.
    if (FX_GetCurrentViriziDocument(kVersion) == 0) {
        FXSim_NewDocument("units", 1, 1);
    }
    // Loads the whole record, changes only measurementUnit and saves it back, so the other
    // preferences stay as they were.
    Bytes prefs = Load(EDTGeneralPrefs2008_TAG, PrefsId(0));
    ASSERT_EQ(prefs.size(), sizeof(EDTGeneralPrefs2008));
    std::memcpy(prefs.data() + offsetof(EDTGeneralPrefs2008, measurementUnit), &unit, sizeof unit);
    ASSERT_TRUE(Save(EDTGeneralPrefs2008_TAG, PrefsId(0), prefs));
}

TEST_F(DialogItemsTest, ControlValuesAreThePlatformsControls) {
    EXPECT_NE(FX_SetDlgCntlVal(dialog, 3, 0, 1, kDialogVersion), 0);
    EXPECT_EQ(FX_GetDlgCntlVal(dialog, 3, 0, 0, kDialogVersion), 1);
    EXPECT_EQ(windows::controlValue(dialog, 3), 1);

    FX_SetDlgCntlVal(dialog, 10, 0, 2, kDialogVersion);
    // Item 10 is the "Mixed" check box, which holds a third value, 2, besides 0 and 1.
    EXPECT_EQ(FX_GetDlgCntlVal(dialog, 10, 0, 0, kDialogVersion), 2) << "tri-state check box";

    // The pop-up is checked in both directions: a value set on the platform reads back through
    // FX_, and a value set through FX_ shows on the platform.
    windows::setControlValue(dialog, kPopUp, 3);
    EXPECT_EQ(FX_GetDlgCntlVal(dialog, kPopUp, 0, 0, kDialogVersion), 3);
    FX_SetDlgCntlVal(dialog, kPopUp, 0, 2, kDialogVersion);
    EXPECT_EQ(windows::controlValue(dialog, kPopUp), 2);
}

// Text that is not a whole number fitting in four bytes reads as 0, for example "12abc", "1.5", ""
// and eleven nines.
struct WholeNumberCase {
    const char* label;
    const char16_t* text;
    fourbyte value;
};

// Narrows each UTF-16 unit to a char, which gives readable output only for ASCII. Every case text
// here is ASCII.
void PrintTo(const WholeNumberCase& c, std::ostream* os) {
    *os << '"' << std::string(c.text, c.text + std::char_traits<char16_t>::length(c.text)) << '"';
}

class WholeNumberTest : public DialogItemsTest, public ::testing::WithParamInterface<WholeNumberCase> {};

TEST_P(WholeNumberTest, EditTextReadsAsAWholeNumber) {
    SetText(kEdit, GetParam().text);
    EXPECT_EQ(FX_GetDlgItemVal(dialog, kEdit, 3, kDialogVersion), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(Texts, WholeNumberTest,
                         ::testing::Values(WholeNumberCase{"Plain", u"12", 12},
                                           WholeNumberCase{"NegativeWithBlanks", u" -7 ", -7},
                                           WholeNumberCase{"PlusSign", u"+40", 40},
                                           WholeNumberCase{"TrailingLetters", u"12abc", 0},
                                           WholeNumberCase{"Decimal", u"1.5", 0},
                                           WholeNumberCase{"Empty", u"", 0},
                                           WholeNumberCase{"BeyondFourBytes", u"99999999999", 0}),
                         CaseLabel);

TEST_F(DialogItemsTest, ItemValueOfAControlIsItsValue) {
    EXPECT_NE(FX_SetDlgItemVal(dialog, 3, 3, 1, kDialogVersion), 0);
    EXPECT_EQ(windows::controlValue(dialog, 3), 1);
    EXPECT_EQ(FX_GetDlgItemVal(dialog, 3, 3, kDialogVersion), 1);
    // Setting a check box's item value changes only its control value; its caption stays as it
    // was.
    EXPECT_EQ(TextOf(3), u"All documents");

    EXPECT_NE(FX_SetDlgItemVal(dialog, kEdit, 3, -42, kDialogVersion), 0);
    // On an edit item the item value is written as decimal text.
    EXPECT_EQ(TextOf(kEdit), u"-42");
}

// Lengths shown in each measurement unit: the EVPU value given and the text it shows.
struct UnitCase {
    const char* name;
    twobyte unit;
    double evpu;
    const char16_t* shown;
};

class MeasurementUnitTest : public DialogItemsTest, public ::testing::WithParamInterface<UnitCase> {};

TEST_P(MeasurementUnitTest, LengthIsShownInTheDocumentsUnitAndReadBackInEvpu) {
    const UnitCase& c = GetParam();
    SetMeasurementUnit(c.unit);
    EXPECT_NE(FX_SetDlgItemUser(dialog, kEdit, 0, c.evpu, kDialogVersion), 0);
    EXPECT_EQ(TextOf(kEdit), c.shown);
    double read = 0;
    EXPECT_NE(FX_GetDlgItemUser(dialog, kEdit, 0, &read, kDialogVersion), 0);
    // The tolerance is 0.0001 inch in EVPU, 0.0288. Example: "0.3472" inches reads back as
    // 99.9936, about 0.0064 away from 100.
    EXPECT_NEAR(read, c.evpu, 0.0001 * 288);
}

INSTANTIATE_TEST_SUITE_P(Units, MeasurementUnitTest,
                         ::testing::Values(UnitCase{"Evpu", 1, 288, u"288"}, UnitCase{"Inches", 2, 288, u"1"},
                                           UnitCase{"InchFraction", 2, 100, u"0.3472"},
                                           UnitCase{"Centimetres", 3, 1.5 * 288 / 2.54, u"1.5"},
                                           UnitCase{"Points", 4, 10, u"2.5"},
                                           UnitCase{"Picas", 5, 72, u"1.5"},
                                           UnitCase{"Spaces", 6, -36, u"-1.5"},
                                           UnitCase{"UnknownIsEvpu", 9, 12.25, u"12.25"}),
                         CaseLabel);

TEST_F(DialogItemsTest, TypedCentimetresAreReadInEvpu) {
    SetMeasurementUnit(3);
    SetText(kEdit, u"1.5");
    double evpu = 0;
    EXPECT_NE(FX_GetDlgItemUser(dialog, kEdit, 0, &evpu, kDialogVersion), 0);
    // 1.5 cm typed becomes 1.5 * 288 / 2.54, about 170.08 EVPU, exactly the value the Centimetres
    // case shows as "1.5".
    EXPECT_DOUBLE_EQ(evpu, 1.5 * 288 / 2.54);
}

TEST_F(DialogItemsTest, WithoutADocumentLengthsAreInEvpu) {
    // This test never calls SetMeasurementUnit and so creates no document; with no document, 288
    // EVPU stays "288".
    FX_SetDlgItemUser(dialog, kEdit, 0, 288, kDialogVersion);
    EXPECT_EQ(TextOf(kEdit), u"288");
}

// When parses is false, the value must stay unwritten.
struct DecimalCase {
    const char* label;
    const char16_t* text;
    bool parses;
    double value;
};

void PrintTo(const DecimalCase& c, std::ostream* os) {
    *os << '"' << std::string(c.text, c.text + std::char_traits<char16_t>::length(c.text)) << '"';
}

class DecimalTextTest : public DialogItemsTest, public ::testing::WithParamInterface<DecimalCase> {};

TEST_P(DecimalTextTest, PlainDecimalIsReadWhenItParses) {
    SetMeasurementUnit(2);  // kind 1 ignores the unit
    SetText(kEdit, GetParam().text);
    // -1 is not among the expected values, so a failed parse that still wrote to value would be
    // caught.
    double value = -1;
    EXPECT_EQ(FX_GetDlgItemUser(dialog, kEdit, 1, &value, kDialogVersion) != 0, GetParam().parses);
    EXPECT_DOUBLE_EQ(value, GetParam().parses ? GetParam().value : -1);
}

// The accepted forms are an optional sign, digits with at most one point on either side, and
// blanks around the number. An exponent, a unit, a second sign and full-width digits all make the
// read fail.
INSTANTIATE_TEST_SUITE_P(
    Texts, DecimalTextTest,
    ::testing::Values(DecimalCase{"Plain", u"1.5", true, 1.5}, DecimalCase{"NegativeWhole", u"-2", true, -2},
                      DecimalCase{"PlusSignAndTrailingPoint", u"+3.", true, 3},
                      DecimalCase{"LeadingPointWithBlanks", u" .25 ", true, 0.25},
                      DecimalCase{"TwoPoints", u"1.2.3", false, 0}, DecimalCase{"Empty", u"", false, 0},
                      DecimalCase{"SignAlone", u"-", false, 0}, DecimalCase{"Exponent", u"1e3", false, 0},
                      DecimalCase{"TrailingUnit", u"12 cm", false, 0},
                      DecimalCase{"TwoSigns", u"--1", false, 0},
                      DecimalCase{"FullWidthDigit", u"\uFF11", false, 0}),
    CaseLabel);

struct ShownCase {
    const char* label;
    double value;
    const char16_t* shown;
};

void PrintTo(const ShownCase& c, std::ostream* os) {
    *os << c.value;
}

class ShownDecimalTest : public DialogItemsTest, public ::testing::WithParamInterface<ShownCase> {};

TEST_P(ShownDecimalTest, HasAtMostFourDecimalsWithoutTrailingZeros) {
    EXPECT_NE(FX_SetDlgItemUser(dialog, kEdit, 1, GetParam().value, kDialogVersion), 0);
    EXPECT_EQ(TextOf(kEdit), GetParam().shown);
}

// -0.00001 rounds to zero at four decimals and shows as "0", without a minus sign.
INSTANTIATE_TEST_SUITE_P(Values, ShownDecimalTest,
                         ::testing::Values(ShownCase{"OneDecimal", 2.5, u"2.5"},
                                           ShownCase{"Whole", 3.0, u"3"},
                                           ShownCase{"RoundedToFourDecimals", 1.23456, u"1.2346"},
                                           ShownCase{"NegativeRoundedToZero", -0.00001, u"0"},
                                           ShownCase{"TrailingZeroDropped", 100.10, u"100.1"},
                                           ShownCase{"Negative", -7.25, u"-7.25"}),
                         CaseLabel);

TEST_F(DialogItemsTest, Utf16TextIsCutToTheBufferWithATerminator) {
    EXPECT_NE(FX_SetDlgString_UTF16(dialog, kEdit, u"Grace \u00FC", kDialogVersion), 0);
    EXPECT_EQ(TextOf(kEdit), u"Grace \u00FC");
    // The buffer is prefilled with '#' so that any write past the size given would show up.
    eUniChar16 buffer[6];
    std::fill(std::begin(buffer), std::end(buffer), u'#');
    // A size of 4 leaves room for three units and the terminator, giving "Gra", and buffer[4] must
    // keep its '#'.
    EXPECT_NE(FX_GetDlgString_UTF16(dialog, kEdit, buffer, 4, kDialogVersion), 0);
    EXPECT_EQ(std::u16string(buffer), u"Gra");
    EXPECT_EQ(buffer[4], u'#');

    // A cut never leaves half of a surrogate pair.
    EXPECT_NE(FX_SetDlgString_UTF16(dialog, kEdit, u"ab𝄞", kDialogVersion), 0);
    // "ab𝄞" is four units, a, b and a surrogate pair. Size 4 has room for three, which would split
    // the pair, so only "ab" is kept. Size 5 fits all four plus the terminator.
    EXPECT_NE(FX_GetDlgString_UTF16(dialog, kEdit, buffer, 4, kDialogVersion), 0);
    EXPECT_EQ(std::u16string(buffer), u"ab");
    EXPECT_NE(FX_GetDlgString_UTF16(dialog, kEdit, buffer, 5, kDialogVersion), 0);
    EXPECT_EQ(std::u16string(buffer), u"ab𝄞");

    // Item 1 is a push button, so the text set here becomes its caption.
    EXPECT_NE(FX_SetDlgString_UTF16(dialog, 1, u"Apply", kDialogVersion), 0);
    EXPECT_EQ(TextOf(1), u"Apply") << "a control's caption";
}

TEST_F(DialogItemsTest, EightBitTextIsUtf8CutBeforeACharacterThatDoesNotFit) {
    SetText(kEdit, u"Gr\u00FC\u00DFe");
    char whole[16];
    EXPECT_NE(FX_GetDlgString(dialog, kEdit, whole, sizeof whole, kDialogVersion), 0);
    EXPECT_STREQ(whole,
                 "Gr\xC3\xBC\xC3\x9F"
                 "e");
    // "Grüße" is 7 UTF-8 bytes plus the terminator, which fits in 16. In 4 bytes, "Gr" takes 2 and
    // "ü" would need 2 more, leaving no room for the terminator.
    char cut[4];
    EXPECT_NE(FX_GetDlgString(dialog, kEdit, cut, sizeof cut, kDialogVersion), 0);
    EXPECT_STREQ(cut, "Gr") << "the two bytes of the third character do not fit";
}

TEST_F(DialogItemsTest, EnableFocusAndVisibilityAreThePlatformsItemState) {
    EXPECT_NE(FX_EnableDlgItem(dialog, 3, 0, kDialogVersion), 0);
    EXPECT_FALSE(windows::isItemEnabled(dialog, 3));
    FX_EnableDlgItem(dialog, 3, 1, kDialogVersion);
    EXPECT_TRUE(windows::isItemEnabled(dialog, 3));

    EXPECT_NE(FX_SetDlgFocus(dialog, kEdit, kDialogVersion), 0);
    EXPECT_EQ(windows::focus(dialog), kEdit);

    EXPECT_NE(FX_ShowHideDlgItem(dialog, 3, 0, kDialogVersion), 0);
    EXPECT_FALSE(windows::isItemVisible(dialog, 3));
    // Item 6 starts hidden, as the description test shows, so showing it is a real change of
    // state.
    FX_ShowHideDlgItem(dialog, 6, 1, kDialogVersion);
    EXPECT_TRUE(windows::isItemVisible(dialog, 6));
}

using ItemCall = std::function<fourbyte(OpaqueWindowPtr*, fourbyte item)>;

// Each call wraps one FX_ item call with fixed arguments. The result is turned into a fourbyte so
// that all the calls share the ItemCall type.
struct ItemCallCase {
    const char* name;
    ItemCall call;
};

// why is the reason expected after "name: " in the protocol line.
struct RefusedCase {
    const char* name;
    ItemCall call;
    const char* why;
};

// A refused item call gives 0, writes one protocol line and changes nothing.
class RefusedItemCallTest : public DialogItemsTest {
protected:
    // Clears the logs first, so the single protocol line can only come from this call. It then
    // checks the state the dialog opened with: edit text "12", check box 3 off with its caption,
    // the edit item visible and enabled, and no focus, which reads as 0.
    void ExpectRefused(const char* name, const ItemCall& call, OpaqueWindowPtr* target, fourbyte item,
                       const std::string& why) {
        FXSim_ClearLogs();
        EXPECT_EQ(call(target, item), 0);
        EXPECT_THAT(LogLines("protocol"), ElementsAre(std::string(name) + ": " + why));
        EXPECT_EQ(TextOf(kEdit), u"12");
        EXPECT_EQ(TextOf(3), u"All documents");
        EXPECT_EQ(windows::controlValue(dialog, 3), 0);
        EXPECT_TRUE(windows::isItemVisible(dialog, kEdit));
        EXPECT_TRUE(windows::isItemEnabled(dialog, kEdit));
        EXPECT_EQ(windows::focus(dialog), 0);
    }
};

// File-scope buffers that the capture-less lambdas can pass as destinations. The calls are
// refused, so their contents are never checked.
eUniChar16 gUnits[8];
char gBytes[8];
double gValue;

// Every item call, with arguments that are right apart from the dialog and the item.
class UnknownTargetTest : public RefusedItemCallTest, public ::testing::WithParamInterface<ItemCallCase> {
protected:
    void ExpectRefused(OpaqueWindowPtr* target, fourbyte item, const std::string& why) {
        RefusedItemCallTest::ExpectRefused(GetParam().name, GetParam().call, target, item, why);
    }
};

TEST_P(UnknownTargetTest, UnknownDialogIsRefused) {
    ExpectRefused(nullptr, 3, "not an open dialog");
    // A platform window that was not opened as a dialog is refused in the same way as null.
    OpaqueWindowPtr* plain = windows::create({}, {{}});
    ExpectRefused(plain, 1, "not an open dialog");
    windows::dispose(plain);
}

TEST_P(UnknownTargetTest, MissingItemIsRefused) {
    // The Options dialog has items 1 to 10, so 0 and 11 lie just outside its range.
    ExpectRefused(dialog, 0, "dialog 20003 has no item 0");
    ExpectRefused(dialog, 11, "dialog 20003 has no item 11");
}

INSTANTIATE_TEST_SUITE_P(
    Calls, UnknownTargetTest,
    ::testing::Values(
        ItemCallCase{"FX_GetDlgCntlVal",
                     [](auto* d, fourbyte i) { return FX_GetDlgCntlVal(d, i, 0, 0, kDialogVersion); }},
        ItemCallCase{
            "FX_SetDlgCntlVal",
            [](auto* d, fourbyte i) { return fourbyte{FX_SetDlgCntlVal(d, i, 0, 1, kDialogVersion)}; }},
        ItemCallCase{"FX_GetDlgItemVal",
                     [](auto* d, fourbyte i) { return FX_GetDlgItemVal(d, i, 3, kDialogVersion); }},
        ItemCallCase{
            "FX_SetDlgItemVal",
            [](auto* d, fourbyte i) { return fourbyte{FX_SetDlgItemVal(d, i, 3, 1, kDialogVersion)}; }},
        ItemCallCase{"FX_GetDlgItemUser",
                     [](auto* d, fourbyte i) {
                         return fourbyte{FX_GetDlgItemUser(d, i, 1, &gValue, kDialogVersion)};
                     }},
        ItemCallCase{
            "FX_SetDlgItemUser",
            [](auto* d, fourbyte i) { return fourbyte{FX_SetDlgItemUser(d, i, 1, 1.0, kDialogVersion)}; }},
        ItemCallCase{"FX_GetDlgString_UTF16",
                     [](auto* d, fourbyte i) {
                         return fourbyte{FX_GetDlgString_UTF16(d, i, gUnits, 8, kDialogVersion)};
                     }},
        ItemCallCase{
            "FX_SetDlgString_UTF16",
            [](auto* d, fourbyte i) { return fourbyte{FX_SetDlgString_UTF16(d, i, u"x", kDialogVersion)}; }},
        ItemCallCase{
            "FX_GetDlgString",
            [](auto* d, fourbyte i) { return fourbyte{FX_GetDlgString(d, i, gBytes, 8, kDialogVersion)}; }},
        ItemCallCase{"FX_EnableDlgItem",
                     [](auto* d, fourbyte i) { return fourbyte{FX_EnableDlgItem(d, i, 0, kDialogVersion)}; }},
        ItemCallCase{"FX_SetDlgFocus",
                     [](auto* d, fourbyte i) { return fourbyte{FX_SetDlgFocus(d, i, kDialogVersion)}; }},
        ItemCallCase{
            "FX_ShowHideDlgItem",
            [](auto* d, fourbyte i) { return fourbyte{FX_ShowHideDlgItem(d, i, 0, kDialogVersion)}; }}),
    CaseLabel);

// Calls on an open dialog's edit item with an argument the call does not take.
class BadArgumentTest : public RefusedItemCallTest, public ::testing::WithParamInterface<RefusedCase> {};

// Earlier tests accept kind 3 for item values and kinds 0 and 1 for lengths. Here the calls are
// given kinds outside those, a null destination, a zero buffer size or a null text.
TEST_P(BadArgumentTest, IsRefused) {
    ExpectRefused(GetParam().name, GetParam().call, dialog, kEdit, GetParam().why);
}

INSTANTIATE_TEST_SUITE_P(
    Calls, BadArgumentTest,
    ::testing::Values(
        RefusedCase{"FX_GetDlgItemVal",
                    [](auto* d, fourbyte i) { return FX_GetDlgItemVal(d, i, 2, kDialogVersion); }, "kind 2"},
        RefusedCase{
            "FX_SetDlgItemVal",
            [](auto* d, fourbyte i) { return fourbyte{FX_SetDlgItemVal(d, i, 0, 5, kDialogVersion)}; },
            "kind 0"},
        RefusedCase{
            "FX_GetDlgItemUser",
            [](auto* d, fourbyte i) { return fourbyte{FX_GetDlgItemUser(d, i, 0, nullptr, kDialogVersion)}; },
            "no place for the value"},
        RefusedCase{
            "FX_SetDlgItemUser",
            [](auto* d, fourbyte i) { return fourbyte{FX_SetDlgItemUser(d, i, 2, 1.0, kDialogVersion)}; },
            "kind 2"},
        RefusedCase{"FX_GetDlgString_UTF16",
                    [](auto* d, fourbyte i) {
                        return fourbyte{FX_GetDlgString_UTF16(d, i, gUnits, 0, kDialogVersion)};
                    },
                    "no room for the text"},
        RefusedCase{"FX_SetDlgString_UTF16",
                    [](auto* d, fourbyte i) {
                        return fourbyte{FX_SetDlgString_UTF16(d, i, nullptr, kDialogVersion)};
                    },
                    "no text"},
        RefusedCase{
            "FX_GetDlgString",
            [](auto* d, fourbyte i) { return fourbyte{FX_GetDlgString(d, i, gBytes, 0, kDialogVersion)}; },
            "no room for the text"}),
    CaseLabel);

TEST_F(DialogItemsTest, DescriptionShowsEveryItemAndMarksHiddenOnes) {
    // Both controls are set to 2 first, so the description has to report them: item 5 adds the
    // name of its selected entry, and item 10 shows its third value.
    windows::setControlValue(dialog, kPopUp, 2);
    windows::setControlValue(dialog, 10, 2);
    EXPECT_EQ(std::string(FXSim_DescribeDialog(dialog)),
              "dialog 20003 \"Options\" at (40, 60)\n"
              "1 push button, enabled, value 0, \"OK\"\n"
              "2 push button, enabled, value 0, \"Cancel\"\n"
              "3 check box, enabled, value 0, \"All documents\"\n"
              "4 edit text, enabled, value 0, \"12\"\n"
              "5 pop-up, enabled, value 2, \"Size\", entry \"Second\"\n"
              "6 static text, hidden\n"
              "7 radio button, disabled, value 0, \"Disabled choice\"\n"
              "8 user item, enabled, value 0, \"\"\n"
              "9 group box, enabled, value 0, \"Group\"\n"
              "10 check box, enabled, value 2, \"Mixed\"");
}

}  // namespace
