// A bundle resource file of any bytes, JSON or built: it opens or is refused with a reason that names it,
// without crashing or waiting, and what opens holds only what the reader promises. An opened JSON file
// built and opened again answers every resource alike; an opened built file is written again byte for
// byte, so that the built form has one spelling of each content.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <map>

#include "BuiltResourceFormat.h"
#include "BuiltResourceReader.h"
#include "BuiltResourceWriter.h"
#include "FuzzSupport.h"
#include "platform/BuiltResources.h"
#include "platform/JsonInput.h"
#include "platform/Resources.h"

namespace {

namespace resources = platform::resources;

// The ids of one section of the file, as the reader sees them.
template <typename Check>
void ForEachId(const nlohmann::json& file, const char* section, Check check) {
    // A section that is missing or is not an object has no ids, and the check is then never
    // called.
    const auto found = file.find(section);
    if (found == file.end() || !found->is_object()) {
        return;
    }
    for (const auto& [key, value] : found->items()) {
        check(std::stoi(key));
    }
}

// The comparisons use <=, so a value equal to either bound passes, and so does a rectangle of zero
// width or height.
void CheckItems(const std::vector<platform::ItemSpec>& items) {
    for (const auto& item : items) {
        fuzz::Require(item.minimum <= item.value && item.value <= item.maximum, "a value within its range");
        fuzz::Require(item.rect.left <= item.rect.right && item.rect.top <= item.rect.bottom,
                      "rectangles are not inverted");
    }
}

// Both files answer alike for the JSON's ids, and the answers keep the reader's promises.
void CheckOpenedJson(resources::ResFile opened, resources::ResFile built, const std::string& text) {
    // The text is parsed again here only to learn the ids in each section; the resources
    // themselves are looked up through the opened files.
    std::string error;
    const auto file = platform::json_input::parse(text, error);
    fuzz::Require(file.has_value() && file->is_object(), "an opened file is a JSON object");
    ForEachId(*file, "strings", [&](int id) {
        const auto string = resources::string(opened, id);
        fuzz::Require(string.has_value() && string->size() <= 255,
                      "every string is there, at most 255 bytes");
        // Comparing the two optionals also requires that the built file has the id at all.
        fuzz::Require(resources::string(built, id) == string, "the built form has the same string");
    });
    ForEachId(*file, "dialogs", [&](int id) {
        const auto dialog = resources::dialogTemplate(opened, id);
        fuzz::Require(dialog.has_value(), "every dialog is there");
        fuzz::Require(resources::dialogTemplate(built, id) == dialog, "the built form has the same dialog");
    });
    ForEachId(*file, "itemLists", [&](int id) {
        const auto items = resources::itemList(opened, id);
        fuzz::Require(items.has_value(), "every item list is there");
        CheckItems(*items);
        fuzz::Require(resources::itemList(built, id) == items, "the built form has the same item list");
    });
}

void CheckJson(const std::string& path, const std::string& text) {
    // Setting error to "stale" first means the later check that it is empty shows that a
    // successful open clears the error, rather than leaving the old text in place.
    std::string error = "stale";
    const auto opened = resources::open(path, error);
    if (opened == resources::kNoResFile) {
        fuzz::Require(error.find(path) != std::string::npos, "a refusal names the file");
        return;
    }
    fuzz::Require(error.empty(), "an opened file reports no error");
    // The built copy gets its own name in the scratch folder, so it never overwrites the JSON file
    // that is still open.
    const auto builtPath = (fuzz::ScratchFolder() / "Fuzz.built.rsrc").string();
    fuzz::Require(resources::buildResourceFile(path, builtPath, error), "an opened file can be built");
    const auto built = resources::open(builtPath, error);
    fuzz::Require(built != resources::kNoResFile, "a built file opens");
    CheckOpenedJson(opened, built, text);
    resources::close(built);
    resources::close(opened);
}

void CheckBuilt(const std::string& path, const std::string& bytes) {
    std::string reason;
    // The reader parses the bytes on its own, and on failure it fills reason; the open below must
    // agree with it.
    const auto read = resources::readBuiltResources(bytes, reason);
    std::string error = "stale";
    const auto opened = resources::open(path, error);
    fuzz::Require((opened != resources::kNoResFile) == read.has_value(), "opening and the reader agree");
    if (opened == resources::kNoResFile) {
        // A refusal must carry both the path and the reader's reason, so the message says which
        // file failed and why.
        fuzz::Require(error.find(path) != std::string::npos && error.find(reason) != std::string::npos,
                      "a refusal names the file and the reason");
        return;
    }
    fuzz::Require(error.empty(), "an opened file reports no error");
    for (const auto& [id, string] : read->strings) {
        fuzz::Require(string.size() <= 255, "strings are at most 255 bytes");
        fuzz::Require(resources::string(opened, id) == string, "every string is there");
    }
    for (const auto& [id, dialog] : read->dialogs) {
        fuzz::Require(dialog.width >= 0 && dialog.height >= 0, "sizes are not negative");
        fuzz::Require(resources::dialogTemplate(opened, id) == dialog, "every dialog is there");
    }
    for (const auto& [id, items] : read->itemLists) {
        CheckItems(items);
        fuzz::Require(resources::itemList(opened, id) == items, "every item list is there");
    }
    // Writing back what was read must give the input bytes exactly. Because of that, two different
    // byte strings that open can never hold the same content.
    fuzz::Require(resources::writeBuiltResources(*read) == bytes, "an opened built file is written alike");
    resources::close(opened);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::ClearScratchFolder();
    const auto path = (fuzz::ScratchFolder() / "Fuzz.rsrc").string();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // it is opened.
    std::ofstream(path, std::ios::binary) << bytes;
    // Any bytes that isBuilt does not recognise as a built file are treated as JSON, including
    // empty input.
    if (resources::built::isBuilt(bytes)) {
        CheckBuilt(path, bytes);
    } else {
        CheckJson(path, bytes);
    }
    return 0;
}
