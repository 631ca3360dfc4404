#include "platform/Browser.h"

#include "LaunchSettings.h"
#include "platform/Failures.h"
#include "platform/Log.h"

namespace platform::launch {
namespace {

// A four-character code as the log shows it: 'TEXT', or none for 0. Bytes outside printable ASCII
// appear as '?'.
std::string codeText(std::uint32_t code) {
    if (code == 0) {
        return "none";
    }
    std::string text = "'";
    for (int shift = 24; shift >= 0; shift -= 8) {
        const char c = static_cast<char>((code >> shift) & 0xFF);
        text += c >= 0x20 && c < 0x7F ? c : '?';
    }
    return text + "'";
}

}  // namespace

LaunchSettings& launchSettings() {
    static auto* settings = new LaunchSettings();
    return *settings;
}

// Any signature starts the one browser there is.
bool openURL(std::uint32_t, const std::string& url) {
    log::write("browser: " + url);
    return !launchSettings().browserFails;
}

std::optional<PutFileReply> askPutFile(const PutFileRequest& request) {
    const std::string described = "client \"" + request.clientName + "\" name \"" + request.defaultName +
                                  "\" type " + codeText(request.fileType) + " creator " +
                                  codeText(request.creator);
    log::write("put-file: " + described);
    auto& replies = launchSettings().putFileReplies;
    if (replies.empty()) {
        failures::report("put-file dialog (" + described + ") has no scripted reply");
        return std::nullopt;
    }
    auto reply = std::move(replies.front());
    replies.pop_front();
    return reply;
}

}  // namespace platform::launch
