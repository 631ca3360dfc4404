// Score files on disk: read whole and checked, written whole to a temporary file that then replaces the
// target, so that a failed save never leaves a half-written score.
#pragma once

#include <optional>
#include <string>

#include "Document.h"
#include "ScoreFormat.h"

namespace fxengine {

// Nothing, and the reason in error, when the file cannot be read, is not JSON or is not a valid score.
std::optional<Score> ReadScoreFile(const std::string& path, std::string& error);
bool WriteScoreFile(const Document& document, const std::string& path, std::string& error,
                    ScoreForm form = ScoreForm::Compact);

}  // namespace fxengine
