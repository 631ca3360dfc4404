// One open document: its content, its undo history, its window and what the control interface set on it.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "DocumentContent.h"
#include "FXTypes.h"
#include "UndoHistory.h"

namespace fxengine {

// What a document held when the control interface marked it, to tell later what changed since.
struct DocumentMark {
    DocumentContent content;
    std::optional<EREGION> selection;
};

// The object behind a document's window handle. Callers only compare and pass the handle on.
struct DocumentWindow {
    utwobyte document;
};

class Document {
public:
    Document(utwobyte id, std::string name);

    utwobyte Id() const { return m_id; }
    const std::string& Name() const { return m_name; }

    DocumentContent& Content() { return m_content; }
    const DocumentContent& Content() const { return m_content; }
    RecordStore& Records() { return m_content.records; }
    const RecordStore& Records() const { return m_content.records; }
    WindowState& Window() { return m_content.window; }
    const WindowState& Window() const { return m_content.window; }

    // Stable for the life of the document.
    OpaqueWindowPtr* WindowHandle() const;

    UndoHistory& Undo() { return m_undo; }
    const UndoHistory& Undo() const { return m_undo; }

    const std::optional<EREGION>& Selection() const { return m_selection; }
    void SetSelection(std::optional<EREGION> selection) { m_selection = selection; }

    // Copies the content as an edit's snapshot does: saved frames are shared, not copied.
    void SetMark() { m_mark = DocumentMark{m_content, m_selection}; }
    const std::optional<DocumentMark>& Mark() const { return m_mark; }

    // The part through which record calls read and write (0 = the score).
    twobyte CurrentPart() const { return m_currentPart; }
    void SetCurrentPart(twobyte part) { m_currentPart = part; }

private:
    utwobyte m_id;
    std::string m_name;
    DocumentContent m_content;
    UndoHistory m_undo;
    std::unique_ptr<DocumentWindow> m_window;
    std::optional<EREGION> m_selection;
    std::optional<DocumentMark> m_mark;
    twobyte m_currentPart = 0;
};

}  // namespace fxengine
