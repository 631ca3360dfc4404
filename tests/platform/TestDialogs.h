// Small builders of dialog templates and item specs for the window and list tests.
#pragma once

#include <string>
#include <vector>

#include "platform/DialogSpecs.h"

namespace test_dialogs {

// A 320 by 200 template with its top left at h 100, v 80; only the title varies.
inline platform::DialogTemplate dialogTemplate(std::u16string title = u"Settings") {
    return platform::DialogTemplate{
        .title = std::move(title), .width = 320, .height = 200, .topLeft = {.h = 100, .v = 80}};
}

// The default rect gives a 100 by 20 item whose top left is at 10, 10.
inline platform::ItemSpec item(platform::ItemKind kind, std::u16string text = u"",
                               platform::Rect rect = {.left = 10, .top = 10, .right = 110, .bottom = 30}) {
    platform::ItemSpec spec;
    spec.kind = kind;
    spec.text = std::move(text);
    spec.rect = rect;
    return spec;
}

// Values run from 1 to the entry count and start at 1. With no entries, minimum, maximum and value
// are all 0.
inline platform::ItemSpec popup(std::vector<std::u16string> entries) {
    platform::ItemSpec spec = item(platform::ItemKind::PopUp);
    spec.minimum = entries.empty() ? 0 : 1;
    spec.maximum = static_cast<std::int32_t>(entries.size());
    spec.value = spec.minimum;
    spec.entries = std::move(entries);
    return spec;
}

}  // namespace test_dialogs
