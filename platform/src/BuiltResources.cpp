/*
 * Reads a resource file in either form and writes its built form to builtPath, replacing any file
 * there in one step, with mode 0644.
 */
#include "platform/BuiltResources.h"

#include "BuiltResourceWriter.h"
#include "platform/FileAccess.h"

namespace platform::resources {

// error is cleared first; on failure it holds the reader's reason, or the write error prefixed
// with the path.
bool buildResourceFile(const std::string& sourcePath, const std::string& builtPath, std::string& error) {
    error.clear();
    const auto resources = readBundleResources(sourcePath, error);
    if (!resources) {
        return false;
    }
    std::string writeError;
    if (!files::replaceFileAtomically(builtPath, writeBuiltResources(*resources), 0644, writeError)) {
        error = "cannot write " + builtPath + ": " + writeError;
        return false;
    }
    return true;
}

}  // namespace platform::resources
