// Mirabec's settings record, stored with any bytes and any length in this build's preferences domain or in
// the other byte order's, which the conversion pass then takes over: read through ReadConfig it always
// becomes a whole record of the current layout, and the window's group pop-up built from it lists only
// the groups shown that the host supports, with a current group that is one of them.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FinPIConfigConverter.h"
#include "FinPIException.h"
#include "FinPIUtil.h"
#include "FrameworkHost.h"
#include "FuzzSupport.h"
#include "Mirabec.h"
#include "platform/Preferences.h"
#include "platform/Windows.h"

namespace {

constexpr int kPopUp = 6;
// Host versions to open the window under: an old host, one without the newest groups, the newest.
constexpr ufourbyte kHosts[] = {0x04000107, 0x0A000000, 0x0D000000, 0x11000000};

// The window's items as its resource has them: buttons, texts, the pop-up (6) and the box (11).
platform::windows::Window OpenWindow() {
    std::vector<platform::ItemSpec> items(15);
    for (std::size_t i = 0; i < items.size(); ++i) {
        items[i].rect = {10, static_cast<std::int32_t>(10 + 20 * i), 300,
                         static_cast<std::int32_t>(28 + 20 * i)};
    }
    items[kPopUp - 1].kind = platform::ItemKind::PopUp;
    items[10].kind = platform::ItemKind::CheckBox;
    items[10].maximum = 1;
    return platform::windows::create(platform::DialogTemplate{u"Mirabec", 440, 320, {80, 80}}, items);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::StartFrameworkHost();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::ResetFrameworkState();
    fuzz::Input input(data, size);
    const std::uint8_t choice = input.Byte();
    const bool otherOrder = (choice & 1) != 0;
    const ufourbyte host = kHosts[(choice >> 1) % std::size(kHosts)];
    const std::string record = input.Rest();
    const std::string key = FinPIUtil::PREFKEY_NAME('QLCF', Mirabec::kSettingsNumber, "Mirabec");
    platform::prefs::setData(otherOrder ? FinPIUtil::OtherByteOrderPrefsDomain() : FinPIUtil::PrefsDomain(),
                             key, record.data(), record.size());
    FinPIConfigConverter::PassDone = 0;
    FinPIConfigConverter::CheckConvertSettings();

    FinPI::FinaleVersion = host;
    Mirabec mirabec(nullptr, Mirabec::kBaseID, 0, Mirabec::kName);
    mirabec.ReadConfig();
    const MirabecConfig& config = mirabec.Config();
    fuzz::Require(config.recordSize == MirabecConfig::kRecordSize, "a record read has the current size");
    fuzz::Require((config.flags & MirabecConfig::kMaskMigrated) != 0, "a record read is migrated");
    if (!otherOrder) {
        for (std::size_t word = 0; word < MirabecConfig::kMaskWords; ++word) {
            fuzz::Require(record.size() >= offsetof(MirabecConfig, groupMask) + 2 * (word + 1) ||
                              config.groupMask[word] == 0xFFFF,
                          "a mask word the record does not hold shows every group of it");
        }
    }

    const platform::windows::Window window = OpenWindow();
    mirabec.BuildIDWhich(window);
    int shown = 0;
    for (short m = 1; m <= Mirabec::kLastMenuItem; ++m) {
        if (mirabec.IsMenuItemVisible(m)) {
            ++shown;
        }
    }
    fuzz::Require(platform::windows::popupEntryCount(window, kPopUp) == 2 + shown,
                  "the pop-up lists its command, the separator and every group shown");
    const short current = mirabec.CurrentGroup();
    if (shown > 0) {
        fuzz::Require(current >= 0 && mirabec.IsMenuItemVisible(Mirabec::prefGroup[current].menuItem),
                      "the current group is one the pop-up shows");
        fuzz::Require(!FinPIPendingError::HasError(), "a pop-up with groups raises nothing");
    } else {
        fuzz::Require(FinPIPendingError::HasError(), "a pop-up without groups says so");
    }
    platform::windows::dispose(window);
    FinPIPendingError::Discard();
    return 0;
}
