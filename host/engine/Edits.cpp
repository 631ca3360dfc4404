/*
 * Groups document changes into named undo steps. StartEdit opens an edit on the current document
 * and saves its content; EndEdit closes the innermost edit and adds an undo step holding that
 * saved content, and CancelEdit restores it. Undo and redo go through MoveStep, which refuses
 * while an edit of the document is open. Kept metrics are dropped once no edit remains open.
 */
#include "Edits.h"

#include "Engine.h"
#include "Failures.h"
#include "MetricsCache.h"

namespace fxengine {
namespace {

std::string EditText(std::string_view what, utwobyte document, const std::string& name) {
    return std::string(what) + " " + std::to_string(document) + " " + name;
}

// Undoes or redoes a step of the document; refused while an edit of the document is open.
bool MoveStep(Document& document, std::string_view what,
              std::optional<std::string> (UndoHistory::*move)(DocumentContent&)) {
    Engine& engine = TheEngine();
    // Checked before anything is touched, so a refused move leaves both the content and the
    // history as they were.
    if (engine.edits.IsOpenFor(document.Id())) {
        engine.log.Write(logkind::kProtocol, std::string(what) + " refused while an edit of " +
                                                 std::to_string(document.Id()) + " is open");
        return false;
    }
    // The history changes the content in place and returns the step's name, or nothing when there
    // is no step to move; only a moved step is logged.
    const auto name = (document.Undo().*move)(document.Content());
    if (name) {
        engine.log.Write(logkind::kEdit, EditText(what, document.Id(), *name));
    }
    return name.has_value();
}

}  // namespace

bool StartEdit(std::string name) {
    Engine& engine = TheEngine();
    Document* document = engine.documents.Current();
    if (!document) {
        return false;
    }
    // Nesting is only logged: the inner edit still opens.
    if (const auto* outer = engine.edits.Innermost()) {
        engine.log.Write(logkind::kProtocol, "nested " + EditText("edit", document->Id(), name) + " inside " +
                                                 EditText("edit", outer->document, outer->name));
    }
    engine.log.Write(logkind::kEdit, EditText("start", document->Id(), name));
    engine.edits.Open(document->Id(), std::move(name), document->Content());
    return true;
}

bool EndEdit(std::string_view call) {
    Engine& engine = TheEngine();
    auto edit = engine.edits.CloseInnermost();
    if (!edit) {
        ReportFailure(std::string(call) + ": no edit is open");
        return false;
    }
    engine.log.Write(logkind::kEdit, EditText("end", edit->document, edit->name));
    // Kept metrics live only while some edit is open.
    if (!engine.edits.Innermost()) {
        DropKeptMetrics();
    }
    Document* document = engine.documents.Find(edit->document);
    // An enclosing edit of the same document already holds the older state: the changes merge into it.
    if (document && !engine.edits.IsOpenFor(edit->document) && document->Content() != edit->before) {
        document->Undo().Add(std::move(edit->name), std::move(edit->before));
    }
    return true;
}

void CancelEdit(std::string_view call) {
    Engine& engine = TheEngine();
    auto edit = engine.edits.CloseInnermost();
    if (!edit) {
        ReportFailure(std::string(call) + ": no edit is open");
        return;
    }
    engine.log.Write(logkind::kEdit, EditText("cancel", edit->document, edit->name));
    if (!engine.edits.Innermost()) {
        DropKeptMetrics();
    }
    if (Document* document = engine.documents.Find(edit->document)) {
        // Restores even inside an outer edit; the outer edit's own saved state is untouched.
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
    return TheEngine().edits.IsOpenFor(document.Id());
}

// Logged with the document id, then the history's undone steps are forgotten, so a later redo has
// nothing to bring back.
void LogChange(Document& document, const std::string& what) {
    TheEngine().log.Write(logkind::kChanges, std::to_string(document.Id()) + " " + what);
    // The state an undone step would come back to is gone.
    document.Undo().ForgetUndone();
}

}  // namespace fxengine
