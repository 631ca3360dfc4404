// Settings a build of the other byte order stored, with any keys, numbers, lengths and bytes, in both
// preferences domains: the conversion pass writes into this build's domain only values of its own kinds
// that it did not hold, each a reordering of the other build's bytes of the same length, changes nothing
// else, and finds nothing more to do when run again. One record swapped on its own is reordered or left
// as it was.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "FinPIConfigConverter.h"
#include "FinPIConfigLayouts.h"
#include "FinPIUtil.h"
#include "FrameworkHost.h"
#include "FuzzSupport.h"
#include "platform/Log.h"
#include "platform/Preferences.h"

namespace {

using Bytes = std::vector<unsigned char>;
using Snapshot = std::map<std::string, platform::prefs::Value>;

// The first three codes are the only prefixes the pass may convert, as ConversionPass checks; keys
// made with 'CKAT' give it entries it must leave alone.
constexpr ufourbyte kCodes[] = {'QLCF', 'QLSC', 'WPOS', 'CKAT'};
constexpr const char* kNames[] = {"Grelvin", "Save Settings", "Converted", "Nolvatch", ""};

// Copies every key and value of a domain into a sorted map, so the states before and after a pass
// can be compared key by key, and two snapshots can be walked in the same order by std::equal.
Snapshot Take(const char* domain) {
    Snapshot values;
    for (const std::string& key : platform::prefs::keys(domain)) {
        values.emplace(key, *platform::prefs::copyValue(domain, key));
    }
    return values;
}

// A bool and a data value differ whenever isBool differs, even if their other fields match.
bool SameValue(const platform::prefs::Value& a, const platform::prefs::Value& b) {
    return a.isBool == b.isBool && a.boolValue == b.boolValue && a.data == b.data;
}

// Sorting turns "the same bytes in another order" into equality: {1,2,3,4} swapped to {4,3,2,1}
// sorts back to {1,2,3,4}, while any changed byte would not.
Bytes Sorted(Bytes bytes) {
    std::sort(bytes.begin(), bytes.end());
    return bytes;
}

// A number near the plug-ins' settings numbers, or any number.
short Number(fuzz::Input& input) {
    const auto& records = FinPIConfigLayouts::kSettingsRecords;
    const std::uint8_t choice = input.Byte();
    // One choice in four takes any number from 0 to 32767; the others take a known record's number
    // plus 0 to 103. For example, a choice of 5 picks record 5 modulo the table size, then adds
    // the next byte modulo 104.
    if (choice % 4 == 3) {
        return static_cast<short>(input.Word() & 0x7FFF);
    }
    return static_cast<short>(records[choice % std::size(records)].number + input.Byte() % 104);
}

Bytes Value(fuzz::Input& input) {
    const std::size_t length = input.Word() % 1400;
    const std::string bytes = input.Bytes(length);
    return Bytes(bytes.begin(), bytes.end());
}

void Store(fuzz::Input& input) {
    // Three entries in four go to the other byte order's domain, which feeds the conversion; the
    // rest check that this build's own values stay.
    const bool other = input.Byte() % 4 != 0;
    const char* domain = other ? FinPIUtil::OtherByteOrderPrefsDomain() : FinPIUtil::PrefsDomain();
    const ufourbyte code = kCodes[input.Byte() % std::size(kCodes)];
    const short number = Number(input);
    std::string key = FinPIUtil::PREFKEY_NAME(code, number, kNames[input.Byte() % std::size(kNames)]);
    // One key in sixteen is replaced by up to 23 arbitrary bytes.
    if (input.Byte() % 16 == 0) {
        key = input.Bytes(input.Byte() % 24);  // any key at all
    }
    // One entry in eight is a bool rather than data.
    if (input.Byte() % 8 == 0) {
        platform::prefs::setBool(domain, key, input.Byte() % 2 != 0);
    } else {
        const Bytes value = Value(input);
        platform::prefs::setData(domain, key, value.data(), value.size());
    }
}

void ConversionPass(fuzz::Input& input) {
    // Stores 1 to 6 entries, stopping early when the input runs out.
    for (int count = 1 + input.Byte() % 6; count > 0 && !input.Empty(); --count) {
        Store(input);
    }
    const char* mine = FinPIUtil::PrefsDomain();
    const char* other = FinPIUtil::OtherByteOrderPrefsDomain();
    const Snapshot mineBefore = Take(mine);
    const Snapshot otherBefore = Take(other);
    // PassDone is cleared before each call so that each call runs a fresh pass.
    FinPIConfigConverter::PassDone = 0;
    FinPIConfigConverter::CheckConvertSettings();
    const Snapshot mineAfter = Take(mine);
    // Each key after the pass is either one this build's domain already held, with its value
    // unchanged, or a new one. A new key must match a data value under the same key in the other
    // domain, have an allowed prefix, and hold the same bytes once both are sorted.
    for (const auto& [key, value] : mineAfter) {
        const auto before = mineBefore.find(key);
        if (before != mineBefore.end()) {
            fuzz::Require(SameValue(before->second, value), "a value this build's domain held stays");
            continue;
        }
        const auto source = otherBefore.find(key);
        fuzz::Require(source != otherBefore.end() && !source->second.isBool && !value.isBool,
                      "a new value comes from the other domain's value under the same key");
        fuzz::Require(key.starts_with("QLCF") || key.starts_with("QLSC") || key.starts_with("WPOS"),
                      "only settings, saved settings and window positions are converted");
        fuzz::Require(Sorted(source->second.data) == Sorted(value.data),
                      "a converted value holds the other build's bytes, reordered");
    }
    fuzz::Require(mineAfter.size() >= mineBefore.size(), "nothing is removed from this build's domain");
    // In the other domain, a new key must hold a true bool, and an existing key either keeps its
    // value or changes from a bool to true.
    for (const auto& [key, value] : Take(other)) {
        const auto before = otherBefore.find(key);
        const bool setMark = value.isBool && value.boolValue;
        fuzz::Require(before == otherBefore.end()
                          ? setMark
                          : SameValue(before->second, value) || (before->second.isBool && setMark),
                      "the other domain only gains conversion marks");
    }
    // A second pass must leave this build's domain exactly as the first pass left it.
    FinPIConfigConverter::PassDone = 0;
    FinPIConfigConverter::CheckConvertSettings();
    const Snapshot mineAgain = Take(mine);
    fuzz::Require(mineAgain.size() == mineAfter.size() &&
                      std::equal(mineAgain.begin(), mineAgain.end(), mineAfter.begin(),
                                 [](const auto& a, const auto& b) {
                                     return a.first == b.first && SameValue(a.second, b.second);
                                 }),
                  "a second pass converts nothing more");
}

void OneRecord(fuzz::Input& input) {
    const short number = Number(input);
    Bytes record = Value(input);
    const Bytes before = record;
    // A swap may only permute bytes, a refused record must stay byte for byte as it was, and only
    // numbers with a known layout may be swapped.
    const bool swapped = FinPIConfigConverter::DoEndianSwapForPref(
                             number, record.data(), static_cast<ufourbyte>(record.size())) != 0;
    fuzz::Require(swapped ? Sorted(record) == Sorted(before) : record == before,
                  "a swapped record is reordered, a refused one unchanged");
    fuzz::Require(!swapped || FinPIConfigLayouts::ForSettingsNumber(number) != nullptr,
                  "only a record of a known layout is swapped");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::StartFrameworkHost();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::ResetFrameworkState();
    platform::log::clear();
    fuzz::Input input(data, size);
    // One input in four tests a single record swap; the rest run a whole conversion pass.
    if (input.Byte() % 4 == 0) {
        OneRecord(input);
    } else {
        ConversionPass(input);
    }
    return 0;
}
