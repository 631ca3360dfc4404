// Where `fxhost run` writes a document: the output a score is given, or the default name beside the caller.
#pragma once

#include <string>

#include "FXTypes.h"

// Where a run without an output named for it writes a score: <score name>.out.json in the current folder.
std::string DefaultOutputPath(const std::string& scorePath);

// Writes the document's score file to path. A regular file (or none) is replaced as the engine saves; a
// FIFO, a device or anything else that is not a regular file is written into, never replaced, so that
// `-o /dev/null` or a pipe receives the score and stays what it was. A folder and a read-only file are
// refused. False, with the reason, on failure.
bool WriteScore(utwobyte document, const std::string& path, std::string& error);
