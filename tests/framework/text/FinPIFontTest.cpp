/*
 * Tests FinPIFont, which holds a font number, a size and effect flags for the current document.
 * The font name is looked up from its number. An entry built from an index alone is loaded from
 * half of a 12-byte 'ot24' pair and saved back into that half, and Pair reads the pair back byte
 * by byte to check it. The effect setters are checked one bit at a time through member pointers.
 * The description text, the simulated font dialog and the name-based serialization are checked
 * against fixed cases. Every fixture starts a new document, so font numbers found by name belong
 * to that document.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <ostream>
#include <vector>

#include "CaseNames.h"
#include "FXSimDialogs.h"
#include "RecordIds.h"

#include "FXBinding.h"
#include "FinPIFont.h"
#include "FrameworkTest.h"

namespace {

class FontTest : public FrameworkTest {};

// Every new document names Times.
TEST_F(FontTest, NamesItsFontInTheCurrentDocument) {
    // A new document first, so FontNameToNum looks in a document that is known to hold Times.
    NewDocument();
    const twobyte times = FXBinding::FontNameToNum("Times");
    // Stops the test early if the lookup gives 0. Later tests show 0 is what an empty or unknown
    // name yields, and comparing names of font 0 would prove nothing.
    ASSERT_NE(times, 0);
    const FinPIFont font(times, 12, FinPIFont::kBold);
    // Filled with "old" beforehand, so the check proves Name writes the buffer instead of leaving
    // it as it was.
    char name[FinPIFont::kNameSize] = "old";
    // Name takes a pointer to the whole array, so the buffer size is fixed at kNameSize by its
    // type.
    font.Name(&name);
    EXPECT_STREQ(name, "Times");
    EXPECT_EQ(font.size, 12);
    EXPECT_EQ(font.efx, FinPIFont::kBold);
}

TEST_F(FontTest, AFontNumberWithoutANameHasAnEmptyName) {
    NewDocument();
    char name[FinPIFont::kNameSize] = "old";
    // A number the new document does not name still overwrites "old", here with an empty string.
    FinPIFont(999, 12, 0).Name(&name);
    EXPECT_STREQ(name, "");
    // A default-built font behaves the same way: it clears the name instead of keeping what was
    // there.
    FinPIFont().Name(&name);
    EXPECT_STREQ(name, "");
}

}  // namespace

namespace {

using case_names::PrintTo;

// Each test in this fixture starts with a fresh document and has times set to the number of Times
// in it.
class FontEntryTest : public FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        NewDocument();
        times = FXBinding::FontNameToNum("Times");
    }

    // The 12 bytes of the 'ot24' pair {0xFFFE, pair}.
    static std::vector<unsigned char> Pair(twobyte pair) {
        // Exactly 12 bytes: two 6-byte halves, each holding three two-byte fields.
        std::vector<unsigned char> bytes(12);
        EDataID id = OtherId(0xFFFE, pair);
        ufourbyte size = 12;
        // EXPECT rather than ASSERT, because a gtest ASSERT cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(FX_LoadEData('ot24', &id, bytes.data(), &size, 0x11000000));
        return bytes;
    }

    // Stays 0 if SetUp never runs the lookup.
    twobyte times = 0;
};

TEST_F(FontEntryTest, SavesIntoItsHalfOfThePair) {
    // Entry 7 lives in pair 3 (7 / 2 = 3). Its half starts at byte 6, after entry 6's half.
    FinPIFont seventh(7);
    ASSERT_TRUE(seventh.IsLoaded());
    // Entry 6 is read before the save, so it can be compared with its reloaded state afterwards.
    FinPIFont sixth(6);
    const std::vector<unsigned char> before = Pair(3);
    seventh.fontID = times;
    seventh.size = 11;
    seventh.efx = FinPIFont::kItalic;
    ASSERT_TRUE(seventh.Save());
    const std::vector<unsigned char> after = Pair(3);
    // The first 6 bytes belong to entry 6 and must come through the save unchanged.
    EXPECT_TRUE(std::equal(before.begin(), before.begin() + 6, after.begin()));
    // Entry 7's number, size and effects start at bytes 6, 8 and 10. Only the first byte of each
    // field is compared.
    EXPECT_EQ(after[6], times);
    EXPECT_EQ(after[8], 11);
    EXPECT_EQ(after[10], FinPIFont::kItalic);
    // Reloading from the document shows that the saved fields are what Load now returns.
    const FinPIFont reread(7);
    EXPECT_TRUE(reread.IsSameFontInfo(seventh));
    // Entry 6 reloaded still matches its state from before the save.
    EXPECT_TRUE(FinPIFont(6).IsSameFontInfo(sixth));
}

// Entries 1 to 39 exist; entry 41 would be the second half of a pair the document does not have.
TEST_F(FontEntryTest, SaveWithoutItsPairFails) {
    // Entry 41 maps to pair 20 (41 / 2). The new document has no such pair, so nothing loads.
    FinPIFont beyond(41);
    EXPECT_FALSE(beyond.IsLoaded());
    beyond.size = 10;
    // Save fails even after a field has been set, because there is no pair to write the half into.
    EXPECT_FALSE(beyond.Save());
    EDataID id = OtherId(0xFFFE, 20);
    ufourbyte size = 0;
    // A null buffer with size 0 only asks whether pair 20 exists. This proves the failed Save did
    // not create it.
    EXPECT_FALSE(FX_LoadEData('ot24', &id, nullptr, &size, 0x11000000));
}

// One effect setter and the bit it must toggle. label names the case through CaseLabel.
struct EffectCase {
    const char* label;
    // A pointer to a setter that takes an on/off argument and returns the resulting state as 0 or
    // 1.
    short (FinPIFont::*set)(short);
    utwobyte bit;
};

class FontEffectTest : public FontEntryTest, public ::testing::WithParamInterface<EffectCase> {};

TEST_P(FontEffectTest, SetsAndClearsItsBitAlone) {
    // Starts with 0x0100 set, so the checks show the setter changes only its own bit and keeps the
    // others.
    FinPIFont font(times, 12, 0x0100);
    // Any nonzero argument turns the bit on. 5 gives a return of 1, and efx becomes 0x0100 plus
    // the case's bit.
    EXPECT_EQ((font.*GetParam().set)(5), 1);
    EXPECT_EQ(font.efx, 0x0100 | GetParam().bit);
    EXPECT_EQ((font.*GetParam().set)(0), 0);
    EXPECT_EQ(font.efx, 0x0100);
}

// Bold 0x01, italic 0x02, underline 0x04, strikeout 0x20 and absolute 0x40, each as its own named
// case.
INSTANTIATE_TEST_SUITE_P(Effects, FontEffectTest,
                         ::testing::Values(EffectCase{"bold", &FinPIFont::Bold, 0x01},
                                           EffectCase{"italic", &FinPIFont::Italic, 0x02},
                                           EffectCase{"underline", &FinPIFont::Underline, 0x04},
                                           EffectCase{"strikeout", &FinPIFont::Strikeout, 0x20},
                                           EffectCase{"absolute", &FinPIFont::Absolute, 0x40}),
                         CaseLabel);

TEST_F(FontEntryTest, OutlineAndShadowChangeNothing) {
    // efx starts at 0x03 (bold and italic); it must come out unchanged after both calls.
    FinPIFont font(times, 12, 0x03);
    // Outline and Shadow report 0 even when asked to turn on, and they touch no bit.
    EXPECT_EQ(font.Outline(1), 0);
    EXPECT_EQ(font.Shadow(1), 0);
    EXPECT_EQ(font.efx, 0x03);
}

TEST_F(FontEntryTest, SameFontInfoComparesNumberSizeAndEffects) {
    // Each false case changes exactly one of number, size or effects, so each field is shown to
    // count.
    const FinPIFont font(times, 12, 1);
    EXPECT_TRUE(font.IsSameFontInfo(FinPIFont(times, 12, 1)));
    EXPECT_FALSE(font.IsSameFontInfo(FinPIFont(1, 12, 1)));
    EXPECT_FALSE(font.IsSameFontInfo(FinPIFont(times, 10, 1)));
    EXPECT_FALSE(font.IsSameFontInfo(FinPIFont(times, 12, 3)));
}

TEST_F(FontEntryTest, IdForNameLooksTheNameUpOrClearsTheEntry) {
    // Starts from font 1, so a successful lookup shows as a change to times.
    FinPIFont font(1, 12, 2);
    char name[FinPIFont::kNameSize] = "Times";
    font.SetIDForName(&name);
    EXPECT_EQ(font.fontID, times);
    EXPECT_EQ(font.size, 12);
    char empty[FinPIFont::kNameSize] = "";
    // An empty name clears the number, the size and the effects, not only the number.
    font.SetIDForName(&empty);
    EXPECT_EQ(font.fontID, 0);
    EXPECT_EQ(font.size, 0);
    EXPECT_EQ(font.efx, 0);
}

// A name that fills its buffer without a terminator is read within the buffer.
TEST_F(FontEntryTest, IdForAnUnterminatedNameReadsOnlyItsBuffer) {
    // The unterminated name is followed by "Times", so a read that ran past kNameSize would find
    // Times. A result of 0 shows the read stopped inside the buffer.
    struct {
        char name[FinPIFont::kNameSize];
        char after[8];
    } names;
    std::memset(names.name, 'x', sizeof names.name);
    std::memcpy(names.after, "Times", 6);
    FinPIFont font(1, 12, 0);
    font.SetIDForName(&names.name);
    EXPECT_EQ(font.fontID, 0);
}

// len is the buffer length passed to GetFontDescription, and text is the string expected in it.
struct DescriptionCase {
    const char* label;
    twobyte size;
    utwobyte efx;
    short len;
    const char* text;
};

class FontDescriptionTest : public FontEntryTest, public ::testing::WithParamInterface<DescriptionCase> {};

TEST_P(FontDescriptionTest, DescribesNameSizeAndEffects) {
    const DescriptionCase& c = GetParam();
    char buf[64];
    // Filled with '?' so that a missing terminator or a write past len shows up in the string
    // compare.
    std::memset(buf, '?', sizeof buf);
    FinPIFont(times, c.size, c.efx).GetFontDescription(buf, c.len);
    EXPECT_STREQ(buf, c.text);
}

// As the cases show, 0x40 is written as "fixed" before the other effects, and one further effect
// is spelled out. A second further effect turns into ",...", so 0x03 gives "Times 12 bold,...". A
// 10-byte buffer holds only the name. A 4-byte buffer holds "Tim" plus its end. With 16 bytes,
// 0x41 stops at "Times 12 fixed " (15 characters and the end). Size 0 gives an empty text.
INSTANTIATE_TEST_SUITE_P(
    Fonts, FontDescriptionTest,
    ::testing::Values(DescriptionCase{"plain", 12, 0, 40, "Times 12"},
                      DescriptionCase{"bold and italic", 12, 0x03, 40, "Times 12 bold,..."},
                      DescriptionCase{"italic, underline and strikeout", 12, 0x26, 40, "Times 12 italic,..."},
                      DescriptionCase{"every effect", 10, 0x67, 40, "Times 10 fixed bold,..."},
                      DescriptionCase{"fixed", 12, 0x40, 40, "Times 12 fixed"},
                      DescriptionCase{"fixed underline", 9, 0x44, 40, "Times 9 fixed underline"},
                      DescriptionCase{"strikeout", 9, 0x20, 40, "Times 9 strikeout"},
                      DescriptionCase{"name only in a small buffer", 12, 0x40, 10, "Times"},
                      DescriptionCase{"name cut in a tiny buffer", 12, 0, 4, "Tim"},
                      DescriptionCase{"effects cut at the end", 12, 0x41, 16, "Times 12 fixed "},
                      DescriptionCase{"invalid entry", 0, 0x01, 40, ""}),
    CaseLabel);

TEST_F(FontEntryTest, DialogChoiceBecomesTheEntry) {
    // A queued action answers the next font dialog. A choice supplies the font number, size and
    // effects.
    FXSimAction choice{};
    choice.kind = FXSIM_FONT_CHOICE;
    choice.font = times;
    choice.size = 14;
    choice.effects = 2;
    FXSim_QueueAction(&choice);
    FinPIFont font(1, 12, 0);
    // A choice makes QueryUserForFont return nonzero and copies all three values into the entry.
    EXPECT_NE(font.QueryUserForFont(nullptr, u"Text font", 0, 0), 0);
    EXPECT_TRUE(font.IsSameFontInfo(FinPIFont(times, 14, 2)));
    FXSimAction cancel{};
    cancel.kind = FXSIM_FONT_CANCEL;
    FXSim_QueueAction(&cancel);
    // A cancel returns 0 and leaves the entry as the choice set it.
    EXPECT_EQ(font.QueryUserForFont(nullptr, u"Text font", 0, 0), 0);
    EXPECT_TRUE(font.IsSameFontInfo(FinPIFont(times, 14, 2)));
}

TEST_F(FontEntryTest, SerializedFontTravelsByName) {
    const FinPIFont font(times, 12, 1);
    // With a null buffer and 0 length, the call returns the bytes needed: 6 for "Times" and its
    // end.
    const long length = font.GetSerializedDependentStruct(2, 2, nullptr, 0);
    ASSERT_EQ(length, 6);
    char name[8] = {};
    ASSERT_EQ(font.GetSerializedDependentStruct(2, 2, name, length), 6);
    EXPECT_STREQ(name, "Times");
    // With 3 as its first argument, the call has nothing to give and returns 0.
    EXPECT_EQ(font.GetSerializedDependentStruct(3, 2, nullptr, 0), 0);

    FinPIFont target(1, 12, 1);
    // Writing the name back looks it up in the current document, turning font 1 into times.
    ASSERT_TRUE(target.PutSerializedDependentStruct(2, 2, name, length));
    EXPECT_EQ(target.fontID, times);
    // An unknown name is still accepted: the call succeeds and the number becomes 0.
    ASSERT_TRUE(target.PutSerializedDependentStruct(2, 2, "Nowhere", 8));
    EXPECT_EQ(target.fontID, 0);
    // With 3 as the first argument, Put refuses the data and returns false.
    EXPECT_FALSE(target.PutSerializedDependentStruct(3, 2, name, length));
}

}  // namespace
