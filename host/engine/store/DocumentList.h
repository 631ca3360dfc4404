// The open documents, the current one, and the ids handed out so far.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "Document.h"
#include "FXTypes.h"

namespace fxengine {

class DocumentList {
public:
    // Opens an empty document under the next id; nullptr when every id is open. After the highest id
    // (0x7FFF) the count starts again from 1, skipping the ids still open, so a long process never runs out.
    // It does not become current by itself.
    Document* Open(std::string name);
    // Closing the current document makes the lowest open id current (0 when none is left).
    bool Close(utwobyte id);
    // Ids keep counting up afterwards.
    void CloseAll();

    // Inline, with the current document at hand: nearly every host call asks for it.
    Document* Find(utwobyte id) { return id == m_current ? m_currentDocument : FindOpen(id); }
    Document* Current() { return m_currentDocument; }
    utwobyte CurrentId() const { return m_current; }
    bool SetCurrent(utwobyte id);
    // The smallest open id above id, 0 when none.
    utwobyte NextAfter(utwobyte id) const;
    std::size_t Count() const { return m_open.size(); }
    // The next document opened takes the first free id after this one.
    void SetLastId(utwobyte id) { m_lastId = id; }
    // How many times documents have closed: what higher rooms keep of a document (the metrics cache)
    // is dropped when this changes.
    std::uint64_t Closings() const { return m_closings; }

private:
    Document* FindOpen(utwobyte id);
    // Makes the open document with the id current (none for 0).
    void MakeCurrent(utwobyte id);
    // The id after the last one handed out that is not open; none when every id is open.
    std::optional<utwobyte> NextFreeId() const;

    std::map<utwobyte, std::unique_ptr<Document>> m_open;
    utwobyte m_current = 0;
    Document* m_currentDocument = nullptr;  // the document under m_current, nullptr for 0
    utwobyte m_lastId = 0;
    std::uint64_t m_closings = 0;
};

}  // namespace fxengine
