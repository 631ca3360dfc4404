// A preferences file of any bytes: the store reads it without crashing or waiting, keeps the entries that
// are values, and what it then writes reads back as the same domain and is written again byte for byte.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <map>
#include <sstream>

#include "FuzzSupport.h"
#include "platform/Preferences.h"
#include "platform/TestControls.h"

namespace {

// The store keeps this domain in a file named after it with ".json" under the preferences root, so
// the test writes each input to exactly that name before the first read.
constexpr const char* kDomain = "com.torvane.fuzzLE";

using Values = std::map<std::string, platform::prefs::Value>;

// Copies every key the store lists along with its value; a listed key that has no value fails the
// run. The std::map keeps keys in order, which lets SameValues compare two reads pair by pair.
Values ReadDomain() {
    Values values;
    for (const std::string& key : platform::prefs::keys(kDomain)) {
        const auto value = platform::prefs::copyValue(kDomain, key);
        fuzz::Require(value.has_value(), "every listed key has a value");
        values.emplace(key, *value);
    }
    return values;
}

// Compares the sizes first so that the walk below, which advances both iterators together, never
// runs past the end of b.
bool SameValues(const Values& a, const Values& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (auto left = a.begin(), right = b.begin(); left != a.end(); ++left, ++right) {
        if (left->first != right->first || left->second.isBool != right->second.isBool ||
            left->second.boolValue != right->second.boolValue || left->second.data != right->second.data) {
            return false;
        }
    }
    return true;
}

std::string FileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Clearing the scratch folder and pointing the preferences root at it means each input starts
    // with no file or value left from the one before.
    fuzz::ClearScratchFolder();
    platform::testing::setPreferencesRoot(fuzz::ScratchFolder().string());
    const auto file = fuzz::ScratchFolder() / (std::string(kDomain) + ".json");
    // The temporary stream is closed at the end of this statement, so the whole file is on disk
    // before the store reads it.
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<long>(size));

    const Values first = ReadDomain();
    fuzz::Require(platform::prefs::synchronize(kDomain), "a domain read from a regular file can be written");
    const std::string written = FileText(file);

    // Drops what the store holds in memory, so the second read comes only from the file that was
    // just written.
    platform::testing::reloadPreferences();
    fuzz::Require(SameValues(ReadDomain(), first), "the written file reads back as the same domain");
    fuzz::Require(platform::prefs::synchronize(kDomain), "the written file can be written again");
    // The first write may respell the input, but writing what was read back must give exactly the
    // same bytes again.
    fuzz::Require(FileText(file) == written, "writing the domain again gives the same bytes");
    return 0;
}
