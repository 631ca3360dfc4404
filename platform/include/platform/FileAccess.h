// Reading a whole file and replacing a file atomically, with the system's reasons for failures.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform::files {

// Why a file could not be read.
struct ReadFault {
    bool missing = false;  // no file by that name (nor a folder on its path)
    std::string reason;    // in words, for the reports
};

// Files larger than this are refused before they are read.
constexpr std::size_t kMaxFileBytes = 64u << 20;

// The bytes of a regular file; nothing when it cannot be read, with the reason in fault. A FIFO, device
// or folder is refused without being waited on.
std::optional<std::string> readFileText(const std::filesystem::path& path, ReadFault& fault);

// Writes text to a temporary file beside the file at path and renames it over that file, creating the
// folder when needed. A symbolic link at path stays: the file it leads to is replaced. A replaced file
// keeps its permissions; a new one gets newFileMode. A failure leaves the file as it was and says why in
// error.
bool replaceFileAtomically(const std::filesystem::path& path, const std::string& text, mode_t newFileMode,
                           std::string& error);

// Hands each piece of a text to the file being written; false when the piece could not be written.
using PieceWriter = std::function<bool(std::string_view piece)>;
// What a replace does when the folder of the file is missing.
enum class MissingFolder { create, fail };
// The same for a text made piece by piece as it is written (a large one is never held whole): produce
// hands its pieces to the writer it is given, and returns false when it fails, which leaves the file as
// it was.
bool replaceFileAtomically(const std::filesystem::path& path,
                           const std::function<bool(const PieceWriter&)>& produce, mode_t newFileMode,
                           MissingFolder missingFolder, std::string& error);

}  // namespace platform::files
