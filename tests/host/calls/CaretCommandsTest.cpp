/*
 * Tests FX_ParseCaretCommand_UTF16, which reads one caret command at the start of UTF-16 text into
 * a style and returns where reading ended. The stop flag becomes non-zero when the text holds no
 * well-formed command. Each case starts from the same style and checks the stop flag, the units
 * consumed and the resulting font, size and effects. A separate test covers null text and a null
 * style.
 */
#include <ostream>
#include <string>

#include "CaseNames.h"
#include "EngineTest.h"
#include "FXTextFunctions.h"

namespace {

using case_names::PrintTo;

// A new document names Maestro 1 and Times 2. The style starts as font 7, size 9, effects 5.
struct CaretCase {
    const char* label;
    std::u16string text;
    bool stops;
    // Only checked when the parse does not stop; a stop must return the text's start.
    std::size_t consumed;  // units read when it does not stop
    twobyte font;
    twobyte size;
    utwobyte efx;
};

class CaretCommandTest : public EngineTestWithParam<CaretCase> {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_NE(FXSim_NewDocument("carets", 1, 1), 0);
    }
};

TEST_P(CaretCommandTest, ReadsOneCommandIntoTheStyle) {
    const CaretCase& c = GetParam();
    ETextStyle style{};
    style.font = 7;
    style.size = 9;
    style.efx = 5;
    // A field no caret command writes; it must still hold 33 afterwards.
    style.words6[8] = 33;
    twobyte stop = 0;
    const eUniChar16* next =
        FX_ParseCaretCommand_UTF16(c.text.c_str(), &stop, 'txbl', &style, FX_INTERFACE_VERSION);
    EXPECT_EQ(stop != 0, c.stops);
    // Example: "^size(14)^efx(1)" reads 9 units, so only the first command is applied and the
    // effects stay 5.
    EXPECT_EQ(static_cast<std::size_t>(next - c.text.c_str()), c.stops ? 0 : c.consumed);
    EXPECT_EQ(style.font, c.font);
    EXPECT_EQ(style.size, c.size);
    EXPECT_EQ(style.efx, c.efx);
    EXPECT_EQ(style.words6[8], 33);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, CaretCommandTest,
    ::testing::Values(CaretCase{"font by name", u"^font(Times)x", false, 12, 2, 9, 5},
                      CaretCase{"font with more after a comma", u"^fontTxt(Times,4096)", false, 20, 7, 9, 5},
                      CaretCase{"font name and options", u"^font(Maestro,8192)", false, 19, 1, 9, 5},
                      CaretCase{"unknown font", u"^font(Nowhere)", false, 14, 0, 9, 5},
                      CaretCase{"size", u"^size(14)^efx(1)", false, 9, 7, 14, 5},
                      CaretCase{"name in capitals", u"^SIZE(14)", false, 9, 7, 14, 5},
                      CaretCase{"effects", u"^efx(3)", false, 7, 7, 9, 3},
                      CaretCase{"new effects", u"^nfx(65535)", false, 11, 7, 9, 65535},
                      CaretCase{"size not a number", u"^size(big)", false, 10, 7, 9, 5},
                      CaretCase{"size out of range", u"^size(70000)", false, 12, 7, 9, 5},
                      CaretCase{"other command skipped", u"^flat()b", false, 7, 7, 9, 5},
                      CaretCase{"end of text", u"", true, 0, 7, 9, 5},
                      CaretCase{"no caret", u"Allegro", true, 0, 7, 9, 5},
                      CaretCase{"caret without name", u"^(12)", true, 0, 7, 9, 5},
                      CaretCase{"no open parenthesis", u"^size", true, 0, 7, 9, 5},
                      CaretCase{"no close parenthesis", u"^size(12", true, 0, 7, 9, 5},
                      CaretCase{"blank in the name", u"^si ze(12)", true, 0, 7, 9, 5}),
    CaseLabel);

TEST_F(CaretCommandTest, WithoutATextItStopsAndWithoutAStyleItOnlySkips) {
    twobyte stop = 0;
    ETextStyle style{};
    // With no text it returns null and still raises the stop flag.
    EXPECT_EQ(FX_ParseCaretCommand_UTF16(nullptr, &stop, 'txbl', &style, FX_INTERFACE_VERSION), nullptr);
    EXPECT_NE(stop, 0);
    const std::u16string text = u"^size(10)";
    // With no stop flag and no style it reads the command all the way to the end of the text,
    // applying nothing.
    EXPECT_EQ(FX_ParseCaretCommand_UTF16(text.c_str(), nullptr, 'txbl', nullptr, FX_INTERFACE_VERSION),
              text.c_str() + text.size());
}

}  // namespace
