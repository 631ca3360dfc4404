// Lines of the music notation set as frames of a document: what a line depends on in the document, and
// the records its tuplets bring.
#pragma once

#include "DocumentContent.h"
#include "MusicLine.h"

namespace fxengine {

// The context of a line for the frame at key: the beat of the staff's time signature in the measure (as
// content has it) and the ties from the last entries of the previous measure's frame of the same staff and
// layer (as frames has it: a writer takes them from the document it writes, whose earlier frames its file
// gives exactly).
MusicContext MusicContextAt(const DocumentContent& content, const FrameStore& frames, const FrameKey& key,
                            ufourbyte firstEntryNumber);

// Gives the first entry of each tuplet of the music the record of a new tuplet of its ratio.
void AddMusicTuplets(RecordStore& records, const Music& music);

}  // namespace fxengine
