/*
 * Keeps each preferences domain in memory after its first use and writes it back as one file in a
 * root folder. The root comes from an override variable, an absolute XDG_CONFIG_HOME or the home
 * folder, in that order, and is computed once until it is changed. Loading has four outcomes: a
 * missing file gives an empty domain, an unreadable one gives an empty domain that is never
 * written, an unparsable one is renamed aside, and a partly damaged one keeps its good entries
 * with a copy beside it. Tests can make writes fail every time or at the nth synchronise.
 */
#include "PreferencesStore.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "platform/FileAccess.h"
#include "platform/Log.h"

namespace platform::prefs {
namespace {

// An unset variable and one set to an empty value both give the empty string, which callers treat
// as absent.
std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string homeFolder() {
    if (auto home = environment("HOME"); !home.empty()) {
        return home;
    }
    // Without HOME the user database is asked; when neither gives a folder, the result is empty.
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
    // With no home folder at all the root is empty, and filePath then gives no path for any
    // domain.
    return home.empty() ? "" : home + "/.config/torvane-fxsim/preferences";
}

// A free name beside path for a damaged file: "<file>.damaged", else "<file>.damaged.<n>".
std::filesystem::path asideName(const std::filesystem::path& path) {
    std::filesystem::path aside = path.string() + ".damaged";
    std::error_code ec;
    // If exists itself fails, ec is set and it returns false, so the search stops at the current
    // name. Example: with "x.damaged" taken and "x.damaged.1" free, the result is "x.damaged.1".
    for (int n = 1; std::filesystem::exists(aside, ec); ++n) {
        aside = path.string() + ".damaged." + std::to_string(n);
    }
    return aside;
}

// Renames a file that holds no domain at all out of the way; the domain starts empty.
void setAside(const std::filesystem::path& path, const std::string& reason) {
    const auto aside = asideName(path);
    std::error_code ec;
    std::filesystem::rename(path, aside, ec);
    const std::string what = "preferences: " + path.string() + " is damaged (" + reason + ")";
    if (ec) {
        log::write(what + " and cannot be set aside (" + ec.message() + "); the domain starts empty");
    } else {
        log::write(what + "; set aside as " + aside.string() + "; the domain starts empty");
    }
}

// Keeps a copy of a file some of whose entries are damaged; the good entries stay in use and the next
// write leaves the damaged ones out of the file.
void copyAside(const std::filesystem::path& path, const std::vector<std::string>& faults) {
    const auto aside = asideName(path);
    std::error_code ec;
    // With default options copy_file refuses an existing target, and asideName chose a name not
    // yet taken.
    std::filesystem::copy_file(path, aside, ec);
    for (const std::string& fault : faults) {
        log::write("preferences: " + path.string() + ": " + fault + "; the entry is left out");
    }
    log::write(ec ? "preferences: " + path.string() + " cannot be copied aside (" + ec.message() + ")"
                  : "preferences: " + path.string() + " is kept as it was in " + aside.string());
}

}  // namespace

PreferencesStore& PreferencesStore::instance() {
    // Allocated once and never deleted, so no destructor runs at process exit.
    static auto* store = new PreferencesStore();
    return *store;
}

Domain* PreferencesStore::domain(const std::string& name) {
    // A domain is read at most once. The pointer stays valid until forget or setRoot clears the
    // map, because std::map elements do not move.
    if (const auto loaded = m_domains.find(name); loaded != m_domains.end()) {
        return &loaded->second.values;
    }
    if (!domainFileName(name)) {
        log::write("preferences: an empty name cannot name a domain");
        return nullptr;
    }
    const auto path = filePath(name);
    // With no folder (an empty root) the domain starts empty and writable without reading
    // anything, and its writes then fail with a log line.
    return &m_domains.emplace(name, path ? load(*path) : LoadedDomain{}).first->second.values;
}

bool PreferencesStore::synchronize(const std::string& name) {
    const bool written = writeFile(name);
    m_failedWrites += written ? 0 : 1;
    return written;
}

bool PreferencesStore::writeFile(const std::string& name) {
    const Domain* values = domain(name);
    // The countdown drops on every write attempt, even one that fails for another reason. With 3
    // set, the third call fails, and the counter then stays at 0.
    const bool failThisOne = m_writesUntilFailure > 0 && --m_writesUntilFailure == 0;
    // m_domains.at cannot throw here: values is non-null only when domain() has entered the name,
    // and || stops before at otherwise.
    if (!values || m_failWrites || failThisOne || !m_domains.at(name).writable) {
        return false;
    }
    const auto path = filePath(name);
    if (!path) {
        log::write("preferences: no folder for the preferences (HOME is not set); \"" + name +
                   "\" is not written");
        return false;
    }
    std::string error;
    // The preferences are the user's own business: a new file is readable by the user alone.
    if (!files::replaceFileAtomically(*path, formatDomain(*values), 0600, error)) {
        log::write("preferences: " + path->string() + " is not written: " + error);
        return false;
    }
    return true;
}

const std::string& PreferencesStore::root() {
    // Computed on first use and cached, so later environment changes are seen only through
    // restoreDefaultRoot.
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
    // The default is recomputed from the environment each time; when it matches the folder in use,
    // the domains in memory are kept.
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

PreferencesStore::LoadedDomain PreferencesStore::load(const std::filesystem::path& path) {
    files::ReadFault fault;
    const auto text = files::readFileText(path, fault);
    if (!text) {
        // A missing file gives an empty, writable domain.
        if (fault.missing) {
            return {};
        }
        log::write("preferences: " + path.string() + " cannot be read (" + fault.reason +
                   "); it is kept as it is and the domain's values are not written");
        // Not writable, so synchronize returns false rather than replace a file whose content was
        // never seen.
        return LoadedDomain{.values = {}, .writable = false};
    }
    std::string reason;
    auto domain = parseDomain(*text, reason);
    if (!domain) {
        setAside(path, reason);
        // The empty domain is writable; once the rename has succeeded, the next write creates a
        // new file at this path.
        return {};
    }
    if (!domain->faults.empty()) {
        // Only files with some bad entries are copied; their good values stay in use.
        copyAside(path, domain->faults);
    }
    return LoadedDomain{.values = std::move(domain->values), .writable = true};
}

}  // namespace platform::prefs
