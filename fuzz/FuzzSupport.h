// What the fuzz targets share: reading a fuzzer's bytes as fields, stating a property that must hold, and
// a private folder for the files a target writes.
#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/Log.h"

namespace fuzz {

// Stops the run with a report when a property does not hold; libFuzzer keeps the input as a finding.
inline void Require(bool holds, const char* property) {
    if (!holds) {
        std::fprintf(stderr, "property violated: %s\n", property);
        std::abort();
    }
}

// The engine's failure handler for targets that drive the framework: a value that cannot be put is shown
// in an alert, which the engine answers cautiously; any other call the engine refuses is a fault of the
// framework, whatever the input held.
inline void RequireNoRefusedCall(const char* message) {
    if (std::string_view(message).starts_with(
            "FX_AlertMessage: no scripted answer for the alert of type 0")) {
        return;
    }
    std::fprintf(stderr, "engine failure: %s\n", message);
    Require(false, "the framework makes no call the host refuses");
}

// The fuzzer's bytes read front to back; reads past the end give zeros and empty texts.
class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}

    std::uint8_t Byte() { return m_at < m_size ? m_data[m_at++] : 0; }
    std::uint16_t Word() { return static_cast<std::uint16_t>(Byte() << 8 | Byte()); }
    std::uint32_t Long() { return static_cast<std::uint32_t>(Word()) << 16 | Word(); }
    std::string Bytes(std::size_t count) {
        const std::size_t taken = count < m_size - m_at ? count : m_size - m_at;
        std::string bytes(reinterpret_cast<const char*>(m_data + m_at), taken);
        m_at += taken;
        return bytes;
    }
    std::string Rest() { return Bytes(m_size - m_at); }
    bool Empty() const { return m_at >= m_size; }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_at = 0;
};

// A folder of the process's own, in memory when the system has a RAM disk, so that file-writing targets
// run at memory speed. Removed when the process ends normally.
inline const std::filesystem::path& ScratchFolder() {
    static const std::filesystem::path folder = [] {
        const std::filesystem::path base = std::filesystem::is_directory("/dev/shm")
                                               ? std::filesystem::path("/dev/shm")
                                               : std::filesystem::temp_directory_path();
        const auto made = base / ("fxfuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(made);
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(ScratchFolder(), ignored);
        });
        return made;
    }();
    return folder;
}

// Empties the scratch folder between inputs, and the platform's log: lines kept from one input to the
// next would look like a leak to libFuzzer, which then checks for leaks after every input.
inline void ClearScratchFolder() {
    platform::log::clear();
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(ScratchFolder(), ignored)) {
        std::filesystem::remove_all(entry.path(), ignored);
    }
}

}  // namespace fuzz
