// The user's web browser and the save-as file dialog.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace platform::launch {

// Opens the address in the user's browser (started by its signature); every address is logged. False
// when the browser cannot be started.
bool openURL(std::uint32_t signature, const std::string& url);

struct PutFileRequest {
    std::string clientName;
    std::string defaultName;
    std::uint32_t fileType = 0;  // 0 = none
    std::uint32_t creator = 0;
};
struct PutFileReply {
    std::string folder;  // POSIX path of the chosen folder
    std::string name;
};
// Asks the user where to save; nothing when the user cancels. The request is logged.
std::optional<PutFileReply> askPutFile(const PutFileRequest& request);

}  // namespace platform::launch
