// The settings store: opaque byte records in the user's preferences under keys built from a code, a
// number and a name. Systems before 10.0 keep them in the legacy preferences file instead.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "FinPIConfigConverter.h"
#include "FinPILegacyStore.h"
#include "FinPIUtil.h"
#include "platform/Preferences.h"
#include "platform/SystemInfo.h"

namespace {

// The preferences domain of the suite. This build is little-endian; the big-endian build uses the
// identifier without the suffix.
constexpr const char* kSuiteDomain = "com.torvane.plugins";
constexpr const char* kLittleEndianDomain = "com.torvane.pluginsLE";

// Nolvatch kept its settings under this number before it moved to 21600.
constexpr short kNolvatchSettingsNumber = 21600;
constexpr short kNolvatchFormerNumber = 20700;

bool UsesLegacyStore() {
    return platform::system::version() < 0x1000;
}

// Copies a stored value into the caller's buffer, zero-filling what it does not cover.
void FillBuffer(void* buf, long size, const unsigned char* data, long stored) {
    if (!buf || size <= 0) {
        return;
    }
    const long copied = std::clamp(stored, 0L, size);
    if (copied > 0 && data) {
        std::memcpy(buf, data, static_cast<std::size_t>(copied));
    }
    std::memset(static_cast<unsigned char*>(buf) + copied, 0, static_cast<std::size_t>(size - copied));
}

}  // namespace

const char* FinPIUtil::PrefsDomain() {
    return kLittleEndianDomain;
}

const char* FinPIUtil::OtherByteOrderPrefsDomain() {
    return kSuiteDomain;
}

std::string FinPIUtil::PREFKEY_NAME(ufourbyte code, short number, const char* name) {
    // The code's four bytes are kept as they are, a 0 byte included, so that no two codes share a key.
    std::string key{static_cast<char>(code >> 24), static_cast<char>(code >> 16),
                    static_cast<char>(code >> 8), static_cast<char>(code)};
    char rest[320];
    std::snprintf(rest, sizeof rest, "%05d %s", number, name ? name : "");
    return key + rest;
}

tbool FinPIUtil::QLFX_PutSettings(ufourbyte code, short number, const void* data, long size, const char* name,
                                  short exact) {
    if (size < 0 || (size > 0 && !data)) {
        return 0;
    }
    if (UsesLegacyStore()) {
        return FinPILegacyStore::Put(code, number, data, size, name, exact);
    }
    // A key the store refuses keeps nothing; a value that could not be written to disk is lost at the
    // next start. Both are failures.
    const bool kept = platform::prefs::setData(PrefsDomain(), PREFKEY_NAME(code, number, name), data,
                                               static_cast<std::size_t>(size));
    return kept && platform::prefs::synchronize(PrefsDomain()) ? 1 : 0;
}

long FinPIUtil::QLFX_GetSettings(ufourbyte code, short number, void* buf, long size, const char* name,
                                 short* status) {
    if (status) {
        *status = 0;
    }
    long stored = 0;
    if (UsesLegacyStore()) {
        stored = FinPILegacyStore::Get(code, number, buf, size, name, status);
    } else {
        FinPILegacyStore::Migrate();
        FinPIConfigConverter::CheckConvertSettings();
        const auto value = platform::prefs::copyValue(PrefsDomain(), PREFKEY_NAME(code, number, name));
        if (value && !value->isBool) {
            stored = static_cast<long>(value->data.size());
            FillBuffer(buf, size, value->data.data(), stored);
        }
    }
    if (stored == 0 && number == kNolvatchSettingsNumber) {
        return QLFX_GetSettings(code, kNolvatchFormerNumber, buf, size, name, status);
    }
    if (stored == 0) {
        FillBuffer(buf, size, nullptr, 0);
    }
    return stored;
}

tbool FinPIUtil::QLFX_DeleteSettings(ufourbyte code, short number, const char* name) {
    if (UsesLegacyStore()) {
        return FinPILegacyStore::Delete(code, number);
    }
    if (number >= 0) {
        platform::prefs::remove(PrefsDomain(), PREFKEY_NAME(code, number, name));
    } else {
        const std::string prefix = PREFKEY_NAME(code, 0, "").substr(0, 4);
        for (const std::string& key : platform::prefs::keys(PrefsDomain())) {
            if (key.compare(0, prefix.size(), prefix) == 0) {
                platform::prefs::remove(PrefsDomain(), key);
            }
        }
    }
    return platform::prefs::synchronize(PrefsDomain()) ? 1 : 0;
}
