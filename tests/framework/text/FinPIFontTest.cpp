#include <gtest/gtest.h>

#include "FXBinding.h"
#include "FinPIFont.h"
#include "FrameworkTest.h"

namespace {

class FontTest : public FrameworkTest {};

// Every new document names Times.
TEST_F(FontTest, NamesItsFontInTheCurrentDocument) {
    NewDocument();
    const twobyte times = FXBinding::FontNameToNum("Times");
    ASSERT_NE(times, 0);
    const FinPIFont font(times, 12, FinPIFont::kBold);
    char name[FinPIFont::kNameSize] = "old";
    font.Name(&name);
    EXPECT_STREQ(name, "Times");
    EXPECT_EQ(font.size, 12);
    EXPECT_EQ(font.efx, FinPIFont::kBold);
}

TEST_F(FontTest, AFontNumberWithoutANameHasAnEmptyName) {
    NewDocument();
    char name[FinPIFont::kNameSize] = "old";
    FinPIFont(999, 12, 0).Name(&name);
    EXPECT_STREQ(name, "");
    FinPIFont().Name(&name);
    EXPECT_STREQ(name, "");
}

}  // namespace
