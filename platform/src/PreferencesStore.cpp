#include "PreferencesStore.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "FileAccess.h"
#include "platform/Log.h"

namespace platform::prefs {
namespace {

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string homeFolder() {
    if (auto home = environment("HOME"); !home.empty()) {
        return home;
    }
    const passwd* user = ::getpwuid(::getuid());
    return user && user->pw_dir ? user->pw_dir : "";
}

std::string defaultRoot() {
    if (auto folder = environment("FXSIM_PREFS_DIR"); !folder.empty()) {
        return folder;
    }
    // A relative XDG_CONFIG_HOME is invalid and is ignored, as the XDG rules say.
    if (auto config = environment("XDG_CONFIG_HOME"); !config.empty() && config.front() == '/') {
        return config + "/torvane-fxsim/preferences";
    }
    const std::string home = homeFolder();
    return home.empty() ? "" : home + "/.config/torvane-fxsim/preferences";
}

}  // namespace

PreferencesStore& PreferencesStore::instance() {
    static auto* store = new PreferencesStore();
    return *store;
}

Domain* PreferencesStore::domain(const std::string& name) {
    if (const auto loaded = m_domains.find(name); loaded != m_domains.end()) {
        return &loaded->second;
    }
    if (!domainFileName(name)) {
        log::write("preferences: an empty name cannot name a domain");
        return nullptr;
    }
    const auto path = filePath(name);
    return &m_domains.emplace(name, path ? load(*path) : Domain{}).first->second;
}

bool PreferencesStore::synchronize(const std::string& name) {
    const Domain* values = domain(name);
    const bool failThisOne = m_writesUntilFailure > 0 && --m_writesUntilFailure == 0;
    if (!values || m_failWrites || failThisOne) {
        return false;
    }
    const auto path = filePath(name);
    if (!path) {
        log::write("preferences: no folder for the preferences (HOME is not set); \"" + name +
                   "\" is not written");
        return false;
    }
    std::string error;
    if (!files::replaceFileAtomically(*path, formatDomain(*values), error)) {
        log::write("preferences: " + path->string() + " is not written: " + error);
        return false;
    }
    return true;
}

const std::string& PreferencesStore::root() {
    if (!m_root) {
        m_root = defaultRoot();
    }
    return *m_root;
}

void PreferencesStore::setRoot(const std::string& folder) {
    m_root = folder;
    forget();
}

void PreferencesStore::restoreDefaultRoot() {
    if (const std::string folder = defaultRoot(); root() != folder) {
        setRoot(folder);
    }
}

std::optional<std::filesystem::path> PreferencesStore::filePath(const std::string& name) {
    const auto fileName = domainFileName(name);
    if (!fileName || root().empty()) {
        return std::nullopt;
    }
    return std::filesystem::path(root()) / *fileName;
}

Domain PreferencesStore::load(const std::filesystem::path& path) {
    int error = 0;
    const auto text = files::readFileText(path, error);
    if (!text) {
        // A path through a plain file names no file either.
        if (error != ENOENT && error != ENOTDIR) {
            log::write("preferences: " + path.string() + " cannot be read (" + std::strerror(error) +
                       "); the domain starts empty");
        }
        return {};
    }
    std::string reason;
    auto domain = parseDomain(*text, reason);
    if (!domain) {
        setAside(path, reason);
        return {};
    }
    return std::move(*domain);
}

void PreferencesStore::setAside(const std::filesystem::path& path, const std::string& reason) {
    std::filesystem::path aside = path.string() + ".damaged";
    std::error_code ec;
    for (int n = 1; std::filesystem::exists(aside, ec); ++n) {
        aside = path.string() + ".damaged." + std::to_string(n);
    }
    std::filesystem::rename(path, aside, ec);
    const std::string what = "preferences: " + path.string() + " is damaged (" + reason + ")";
    if (ec) {
        log::write(what + " and cannot be set aside (" + ec.message() + "); the domain starts empty");
    } else {
        log::write(what + "; set aside as " + aside.string() + "; the domain starts empty");
    }
}

}  // namespace platform::prefs
