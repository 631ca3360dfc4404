// The two promises of score files, checked where tests save scores: opening the file a document was
// saved to gives back the same document, and saving what was opened writes the same bytes again.
#pragma once

#include <string>

#include "FXTypes.h"

// Saves the document, opens the file and saves the opened document again; the document's current state is
// restored afterwards.
void ExpectScoreRoundTrips(utwobyte document);
// Opens the score file and saves the opened document again: the same bytes.
void ExpectFileRoundTrips(const std::string& path);
