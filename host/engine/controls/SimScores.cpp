// Control interface: opening documents from score files and saving them to score files; marking a document
// to tell later whether it changed.
#include <string>

#include "CallerText.h"
#include "ControlError.h"
#include "DocumentChanges.h"
#include "Engine.h"
#include "Export.h"
#include "FXSim.h"
#include "FlagNames.h"
#include "JsonText.h"
#include "Layout.h"
#include "ScoreFiles.h"
#include "ScoreWriter.h"

using namespace fxengine;

namespace {

// Longest path kept from the caller.
constexpr std::size_t kMaxPath = 4096;

// The file-name part of a path: the name of a document whose file names none.
std::string BaseName(const std::string& path) {
    // Only '/' counts as a separator. For example, 'scores/a.fx' gives 'a.fx', and a path without
    // a slash is returned whole.
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::string& fxengine::LastControlError() {
    // One error text is shared by the control calls. A call that succeeds clears it, and
    // FXSim_LastError hands out its buffer.
    static std::string error;
    return error;
}

FX_EXPORT utwobyte FXSim_OpenScore(const char* path) {
    const std::string file = BoundedText(path, kMaxPath);
    if (file.empty()) {
        LastControlError() = "no score file named";
        return 0;
    }
    // ReadScoreFile writes its reason straight into the shared error, so a failed read returns 0
    // with that reason kept.
    auto score = ReadScoreFile(file, LastControlError());
    if (!score) {
        return 0;
    }
    Engine& engine = TheEngine();
    // The score's own name is used when it has one; an empty name falls back to the file-name part
    // of the path.
    Document* document = engine.documents.Open(score->name.empty() ? BaseName(file) : score->name);
    if (!document) {
        LastControlError() = file + ": no document id is left";
        return 0;
    }
    // The content is moved in and laid out. Then the document gets the score's selection and
    // becomes the current document.
    document->Content() = std::move(score->content);
    LayOut(*document);
    document->SetSelection(score->selection);
    engine.documents.SetCurrent(document->Id());
    LastControlError().clear();
    return document->Id();
}

FX_EXPORT tbool FXSim_SaveScore(utwobyte document, const char* path) {
    const std::string file = BoundedText(path, kMaxPath);
    const Document* target = TheEngine().documents.Find(document);
    // The document is checked before the path, so when both are wrong, the unknown document is the
    // error reported.
    if (!target) {
        LastControlError() = "document " + std::to_string(document) + " is not open";
        return 0;
    }
    if (file.empty()) {
        LastControlError() = "no score file named";
        return 0;
    }
    if (!WriteScoreFile(*target, file, LastControlError())) {
        return 0;
    }
    LastControlError().clear();
    return 1;
}

FX_EXPORT tbool FXSim_MarkDocument(utwobyte document) {
    Document* target = TheEngine().documents.Find(document);
    if (!target) {
        return 0;
    }
    // ChangedSinceMark, and the change list built from a document, compare against the mark set
    // here.
    target->SetMark();
    return 1;
}

FX_EXPORT tbool FXSim_DocumentChanged(utwobyte document) {
    const Document* target = TheEngine().documents.Find(document);
    return target && ChangedSinceMark(*target);
}

FX_EXPORT const char* FXSim_WholeScoreText(utwobyte document) {
    static std::string text;
    const Document* target = TheEngine().documents.Find(document);
    // The buffer is cleared first, so an unknown document gives an empty string rather than the
    // previous call's text.
    text.clear();
    if (target) {
        // Each piece the writer gives is appended, and the callback always returns true.
        WriteWholeScoreText(*target, [](std::string_view piece) {
            text.append(piece);
            return true;
        });
    }
    return text.c_str();
}

FX_EXPORT const char* FXSim_EntryFlagName(ufourbyte bit) {
    return FlagNameOf(EntryFlagNames(), bit);
}

FX_EXPORT const char* FXSim_NoteFlagName(ufourbyte bit) {
    return FlagNameOf(NoteFlagNames(), bit);
}

FX_EXPORT const char* FXSim_LastError(void) {
    // The returned pointer is the shared error's buffer, which the next call that sets or clears
    // the error changes.
    return LastControlError().c_str();
}
