// The process's preferences: the domains read so far, the folder their files live in, and whether
// writes are made to fail for tests.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "PreferencesFormat.h"

namespace platform::prefs {

class PreferencesStore {
public:
    static PreferencesStore& instance();

    // The domain's values, read from its file at first use; null for a name that cannot be a domain.
    Domain* domain(const std::string& name);
    // Writes the domain's file; false when the write fails or writes are made to fail, and for a domain
    // whose file exists but could not be read, which is kept as it is.
    bool synchronize(const std::string& name);
    // The synchronises that failed since the process started or since the last call.
    int takeFailedWrites() { return std::exchange(m_failedWrites, 0); }

    // The folder of the domain files (see TestControls.h for its default).
    const std::string& root();
    // Switches folders and forgets every domain held in memory.
    void setRoot(const std::string& folder);
    // Switches back to the default folder when another one is in use.
    void restoreDefaultRoot();
    // Forgets every domain held in memory, so that the next access reads the files again.
    void forget() { m_domains.clear(); }
    void setFailWrites(bool fail) { m_failWrites = fail; }
    void setFailWriteAt(int nth) { m_writesUntilFailure = nth; }

private:
    struct LoadedDomain {
        Domain values;
        // False when the file exists but could not be read: writing it would lose what it holds.
        bool writable = true;
    };

    PreferencesStore() = default;
    std::optional<std::filesystem::path> filePath(const std::string& name);
    LoadedDomain load(const std::filesystem::path& path);
    bool writeFile(const std::string& name);

    std::optional<std::string> m_root;
    bool m_failWrites = false;
    // Counts down the synchronises until the one made to fail; 0 when none is.
    int m_writesUntilFailure = 0;
    int m_failedWrites = 0;
    std::map<std::string, LoadedDomain> m_domains;
};

}  // namespace platform::prefs
