/*
 * Tests FX_AutoNumberedName_UTF16, which finds a text block's raw text and writes it into a caller
 * buffer of a given size. It can strip well-formed caret commands, cuts the text to fit and never
 * splits a surrogate pair. SetUp saves four blocks and three raw texts so that the cases cover
 * found, missing and empty references. NameBuffer pre-fills every unit with '#', so any unit the
 * call did not write stays visible.
 */
#include <algorithm>
#include <array>
#include <ostream>
#include <string>

#include "CaseNames.h"
#include "EngineTest.h"
#include "FXRecords.h"
#include "RecordTestHelpers.h"

namespace {

using case_names::PrintTo;

// Two characters packed into 16 bits as a block's text kind; kind 'bl' leads to 'txbl' raw texts
// and 'xp' to 'txxp'.
constexpr utwobyte kKindBl = ('b' << 8) | 'l';
constexpr utwobyte kKindXp = ('x' << 8) | 'p';

void SaveBlock(CMPER block, twobyte textNumber, utwobyte kind) {
    EDTTextBlock2004 record{};
    record.textNumber = textNumber;
    record.textKind = kind;
    // The record's bytes are saved as they lie in memory.
    const auto* first = reinterpret_cast<const std::uint8_t*>(&record);
    ASSERT_TRUE(Save(EDTTextBlock2004_TAG, OtherId(block, 0), Bytes(first, first + sizeof record)));
}

// A buffer of 64 units filled with '#', so that what the call left alone shows.
struct NameBuffer {
    std::array<eUniChar16, 64> units;
    NameBuffer() { units.fill(u'#'); }
    // Reads up to the first null, so it is only meaningful after the call wrote a terminator.
    std::u16string Text() const { return std::u16string(units.data()); }
    bool Untouched() const {
        return std::all_of(units.begin(), units.end(), [](eUniChar16 unit) { return unit == u'#'; });
    }
};

// Block 5 names raw text 'txbl' 3 with text commands; block 7 names 'txxp' 3; block 6 names a raw text
// that does not exist; block 4 names none.
class StaffNamesTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        document = FXSim_NewDocument("names", 2, 1);
        ASSERT_NE(document, 0);
        SaveBlock(5, 3, kKindBl);
        SaveBlock(6, 8, kKindBl);
        SaveBlock(7, 3, kKindXp);
        SaveBlock(4, 0, kKindBl);
        // Raw text 0 exists, yet block 4 with text number 0 is still not found, so 0 means no
        // text.
        ASSERT_TRUE(Save('txbl', OtherId(0, 0), TextBytes(u"not a name")));
        ASSERT_TRUE(Save('txbl', OtherId(3, 0), TextBytes(u"^font(Times)^size(12)Violin ^flat() I")));
        ASSERT_TRUE(Save('txxp', OtherId(3, 0), TextBytes(u"dolce")));
    }

    // Asks for the name of the given block, with 1 as the second argument in every call here.
    static tbool Name(CMPER block, NameBuffer& buffer, twobyte size, tbool plain) {
        return FX_AutoNumberedName_UTF16(block, 1, buffer.units.data(), size, plain, kVersion);
    }

    utwobyte document = 0;
};

struct StaffNameCase {
    const char* name;
    CMPER block;
    twobyte size;
    tbool plain;
    tbool found;
    // Untouched also covers a call that reports success but has no room to write, as with size 0.
    const char16_t* text;  // null: the buffer is left alone
};

class StaffNameCasesTest : public StaffNamesTest, public ::testing::WithParamInterface<StaffNameCase> {};

TEST_P(StaffNameCasesTest, WritesTheRawTextOfTheBlock) {
    const StaffNameCase& c = GetParam();
    NameBuffer buffer;
    EXPECT_EQ(Name(c.block, buffer, c.size, c.plain), c.found);
    if (c.text) {
        EXPECT_EQ(buffer.Text(), c.text);
        // The unit at index size must stay '#', so nothing is written past the given size.
        EXPECT_EQ(buffer.units[static_cast<std::size_t>(c.size)], u'#');
    } else {
        EXPECT_TRUE(buffer.Untouched());
    }
}

INSTANTIATE_TEST_SUITE_P(Names, StaffNameCasesTest,
                         ::testing::Values(StaffNameCase{"WithCommands", 5, 48, 0, 1,
                                                         u"^font(Times)^size(12)Violin ^flat() I"},
                                           StaffNameCase{"Plain", 5, 32, 1, 1, u"Violin  I"},
                                           StaffNameCase{"CutToSize", 5, 7, 1, 1, u"Violin"},
                                           StaffNameCase{"SizeOneIsTheTerminatorOnly", 5, 1, 1, 1, u""},
                                           StaffNameCase{"SizeZeroWritesNothing", 5, 0, 1, 1, nullptr},
                                           StaffNameCase{"RawTextOfTheBlocksKind", 7, 32, 0, 1, u"dolce"},
                                           StaffNameCase{"MissingBlock", 9, 32, 0, 0, nullptr},
                                           StaffNameCase{"NoBlockNumber", 0, 32, 0, 0, nullptr},
                                           StaffNameCase{"MissingRawText", 6, 32, 1, 0, nullptr},
                                           StaffNameCase{"BlockWithoutText", 4, 32, 1, 0, nullptr}),
                         CaseLabel);

TEST_F(StaffNamesTest, OnlyWellFormedCommandsAreRemoved) {
    ASSERT_TRUE(Save('txbl', OtherId(3, 0), TextBytes(u"^efx(1)A ^ B^x C^(d)^nfx(2")));
    NameBuffer buffer;
    ASSERT_EQ(Name(5, buffer, 32, 1), 1);
    // Only "^efx(1)" is a whole command; a lone caret, a caret without parentheses, one without a
    // name and an unclosed one stay as text.
    EXPECT_EQ(buffer.Text(), u"A ^ B^x C^(d)^nfx(2");
}

TEST_F(StaffNamesTest, ASurrogatePairIsNeverCut) {
    ASSERT_TRUE(Save('txbl', OtherId(3, 0), TextBytes(u"ab\U0001D11E")));
    NameBuffer buffer;
    // "ab" plus a two-unit pair needs 5 units with the terminator, so size 4 stops before the pair
    // rather than cut it.
    ASSERT_EQ(Name(5, buffer, 4, 0), 1);
    EXPECT_EQ(buffer.Text(), u"ab");
    ASSERT_EQ(Name(5, buffer, 5, 0), 1);
    EXPECT_EQ(buffer.Text(), u"ab\U0001D11E");
}

TEST_F(StaffNamesTest, WithoutABufferTheNameIsOnlyLookedUp) {
    // A null buffer still reports whether the name exists.
    EXPECT_EQ(FX_AutoNumberedName_UTF16(5, 1, nullptr, 32, 0, kVersion), 1);
    EXPECT_EQ(FX_AutoNumberedName_UTF16(9, 1, nullptr, 32, 0, kVersion), 0);
}

TEST_F(StaffNamesTest, AFailedCallWritesNothing) {
    FXSim_FailCall("FX_AutoNumberedName_UTF16", document, 0, 1);
    NameBuffer buffer;
    EXPECT_EQ(Name(5, buffer, 32, 1), 0);
    EXPECT_TRUE(buffer.Untouched());
    EXPECT_EQ(Name(5, buffer, 32, 1), 1);
    // The failure affects only the first call; the next one writes the plain name.
    EXPECT_EQ(buffer.Text(), u"Violin  I");
}

TEST_F(StaffNamesTest, TheNameComesFromTheCurrentDocument) {
    const utwobyte other = FXSim_NewDocument("other", 1, 1);
    ASSERT_EQ(FX_GetCurrentViriziDocument(kVersion), other);
    NameBuffer buffer;
    // Blocks are looked up in the current document, and the new document has none.
    EXPECT_EQ(Name(5, buffer, 32, 1), 0);
    ASSERT_NE(FX_SetCurrentViriziDocument(document, kVersion), 0);
    EXPECT_EQ(Name(5, buffer, 32, 1), 1);
    ASSERT_NE(FXSim_CloseDocument(document), 0);
    ASSERT_NE(FXSim_CloseDocument(other), 0);
    NameBuffer closed;
    // With both documents closed, the call finds nothing and writes nothing.
    EXPECT_EQ(Name(5, closed, 32, 1), 0);
    EXPECT_TRUE(closed.Untouched());
}

}  // namespace
