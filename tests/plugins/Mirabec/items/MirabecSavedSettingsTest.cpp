// Mirabec's settings record as read for its own menu item and for a saved setting, and the stored items of
// a saved setting's page: copied from the own page, and deleted with the saved setting.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "FinPIException.h"
#include "FinPIUtil.h"
#include "MirabecItemsTest.h"
#include "SavedSettingsFixture.h"

namespace mirabec_items {
namespace saved_settings {

constexpr short kLayerItem = 4;  // 'pfLA', 4 bytes
constexpr short kOcItem = 11;    // 'otOC', 12 bytes
constexpr short kSavedPage = 3;  // the saved setting's window id
constexpr short kFarPage = 126;  // a page without keys

Bytes RecordBytes(const MirabecConfig& config) {
    Bytes bytes(sizeof config);
    std::memcpy(bytes.data(), &config, sizeof config);
    return bytes;
}

MirabecConfig Unmigrated() {
    MirabecConfig config{};
    config.currentGroup = 23;
    config.recordSize = 42;
    std::fill(std::begin(config.groupMask), std::end(config.groupMask), utwobyte{0xFFFF});
    return config;
}

bool Shown(const MirabecConfig& config, int group) {
    return (config.groupMask[group / 16] & (1u << (group % 16))) != 0;
}

class MirabecSavedSettingsTest : public MirabecItemsTest {
protected:
    // A fresh object reading the record for its own item (index 0) or for saved setting 1.
    const MirabecConfig& ReadAs(short savedSetting) {
        m_plugin = std::make_unique<Mirabec>(nullptr, Mirabec::kBaseID, 0, Mirabec::kName);
        m_plugin->SetSavedSetting(savedSetting, kSavedPage, u"Ties only");
        m_plugin->ReadConfig();
        return m_plugin->Config();
    }
    static void StoreOwn(const MirabecConfig& config) {
        const Bytes bytes = RecordBytes(config);
        ASSERT_NE(FinPIUtil::QLFX_PutSettings('QLCF', Mirabec::kSettingsNumber, bytes.data(),
                                              static_cast<long>(bytes.size()), "Mirabec", 1),
                  0);
    }
    static Bytes Item(std::size_t entryBytes, unsigned char first) {
        StoredRecord record;
        record.count = 1;
        record.entries = Entry(4, 0, Counting(entryBytes, first));
        return record.Build();
    }
};

// The newest three groups came after saved settings first kept their masks: a saved setting whose record
// was never migrated does not show them, the plug-in's own item does. Either way the record is migrated.
TEST_F(MirabecSavedSettingsTest, AnUnmigratedSavedSettingHidesTheNewestGroups) {
    StoreOwn(Unmigrated());
    StoreSavedSetting(Mirabec::kSettingsNumber, 1,
                      {"Ties only", 0, 0, kSavedPage, RecordBytes(Unmigrated())});
    for (const short index : {0, 1}) {
        const MirabecConfig& config = ReadAs(index);
        EXPECT_NE(config.flags & MirabecConfig::kMaskMigrated, 0) << index;
        EXPECT_TRUE(Shown(config, 44)) << index;
        for (const int group : {45, 46, 47}) {
            EXPECT_EQ(Shown(config, group), index == 0) << "group " << group << ", saved setting " << index;
        }
    }
    // A migrated record keeps its mask.
    MirabecConfig migrated = Unmigrated();
    migrated.flags = MirabecConfig::kMaskMigrated;
    StoreSavedSetting(Mirabec::kSettingsNumber, 1, {"Ties only", 0, 0, kSavedPage, RecordBytes(migrated)});
    EXPECT_TRUE(Shown(ReadAs(1), 46));
}

TEST_F(MirabecSavedSettingsTest, SavedSettingPageGetsCopiesAndLosesThemWithTheSetting) {
    const Bytes layers = Item(4, 1);
    const Bytes oc = Item(12, 9);
    StoreBytes(kLayerItem, 0, layers);
    StoreBytes(kOcItem, 0, oc);
    m_plugin->OnCopyToSavedSetting(kSavedPage);
    EXPECT_EQ(StoredBytes(kLayerItem, kSavedPage), layers);
    EXPECT_EQ(StoredBytes(kOcItem, kSavedPage), oc);
    EXPECT_TRUE(StoredBytes(kLayerItem + 1, kSavedPage).empty());
    m_plugin->OnSavedSettingDelete(kSavedPage);
    EXPECT_TRUE(StoredBytes(kLayerItem, kSavedPage).empty());
    EXPECT_TRUE(StoredBytes(kOcItem, kSavedPage).empty());
    // The own page keeps its items.
    EXPECT_EQ(StoredBytes(kLayerItem, 0), layers);
    EXPECT_EQ(StoredBytes(kOcItem, 0), oc);
}

// A page whose items cannot be stored parks one write error and tries every item.
TEST_F(MirabecSavedSettingsTest, CopyToAPageWithoutKeysParksAWriteError) {
    StoreBytes(kLayerItem, 0, Item(4, 1));
    StoreBytes(kOcItem, 0, Item(12, 9));
    m_plugin->OnCopyToSavedSetting(kFarPage);
    const std::unique_ptr<FinPIException> parked = FinPIPendingError::Take();
    ASSERT_NE(parked, nullptr);
    EXPECT_EQ(parked->Code(), 29990);
    EXPECT_STREQ(parked->FunctionName(), "Mirabec::OnCopyToSavedSetting");
}

}  // namespace saved_settings
}  // namespace mirabec_items
