/*
 * Checks reading string resources by number through FinPIUtil. The 8-bit reader cuts a text to one
 * less than the buffer size, so the terminator always fits, and a missing number gives an empty
 * text. The UTF-16 reader converts the stored Mac Roman text and applies the same max-minus-one
 * cut.
 */
#include <gtest/gtest.h>

#include <string>

#include "DialogItemsTest.h"
#include "FinPIUtil.h"

namespace {

// String 30113 has 255 characters; 30114 is "Café crème", kept in Mac Roman.
class StringResourcesTest : public DialogItemsTest {
protected:
    static std::u16string Utf16(long id, short max) {
        // The '#' fill would show in the result if the reader left any of the buffer unterminated.
        std::u16string text(static_cast<std::size_t>(max), u'#');
        return FinPIUtil::QLFX_GetUtf16StringFromID(text.data(), max, id);
    }
};

TEST_F(StringResourcesTest, ReadsAStringCutToMaxMinusOneCharacters) {
    char text[256];
    EXPECT_STREQ(FinPIUtil::QLFX_GetStringFromID(text, sizeof text, 30112), "Entries");
    // A 4-byte buffer holds three characters plus the terminator, so "Entries" comes back as
    // "Ent".
    EXPECT_STREQ(FinPIUtil::QLFX_GetStringFromID(text, 4, 30112), "Ent");
    EXPECT_STREQ(FinPIUtil::QLFX_GetStringFromID(text, 1, 30112), "");
    EXPECT_EQ(std::string(FinPIUtil::QLFX_GetStringFromID(text, sizeof text, 30113)).size(), 255u);
}

TEST_F(StringResourcesTest, AMissingStringIsEmpty) {
    // Starting from "old" shows that a missing string overwrites the buffer instead of leaving it
    // as it was.
    char text[8] = "old";
    EXPECT_STREQ(FinPIUtil::QLFX_GetStringFromID(text, sizeof text, 30199), "");
    EXPECT_EQ(Utf16(30199, 8), u"");
}

TEST_F(StringResourcesTest, ReadsAStringAsUtf16FromMacRoman) {
    EXPECT_EQ(Utf16(30114, 64), u"Caf\u00e9 cr\u00e8me");
    // Max 5 leaves room for four units and the terminator, which gives "Café".
    EXPECT_EQ(Utf16(30114, 5), u"Caf\u00e9");
}

TEST_F(StringResourcesTest, AllOf255CharactersFitIn256Units) {
    const std::u16string text = Utf16(30113, 256);
    ASSERT_EQ(text.size(), 255u);
    EXPECT_EQ(text.substr(250), u"abcde");
}

}  // namespace
