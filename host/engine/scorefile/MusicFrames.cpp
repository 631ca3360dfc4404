#include "MusicFrames.h"

#include "FXRecords.h"
#include "Measures.h"
#include "Tuplets.h"

namespace fxengine {

MusicContext MusicContextAt(const DocumentContent& content, const FrameStore& frames, const FrameKey& key,
                            ufourbyte firstEntryNumber) {
    MusicContext context;
    context.beatLength = StaffBeatLength(content, key.staff, key.measure);
    context.firstEntryNumber = firstEntryNumber;
    if (const Frame* previous = frames.Find({key.staff, static_cast<twobyte>(key.measure - 1), key.layer})) {
        context.tiedIn = TiesOutOf(previous->entries);
    }
    return context;
}

void AddMusicTuplets(RecordStore& records, const Music& music) {
    for (const MusicTuplet& tuplet : music.tuplets) {
        RecordKey key{.number = music.entries[tuplet.entry].entryNumber};
        records.Save(EDTTuplet2005_TAG, key,
                     NewTupletRecord(records, tuplet.count, tuplet.unit, tuplet.referenceCount, tuplet.unit));
    }
}

}  // namespace fxengine
