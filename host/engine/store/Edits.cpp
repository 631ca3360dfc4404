/*
 * Runs edit brackets on the process-wide store. StartEdit pushes a snapshot of the current
 * document's content; EndEdit pops it and may turn it into an undo step; CancelEdit pops it and
 * writes it back. Undo and redo go through MoveStep, which refuses while the document has an edit
 * open. LogChange, which NoteChange calls only outside an edit, drops what could be redone.
 */
#include "Edits.h"

#include "DocumentStore.h"
#include "EngineLog.h"
#include "Failures.h"

namespace fxengine {
namespace {

std::string EditText(std::string_view what, utwobyte document, const std::string& name) {
    return std::string(what) + " " + std::to_string(document) + " " + name;
}

// Undoes or redoes a step of the document; refused while an edit of the document is open.
bool MoveStep(Document& document, std::string_view what,
              std::optional<std::string> (UndoHistory::*move)(DocumentContent&)) {
    DocumentStore& store = TheStore();
    if (store.edits.IsOpenFor(document.Id())) {
        TheLog().Write(logkind::kProtocol, std::string(what) + " refused while an edit of " +
                                               std::to_string(document.Id()) + " is open");
        return false;
    }
    // Calls the given UndoHistory member on the document's content; it gives the step's name when
    // there was a step to move, and nothing otherwise.
    const auto name = (document.Undo().*move)(document.Content());
    if (name) {
        TheLog().Write(logkind::kEdit, EditText(what, document.Id(), *name));
    }
    return name.has_value();
}

}  // namespace

bool StartEdit(std::string name) {
    DocumentStore& store = TheStore();
    Document* document = store.documents.Current();
    if (!document) {
        return false;
    }
    // Nesting is allowed and only logged; the outer edit may belong to another document.
    if (const auto* outer = store.edits.Innermost()) {
        TheLog().Write(logkind::kProtocol, "nested " + EditText("edit", document->Id(), name) + " inside " +
                                               EditText("edit", outer->document, outer->name));
    }
    TheLog().Write(logkind::kEdit, EditText("start", document->Id(), name));
    // The snapshot is taken from Content() before any change, so it is what CancelEdit restores.
    store.edits.Open(document->Id(), std::move(name), document->Content());
    return true;
}

bool EndEdit(std::string_view call) {
    DocumentStore& store = TheStore();
    auto edit = store.edits.CloseInnermost();
    if (!edit) {
        ReportFailure(std::string(call) + ": no edit is open");
        return false;
    }
    TheLog().Write(logkind::kEdit, EditText("end", edit->document, edit->name));
    // The document may have been closed since the edit opened; Find then gives nullptr and no undo
    // step is kept.
    Document* document = store.documents.Find(edit->document);
    // An enclosing edit of the same document already holds the older state: the changes merge into it.
    if (document && !store.edits.IsOpenFor(edit->document) && document->Content() != edit->before) {
        // An edit that left the content equal to its snapshot adds no step.
        document->Undo().Add(std::move(edit->name), std::move(edit->before));
    }
    return true;
}

void CancelEdit(std::string_view call) {
    DocumentStore& store = TheStore();
    auto edit = store.edits.CloseInnermost();
    if (!edit) {
        ReportFailure(std::string(call) + ": no edit is open");
        return;
    }
    TheLog().Write(logkind::kEdit, EditText("cancel", edit->document, edit->name));
    // Restores even when an enclosing edit of the same document is open; that edit keeps its own
    // older snapshot.
    if (Document* document = store.documents.Find(edit->document)) {
        document->Content() = std::move(edit->before);
    }
}

bool UndoLastStep(Document& document) {
    return MoveStep(document, "undo", &UndoHistory::Undo);
}

bool RedoLastUndone(Document& document) {
    return MoveStep(document, "redo", &UndoHistory::Redo);
}

bool IsEditOpenFor(const Document& document) {
    return TheStore().edits.IsOpenFor(document.Id());
}

void LogChange(Document& document, const std::string& what) {
    TheLog().Write(logkind::kChanges, std::to_string(document.Id()) + " " + what);
    // The state an undone step would come back to is gone.
    document.Undo().ForgetUndone();
}

}  // namespace fxengine
