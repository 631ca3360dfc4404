// Leaving the plug-in for the system: the save-as file dialog and the user's web browser.
#include <cstring>
#include <string>

#include "FinPIUtil.h"
#include "platform/Browser.h"

namespace {

constexpr const char* kClientName = "Torvane Plug-Ins Collection";
constexpr std::uint32_t kTextFileType = 'TEXT';
constexpr std::uint32_t kAnyCreator = '****';
// The browser is started by the signature '????', which means "whichever the user chose" (written in hex
// because "??" begins a trigraph).
constexpr std::uint32_t kAnyBrowser = 0x3F3F3F3F;

}  // namespace

tbool FinPIUtil::QLFX_SaveAsDialog(const char* name, const char* extension, char* path, ufourbyte max) {
    if (!path || max == 0) {
        return 0;
    }
    const std::string suffix = extension ? extension : "";
    platform::launch::PutFileRequest request;
    request.clientName = kClientName;
    request.defaultName = std::string(name ? name : "") + "." + suffix;
    request.fileType = suffix == "txt" ? kTextFileType : 0;
    request.creator = kAnyCreator;
    const auto reply = platform::launch::askPutFile(request);
    if (!reply) {
        return 0;
    }
    const std::string chosen = reply->folder + "/" + reply->name;
    if (chosen.size() >= max) {
        return 0;
    }
    std::memcpy(path, chosen.c_str(), chosen.size() + 1);
    return 1;
}

tbool FinPIUtil::QLFX_LoadURL(OpaqueWindowPtr*, const char* url) {
    return url && platform::launch::openURL(kAnyBrowser, url) ? 1 : 0;
}
