// The items' edge cases: where a walk through a document's records starts and stops, entries written raw
// or refused, the fix-ups for the running host, and pastes refused part-way or before any entry.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "CaseNames.h"
#include "FXFunctions.h"
#include "FXSim.h"
#include "MirabecItemsTest.h"
#include "RecordIds.h"

namespace mirabec_items {
namespace {

using case_names::PrintTo;

const std::string kNothingFound = "Nothing of this group was found in the document.";
const std::string kWrongSize =
    "The stored settings have another size than this host version keeps and cannot be pasted.";

class MirabecItemEdgesTest : public MirabecItemsTest {
protected:
    // The item read out of the current document: the numbers of its entries; none when nothing was read.
    std::vector<CMPER> EntryNumbers(short item) {
        Mirabec::PrefData header{};
        const short count = m_plugin->GetPrefItemFromDoc(item, &header, 1, 1, 0);
        if (count < 1 || header.count < 1) {
            return {};
        }
        Mirabec::PrefData* data = Mirabec::NewPrefData(header.totalSize);
        EXPECT_EQ(m_plugin->GetPrefItemFromDoc(item, data, 0, 1, count), count);
        std::vector<CMPER> numbers;
        std::size_t at = Mirabec::PrefData::kHeaderSize;
        const auto* bytes = reinterpret_cast<const unsigned char*>(data);
        for (short i = 0; i < data->count; ++i) {
            Mirabec::ItemData entry{};
            std::memcpy(&entry, bytes + at, sizeof entry);
            numbers.push_back(entry.number);
            at += sizeof entry + entry.size;
        }
        EXPECT_EQ(at, data->totalSize);
        Mirabec::FreePrefData(data);
        return numbers;
    }
    // Stores an item of the given entries on page 0.
    static void StoreEntries(short item, const std::vector<std::pair<CMPER, Bytes>>& entries) {
        StoredRecord record{.count = static_cast<twobyte>(entries.size())};
        for (const auto& [number, data] : entries) {
            const Bytes entry = Entry(4, number, data);
            record.entries.insert(record.entries.end(), entry.begin(), entry.end());
        }
        StoreBytes(item, 0, record.Build());
    }
    bool Paste(short item) {
        Mirabec::PrefData* stored = m_plugin->GetPrefItemFromCfg(item, 0);
        EXPECT_NE(stored, nullptr);
        const bool written = stored && m_plugin->PutPrefItemToDoc(item, stored);
        Mirabec::FreePrefData(stored);
        return written;
    }
};

Bytes Bookmark(utwobyte measure) {
    Bytes bytes(24);
    std::memcpy(bytes.data(), &measure, sizeof measure);
    return bytes;
}

// Bookmarks are read from number 0x8000 on; the walk steps on past a missing first one.
struct BookmarkCase {
    const char* label;
    std::vector<CMPER> stored;
    std::vector<CMPER> read;
};
class MirabecBookmarkWalkTest : public MirabecItemEdgesTest,
                                public ::testing::WithParamInterface<BookmarkCase> {};

TEST_P(MirabecBookmarkWalkTest, ReadsTheBookmarksFrom0x8000) {
    NewDoc("Source");
    for (const CMPER number : GetParam().stored) {
        SaveRecord('SOBK', OtherId(number, 0), Bookmark(static_cast<utwobyte>(number & 0xFF)), 0x11000000);
    }
    EXPECT_EQ(EntryNumbers(kBookmarkItem), GetParam().read);
}

INSTANTIATE_TEST_SUITE_P(
    Bookmarks, MirabecBookmarkWalkTest,
    ::testing::Values(BookmarkCase{"FirstThere", {5, 0x8000, 0x8001, 0xFFFE}, {0x8000, 0x8001, 0xFFFE}},
                      BookmarkCase{"FirstMissing", {5, 0x9000, 0xC000}, {0x9000, 0xC000}},
                      BookmarkCase{"NoneFromThere", {5, 0x7FFF}, {}}),
    CaseLabel);

// A missing first record does not end the walk of an iterating item; a later gap ends it.
TEST_F(MirabecItemEdgesTest, LayerWalkGoesOnPastAMissingFirstAndStopsAtALaterGap) {
    NewDoc("Source");
    EXPECT_EQ(EntryNumbers(kLayerItem), (std::vector<CMPER>{0, 1, 2, 3}));
    EDataID id = PrefsId(2);
    ASSERT_NE(FX_DeleteEData('pfLA', &id, 0x09000000), 0);
    EXPECT_EQ(EntryNumbers(kLayerItem), (std::vector<CMPER>{0, 1}));
    id = PrefsId(0);
    ASSERT_NE(FX_DeleteEData('pfLA', &id, 0x09000000), 0);
    EXPECT_EQ(EntryNumbers(kLayerItem), (std::vector<CMPER>{1}));
}

// A walk that does not iterate stops at its first gap.
TEST_F(MirabecItemEdgesTest, StaffNameWalkStopsAtTheFirstGap) {
    NewDoc("Source");
    EXPECT_EQ(EntryNumbers(kStaffNameItem).size(), 128u);
    EDataID id = PrefsId(50);
    ASSERT_NE(FX_DeleteEData('pfSN', &id, 0x09000000), 0);
    EXPECT_EQ(EntryNumbers(kStaffNameItem).size(), 49u);
}

// Clef definitions are read from 0 on, as many as the document's clef table holds.
TEST_F(MirabecItemEdgesTest, ClefDefinitionsAreReadUpToTheLastThatLoads) {
    NewDoc("Source");
    std::vector<CMPER> expected;
    for (CMPER clef = 0; LoadRecord('gbcf', PrefsId(clef), 0x11000000).size() == 20; ++clef) {
        expected.push_back(clef);
    }
    ASSERT_GE(expected.size(), 4u);
    EXPECT_EQ(EntryNumbers(0), expected);
}

// With eight layers offered, the layer item covers numbers 0 to 7.
TEST_F(MirabecItemEdgesTest, LayersFollowTheHostsLayerCount) {
    FXSim_SetMaxLayers(8);
    UseHostVersion(kCurrentHost);
    EXPECT_EQ(Mirabec::prefItem[kLayerItem].last, 7);
    NewDoc("Source");
    EXPECT_EQ(EntryNumbers(kLayerItem), (std::vector<CMPER>{0, 1, 2, 3, 4, 5, 6, 7}));
    FXSim_SetMaxLayers(4);
    UseHostVersion(kCurrentHost);
    EXPECT_EQ(Mirabec::prefItem[kLayerItem].last, 3);
}

// Item 58 reads nothing: a copy finds nothing, and says so unless quiet.
TEST_F(MirabecItemEdgesTest, ItemThatReadsNothingFindsNothing) {
    UseHostVersion(0x0D000000);
    NewDoc("Source");
    Mirabec::PrefData header{};
    EXPECT_EQ(m_plugin->GetPrefItemFromDoc(kNothingItem, &header, 1, 1, 0), 1);
    EXPECT_EQ(header.count, 0);
    EXPECT_EQ(header.totalSize, 0u);
    ExpectAlert(kNothingFound);
    EXPECT_EQ(m_plugin->GetPrefItemFromDoc(kNothingItem, &header, 1, 0, 0), 0);
}

// The tables as the running host has them: from host word 0x0B00 the group of menu item 26 starts at item
// 11 and item 16 is the 48-byte record; fixing up again changes nothing.
struct FixUpCase {
    const char* label;
    ufourbyte host;
    ufourbyte groupMinimum;
    twobyte groupFirst;
    ufourbyte item11Layout;
    twobyte item16Size;
    EXTAG item16Tag;
};
class MirabecFixUpTest : public MirabecItemsTest, public ::testing::WithParamInterface<FixUpCase> {};

TEST_P(MirabecFixUpTest, TablesFitTheHost) {
    const FixUpCase& c = GetParam();
    for (int pass = 0; pass < 2; ++pass) {
        UseHostVersion(c.host);
        const short group = m_plugin->MenuItemToPrefGroup(26);
        ASSERT_EQ(group, 10);
        EXPECT_EQ(Mirabec::prefGroup[group].minVersion, c.groupMinimum);
        EXPECT_EQ(Mirabec::prefGroup[group].firstItem, c.groupFirst);
        EXPECT_EQ(Mirabec::prefItem[11].layoutVersion, c.item11Layout);
        EXPECT_EQ(Mirabec::prefItem[16].fixedSize, c.item16Size);
        EXPECT_EQ(Mirabec::prefItem[16].tag, c.item16Tag);
        EXPECT_EQ(Mirabec::prefItem[16].layoutVersion, c.item11Layout);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Hosts, MirabecFixUpTest,
    ::testing::Values(FixUpCase{"Word0A00", 0x0A000000, 0x03800300, 10, 0x09000000, 24, 0x4F02504C},
                      FixUpCase{"Word0B00", 0x0B000000, 0x0B000000, 11, 0x0B000000, 48, 0x4F04504C},
                      FixUpCase{"Word1100", kCurrentHost, 0x0B000000, 11, 0x0B000000, 48, 0x4F04504C}),
    CaseLabel);

TEST_F(MirabecItemEdgesTest, ItemOutsideEveryGroupHasNone) {
    ExpectAlert("Mirabec::PrefIndexToPrefGroup: Menu Item Not Found!");
    EXPECT_EQ(m_plugin->PrefIndexToPrefGroup(10), -1);
    ExpectAlert("Mirabec::MenuItemToPrefGroup: Menu Item Not Found!");
    EXPECT_EQ(m_plugin->MenuItemToPrefGroup(49), -1);
    // Reading item 10 on this host is reading an item of no group.
    NewDoc("Source");
    Mirabec::PrefData header{};
    ExpectAlert("Mirabec::PrefIndexToPrefGroup: Menu Item Not Found!");
    ExpectAlert("Mirabec::GetPrefItemFromDoc: Incompatible Finale version.");
    EXPECT_EQ(m_plugin->GetPrefItemFromDoc(10, &header, 1, 1, 0), 0);
}

TEST_F(MirabecItemEdgesTest, MenuItemIsVisibleForItsHostAndMask) {
    EXPECT_TRUE(m_plugin->IsMenuItemVisible(9));    // group 0
    EXPECT_FALSE(m_plugin->IsMenuItemVisible(18));  // file information: hosts up to 0x0C000000
    m_plugin->Config().groupMask[0] = 0xFFFE;
    EXPECT_FALSE(m_plugin->IsMenuItemVisible(9));
    UseHostVersion(0x0C000000);
    EXPECT_TRUE(m_plugin->IsMenuItemVisible(18));
    EXPECT_FALSE(m_plugin->IsMenuItemVisible(49));
}

TEST_F(MirabecItemEdgesTest, RecordIdsFollowTheIdKind) {
    const EDataID detail = m_plugin->GetEDataIDFor(44, 3);
    EXPECT_EQ(detail.words[0], 0);
    EXPECT_EQ(detail.words[1], 3);
    EXPECT_EQ(m_plugin->GetPrefNumberFromEDataID(44, detail), 3);
    const EDataID other = m_plugin->GetEDataIDFor(kOtherOcItem, 9);
    EXPECT_EQ(other.words[0], 9);
    EXPECT_EQ(other.words[1], 0);
    EXPECT_EQ(m_plugin->GetPrefNumberFromEDataID(kOtherOcItem, other), 9);

    Mirabec::prefItem[kOtherOcItem].idKind = 'xx';
    ExpectAlert("Mirabec::GetEDataIDFor: 1 Invalid EData ID type");
    const EDataID none = m_plugin->GetEDataIDFor(kOtherOcItem, 9);
    EXPECT_EQ(none.words[0], 0);
    ExpectAlert("Mirabec::GetPrefNumberFromEDataID: 2 Invalid EData ID type");
    EXPECT_EQ(m_plugin->GetPrefNumberFromEDataID(kOtherOcItem, other), 0);
    Mirabec::FixUpPrefItems();
    EXPECT_EQ(Mirabec::prefItem[kOtherOcItem].idKind, 'ot');
}

// A chord preference stored as the 12-byte struct of an older version is written raw; 11 bytes are no
// struct of any version.
TEST_F(MirabecItemEdgesTest, ShortChordPreferenceIsWrittenRawOrRefused) {
    NewDoc("Target");
    const Bytes before = LoadRecord('pfcp', PrefsId(0));
    StoreEntries(kChordItem, {{0, Counting(11)}});
    ExpectAlert(kWrongSize);
    EXPECT_FALSE(Paste(kChordItem));
    EXPECT_EQ(LoadRecord('pfcp', PrefsId(0)), before);

    StoreEntries(kChordItem, {{0, Counting(12)}});
    EXPECT_TRUE(Paste(kChordItem));
    EXPECT_EQ(LoadRecord('pfcp', PrefsId(0)), Counting(12));
}

// Grid and guide preferences keep the target's words at 84 and 86; an entry of another size is refused.
TEST_F(MirabecItemEdgesTest, GridsAndGuidesKeepTheTargetsTwoWords) {
    NewDoc("Target");
    Bytes target = LoadRecord('pfGG', PrefsId(0), 0x11000000);
    ASSERT_EQ(target.size(), 132u);
    target[84] = 0x12;
    target[87] = 0x34;
    SaveRecord('pfGG', PrefsId(0), target, 0x11000000);

    StoreEntries(kGridsItem, {{0, Counting(131)}});
    ExpectAlert(kWrongSize);
    EXPECT_FALSE(Paste(kGridsItem));

    StoreEntries(kGridsItem, {{0, Counting(132)}});
    EXPECT_TRUE(Paste(kGridsItem));
    Bytes expected = Counting(132);
    std::copy(target.begin() + 84, target.begin() + 88, expected.begin() + 84);
    EXPECT_EQ(LoadRecord('pfGG', PrefsId(0), 0x11000000), expected);
}

// A group over slots the target does not have is skipped without error.
TEST_F(MirabecItemEdgesTest, StaffGroupOverMissingSlotsIsSkipped) {
    UseHostVersion(0x0E000000);
    const utwobyte source = FXSim_NewDocument("Source", 3, 2);
    MakeCurrent(source);
    Bytes group(36);
    const twobyte words[] = {2, 3};
    std::memcpy(group.data(), words, sizeof words);
    SaveRecord('SDNG', DetailId(0, 1, 0), group);
    Mirabec::PrefData header{};
    ASSERT_EQ(m_plugin->GetPrefItemFromDoc(kStaffGroupItem, &header, 1, 1, 0), 1);
    Mirabec::PrefData* data = Mirabec::NewPrefData(header.totalSize);
    ASSERT_EQ(m_plugin->GetPrefItemFromDoc(kStaffGroupItem, data, 0, 1, 1), 1);
    ASSERT_TRUE(m_plugin->PutPrefItemToCfg(kStaffGroupItem, data, 0));
    Mirabec::FreePrefData(data);

    const utwobyte target = NewDoc("Target");
    const std::vector<std::string> before = RecordLines(target, {'SDNG', 'SOTX'});
    EXPECT_TRUE(Paste(kStaffGroupItem));
    EXPECT_EQ(RecordLines(target, {'SDNG', 'SOTX'}), before);
    EXPECT_EQ(Pending(), nullptr);
}

// A paste that fails after some entries keeps them and says how many were written; one that fails before
// any entry reports the record that could not be saved.
TEST_F(MirabecItemEdgesTest, PasteRefusedPartWayKeepsWhatWasWritten) {
    const utwobyte target = NewDoc("Target");
    StoreEntries(kToolItem, {{1, Counting(36, 1)}, {2, Counting(36, 2)}, {3, Counting(36, 3)}});
    FXSim_FailCall("FX_SaveEData", target, 'O\003&u', 3);
    ExpectAlert("Only part of Tool Options could be pasted: 2 entries were written.");
    EXPECT_TRUE(Paste(kToolItem));
    EXPECT_EQ(LoadRecord('O\003&u', OtherId(1, 0)), Counting(36, 1));
    EXPECT_EQ(LoadRecord('O\003&u', OtherId(2, 0)), Counting(36, 2));
    EXPECT_TRUE(LoadRecord('O\003&u', OtherId(3, 0)).empty());
    EXPECT_EQ(Pending(), nullptr);
}

TEST_F(MirabecItemEdgesTest, PasteRefusedBeforeAnyEntryReportsTheRecord) {
    const utwobyte target = NewDoc("Target");
    StoreEntries(kToolItem, {{1, Counting(36, 1)}, {2, Counting(36, 2)}});
    FXSim_FailCall("FX_SaveEData", target, 'O\003&u', 1);
    EXPECT_FALSE(Paste(kToolItem));
    EXPECT_TRUE(LoadRecord('O\003&u', OtherId(1, 0)).empty());
    EXPECT_EQ(PendingCode(), 29996);
    EXPECT_EQ(PendingFunction(), "Mirabec::PutPrefItemToDoc");
    EXPECT_EQ(PendingTag(), EXTAG{'O\003&u'});
}

}  // namespace
}  // namespace mirabec_items

namespace mirabec_items {
namespace {

// File information that cannot be written before any entry is said so, and the error its write parked is
// dropped unshown.
TEST_F(MirabecItemEdgesTest, RefusedFileInformationIsSaidSoAndItsErrorDropped) {
    UseHostVersion(0x0C000000);
    NewDoc("Source");
    Bytes header = LoadRecord('otHE', OtherId(1, 17));
    header[10] = 'T';
    SaveRecord('otHE', OtherId(1, 17), header);
    Mirabec::PrefData size{};
    ASSERT_EQ(m_plugin->GetPrefItemFromDoc(kFileInfoItem, &size, 1, 0, 0), 1);
    Mirabec::PrefData* data = Mirabec::NewPrefData(size.totalSize);
    ASSERT_EQ(m_plugin->GetPrefItemFromDoc(kFileInfoItem, data, 0, 0, 1), 1);
    ASSERT_TRUE(m_plugin->PutPrefItemToCfg(kFileInfoItem, data, 0));
    Mirabec::FreePrefData(data);

    const utwobyte target = NewDoc("Target");
    const std::vector<std::string> before = RecordLines(target, {'otHE'});
    FXSim_FailCall("FX_SaveEData", target, 'otHE', 0);
    ExpectAlert("The file information could not be pasted into this document.");
    EXPECT_FALSE(Paste(kFileInfoItem));
    EXPECT_EQ(Pending(), nullptr);
    EXPECT_EQ(RecordLines(target, {'otHE'}), before);
}

}  // namespace
}  // namespace mirabec_items
