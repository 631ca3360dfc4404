// Mirabec's construction, its settings record, and the names it shows and stores.
#include <algorithm>
#include <cstddef>
#include <string>

#include "FXBinding.h"
#include "FinPIException.h"
#include "FinPIFileInfo.h"
#include "FinPIUtil.h"
#include "FinPIUtilDocument.h"
#include "FinPIVarStringUtf16.h"
#include "Mirabec.h"

namespace {

constexpr const eUniChar16* kVersionText = u"4.04";
constexpr eUniChar16 kBullet = 0x2022;
// Groups 45 and up are hidden in a saved setting whose mask was never migrated.
constexpr int kFirstUnmigratedGroup = 45;
constexpr int kMaskBits = 16 * MirabecConfig::kMaskWords;

// Copies text into buf within max units, always terminated.
eUniChar16* CopyOut(eUniChar16* buf, ufourbyte max, const std::u16string& text) {
    if (max == 0) {
        return buf;
    }
    const std::size_t units = std::min<std::size_t>(text.size(), max - 1);
    std::copy_n(text.begin(), units, buf);
    buf[units] = 0;
    return buf;
}

}  // namespace

Mirabec::Mirabec(OpaqueWindowPtr* window, twobyte dialogId, twobyte menuIndex, const eUniChar16* name)
    : FinPIModeless(window, dialogId, menuIndex, name, kVersionText) {
    FixUpPrefItems();
}

Mirabec::~Mirabec() = default;

void Mirabec::ReadConfig() {
    const fourbyte stored = GetSettings(PlugInName());
    if (stored < 1) {
        *m_config = MirabecConfig{};
    }
    // A record too short to hold (a word of) the mask shows the groups the missing words stand for; a
    // record of the current group alone (below 3 bytes) thus shows every group.
    for (int word = 0; word < MirabecConfig::kMaskWords; ++word) {
        if (stored < static_cast<fourbyte>(offsetof(MirabecConfig, groupMask) + 2 * (word + 1))) {
            m_config->groupMask[word] = 0xFFFF;
        }
    }
    if ((m_config->flags & MirabecConfig::kMaskMigrated) == 0) {
        if (SavedSettingIndex() > 0) {
            for (int bit = kFirstUnmigratedGroup; bit < kMaskBits; ++bit) {
                m_config->groupMask[bit / 16] &= static_cast<utwobyte>(~(1u << (bit % 16)));
            }
        }
        m_config->flags |= MirabecConfig::kMaskMigrated;
    }
    m_config->recordSize = MirabecConfig::kRecordSize;
}

eUniChar16* Mirabec::GetCurDocName(eUniChar16* buf, ufourbyte max) const {
    if (max == 0) {
        return buf;
    }
    std::u16string name;
    if (FXBinding::GetCurrentViriziDocument() != 0) {
        // Only a name is asked for: a document whose file information does not load has no name part,
        // and the error its load parked is not this call's to report.
        FinPIFileInfo info;
        const FinPIPendingError::Watch watch;
        const bool loaded = info.Load() != 0;
        if (!loaded && watch.Parked()) {
            FinPIPendingError::Discard();
        }
        if (loaded) {
            char blockA[sizeof info.Values().blockA + 1] = {};
            std::copy_n(info.Values().blockA, sizeof info.Values().blockA, blockA);
            name = FinPIVarStringUtf16(blockA, 0).Text();
            name.resize(std::min<std::size_t>(name.size(), max - 1));
        }
        const long room = static_cast<long>(max) - static_cast<long>(name.size());
        if (room - 2 > 1) {
            long windowRoom = room - 2;
            if (!name.empty()) {
                name += u':';
                windowRoom = room - 3;
            }
            std::u16string window(static_cast<std::size_t>(windowRoom) + 1, u'\0');
            FinPIUtil::QLFX_GetCurDocName(window.data(), static_cast<ufourbyte>(windowRoom), nullptr, 1);
            name += window.c_str();
        }
    }
    return CopyOut(buf, max, name);
}

eUniChar16* Mirabec::GetIDWhichText(short m, eUniChar16* buf, ufourbyte max, short bullet) const {
    if (max == 0) {
        return buf;
    }
    std::u16string text;
    if (bullet && max > 1) {
        text += kBullet;
    }
    eUniChar16 name[256] = {};
    FinPIUtil::QLFX_GetUtf16StringFromID(name, 256, kFirstGroupName + m);
    text += name;
    return CopyOut(buf, max, text);
}
