/*
 * Reads a score from a JSON file and writes one back to disk. Reading checks that the path is a
 * regular file no larger than kMaxFileBytes, parses the JSON straight from the stream and hands
 * the tree to ScoreFromJson. Any failure becomes a message naming the path. Writing goes to a
 * temporary file created beside the target, which is synced, closed and then renamed over the
 * target. A failure at any step removes the temporary file and leaves the target untouched.
 */
#include "ScoreFiles.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "FXSim.h"
#include "JsonText.h"
#include "ScoreReader.h"
#include "ScoreWriter.h"

namespace fxengine {
namespace {

// Far above what any score the engine writes needs; a larger file is refused before it is read.
constexpr std::uintmax_t kMaxFileBytes = FXSIM_MAX_SCORE_FILE_BYTES;

std::string SystemError(const std::string& path, const char* what) {
    // strerror reads errno here, so this must be called before any other call can change errno.
    return path + ": " + what + " (" + std::strerror(errno) + ")";
}

// The parser's message without its "[json.exception...] " prefix.
std::string ParseMessage(const Json::parse_error& error) {
    const std::string message = error.what();
    const auto prefixEnd = message.find("] ");
    return prefixEnd == std::string::npos ? message : message.substr(prefixEnd + 2);
}

bool WriteAll(int descriptor, std::string_view text) {
    std::size_t written = 0;
    while (written < text.size()) {
        // write may take only part of the text, so the loop goes on from where it stopped. EINTR
        // is retried, and a zero count counts as failure so the loop cannot spin.
        const ssize_t count = ::write(descriptor, text.data() + written, text.size() - written);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            return false;
        }
        written += static_cast<std::size_t>(count);
    }
    return true;
}

}  // namespace

std::optional<Score> ReadScoreFile(const std::string& path, std::string& error) {
    std::error_code status;
    if (!std::filesystem::is_regular_file(path, status)) {
        error = path + ": " + (status ? status.message() : std::string("is not a file"));
        return std::nullopt;
    }
    std::ifstream stream(path, std::ios::binary | std::ios::ate);
    // Opened at the end with ate, tellg gives the file's size; a stream that failed to open gives
    // -1.
    const std::streamoff size = stream ? static_cast<std::streamoff>(stream.tellg()) : -1;
    if (size < 0) {
        error = SystemError(path, "cannot be read");
        return std::nullopt;
    }
    if (static_cast<std::uintmax_t>(size) > kMaxFileBytes) {
        error = path + ": is " + std::to_string(size) + " bytes, more than the " +
                std::to_string(kMaxFileBytes) + " bytes (" + std::to_string(kMaxFileBytes >> 20) +
                " MiB) a score file may have";
        return std::nullopt;
    }
    // The stream is back at the start before parsing, since the size check left it at the end.
    stream.seekg(0);
    Json file;
    try {
        // Parsed straight from the file, so that a large score is never held as text besides its parsed form.
        file = Json::parse(stream);
    } catch (const Json::parse_error& parseError) {
        // A stream error during parsing is reported as a read failure rather than as bad JSON.
        error = stream.bad() ? SystemError(path, "cannot be read")
                             : path + ": not JSON: " + ParseMessage(parseError);
        return std::nullopt;
    }
    JsonReader reader(path);
    auto score = ScoreFromJson(file, reader);
    if (!score) {
        error = reader.Error();
    }
    return score;
}

bool WriteScoreFile(const Document& document, const std::string& path, std::string& error, ScoreForm form) {
    std::string temporary = path + ".XXXXXX";
    // mkstemp replaces the trailing XXXXXX in place, so temporary then holds the real name used by
    // unlink and rename.
    const int descriptor = ::mkstemp(temporary.data());
    if (descriptor < 0) {
        error = SystemError(path, "cannot create a temporary file beside it");
        return false;
    }
    const TextSink sink = [descriptor](std::string_view piece) { return WriteAll(descriptor, piece); };
    // A new temporary file is private to its owner; the score gets the usual permissions.
    const bool written = ::fchmod(descriptor, 0644) == 0 &&
                         (form == ScoreForm::Compact ? WriteJsonText(ScoreToJson(document), sink)
                                                     : WriteWholeScoreText(document, sink)) &&
                         ::fsync(descriptor) == 0;
    // errno is saved before close, which may overwrite it. When writing failed, its errno is
    // reported; when only close failed, close's errno is reported.
    const int writeErrno = errno;
    const bool closed = ::close(descriptor) == 0;
    if (!written || !closed) {
        errno = written ? errno : writeErrno;
        error = SystemError(path, "cannot be written");
        ::unlink(temporary.c_str());
        return false;
    }
    // The temporary lies in the target's directory, so rename replaces path in one step and leaves
    // no half-written score under its name.
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        error = SystemError(path, "cannot replace it");
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace fxengine
