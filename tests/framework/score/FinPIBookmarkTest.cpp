/*
 * Checks FinPIBookmark: creating, loading and deleting a bookmark together with its separately
 * stored name text. It also covers how CopyToOldStruct fills the older record, with the name cut
 * to 47 characters and caret commands removed. The last tests cover how the serialized name and
 * old block fields respect the sizes they are given.
 */
#include "FinPIBookmark.h"

#include <cstring>
#include <string>

#include "FXSim.h"
#include "ScoreTest.h"

namespace {

class FinPIBookmarkTest : public ScoreTest {
protected:
    void SetUp() override {
        ScoreTest::SetUp();
        m_document = NewDocument(1, 4);
    }

    // A new bookmark with a name and its values, created.
    static CMPER Created(const std::u16string& name, twobyte firstValue = 3) {
        // Sets values 0 and 2 and byte 7 of bytes12 so the load-back test can see each part
        // round-trip. A failed Create is recorded but the returned number is still used.
        FinPIBookmark bookmark(FinPIBookmark::kNewCmper);
        bookmark.SetName(name);
        bookmark.values[0] = firstValue;
        bookmark.values[2] = 5;
        bookmark.bytes12[7] = 0x42;
        EXPECT_TRUE(bookmark.Create());
        return bookmark.Cmper1();
    }

    // Loads with a null buffer and size 0, so only whether the name text record exists decides the
    // result.
    static bool RawTextExists(twobyte number) {
        EDataID id{};
        id.other.cmper1 = static_cast<CMPER>(number);
        ufourbyte size = 0;
        return FX_LoadEData(FinPIBookmark::kNameTag, &id, nullptr, &size, 0) != 0;
    }

    utwobyte m_document = 0;
};

TEST_F(FinPIBookmarkTest, ACreatedBookmarkLoadsBackWithItsNameAndValues) {
    const CMPER number = Created(u"Coda");
    FinPIBookmark loaded(number);
    ASSERT_TRUE(loaded.Load());
    EXPECT_TRUE(loaded.IsNameLoaded());
    EXPECT_EQ(loaded.Name(), u"Coda");
    EXPECT_EQ(loaded.values[0], 3);
    EXPECT_EQ(loaded.values[2], 5);
    EXPECT_EQ(loaded.bytes12[7], 0x42);
    EXPECT_TRUE(RawTextExists(loaded.textNumber));
}

// The host's older form holds 47 8-bit characters; the name is written whole after the create.
TEST_F(FinPIBookmarkTest, ALongNameOrOneWithout8BitFormIsKeptWhole) {
    // The first name is longer than 47 characters, and the second holds characters outside an
    // 8-bit set; both must load back unchanged.
    const std::u16string longName(60, u'x');
    const std::u16string wide = u"Tempo \u266B \u7D42";
    const CMPER first = Created(longName);
    const CMPER second = Created(wide);
    FinPIBookmark loaded(first);
    ASSERT_TRUE(loaded.Load());
    EXPECT_EQ(loaded.Name(), longName);
    // LoadNext from the first bookmark reaches the second, so the two were created in order with
    // no bookmark between them.
    ASSERT_TRUE(loaded.LoadNext());
    EXPECT_EQ(loaded.Cmper1(), second);
    EXPECT_EQ(loaded.Name(), wide);
}

TEST_F(FinPIBookmarkTest, TheOlderFormCutsTheNameTo47Characters) {
    FinPIBookmark bookmark(1);
    // Fifty n, then "end".
    bookmark.SetName(u"nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnend");
    bookmark.values[1] = 9;
    bookmark.bytes12[0] = 7;
    FinPIBookmarkPre2012 old(1, 0);
    // Filling with z shows that a terminator was written. Without one, the string read from
    // old.name would run into the z bytes.
    std::memset(old.name, 'z', sizeof old.name);
    bookmark.CopyToOldStruct(old);
    // The fifty n's come back as 47, and the trailing "end" is lost entirely.
    EXPECT_EQ(std::string(old.name), std::string(47, 'n'));
    EXPECT_EQ(old.values[1], 9);
    // values[1] is copied across, and bytes12[0] lands in bytes60[0] of the older form.
    EXPECT_EQ(old.bytes60[0], 7);
}

TEST_F(FinPIBookmarkTest, TheOlderFormTakesTheNameWithoutItsCaretCommands) {
    FinPIBookmark bookmark(1);
    bookmark.SetName(u"^font(Times)^size(14)Adagio");
    FinPIBookmarkPre2012 old(1, 0);
    bookmark.CopyToOldStruct(old);
    EXPECT_EQ(std::string(old.name), "Adagio");
}

TEST_F(FinPIBookmarkTest, DeletingABookmarkDeletesItsName) {
    const CMPER number = Created(u"Trio");
    FinPIBookmark loaded(number);
    ASSERT_TRUE(loaded.Load());
    const twobyte text = loaded.textNumber;
    ASSERT_TRUE(loaded.Delete());
    EXPECT_FALSE(RawTextExists(text));
    EXPECT_FALSE(FinPIBookmark(number).Load());
}

TEST_F(FinPIBookmarkTest, ACreateTheHostRefusesFails) {
    FXSim_FailCall("FX_CreateEData", 0, EDTBookmarkPre2012_TAG, 0);
    FinPIBookmark bookmark(FinPIBookmark::kNewCmper);
    bookmark.SetName(u"Refused");
    EXPECT_FALSE(bookmark.Create());
    EXPECT_FALSE(FinPIBookmark(1).Load());
}

TEST_F(FinPIBookmarkTest, TheSerializedNameIsBoundedByTheSizesGiven) {
    FinPIBookmark bookmark(1);
    bookmark.SetName(u"Fine");
    char16_t out[3] = {u'?', u'?', u'?'};
    // A bound of 4 lets through two UTF-16 units: "Fi" is written and out[2] keeps its '?'.
    EXPECT_EQ(bookmark.GetSerializedDependentStruct(FinPIBookmark::kNameField, 2, out, 4), 10);
    EXPECT_EQ(std::u16string(out, 3), u"Fi?");

    // A value without a terminator inside its size is read up to its size, never beyond.
    const char16_t value[] = {u'A', u'B', u'C', u'D'};
    // Four bytes hold only A and B, and with no terminator inside them the name becomes "AB".
    ASSERT_TRUE(bookmark.PutSerializedDependentStruct(FinPIBookmark::kNameField, 2, value, 4));
    EXPECT_EQ(bookmark.Name(), u"AB");
}

TEST_F(FinPIBookmarkTest, TheOlderFormsBlockSerializesAsZeros) {
    FinPIBookmark bookmark(1);
    unsigned char block[80];
    std::memset(block, 0xEE, sizeof block);
    // The block fills exactly 72 bytes with zeros and leaves byte 72 as it was. Field 5 is not a
    // known field, so get returns 0 and put returns false.
    EXPECT_EQ(bookmark.GetSerializedDependentStruct(FinPIBookmark::kOldBlockField, 2, block, 80), 72);
    EXPECT_EQ(block[0], 0);
    EXPECT_EQ(block[71], 0);
    EXPECT_EQ(block[72], 0xEE);
    EXPECT_TRUE(bookmark.PutSerializedDependentStruct(FinPIBookmark::kOldBlockField, 2, block, 72));
    EXPECT_EQ(bookmark.GetSerializedDependentStruct(5, 2, block, 80), 0);
    EXPECT_FALSE(bookmark.PutSerializedDependentStruct(5, 2, block, 72));
}

}  // namespace
