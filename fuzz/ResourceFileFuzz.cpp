// A bundle resource file of any bytes: it opens or is refused with a reason that names it, without
// crashing or waiting, and what opens holds only what the reader promises.
#include <cstddef>
#include <cstdint>
#include <fstream>

#include "FuzzSupport.h"
#include "platform/JsonInput.h"
#include "platform/Resources.h"

namespace {

// The ids of one section of the file, as the reader sees them.
template <typename Check>
void ForEachId(const nlohmann::json& file, const char* section, Check check) {
    const auto found = file.find(section);
    if (found == file.end() || !found->is_object()) {
        return;
    }
    for (const auto& [key, value] : found->items()) {
        check(std::stoi(key));
    }
}

void CheckOpened(platform::resources::ResFile opened, const std::string& text) {
    std::string error;
    const auto file = platform::json_input::parse(text, error);
    fuzz::Require(file.has_value() && file->is_object(), "an opened file is a JSON object");
    ForEachId(*file, "strings", [&](int id) {
        const auto string = platform::resources::string(opened, id);
        fuzz::Require(string.has_value() && string->size() <= 255,
                      "every string is there, at most 255 bytes");
    });
    ForEachId(*file, "dialogs", [&](int id) {
        fuzz::Require(platform::resources::dialogTemplate(opened, id).has_value(), "every dialog is there");
    });
    ForEachId(*file, "itemLists", [&](int id) {
        const auto items = platform::resources::itemList(opened, id);
        fuzz::Require(items.has_value(), "every item list is there");
        for (const auto& item : *items) {
            fuzz::Require(item.minimum <= item.value && item.value <= item.maximum,
                          "a value within its range");
            fuzz::Require(item.rect.left <= item.rect.right && item.rect.top <= item.rect.bottom,
                          "rectangles are not inverted");
        }
    });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::ClearScratchFolder();
    const auto path = (fuzz::ScratchFolder() / "Fuzz.rsrc").string();
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::ofstream(path, std::ios::binary) << text;

    std::string error = "stale";
    const auto opened = platform::resources::open(path, error);
    if (opened == platform::resources::kNoResFile) {
        fuzz::Require(error.find(path) != std::string::npos, "a refusal names the file");
        return 0;
    }
    fuzz::Require(error.empty(), "an opened file reports no error");
    CheckOpened(opened, text);
    platform::resources::close(opened);
    return 0;
}
