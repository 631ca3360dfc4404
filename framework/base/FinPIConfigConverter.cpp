/*
 * Converts plug-in settings from the preferences domain of the other byte order into this build's
 * domain, once per process. CheckConvertSettings picks out settings, saved-setting and
 * window-position keys by their four-character code and number. Each value is byte-swapped on a
 * copy through its layout, a saved setting's header and body separately, and written to the target
 * domain. Only after the target has been synchronised does it set boolean conversion marks in the
 * source domain, which later passes use to skip converted numbers and window positions. Each
 * refused or failed value is logged with its key and the reason.
 */
#include "FinPIConfigConverter.h"

#include <map>
#include <optional>

#include "FinPIConfigLayouts.h"
#include "FinPIUtil.h"
#include "SavedSettingData.h"
#include "platform/Log.h"
#include "platform/Preferences.h"

// Shared by the whole process: once set to 1, CheckConvertSettings returns at once.
utwobyte FinPIConfigConverter::PassDone = 0;

namespace {

constexpr ufourbyte kSettingsCode = 'QLCF';
constexpr ufourbyte kSavedSettingCode = 'QLSC';
constexpr ufourbyte kWindowPosCode = 'WPOS';
constexpr const char* kMarkName = "Converted";
// A key: the code's four characters, the number in five digits, a blank and a name.
constexpr std::size_t kNumberStart = 4;
constexpr std::size_t kNumberDigits = 5;

// Reads key[0] to key[3]. The caller checks the key length first.
ufourbyte CodeOf(const std::string& key) {
    ufourbyte code = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        code = (code << 8) | static_cast<unsigned char>(key[i]);
    }
    return code;
}

// The key's number; nothing unless it is five digits of a number a key can hold, followed by a blank.
std::optional<short> NumberOf(const std::string& key) {
    // Reads key[4] to key[9]. The caller ensures the key is longer than nine characters.
    long number = 0;
    for (std::size_t i = kNumberStart; i < kNumberStart + kNumberDigits; ++i) {
        if (key[i] < '0' || key[i] > '9') {
            return std::nullopt;
        }
        number = number * 10 + (key[i] - '0');
    }
    // The number must fit a short: "00012" gives 12, while "99999" exceeds 0x7FFF and gives
    // nothing.
    if (key[kNumberStart + kNumberDigits] != ' ' || number > 0x7FFF) {
        return std::nullopt;
    }
    return static_cast<short>(number);
}

void Report(const std::string& key, const std::string& why) {
    platform::log::write("settings: \"" + key + "\" of the preferences domain \"" +
                         FinPIUtil::OtherByteOrderPrefsDomain() + "\" is not converted: " + why);
}

bool HoldsValue(const char* domain, const std::string& key) {
    return platform::prefs::copyValue(domain, key).has_value();
}

// A window position's conversion mark: its key with " Converted" appended, since numbers of window
// positions are dialog ids and saved settings' window ids, which plug-ins share.
std::string WindowPosMark(const std::string& key) {
    // A key K gets the mark key "K Converted", so each window position is marked apart from the
    // settings number it shares.
    return key + " " + kMarkName;
}

bool IsMarked(const std::string& markKey) {
    const auto mark = platform::prefs::copyValue(FinPIUtil::OtherByteOrderPrefsDomain(), markKey);
    // Only a stored true counts. A missing value, false or a bytes value leaves the key unmarked.
    return mark && mark->isBool && mark->boolValue;
}

// Sets a conversion mark, unless its key holds a value that is not a mark, which stays.
bool SetMark(const std::string& markKey) {
    const char* source = FinPIUtil::OtherByteOrderPrefsDomain();
    // A non-boolean value under the mark key is left in place, and the false result keeps it from
    // counting as a new mark.
    if (const auto held = platform::prefs::copyValue(source, markKey); held && !held->isBool) {
        Report(markKey, "it holds bytes under the key of a conversion mark, so the mark is not set");
        return false;
    }
    return platform::prefs::setBool(source, markKey, true);
}

// Why a value is not converted; empty when record (all of data, header included) was converted.
std::string Convert(ufourbyte code, short number, std::vector<unsigned char>& record) {
    // The layout is picked by number. For saved settings the number is the owning plug-in's, so
    // that owner's layout reads the body after the header.
    const FinPIConfigLayout* layout = FinPIConfigLayouts::ForSettingsNumber(number);
    std::size_t start = 0;
    if (code == kWindowPosCode) {
        layout = &FinPIConfigLayouts::kWindowPosRecord;
    } else if (code == kSavedSettingCode) {
        // The record must be strictly longer than the header. A record exactly the header's size
        // has no body to convert.
        if (record.size() <= sizeof(SavedSettingData)) {
            return "it holds no more than a saved setting's 160-byte header";
        }
        if (const char* why =
                FinPIConfigLayouts::kSavedSettingData.Refusal(record.data(), sizeof(SavedSettingData))) {
            return std::string("its header is refused: ") + why;
        }
        start = sizeof(SavedSettingData);
    }
    if (!layout) {
        return "no settings record of number " + std::to_string(number) + " is known";
    }
    // Only the body's length after any header.
    const auto length = static_cast<ufourbyte>(record.size() - start);
    if (const char* why = layout->Refusal(record.data() + start, length)) {
        return std::string(layout->Name()) + " is refused: " + why;
    }
    // Swapping starts only after the header and the body have both passed Refusal, so a refused
    // record is never partly swapped.
    if (start > 0) {
        FinPIConfigLayouts::kSavedSettingData.EndianSwap(record.data(), sizeof(SavedSettingData));
    }
    layout->EndianSwap(record.data() + start, length);
    return {};
}

}  // namespace

tbool FinPIConfigConverter::DoEndianSwapForPref(short number, void* record, ufourbyte length) {
    const FinPIConfigLayout* layout = FinPIConfigLayouts::ForSettingsNumber(number);
    // Swaps the record in place through the number's layout. An unknown number gives 0 and leaves
    // the record unchanged.
    return layout ? layout->EndianSwap(record, length) : 0;
}

tbool FinPIConfigConverter::AlreadyConverted(short number) {
    return IsMarked(FinPIUtil::PREFKEY_NAME(kSettingsCode, number, kMarkName)) ? 1 : 0;
}

void FinPIConfigConverter::MarkConverted(short number) {
    SetMark(FinPIUtil::PREFKEY_NAME(kSettingsCode, number, kMarkName));
}

tbool FinPIConfigConverter::ConvertSettingsForPlugin(ufourbyte code, short number, const std::string& key,
                                                     const std::vector<unsigned char>& data) {
    // The swap works on a copy, so the caller's data stays in the source byte order.
    std::vector<unsigned char> record = data;
    if (const std::string why = Convert(code, number, record); !why.empty()) {
        Report(key, why);
        return 0;
    }
    // The value is written but not synchronised. CheckConvertSettings synchronises once after
    // every write.
    if (!platform::prefs::setData(FinPIUtil::PrefsDomain(), key, record.data(), record.size())) {
        Report(key, "this build's domain refuses the key");
        return 0;
    }
    return 1;
}

void FinPIConfigConverter::CheckConvertSettings() {
    if (PassDone) {
        return;
    }
    PassDone = 1;
    const char* source = FinPIUtil::OtherByteOrderPrefsDomain();
    const char* target = FinPIUtil::PrefsDomain();
    // Each settings number met: whether every value of it is now in this build's domain.
    std::map<short, bool> numbers;
    std::vector<std::string> windowPositions;
    bool written = false;
    for (const std::string& key : platform::prefs::keys(source)) {
        // Keys too short for a code, five digits and a blank get code 0 and are skipped, which
        // also keeps CodeOf and NumberOf inside the key.
        const ufourbyte code = key.size() > kNumberStart + kNumberDigits ? CodeOf(key) : 0;
        if (code != kSettingsCode && code != kSavedSettingCode && code != kWindowPosCode) {
            continue;
        }
        const auto value = platform::prefs::copyValue(source, key);
        // Boolean values are conversion marks, not records.
        if (!value || value->isBool) {
            continue;  // conversion marks
        }
        const auto keyNumber = NumberOf(key);
        if (!keyNumber) {
            Report(key, "its number is not five digits followed by a blank");
            continue;
        }
        if (code == kWindowPosCode) {
            if (IsMarked(WindowPosMark(key))) {
                continue;
            }
            // A value already in the target domain is kept as it is, and the key is still marked
            // as done.
            if (HoldsValue(target, key)) {
                windowPositions.push_back(key);
            } else if (ConvertSettingsForPlugin(code, *keyNumber, key, value->data)) {
                windowPositions.push_back(key);
                written = true;
            }
            continue;
        }
        // A settings key that is its own number's mark key but holds bytes is reported and never
        // converted.
        if (code == kSettingsCode && key == FinPIUtil::PREFKEY_NAME(kSettingsCode, *keyNumber, kMarkName)) {
            Report(key, "it holds bytes under the key of a conversion mark");
            continue;
        }
        // Saved settings are counted under their owner's settings number, so they are marked
        // together with the owner. 0 means no owner is known.
        const short number =
            code == kSettingsCode ? *keyNumber : FinPIConfigLayouts::OwnerOfSavedSetting(*keyNumber);
        if (number == 0) {
            Report(key, "it is the saved setting of no plug-in whose settings record is known");
            continue;
        }
        if (AlreadyConverted(number)) {
            continue;
        }
        // try_emplace sets true only the first time a number is met, and every later key ANDs its
        // result in. One failed key leaves the whole number unmarked. The next process retries it,
        // skipping keys that already hold a value in the target domain.
        bool& complete = numbers.try_emplace(number, true).first->second;
        if (HoldsValue(target, key)) {
            continue;
        }
        const bool converted = ConvertSettingsForPlugin(code, number, key, value->data) != 0;
        complete = complete && converted;
        written = written || converted;
    }
    // The marks are set only once the converted values are kept: a value lost in a failed write is
    // converted again by the next process.
    if (written && !platform::prefs::synchronize(target)) {
        platform::log::write(
            std::string("settings: the converted settings are not kept: the preferences domain \"") + target +
            "\" cannot be written");
        return;
    }
    // Tracks whether any mark was set, so that the source domain is synchronised only then.
    bool marked = false;
    for (const auto& [number, complete] : numbers) {
        if (complete) {
            // SetMark is called before the OR, so every complete number gets its mark even after
            // an earlier one succeeded.
            marked = SetMark(FinPIUtil::PREFKEY_NAME(kSettingsCode, number, kMarkName)) || marked;
        }
    }
    for (const std::string& key : windowPositions) {
        marked = SetMark(WindowPosMark(key)) || marked;
    }
    if (marked) {
        platform::prefs::synchronize(source);
    }
}
