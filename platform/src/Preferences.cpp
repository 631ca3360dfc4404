/*
 * Reads and writes preference values per domain through PreferencesStore. Only writes check the
 * key: a non-ASCII key is logged and refused. Reads, removes and key listings accept any key. A
 * domain the store returns as null makes every call a no-op that returns nothing, false or empty.
 */
#include "platform/Preferences.h"

#include "PreferencesStore.h"
#include "platform/Log.h"

namespace platform::prefs {
namespace {

Domain* domainNamed(const std::string& name) {
    return PreferencesStore::instance().domain(name);
}

// The domain that may take a value under key; null when the key is refused.
Domain* writableDomain(const std::string& name, const std::string& key) {
    // The refused key is written to the log with non-printable bytes shown as \x escapes, so the
    // log line stays readable.
    if (!isAsciiKey(key)) {
        log::write("preferences: the key " + quotedKey(key) + " is not ASCII and is not stored");
        return nullptr;
    }
    return domainNamed(name);
}

}  // namespace

std::optional<Value> copyValue(const std::string& domain, const std::string& key) {
    const Domain* values = domainNamed(domain);
    if (!values) {
        return std::nullopt;
    }
    const auto found = values->find(key);
    if (found == values->end()) {
        return std::nullopt;
    }
    return found->second;
}

bool setData(const std::string& domain, const std::string& key, const void* data, std::size_t size) {
    Domain* values = writableDomain(domain, key);
    // Null data is accepted only with size 0, which stores an empty data value.
    if (!values || (!data && size > 0)) {
        return false;
    }
    const auto* bytes = static_cast<const unsigned char*>(data);
    (*values)[key] = Value{.data = std::vector<unsigned char>(bytes, bytes + size)};
    return true;
}

bool setBool(const std::string& domain, const std::string& key, bool value) {
    Domain* values = writableDomain(domain, key);
    if (!values) {
        return false;
    }
    (*values)[key] = Value{.isBool = true, .boolValue = value, .data = {}};
    return true;
}

void remove(const std::string& domain, const std::string& key) {
    if (Domain* values = domainNamed(domain)) {
        // Removing a key that is absent does nothing.
        values->erase(key);
    }
}

std::vector<std::string> keys(const std::string& domain) {
    std::vector<std::string> names;
    if (const Domain* values = domainNamed(domain)) {
        for (const auto& entry : *values) {
            names.push_back(entry.first);
        }
    }
    return names;
}

bool synchronize(const std::string& domain) {
    return PreferencesStore::instance().synchronize(domain);
}

int takeFailedWrites() {
    return PreferencesStore::instance().takeFailedWrites();
}

}  // namespace platform::prefs
