// Every open resource file of the process, bundle resource files and legacy preferences files alike,
// by id, and which of them is current. Ids count up from 1 and are never reused.
#pragma once

#include <map>
#include <memory>
#include <variant>

#include "BundleResourceFile.h"
#include "LegacyFolderModel.h"
#include "platform/Resources.h"

namespace platform::resources {

// A legacy preferences file as opened: read-only or for writing.
struct LegacyHandle {
    std::shared_ptr<legacy::LegacyFile> file;
    bool writable = false;
};

class ResFileTable {
public:
    using Content = std::variant<BundleResources, LegacyHandle>;

    static ResFileTable& instance();

    // Registers an open file. With makeCurrent it becomes current, and the file current before it
    // is remembered for its closing.
    ResFile add(Content content, bool makeCurrent);
    // The open file's content of that kind; null when the file is not open or is of another kind.
    template <typename Kind>
    Kind* find(ResFile file) {
        const auto open = m_files.find(file);
        return open == m_files.end() ? nullptr : std::get_if<Kind>(&open->second.content);
    }
    // Closes a file. When it is current, the file remembered at its opening becomes current again
    // (or none, when that one is closed too).
    void close(ResFile file);

    ResFile current() const { return m_current; }
    // Makes an open file (or none) current; an id that is not open changes nothing.
    void use(ResFile file);

private:
    ResFileTable() = default;

    struct OpenFile {
        Content content;
        ResFile previous = kNoResFile;
    };
    std::map<ResFile, OpenFile> m_files;
    ResFile m_nextId = 1;
    ResFile m_current = kNoResFile;
};

}  // namespace platform::resources
