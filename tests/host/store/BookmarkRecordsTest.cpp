// Bookmarks pass in two forms: the stored one names a raw text for the name, the older one carries the
// name inside as 8-bit text.
#include <cstring>
#include <string>

#include "EngineTest.h"
#include "FXRecords.h"
#include "RecordTestHelpers.h"

namespace {

// Tag of the raw UTF-16 text that a stored bookmark's textNumber names.
constexpr EXTAG kName = 'txbm';

class BookmarkRecordsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_NE(FXSim_NewDocument("bookmarks", 1, 1), 0);
    }

    // Writes an older-form bookmark under the stored tag with the older version number, so the
    // engine must convert it. create picks FX_CreateEData for a new number and FX_SaveEData for an
    // existing one. strncpy leaves the last name byte zero, and values[0] = 11 and bytes60[3] = 9
    // act as markers checked after conversion.
    static bool PutOld(CMPER number, const char* name, bool create) {
        EDTBookmarkPre2012 old{};
        std::strncpy(old.name, name, sizeof old.name - 1);
        old.values[0] = 11;
        old.bytes60[3] = 9;
        EDataID id = OtherId(number, 0);
        const auto call = create ? FX_CreateEData : FX_SaveEData;
        return call(EDTBookmark2012_TAG, &id, &old, sizeof old, EDTBookmarkPre2012_VERSION) != 0;
    }

    // Loads the bookmark in the stored form and expects the full record size back.
    static EDTBookmark2012 Stored(CMPER number) {
        EDTBookmark2012 bookmark{};
        EDataID id = OtherId(number, 0);
        ufourbyte size = sizeof bookmark;
        EXPECT_TRUE(FX_LoadEData(EDTBookmark2012_TAG, &id, &bookmark, &size, EDTBookmark2012_VERSION));
        EXPECT_EQ(size, sizeof bookmark);
        return bookmark;
    }

    // Reads the name text as UTF-16 units and cuts it at the first zero.
    static std::u16string NameText(twobyte number) {
        const Bytes bytes = Load(kName, OtherId(static_cast<CMPER>(number), 0));
        std::u16string units(bytes.size() / 2, u'\0');
        std::memcpy(units.data(), bytes.data(), units.size() * 2);
        return units.substr(0, units.find(u'\0'));
    }
};

TEST_F(BookmarkRecordsTest, TheOlderFormIsStoredWithItsNameAsARawText) {
    ASSERT_TRUE(PutOld(2, "Caf\x8E", true));
    const EDTBookmark2012 stored = Stored(2);
    EXPECT_EQ(stored.values[0], 11);
    // The older form's bytes60[3] lands in the stored form's bytes12[3].
    EXPECT_EQ(stored.bytes12[3], 9);
    // The 8-bit name byte comes back as U+00E9 in the raw text.
    EXPECT_EQ(NameText(stored.textNumber), u"Caf\u00E9");

    // Saved again in the older form, it keeps its raw text and renames it.
    ASSERT_TRUE(PutOld(2, "Fine", false));
    EXPECT_EQ(Stored(2).textNumber, stored.textNumber);
    EXPECT_EQ(NameText(stored.textNumber), u"Fine");
}

TEST_F(BookmarkRecordsTest, AStoredBookmarkIsHandedOutInTheOlderFormWithItsNameCut) {
    ASSERT_TRUE(PutOld(1, "x", true));
    const twobyte text = Stored(1).textNumber;
    // A 60-unit name is given out in the older form cut to 47 characters.
    const std::u16string longName(60, u'y');
    Bytes bytes(longName.size() * 2 + 2, 0);
    std::memcpy(bytes.data(), longName.data(), longName.size() * 2);
    ASSERT_TRUE(Save(kName, OtherId(static_cast<CMPER>(text), 0), bytes));

    EDTBookmarkPre2012 old{};
    EDataID id = OtherId(1, 0);
    ufourbyte size = sizeof old;
    ASSERT_TRUE(FX_LoadEData(EDTBookmark2012_TAG, &id, &old, &size, EDTBookmarkPre2012_VERSION));
    EXPECT_EQ(size, sizeof old);
    EXPECT_EQ(std::string(old.name), std::string(47, 'y'));
    EXPECT_EQ(old.values[0], 11);
}

}  // namespace
