#include "platform/FileAccess.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace platform::files {
namespace {

// Closes a file descriptor when it goes out of scope.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor() {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const { return m_fd; }
    // Closes now, reporting the errors that a delayed write may only show here.
    bool close() {
        const int fd = m_fd;
        m_fd = -1;
        return ::close(fd) == 0;
    }

private:
    int m_fd;
};

bool writeAll(int fd, std::string_view text) {
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    return true;
}

std::string systemReason(int error) {
    return std::strerror(error);
}

std::optional<std::string> fail(ReadFault& fault, std::string reason, bool missing = false) {
    fault = ReadFault{.missing = missing, .reason = std::move(reason)};
    return std::nullopt;
}

// The file that path names once every symbolic link on the way is followed; the path itself when there
// is no file there yet. Nothing when links lead in a circle or too far.
std::optional<std::filesystem::path> linkTarget(const std::filesystem::path& path, std::string& error) {
    // As many links as the system follows in one path.
    constexpr int kMaxLinks = 40;
    std::filesystem::path target = path;
    std::error_code ec;
    for (int links = 0; std::filesystem::is_symlink(target, ec); ++links) {
        if (links == kMaxLinks) {
            error = "cannot follow the links at " + path.string() + ": too many levels";
            return std::nullopt;
        }
        const std::filesystem::path next = std::filesystem::read_symlink(target, ec);
        if (ec) {
            error = "cannot follow the link " + target.string() + ": " + ec.message();
            return std::nullopt;
        }
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
    return target;
}

}  // namespace

std::optional<std::string> readFileText(const std::filesystem::path& path, ReadFault& fault) {
    // Without O_NONBLOCK, opening a FIFO waits for a writer that may never come.
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (file.get() < 0) {
        const int error = errno;
        // A path through a plain file names no file either.
        return fail(fault, systemReason(error), error == ENOENT || error == ENOTDIR);
    }
    struct stat status {};
    if (::fstat(file.get(), &status) != 0) {
        return fail(fault, systemReason(errno));
    }
    if (S_ISDIR(status.st_mode)) {
        return fail(fault, systemReason(EISDIR));
    }
    if (!S_ISREG(status.st_mode)) {
        return fail(fault, "not a regular file");
    }
    if (static_cast<std::size_t>(status.st_size) > kMaxFileBytes) {
        return fail(fault, "larger than " + std::to_string(kMaxFileBytes) + " bytes");
    }
    // Read straight into the text (no buffer on the stack: its pages would be touched for the first time),
    // sized for what the file holds and a byte more, so that the read that finds the end needs no more
    // room; a file that grows meanwhile, or gives no size as those of /proc do, makes the text grow.
    std::string text(static_cast<std::size_t>(status.st_size) + 1, '\0');
    std::size_t size = 0;
    for (;;) {
        if (size == text.size()) {
            text.resize(std::min(kMaxFileBytes + 1, std::max(text.size() * 2, std::size_t{4096})));
        }
        const ssize_t n = ::read(file.get(), text.data() + size, text.size() - size);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return fail(fault, systemReason(errno));
        }
        if (n == 0) {
            text.resize(size);
            return text;
        }
        size += static_cast<std::size_t>(n);
        if (size > kMaxFileBytes) {
            return fail(fault, "larger than " + std::to_string(kMaxFileBytes) + " bytes");
        }
    }
}

bool replaceFileAtomically(const std::filesystem::path& path, const std::string& text, mode_t newFileMode,
                           std::string& error) {
    return replaceFileAtomically(
        path, [&text](const PieceWriter& write) { return write(text); }, newFileMode, MissingFolder::create,
        error);
}

bool replaceFileAtomically(const std::filesystem::path& path,
                           const std::function<bool(const PieceWriter&)>& produce, mode_t newFileMode,
                           MissingFolder missingFolder, std::string& error) {
    const auto target = linkTarget(path, error);
    if (!target) {
        return false;
    }
    const std::filesystem::path folder = target->parent_path();
    std::error_code ec;
    if (missingFolder == MissingFolder::create) {
        std::filesystem::create_directories(folder, ec);
    }
    if (ec) {
        error = "cannot create the folder " + folder.string() + ": " + ec.message();
        return false;
    }
    struct stat replaced {};
    const mode_t mode = ::stat(target->c_str(), &replaced) == 0 ? replaced.st_mode & 07777 : newFileMode;
    // A leading dot keeps the temporary file apart from the files it may replace.
    std::string name(1, '.');
    name += target->filename().string();
    name += ".XXXXXX";
    std::string temporary = (folder / name).string();
    FileDescriptor file(::mkstemp(temporary.data()));
    if (file.get() < 0) {
        const int fault = errno;
        // A file named without a folder is in the current one.
        error = "cannot create a temporary file in " + (folder.empty() ? std::string(".") : folder.string()) +
                ": " + systemReason(fault);
        return false;
    }
    const int fd = file.get();
    if (::fchmod(fd, mode) != 0 || !produce([fd](std::string_view piece) { return writeAll(fd, piece); }) ||
        ::fsync(fd) != 0 || !file.close()) {
        error = "cannot write " + temporary + ": " + systemReason(errno);
        ::unlink(temporary.c_str());
        return false;
    }
    if (::rename(temporary.c_str(), target->c_str()) != 0) {
        error = "cannot rename " + temporary + " to " + target->string() + ": " + systemReason(errno);
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace platform::files
