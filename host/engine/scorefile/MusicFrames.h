// Lines of the music notation set as frames of a document: what a line depends on in the document, and
// the records its tuplets bring.
#pragma once

#include <cstdint>
#include <vector>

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

// AddMusicTuplets for line after line: the tuplets of one ratio share one copy of their bytes while the
// tuplet preference the bytes are made from stays the same.
class MusicTupletRecords {
public:
    void Add(RecordStore& records, const Music& music);

private:
    struct Made {
        twobyte count;
        twobyte referenceCount;
        twobyte unit;
        SharedRecordBytes bytes;
    };
    // The bytes of a new tuplet of the ratio, made the first time the ratio comes.
    const SharedRecordBytes& BytesFor(const RecordStore& records, const MusicTuplet& tuplet);

    std::uint64_t m_preferenceStamp = 0;  // of the tuplet preference the bytes were made from
    std::vector<Made> m_made;             // the last few ratios, the latest last
};

}  // namespace fxengine
