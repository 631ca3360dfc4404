// Stored items in the settings store: the current form byte for byte, older forms brought into it, records
// that are refused, the key numbers of pages, and whether a group can be pasted.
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

template <class T>
T At(const Bytes& bytes, std::size_t offset) {
    T value{};
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}
template <class T>
T At(const Mirabec::PrefData* data, std::size_t offset) {
    T value{};
    std::memcpy(&value, reinterpret_cast<const unsigned char*>(data) + offset, sizeof value);
    return value;
}
Bytes Whole(const Mirabec::PrefData* data) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(data);
    return Bytes(bytes, bytes + data->totalSize);
}

class MirabecStoredItemsTest : public MirabecItemsTest {
protected:
    // The record read back, in the current form; empty when refused.
    Bytes ReadBack(short item) {
        Mirabec::PrefData* data = m_plugin->GetPrefItemFromCfg(item, 0);
        Bytes bytes = data ? Whole(data) : Bytes{};
        Mirabec::FreePrefData(data);
        return bytes;
    }
};

// Copying the layers of a document stores the header and one entry per layer, every field where it lies.
TEST_F(MirabecStoredItemsTest, CopiedItemIsStoredFieldByField) {
    NewDoc("Source");
    const Bytes layer2{0x11, 0x22, 0x80, 0x00};
    SaveRecord('pfLA', PrefsId(2), layer2);
    ASSERT_TRUE(CopyGroup(4));  // the layers

    const Bytes stored = StoredBytes(kLayerItem, 0);
    ASSERT_EQ(stored.size(), 66u + 4 * (4 + 4));
    EXPECT_EQ(At<twobyte>(stored, 0), 0);
    EXPECT_EQ(At<utwobyte>(stored, 2), 66);
    EXPECT_EQ(At<ufourbyte>(stored, 4), kCurrentHost);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(stored.data() + 8)), "Source");
    EXPECT_EQ(stored[55], 0);
    EXPECT_EQ(At<utwobyte>(stored, 56), 4);
    EXPECT_EQ(At<utwobyte>(stored, 58), 0);
    EXPECT_EQ(At<ufourbyte>(stored, 60), stored.size());
    EXPECT_EQ(At<twobyte>(stored, 64), 4);
    for (int layer = 0; layer < 4; ++layer) {
        const std::size_t entry = 66 + 8 * static_cast<std::size_t>(layer);
        EXPECT_EQ(At<utwobyte>(stored, entry), layer);
        EXPECT_EQ(At<utwobyte>(stored, entry + 2), 4);
        EXPECT_EQ(Bytes(stored.begin() + static_cast<long>(entry) + 4,
                        stored.begin() + static_cast<long>(entry) + 8),
                  LoadRecord('pfLA', PrefsId(static_cast<CMPER>(layer))));
    }
    // Read back unchanged.
    EXPECT_EQ(ReadBack(kLayerItem), stored);
}

// A 66-byte header of entry format 2 (heads of a number only) with a legacy entry size of 12.
TEST_F(MirabecStoredItemsTest, NumberOnlyHeadsGainTheirSize) {
    StoredRecord record{.entryFormat = 2, .legacyEntrySize = 12, .count = 3};
    for (CMPER number : {4, 9, 17}) {
        const Bytes entry = Entry(2, number, Counting(12, static_cast<unsigned char>(number)));
        record.entries.insert(record.entries.end(), entry.begin(), entry.end());
    }
    StoreBytes(kOtherOcItem, 0, record.Build());

    const Bytes converted = ReadBack(kOtherOcItem);
    ASSERT_EQ(converted.size(), 66u + 3 * 16);
    EXPECT_EQ(At<utwobyte>(converted, 2), 66);
    EXPECT_EQ(At<utwobyte>(converted, 56), 4);
    EXPECT_EQ(At<ufourbyte>(converted, 60), 66u + 3 * 16);
    EXPECT_EQ(At<twobyte>(converted, 64), 3);
    std::size_t at = 66;
    for (CMPER number : {4, 9, 17}) {
        EXPECT_EQ(At<utwobyte>(converted, at), number);
        EXPECT_EQ(At<utwobyte>(converted, at + 2), 12);
        EXPECT_EQ(Bytes(converted.begin() + static_cast<long>(at) + 4,
                        converted.begin() + static_cast<long>(at) + 16),
                  Counting(12, static_cast<unsigned char>(number)));
        at += 16;
    }
    // The store keeps the record as it was written.
    EXPECT_EQ(StoredBytes(kOtherOcItem, 0), record.Build());
}

// A 56-byte header of a 24-byte item holding 48 bytes: two entries numbered from the item's first number.
TEST_F(MirabecStoredItemsTest, BareEntriesAreNumberedFromTheFirstNumber) {
    StoredRecord record{.headerSize = 56, .entries = Counting(48)};
    StoreBytes(kOcItem, 0, record.Build());

    const Bytes converted = ReadBack(kOcItem);
    ASSERT_EQ(converted.size(), 66u + 56);
    EXPECT_EQ(At<twobyte>(converted, 0), 0);
    EXPECT_EQ(At<utwobyte>(converted, 58), 0);
    EXPECT_EQ(At<ufourbyte>(converted, 60), 66u + 56);
    EXPECT_EQ(At<twobyte>(converted, 64), 2);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(converted.data() + 8)), "Source");
    EXPECT_EQ(At<utwobyte>(converted, 66), 1);
    EXPECT_EQ(At<utwobyte>(converted, 68), 24);
    EXPECT_EQ(Bytes(converted.begin() + 70, converted.begin() + 94), Counting(24));
    EXPECT_EQ(At<utwobyte>(converted, 94), 2);
    EXPECT_EQ(At<utwobyte>(converted, 96), 24);
    EXPECT_EQ(Bytes(converted.begin() + 98, converted.end()), Counting(24, 25));
}

// Records that are no stored item of any version this one reads.
struct RefusedCase {
    const char* label;
    short item;
    Bytes bytes;
    std::string shown;  // the alert or error text shown
};

class MirabecRefusedItemTest : public MirabecStoredItemsTest,
                               public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(MirabecRefusedItemTest, IsNotRead) {
    const RefusedCase& c = GetParam();
    StoreBytes(c.item, 0, c.bytes);
    ExpectAlert(c.shown);
    EXPECT_EQ(m_plugin->GetPrefItemFromCfg(c.item, 0), nullptr);
    EXPECT_EQ(Alerts().size(), 1u);
}

Bytes WithTotal(StoredRecord record, ufourbyte total) {
    record.total = total;
    return record.Build();
}
Bytes CurrentWith(twobyte count, const Bytes& entries) {
    return StoredRecord{.count = count, .entries = entries}.Build();
}
Bytes Bare(twobyte legacyTotal, const Bytes& entries) {
    return StoredRecord{.headerSize = 56, .legacyTotal = legacyTotal, .entries = entries}.Build();
}

const std::string kFunction = "Mirabec::GetPrefItemFromCfg: ";
const std::string kSizeText = kFunction + "Size Read does not match Stored Size Read";
const std::string kNewerText =
    "These stored settings were copied by a newer version of Mirabec and cannot be read.";
const std::string kUnreadable = kFunction + "Stored item cannot be read.";
const std::string kSourceOverrun = kFunction + "Source overrun while updating Item Header Size.";

INSTANTIATE_TEST_SUITE_P(
    Records, MirabecRefusedItemTest,
    ::testing::Values(
        RefusedCase{"TotalAbove", kOtherOcItem,
                    WithTotal({.count = 1, .entries = Entry(4, 1, Counting(12))}, 83), kSizeText},
        RefusedCase{"LegacyTotalBelow", kOcItem, Bare(60, Counting(24)), kSizeText},
        RefusedCase{"TooShortForAHeader", kOcItem, Bytes{3, 0, 66}, kSizeText},
        RefusedCase{"HeaderBeyondTheBytes", kOcItem, Bytes{4, 0, 56, 0}, kSizeText},
        RefusedCase{"Header67", kOtherOcItem, StoredRecord{.headerSize = 67}.Build(), kNewerText},
        RefusedCase{"Format5", kOtherOcItem, StoredRecord{.entryFormat = 5}.Build(), kNewerText},
        RefusedCase{"Header57", kOtherOcItem, StoredRecord{.headerSize = 57}.Build(), kUnreadable},
        RefusedCase{"Format3", kOtherOcItem, StoredRecord{.entryFormat = 3}.Build(), kUnreadable},
        RefusedCase{"NegativeCount", kOtherOcItem, CurrentWith(-1, {}), kUnreadable},
        RefusedCase{"NegativeLegacyCount", kOtherOcItem,
                    StoredRecord{.entryFormat = 2, .legacyEntrySize = 12, .count = -2}.Build(), kUnreadable},
        RefusedCase{"NegativeEntrySize", kOtherOcItem,
                    StoredRecord{.headerSize = 60,
                                 .entryFormat = 2,
                                 .legacyEntrySize = -12,
                                 .entries = Entry(2, 1, Counting(12))}
                        .Build(),
                    kUnreadable},
        // No entry size and no head: the entries cannot be counted.
        RefusedCase{"ZeroEntrySize", kStaffItem, Bare(0, Counting(10)), kUnreadable},
        RefusedCase{"ZeroLegacyEntrySize", kOtherOcItem,
                    StoredRecord{.headerSize = 60, .entryFormat = 0, .entries = Counting(10)}.Build(),
                    kUnreadable},
        RefusedCase{"CountBeyondTheEntries", kOtherOcItem, CurrentWith(2, Entry(4, 1, Counting(12))),
                    kSourceOverrun},
        RefusedCase{"ConvertedCountBeyondTheEntries", kOtherOcItem,
                    StoredRecord{.entryFormat = 2, .legacyEntrySize = 12, .count = 3, .entries = Counting(28)}
                        .Build(),
                    kSourceOverrun}),
    CaseLabel);

// An entry whose size reaches past the stored bytes.
TEST_F(MirabecStoredItemsTest, EntrySizePastTheEndIsRefused) {
    Bytes entry = Entry(4, 1, Counting(12));
    entry[2] = 13;
    StoreBytes(kOtherOcItem, 0, CurrentWith(1, entry));
    ExpectAlert(kSourceOverrun);
    EXPECT_EQ(m_plugin->GetPrefItemFromCfg(kOtherOcItem, 0), nullptr);
}

// Page 125 is the last whose key numbers fit in 16 bits; a higher page has no key, and nothing done on it
// reaches the store, least of all a delete with a negative number.
TEST_F(MirabecStoredItemsTest, PagesBeyond125HaveNoKey) {
    NewDoc("Source");
    Mirabec::PrefData header{};
    ASSERT_EQ(m_plugin->GetPrefItemFromDoc(kLayerItem, &header, 1, 0, 0), 4);
    Mirabec::PrefData* data = Mirabec::NewPrefData(header.totalSize);
    ASSERT_EQ(m_plugin->GetPrefItemFromDoc(kLayerItem, data, 0, 0, 4), 4);

    ASSERT_TRUE(m_plugin->PutPrefItemToCfg(Mirabec::kItemCount - 1, data, 125));
    EXPECT_EQ(KeyNumber(Mirabec::kItemCount - 1, 125), 32761);
    EXPECT_EQ(StoredBytes(Mirabec::kItemCount - 1, 125), Whole(data));
    ASSERT_TRUE(m_plugin->PutPrefItemToCfg(kLayerItem, data, 0));

    EXPECT_FALSE(m_plugin->PutPrefItemToCfg(kLayerItem, data, 126));
    EXPECT_FALSE(m_plugin->PutPrefItemToCfg(kLayerItem, data, 0xFFFF));
    EXPECT_EQ(m_plugin->GetPrefItemSizeFromCfg(kLayerItem, 126), 0);
    EXPECT_EQ(m_plugin->GetPrefItemFromCfg(kLayerItem, 0xFFFF), nullptr);
    m_plugin->DelPrefItemFromCfg(kLayerItem, 126);
    m_plugin->DelPrefItemFromCfg(Mirabec::kItemCount - 1, 0xFFFF);
    EXPECT_EQ(StoredBytes(kLayerItem, 0), Whole(data));
    EXPECT_EQ(StoredBytes(Mirabec::kItemCount - 1, 125), Whole(data));

    m_plugin->DelPrefItemFromCfg(kLayerItem, 0);
    EXPECT_TRUE(StoredBytes(kLayerItem, 0).empty());
    EXPECT_EQ(StoredBytes(Mirabec::kItemCount - 1, 125), Whole(data));
    Mirabec::FreePrefData(data);
}

TEST_F(MirabecStoredItemsTest, GroupIsPastableWhenEveryItemHasEntries) {
    EXPECT_FALSE(m_plugin->IsItemPastable(kLayerMenuItem));
    StoreBytes(kLayerItem, 0, StoredRecord{}.Build());
    EXPECT_FALSE(m_plugin->IsItemPastable(kLayerMenuItem));
    StoreBytes(kLayerItem, 0, CurrentWith(1, Entry(4, 0, Counting(4))));
    EXPECT_TRUE(m_plugin->IsItemPastable(kLayerMenuItem));
    EXPECT_FALSE(m_plugin->IsItemPastable(26));

    // Menu item 26 holds items 11 and 12 on this host: one of them empty is not pastable.
    StoreBytes(kOtherOcItem, 0, CurrentWith(1, Entry(4, 1, Counting(12))));
    StoreBytes(kOcItem, 0, StoredRecord{}.Build());
    EXPECT_FALSE(m_plugin->IsItemPastable(26));
    StoreBytes(kOcItem, 0, CurrentWith(1, Entry(4, 1, Counting(24))));
    EXPECT_TRUE(m_plugin->IsItemPastable(26));
}

// A record newer than this version leaves its group unpastable.
TEST_F(MirabecStoredItemsTest, NewerRecordIsNotPastable) {
    StoreBytes(kLayerItem, 0, StoredRecord{.headerSize = 67}.Build());
    ExpectAlert(kNewerText);
    EXPECT_FALSE(m_plugin->IsItemPastable(kLayerMenuItem));
}

}  // namespace
}  // namespace mirabec_items

namespace mirabec_items {
namespace {

// Serialized blocks have any length, so an entry may start at an odd byte.
TEST_F(MirabecStoredItemsTest, EntriesAtOddBytesAreReadWhole) {
    Bytes entries = Entry(4, 1, Counting(3));
    const Bytes second = Entry(4, 2, Counting(5, 9));
    entries.insert(entries.end(), second.begin(), second.end());
    const Bytes record = StoredRecord{.count = 2, .entries = entries}.Build();
    StoreBytes(kStaffItem, 0, record);
    EXPECT_EQ(ReadBack(kStaffItem), record);
}

}  // namespace
}  // namespace mirabec_items
