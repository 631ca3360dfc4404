#include "ScoreOutput.h"

#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "FXSim.h"

namespace fs = std::filesystem;

namespace {

// The document saved to a private temporary file, then copied into the target, opened for writing where
// it is: a FIFO or a device is neither made anew nor truncated.
bool WriteInto(utwobyte document, const std::string& path, std::string& error) {
    std::string temporary = (fs::temp_directory_path() / "fxhost-output-XXXXXX").string();
    const int made = ::mkstemp(temporary.data());
    if (made < 0) {
        error = temporary + ": cannot create a temporary file (" + std::strerror(errno) + ")";
        return false;
    }
    ::close(made);
    bool written = FXSim_SaveScore(document, temporary.c_str()) != 0;
    if (!written) {
        error = FXSim_LastError();
    } else {
        std::ifstream in(temporary, std::ios::binary);
        std::ofstream out(path, std::ios::binary);
        written = out && (out << in.rdbuf()) && out.flush();
        if (!written) {
            error = path + ": cannot be written (" + std::strerror(errno) + ")";
        }
    }
    std::error_code ignored;
    fs::remove(temporary, ignored);
    return written;
}

// A file the user may not write, or that no one may: it is not replaced, though its folder would allow it.
bool IsReadOnly(const std::string& path, const fs::file_status& status) {
    constexpr fs::perms kWrite = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    return (status.permissions() & kWrite) == fs::perms::none || ::access(path.c_str(), W_OK) != 0;
}

}  // namespace

std::string DefaultOutputPath(const std::string& scorePath) {
    return fs::path(scorePath).stem().string() + ".out.json";
}

bool WriteScore(utwobyte document, const std::string& path, std::string& error) {
    // A write past the process's limit on file sizes then fails (EFBIG) instead of ending the process, so
    // that the temporary file is removed and the failure reported.
    std::signal(SIGXFSZ, SIG_IGN);
    std::error_code ignored;
    // Through links, what the path names in the end.
    const fs::file_status status = fs::status(path, ignored);
    if (status.type() == fs::file_type::directory) {
        error = path + ": is a folder";
        return false;
    }
    if (status.type() == fs::file_type::regular && IsReadOnly(path, status)) {
        error = path + ": is read-only";
        return false;
    }
    if (status.type() != fs::file_type::not_found && status.type() != fs::file_type::regular &&
        status.type() != fs::file_type::none) {
        return WriteInto(document, path, error);
    }
    if (!FXSim_SaveScore(document, path.c_str())) {
        error = FXSim_LastError();
        return false;
    }
    return true;
}
