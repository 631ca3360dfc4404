// What the test controls decide about the browser and the put-file dialog.
#pragma once

#include <deque>
#include <optional>

#include "platform/Browser.h"

namespace platform::launch {

struct LaunchSettings {
    bool browserFails = false;
    std::deque<std::optional<PutFileReply>> putFileReplies;  // nothing: the user cancels
};

LaunchSettings& launchSettings();

}  // namespace platform::launch
