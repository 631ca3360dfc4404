// Edit brackets and undo: snapshots taken at an edit's start, restored on cancel or kept as undo steps.
#pragma once

#include <string>
#include <string_view>

#include "Document.h"
#include "FXTypes.h"

namespace fxengine {

// Opens an edit on the current document, named by the UTF-8 text; false when no document is open.
// An edit opened while another is open nests inside it, which the protocol log notes.
bool StartEdit(std::string name);
// Closes the innermost edit. It becomes an undo step of its document when it changed something and no
// enclosing edit of that document takes its changes. With no edit open: reported, then ignored (false).
bool EndEdit(std::string_view call);
// Restores the document of the innermost edit to its state at the edit's start.
// With no edit open: reported, then ignored.
void CancelEdit(std::string_view call);
// Restores the state before the document's newest undo step; false when there is none or an edit
// of the document is open.
bool UndoLastStep(Document& document);
// Restores the state after the step undone last; false when none was undone since the document last
// changed, or an edit of the document is open.
bool RedoLastUndone(Document& document);
// Whether an edit of the document is open.
bool IsEditOpenFor(const Document& document);
// Writes a change to the changes log; what was undone can no longer be redone.
void LogChange(Document& document, const std::string& what);
// Notes a change that a host call made to the document; outside an edit it goes to the changes log, as the
// text describe() gives, and what was undone can no longer be redone. Inside an edit nothing is noted and
// describe is not called: a plug-in's step writes many records inside its edit.
template <class Describe>
void NoteChange(Document& document, Describe&& describe) {
    if (!IsEditOpenFor(document)) {
        LogChange(document, describe());
    }
}

}  // namespace fxengine
