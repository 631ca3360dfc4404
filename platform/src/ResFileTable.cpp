/*
 * Keeps open resource files by id, with a chain of previously current files, so that closing the
 * current one falls back to the one before it.
 */
#include "ResFileTable.h"

namespace platform::resources {

ResFileTable& ResFileTable::instance() {
    static auto* table = new ResFileTable();
    return *table;
}

ResFile ResFileTable::add(Content content, bool makeCurrent) {
    const ResFile id = m_nextId++;
    m_files.emplace(
        id, OpenFile{.content = std::move(content), .previous = makeCurrent ? m_current : kNoResFile});
    if (makeCurrent) {
        m_current = id;
    }
    return id;
}

void ResFileTable::close(ResFile file) {
    const auto open = m_files.find(file);
    if (open == m_files.end()) {
        return;
    }
    const ResFile previous = open->second.previous;
    m_files.erase(open);
    // Files opened after this one return to the file that was current before it.
    for (auto& entry : m_files) {
        if (entry.second.previous == file) {
            entry.second.previous = previous;
        }
    }
    if (m_current == file) {
        // kNoResFile is never a key, so closing a file opened with none current leaves none
        // current.
        m_current = m_files.contains(previous) ? previous : kNoResFile;
    }
}

void ResFileTable::use(ResFile file) {
    if (file == kNoResFile || m_files.contains(file)) {
        m_current = file;
    }
}

}  // namespace platform::resources
