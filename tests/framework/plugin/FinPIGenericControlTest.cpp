/*
 * Tests FinPIGenericControl, the base dialog control bound to one item: its value and enabled
 * state, its text in UTF-16 and UTF-8 within buffer limits, taking the focus, and a control made
 * without an item. A parameterized suite checks ValueIgnoreAllWhiteSpace_UTF8 over blank and
 * nearly blank texts.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "CaseNames.h"
#include "DialogItemsTest.h"
#include "FXSimDialogs.h"
#include "FinPI.h"
#include "FinPIException.h"
#include "FinPIGenericControl.h"
#include "platform/Windows.h"

namespace {

using case_names::PrintTo;

namespace windows = platform::windows;

class GenericControlTest : public DialogItemsTest {};

TEST_F(GenericControlTest, ShowsAValueAndAnEnabledStateOnItsItem) {
    FinPIGenericControl box(kAllDocuments);
    // The arguments are the value and the enabled flag, so this shows 1 on a disabled item.
    box.InitializeDisplay(m_dlg, 1, 0);
    EXPECT_EQ(box.Dialog(), m_dlg);
    EXPECT_EQ(windows::controlValue(m_dlg, kAllDocuments), 1);
    EXPECT_FALSE(windows::isItemEnabled(m_dlg, kAllDocuments));
    EXPECT_EQ(box.IsEnabled(), 0);
    EXPECT_EQ(box.Value(), 1);
    EXPECT_EQ(box.UserSelectedValue(), 1);
    box.Enable(1);
    EXPECT_TRUE(windows::isItemEnabled(m_dlg, kAllDocuments));
    EXPECT_EQ(box.IsEnabled(), 1);
}

TEST_F(GenericControlTest, ShowsATextAndReadsItBackInUtf16AndUtf8) {
    FinPIGenericControl name(kEmptyEdit);
    name.InitializeDisplay_UTF16(m_dlg, u"Gro\u00dfe Fl\u00f6te", 1);
    EXPECT_EQ(windows::itemText(m_dlg, kEmptyEdit), u"Gro\u00dfe Fl\u00f6te");
    eUniChar16 text[8];
    // A buffer of 8 code units holds 7 characters and the terminator, so the text is cut after
    // "Große F".
    EXPECT_EQ(std::u16string(name.Value_UTF16(text, 8)), u"Gro\u00dfe F");
    char utf8[32];
    EXPECT_STREQ(name.Value_UTF8(utf8, sizeof utf8),
                 "Gro\xC3\x9F"
                 "e Fl\xC3\xB6te");
    // ß and ö take two bytes each in UTF-8, so the 11 characters count 13 bytes, without the
    // terminator.
    EXPECT_EQ(name.StrLen_UTF8(), 13u);
    name.SetValue_UTF8("Fl\xC3\xBBte");
    EXPECT_EQ(windows::itemText(m_dlg, kEmptyEdit), u"Fl\u00fbte");
    // A lone 0x9E byte is not valid UTF-8, so this call leaves the earlier text in the item.
    name.SetValue_UTF8(
        "Fl\x9E"
        "te");
    EXPECT_EQ(windows::itemText(m_dlg, kEmptyEdit), u"Fl\u00fbte");
}

TEST_F(GenericControlTest, AUtf8TextThatDoesNotFitIsEmptyAndAnError) {
    FinPIGenericControl name(kEmptyEdit);
    name.InitializeDisplay_UTF16(m_dlg, u"Fl\u00f6te", 1);
    char utf8[6] = "xxxxx";
    // "Flöte" needs 6 bytes plus a terminator, one more than the buffer holds, so the result is
    // empty and an error is parked.
    EXPECT_STREQ(name.Value_UTF8(utf8, sizeof utf8), "");
    EXPECT_NE(FinPIPendingError::Peek(), nullptr);
}

TEST_F(GenericControlTest, TakesTheFocus) {
    FinPIGenericControl name(kEmptyEdit);
    name.InitializeDisplay_UTF16(m_dlg, u"", 1);
    name.OnSetFocus();
    EXPECT_EQ(windows::focus(m_dlg), kEmptyEdit);
}

TEST_F(GenericControlTest, AControlWithoutAnItemLeavesTheDialogAlone) {
    const std::string before = FXSim_DescribeDialog(m_dlg);
    FinPIGenericControl none;
    none.InitializeDisplay(m_dlg, 1, 0);
    none.InitializeDisplay_UTF16(m_dlg, u"text", 0);
    none.SetValue(1);
    none.OnSetFocus();
    EXPECT_EQ(none.Dialog(), m_dlg);
    EXPECT_EQ(none.Value(), 0);
    // The buffer starts non-empty, so the check proves the call writes an empty string into it.
    eUniChar16 text[4] = {u'x', 0};
    EXPECT_EQ(std::u16string(none.Value_UTF16(text, 4)), u"");
    EXPECT_EQ(FXSim_DescribeDialog(m_dlg), before);
}

struct BlankCase {
    const char* label;
    const char16_t* text;
    const char* read;
};

class IgnoreWhiteSpaceTest : public DialogItemsTest, public ::testing::WithParamInterface<BlankCase> {};

TEST_P(IgnoreWhiteSpaceTest, ATextOfNothingButWhiteSpaceReadsAsEmpty) {
    FinPIGenericControl name(kEmptyEdit);
    name.InitializeDisplay_UTF16(m_dlg, GetParam().text, 1);
    char utf8[16];
    EXPECT_STREQ(name.ValueIgnoreAllWhiteSpace_UTF8(utf8, sizeof utf8), GetParam().read);
}

// Only space, tab, CR and LF count as white space: a text made of them alone reads as empty, any
// other text is returned whole with its blanks, and U+00A0 is kept as the bytes C2 A0.
INSTANTIATE_TEST_SUITE_P(Texts, IgnoreWhiteSpaceTest,
                         ::testing::Values(BlankCase{"Blanks", u"   ", ""},
                                           BlankCase{"BlankBeforeALetter", u" a", " a"},
                                           BlankCase{"TabAndLineBreaks", u"\t \r\n", ""},
                                           BlankCase{"Empty", u"", ""},
                                           BlankCase{"NoBreakSpaceIsKept", u" \u00a0", " \xC2\xA0"}),
                         CaseLabel);

}  // namespace
