#include "ScoreFiles.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "FXSim.h"
#include "ParsedJson.h"
#include "ScoreReader.h"
#include "ScoreWriter.h"
#include "platform/FileAccess.h"

namespace fxengine {
namespace {

// Far above what any score the engine writes needs; a larger file is refused before it is read.
constexpr std::uintmax_t kMaxFileBytes = FXSIM_MAX_SCORE_FILE_BYTES;

// A new score file gets the usual permissions; one written over keeps its own.
constexpr mode_t kNewFileMode = 0644;

std::string SystemError(const std::string& path, const char* what) {
    return path + ": " + what + " (" + std::strerror(errno) + ")";
}

}  // namespace

std::optional<Score> ReadScoreFile(const std::string& path, std::string& error) {
    std::error_code status;
    if (!std::filesystem::is_regular_file(path, status)) {
        error = path + ": " + (status ? status.message() : std::string("is not a file"));
        return std::nullopt;
    }
    std::ifstream stream(path, std::ios::binary | std::ios::ate);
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
    stream.seekg(0);
    // Parsed straight from the file, so that a large score is never held as text besides its parsed form.
    std::string parseError;
    const auto file = ParsedJson::Read(stream, parseError);
    if (!file) {
        error = stream.bad() ? SystemError(path, "cannot be read") : path + ": " + parseError;
        return std::nullopt;
    }
    JsonReader reader(path);
    auto score = ScoreFromJson(file->Root(), reader);
    if (!score) {
        error = reader.Error();
    }
    return score;
}

bool WriteScoreFile(const Document& document, const std::string& path, std::string& error, ScoreForm form) {
    std::string reason;
    // Through a link the file it leads to is replaced; the link stays.
    const bool written = platform::files::replaceFileAtomically(
        path,
        [&](const platform::files::PieceWriter& sink) {
            return form == ScoreForm::Compact ? WriteScoreText(document, sink)
                                              : WriteWholeScoreText(document, sink);
        },
        kNewFileMode, platform::files::MissingFolder::fail, reason);
    if (!written) {
        error = path + ": " + reason;
    }
    return written;
}

}  // namespace fxengine
