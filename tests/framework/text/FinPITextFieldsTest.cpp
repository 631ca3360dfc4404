/*
 * Tests FinPIText, a text block that refers to a raw text by number and may be framed by a shape.
 * Its serialized fields are field 1, the block struct, and field 2, its UTF-16 units with a 0 unit
 * at the end; field 3 has no size and is refused. Blocks are cached in one document with
 * CacheThis. After another document is made current, they are read back with LoadFromCache, then
 * compared or copied with CopyWithDependents. The copy reuses an equal block in the target or
 * brings its raw text and frame along. FramedTextTest builds that two-document setting with a
 * framed block.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "CaseNames.h"
#include "FXBinding.h"
#include "FinPIText.h"
#include "FinPIViriziCache.h"
#include "FrameworkTest.h"
#include "TextRecords.h"

namespace {

using case_names::PrintTo;

class TextFieldsTest : public FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        NewDocument();
    }

    static std::vector<unsigned char> Field(const FinPIText& text, short field) {
        // Sized by GetFieldSize and filled with 0xEE, so any byte GetField leaves unwritten shows
        // up.
        std::vector<unsigned char> bytes(static_cast<std::size_t>(text.GetFieldSize(field, 1)), 0xEE);
        EXPECT_TRUE(text.GetField(field, 1, bytes.data(), static_cast<long>(bytes.size())));
        return bytes;
    }
};

TEST_F(TextFieldsTest, FieldsAreTheStructThenTheUnitsAndTheirEnd) {
    FinPIText text(u"ab", 'txbl');
    text.word2 = 0x0102;
    EXPECT_EQ(text.GetSerializationVersion(), 1);
    EXPECT_TRUE(text.IsSerializedValueASerialization());
    // Field 1 is 26 bytes. word2 = 0x0102 appears at bytes 2 and 3 as 0x02 then 0x01.
    EXPECT_EQ(text.GetFieldSize(1, 1), 26);
    const std::vector<unsigned char> block = Field(text, 1);
    EXPECT_EQ(block[2], 0x02);
    EXPECT_EQ(block[3], 0x01);
    // "ab" gives two units plus a 0 unit, 6 bytes in all. An empty text gives only the 2-byte 0
    // unit.
    EXPECT_EQ(Field(text, 2), (std::vector<unsigned char>{'a', 0, 'b', 0, 0, 0}));
    EXPECT_EQ(text.GetFieldSize(3, 1), 0);
    EXPECT_FALSE(text.GetField(3, 1, nullptr, 0));
    EXPECT_EQ(Field(FinPIText(), 2), (std::vector<unsigned char>{0, 0}));
}

TEST_F(TextFieldsTest, PutFieldsRebuildTheBlockButKeepItsNumbers) {
    FinPIText source(u"^flat()x", 'txxp');
    source.word2 = 77;
    source.textNumber = 5;
    source.shape = 6;
    FinPIText target;
    target.textNumber = 9;
    target.shape = 0;
    // InitForPutSerialized is called before the fields are put.
    target.InitForPutSerialized();
    const std::vector<unsigned char> block = Field(source, 1);
    const std::vector<unsigned char> units = Field(source, 2);
    ASSERT_TRUE(target.PutField(1, 1, block.data(), static_cast<long>(block.size())));
    ASSERT_TRUE(target.PutField(2, 1, units.data(), static_cast<long>(units.size())));
    EXPECT_FALSE(target.PutField(3, 1, units.data(), 2));
    // word2 comes from the source block, but textNumber 9 and shape 0 stay the target's own.
    EXPECT_EQ(target.word2, 77);
    EXPECT_EQ(target.textNumber, 9);
    EXPECT_EQ(target.shape, 0);
    // The raw text takes the source's tag and its units.
    EXPECT_EQ(target.RawText().Tag(), EXTAG{'txxp'});
    EXPECT_EQ(std::u16string(target.RawText().Text()), u"^flat()x");
}

// A text field is read within its size: a field whose units do not end in 0 gives the units it holds.
TEST_F(TextFieldsTest, TextFieldWithoutItsEndIsReadWithinTheField) {
    const std::u16string units = u"Allegro molto";
    FinPIText target;
    // 7 * 2 = 14 bytes hold only "Allegro", with no 0 unit, and give exactly those seven units.
    ASSERT_TRUE(target.PutField(2, 1, units.data(), 7 * 2));
    EXPECT_EQ(std::u16string(target.RawText().Text()), u"Allegro");
    // Three bytes hold one whole unit; the odd byte is dropped, leaving "A".
    ASSERT_TRUE(target.PutField(2, 1, units.data(), 3));
    EXPECT_EQ(std::u16string(target.RawText().Text()), u"A");
}

TEST_F(TextFieldsTest, FieldsPutIntoALooseCacheKeepTheirNumbers) {
    FinPIViriziCache cache(FinPIViriziCache::kLooseDocument);
    FinPIText text('txbl', 4, 0);
    EDTTextBlock2004 block{};
    block.textNumber = 8;
    block.textKind = kBlockKind;
    // In a loose cache the block's own textNumber 8 is kept.
    ASSERT_TRUE(text.PutFieldToCache(1, 1, &block, sizeof block, cache));
    const std::u16string units = u"Coda";
    // Ten bytes are "Coda" and its 0 unit. The next call shows a size of 0 is also accepted.
    ASSERT_TRUE(text.PutFieldToCache(2, 1, units.c_str(), 10, cache));
    EXPECT_TRUE(text.PutFieldToCache(2, 1, units.c_str(), 0, cache));
    EXPECT_FALSE(text.PutFieldToCache(3, 1, units.c_str(), 2, cache));

    FinPIText loaded('txbl', 4, 0);
    EDataID target{};
    short hasTarget = 0;
    ASSERT_TRUE(loaded.LoadFromCache(cache, target, hasTarget));
    EXPECT_EQ(loaded.textNumber, 8);
    EXPECT_EQ(std::u16string(loaded.RawText().Text()), u"Coda");
}

TEST_F(TextFieldsTest, CachedBlockIsCopiedIntoAnotherDocumentWithItsText) {
    PutRawText(5, u"^font(Times)Allegro");
    PutBlock(3, 5, 61);
    const utwobyte source = FXBinding::GetCurrentViriziDocument();
    FinPIViriziCache cache(source);
    FinPIText original('txbl', 3, 1);
    ASSERT_TRUE(original.CacheThis(cache, 1, 1));

    // From here the current document is a new one, and the cache still holds the first.
    NewDocument();
    FinPIText fromCache('txbl', 3, 0);
    EDataID target{};
    short hasTarget = 0;
    ASSERT_TRUE(fromCache.LoadFromCache(cache, target, hasTarget));
    FinPIText copy;
    ASSERT_TRUE(copy.CopyWithDependents(fromCache, cache, 1, 1, nullptr, 1));
    const EDTTextBlock2004 stored = StoredBlock(copy.Cmper1());
    // The copy keeps word2 61 and brings along a raw text with the same units, under whatever
    // number it gets here.
    EXPECT_EQ(stored.word2, 61);
    EXPECT_EQ(StoredRawText(static_cast<CMPER>(stored.textNumber)), u"^font(Times)Allegro");
}

// The search for an equal block in the target goes on past a block whose raw text is missing: the equal
// block behind it is taken, and no duplicate is made.
TEST_F(TextFieldsTest, ACopyFindsTheEqualBlockBehindOneWhoseRawTextIsMissing) {
    PutRawText(5, u"^font(Times)Allegro");
    PutBlock(3, 5, 61);
    FinPIViriziCache cache(FXBinding::GetCurrentViriziDocument());
    FinPIText original('txbl', 3, 1);
    ASSERT_TRUE(original.CacheThis(cache, 1, 1));

    NewDocument();
    // Block 1 refers to raw text 9, which this document lacks. Block 2 equals the cached block.
    PutBlock(1, 9, 61);
    PutRawText(4, u"^font(Times)Allegro");
    PutBlock(2, 4, 61);
    FinPIText fromCache('txbl', 3, 0);
    EDataID target{};
    short hasTarget = 0;
    ASSERT_TRUE(fromCache.LoadFromCache(cache, target, hasTarget));
    FinPIText copy;
    ASSERT_TRUE(copy.CopyWithDependents(fromCache, cache, 0, 1, nullptr, 1));
    // The copy reuses block 2, and no block 3 is created.
    EXPECT_EQ(copy.Cmper1(), 2);
    EXPECT_FALSE(BlockExists(3));
}

// Block 3 of a first document, its raw text 5 "Allegro", framed by shape 4, cached; then a second
// document is made current.
class FramedTextTest : public TextFieldsTest {
protected:
    void SetUp() override {
        TextFieldsTest::SetUp();
        // The cache is built in SetUp, because it needs the number of the first document.
        m_cache = std::make_unique<FinPIViriziCache>(FXBinding::GetCurrentViriziDocument());
        PutFrame(4, 0x11);
        PutRawText(5, u"Allegro");
        PutBlock(3, 5, 61, 4);
        const FinPIText original('txbl', 3, 1);
        ASSERT_TRUE(original.CacheThis(*m_cache, 1, 1));
        NewDocument();
    }

    // The shape's bytes: one instruction and one path datum, every byte after the header fill.
    static std::vector<unsigned char> Frame(unsigned char fill) {
        // A header, 8 bytes for one instruction and 12 for one path datum. The offsets point just
        // past the header and 8 bytes further.
        std::vector<unsigned char> bytes(sizeof(EDTShape) + 8 + 12, fill);
        EDTShape header{};
        header.instructionOffset = sizeof(EDTShape);
        header.pathDataOffset = sizeof(EDTShape) + 8;
        header.instructionCount = 1;
        header.pathDataCount = 1;
        std::memcpy(bytes.data(), &header, sizeof header);
        return bytes;
    }
    static void PutFrame(CMPER number, unsigned char fill) {
        const std::vector<unsigned char> bytes = Frame(fill);
        EDataID id = OtherId(number, 0);
        ASSERT_TRUE(FX_SaveEData(EDTShape_TAG, &id, bytes.data(), static_cast<ufourbyte>(bytes.size()),
                                 EDTShape_VERSION));
    }
    static std::vector<unsigned char> StoredFrame(CMPER number) {
        EDataID id = OtherId(number, 0);
        ufourbyte size = 0;
        // A null buffer only asks for the size. A missing shape gives an empty vector.
        if (!FX_LoadEData(EDTShape_TAG, &id, nullptr, &size, EDTShape_VERSION)) {
            return {};
        }
        std::vector<unsigned char> bytes(size);
        FX_LoadEData(EDTShape_TAG, &id, bytes.data(), &size, EDTShape_VERSION);
        return bytes;
    }
    // Reads block 3 back from the cache anew on each call.
    FinPIText Cached() const {
        FinPIText text('txbl', 3, 0);
        EDataID target{};
        short hasTarget = 0;
        EXPECT_TRUE(text.LoadFromCache(*m_cache, target, hasTarget));
        return text;
    }

    std::unique_ptr<FinPIViriziCache> m_cache;
};

struct FramedCase {
    const char* label;
    // fill, the shape's filler byte, tells one drawing from another.
    CMPER frame;  // the current document's block is framed by this shape, 0 for none
    unsigned char fill;
    bool same;
};

class FramedTextCompareTest : public FramedTextTest, public ::testing::WithParamInterface<FramedCase> {};

// Across documents frames are told apart by their drawings: shape numbers name each document's own.
TEST_P(FramedTextCompareTest, ABlockOfAnotherDocumentMatchesByItsFramesDrawing) {
    const FramedCase& c = GetParam();
    if (c.frame != 0) {
        PutFrame(c.frame, c.fill);
    }
    PutRawText(9, u"Allegro");
    PutBlock(8, 9, 61, static_cast<twobyte>(c.frame));
    const FinPIText mine('txbl', 8, 1);
    const FinPIText theirs = Cached();
    EXPECT_EQ(mine.IsSame(theirs, *m_cache) != 0, c.same);
    EXPECT_EQ(mine.IsSameExact(theirs, *m_cache) != 0, c.same);
}

// Shape 6 with the cached fill 0x11 matches. Shape 4 with fill 0x22 has the cached number but not
// its drawing. An unframed block differs from a framed one.
INSTANTIATE_TEST_SUITE_P(Frames, FramedTextCompareTest,
                         ::testing::Values(FramedCase{"SameDrawingUnderAnotherNumber", 6, 0x11, true},
                                           FramedCase{"OtherDrawingUnderTheSameNumber", 4, 0x22, false},
                                           FramedCase{"Unframed", 0, 0, false}),
                         CaseLabel);

// The copy is framed by a copy of the frame made in this document, not by this document's own shape that
// has the source frame's number.
TEST_F(FramedTextTest, ACopyIntoAnotherDocumentIsFramedByACopyOfItsFrame) {
    // This document's shape 4 has a different drawing from the cached frame 4.
    PutFrame(4, 0x22);
    FinPIText theirs = Cached();
    FinPIText copy;
    ASSERT_TRUE(copy.CopyWithDependents(theirs, *m_cache, 1, 1, nullptr, 1));
    const EDTTextBlock2004 stored = StoredBlock(copy.Cmper1());
    // The copy gets a new shape holding the cached drawing, and shape 4 keeps its own 0x22 bytes.
    EXPECT_NE(stored.shape, 4);
    EXPECT_EQ(StoredFrame(static_cast<CMPER>(stored.shape)), Frame(0x11));
    EXPECT_EQ(StoredFrame(4), Frame(0x22));
    EXPECT_EQ(StoredRawText(static_cast<CMPER>(stored.textNumber)), u"Allegro");
}

}  // namespace
