/*
 * Tests the FinPIUtil calls that move text in and out of dialog items. Captions go in as UTF-16 or
 * as 8-bit text, UTF-8 where it decodes and Mac Roman where it does not. Captions come out as
 * UTF-16 or UTF-8 within a caller's buffer limit. Item text lengths are counted, and captions are
 * shown, hidden or replaced from string resources. Label setters refit the label to its new text,
 * as in the caption-width tests: 6 pixels a unit plus a 5-pixel margin.
 */
#include <gtest/gtest.h>

#include <string>

#include "CaseNames.h"
#include "DialogItemsTest.h"
#include "FinPI.h"
#include "FinPIUtilDialogs.h"
#include "platform/Windows.h"

namespace {

namespace windows = platform::windows;

class DialogTextTest : public DialogItemsTest {};

// The caption round-trips through the platform item unchanged, including a character outside
// Latin-1.
TEST_F(DialogTextTest, SetsCaptionsFromUtf16AndFrom8BitText) {
    FinPIUtil::QLFX_SetCtrlCaption(m_dlg, kAllDocuments, u"Tous les documents \u266b");
    EXPECT_EQ(windows::itemText(m_dlg, kAllDocuments), u"Tous les documents \u266b");
    FinPIUtil::QLFX_SetCtrlCaption_UTF8(m_dlg, kAllDocuments,
                                        "Gr\xC3\xB6\xC3\x9F"
                                        "e");
    EXPECT_EQ(windows::itemText(m_dlg, kAllDocuments), u"Gr\u00f6\u00dfe");
    // Not UTF-8: read as Mac Roman (0x8A is a-diaeresis).
    FinPIUtil::QLFX_SetCtrlCaption_UTF8(m_dlg, kAllDocuments,
                                        "\x8A"
                                        "b");
    EXPECT_EQ(windows::itemText(m_dlg, kAllDocuments), u"\u00e4b");
}

TEST_F(DialogTextTest, ReadsACaptionIntoAtMostMaxMinusOneUnits) {
    windows::setItemText(m_dlg, kLabel, u"Stra\u00dfe \U0001D11E");
    eUniChar16 buf[16];
    // "Straße 𝄞" is 9 UTF-16 units with the surrogate pair, so it fits in 16.
    FinPIUtil::QLFX_GetCtrlCaption(m_dlg, kLabel, buf, 16);
    EXPECT_EQ(std::u16string(buf), u"Stra\u00dfe \U0001D11E");
    // A limit of 4 leaves room for 3 units and the terminator.
    FinPIUtil::QLFX_GetCtrlCaption(m_dlg, kLabel, buf, 4);
    EXPECT_EQ(std::u16string(buf), u"Str");
}

TEST_F(DialogTextTest, ReadsACaptionAsUtf8CutToMaxMinusOneBytes) {
    windows::setItemText(m_dlg, kLabel, u"Caf\u00e9s");
    char buf[16];
    FinPIUtil::QLFX_GetCtrlCaption_UTF8(m_dlg, kLabel, buf, sizeof buf);
    EXPECT_STREQ(buf, "Caf\xC3\xA9s");
    // The buffer limit counts bytes: 4 keeps "Caf" and the terminating zero.
    FinPIUtil::QLFX_GetCtrlCaption_UTF8(m_dlg, kLabel, buf, 4);
    EXPECT_STREQ(buf, "Caf");
}

TEST_F(DialogTextTest, CountsTheUnitsOfAnItemsText) {
    windows::setItemText(m_dlg, kEmptyEdit, u"\U0001D11E and more");
    // The musical symbol is a surrogate pair, so the text counts 2 + 9 = 11 units.
    EXPECT_EQ(FinPIUtil::QLFX_GetDlgStringLength(m_dlg, kEmptyEdit), 11);
    EXPECT_EQ(FinPIUtil::QLFX_GetDlgItemStrlen(m_dlg, kEmptyEdit), 11);
    // With 2000 units, the two calls stop at different caps, 1023 and 1022.
    windows::setItemText(m_dlg, kEmptyEdit, std::u16string(2000, u'x'));
    EXPECT_EQ(FinPIUtil::QLFX_GetDlgStringLength(m_dlg, kEmptyEdit), 1023);
    EXPECT_EQ(FinPIUtil::QLFX_GetDlgItemStrlen(m_dlg, kEmptyEdit), 1022);
}

class ItemAttributesTest : public DialogItemsTest, public ::testing::WithParamInterface<ufourbyte> {};

// Older hosts cannot show and hide items: the platform's items do it, to the same effect.
TEST_P(ItemAttributesTest, HidesOrShowsAnItemAndSetsItsCaptionFromAString) {
    FinPI::FinaleVersion = GetParam();
    // 30110 is a string ID whose text is "Spacing:". The last argument 1 hides the item.
    FinPIUtil::QLFX_SetDlgItemAttributes(m_dlg, kWidthLabel, 30110, 1);
    EXPECT_FALSE(windows::isItemVisible(m_dlg, kWidthLabel));
    EXPECT_EQ(windows::itemText(m_dlg, kWidthLabel), u"Spacing:");
    // An ID of −1 leaves the caption alone, and 0 shows the item again.
    FinPIUtil::QLFX_SetDlgItemAttributes(m_dlg, kWidthLabel, -1, 0);
    EXPECT_TRUE(windows::isItemVisible(m_dlg, kWidthLabel));
    EXPECT_EQ(windows::itemText(m_dlg, kWidthLabel), u"Spacing:");
}

// The three host versions run the same expectations, so hiding and showing must behave alike on
// each.
INSTANTIATE_TEST_SUITE_P(HostVersions, ItemAttributesTest,
                         ::testing::Values(0x0BFF0000u, 0x0C000000u, 0x11000000u), CaseLabel);

TEST_F(DialogTextTest, AStringIdOfZeroSetsTheCaptionOfAMissingString) {
    // ID 0 still replaces the caption, with empty text, rather than leaving it.
    FinPIUtil::QLFX_SetDlgItemAttributes(m_dlg, kWidthLabel, 0, 0);
    EXPECT_EQ(windows::itemText(m_dlg, kWidthLabel), u"");
    EXPECT_TRUE(windows::isItemVisible(m_dlg, kWidthLabel));
}

TEST_F(DialogTextTest, ALabelTakesAStringAndIsFittedAndShown) {
    windows::hideItem(m_dlg, kWidthLabel);
    FinPIUtil::QLFX_SetLabelStringID(m_dlg, kWidthLabel, 30111);
    EXPECT_EQ(windows::itemText(m_dlg, kWidthLabel), u"Number of measures to skip:");
    // "Number of measures to skip:" is 27 units, 162 pixels plus 5: from left 20 the right becomes
    // 187.
    EXPECT_EQ(windows::itemRect(m_dlg, kWidthLabel), (platform::Rect{20, 120, 187, 136}));
    EXPECT_TRUE(windows::isItemVisible(m_dlg, kWidthLabel));
}

TEST_F(DialogTextTest, ALabelIsRefittedOnlyWhenItsTextChanges) {
    windows::setItemRect(m_dlg, kWidthLabel, {20, 120, 300, 136});
    // The text is unchanged, so the hand-set width of 280 survives.
    FinPIUtil::QLFX_SetLabelString(m_dlg, kWidthLabel, u"Width:");
    EXPECT_EQ(windows::itemRect(m_dlg, kWidthLabel).right, 300);
    FinPIUtil::QLFX_SetLabelString(m_dlg, kWidthLabel, u"Width: ");
    EXPECT_EQ(windows::itemText(m_dlg, kWidthLabel), u"Width: ");
    // "Width: " is 7 units, 42 + 5 = 47 pixels, so from left 20 the right is 67.
    EXPECT_EQ(windows::itemRect(m_dlg, kWidthLabel).right, 67);
    EXPECT_TRUE(windows::isItemVisible(m_dlg, kWidthLabel));
}

TEST_F(DialogTextTest, SwitchingALabelAndEditPairMovesTheEditBoxAfterTheNewLabel) {
    // The label takes string 30110 and is refitted to 8 units, 48 + 5 = 53 pixels, ending at 73.
    // The edit box then starts 10 later at 83, keeps its width of 60 and shows the number −36.
    FinPIUtil::QLFX_SwitchLabelEditPair(m_dlg, kWidthLabel, kWidthEdit, 30110, -36, 1);
    EXPECT_EQ(windows::itemText(m_dlg, kWidthLabel), u"Spacing:");
    EXPECT_EQ(windows::itemRect(m_dlg, kWidthLabel).right, 73);
    EXPECT_EQ(windows::itemRect(m_dlg, kWidthEdit), (platform::Rect{83, 120, 143, 136}));
    EXPECT_EQ(windows::itemText(m_dlg, kWidthEdit), u"-36");
    EXPECT_TRUE(windows::isItemVisible(m_dlg, kWidthLabel));
    EXPECT_TRUE(windows::isItemVisible(m_dlg, kWidthEdit));
    // The selection spans all three characters of "-36".
    EXPECT_EQ(windows::textSelection(m_dlg, kWidthEdit), (std::pair<int, int>{0, 3}));
}

}  // namespace
