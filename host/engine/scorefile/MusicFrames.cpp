/*
 * Sets up the context a frame's music line is formatted with, and saves the tuplet records a
 * line's music carries. MusicContextAt takes the staff's beat length at the measure and the ties
 * out of the same staff and layer's frame one measure earlier. MusicTupletRecords reuses the bytes
 * made for a recent ratio (count, reference count and unit), so repeated tuplets share them.
 */
#include "MusicFrames.h"

#include <algorithm>

#include "FXRecords.h"
#include "Measures.h"
#include "Tuplets.h"

namespace fxengine {

MusicContext MusicContextAt(const DocumentContent& content, const FrameStore& frames, const FrameKey& key,
                            ufourbyte firstEntryNumber) {
    MusicContext context;
    context.beatLength = StaffBeatLength(content, key.staff, key.measure);
    context.firstEntryNumber = firstEntryNumber;
    // When no frame is found for the measure before, tiedIn stays as constructed.
    if (const Frame* previous = frames.Find({key.staff, static_cast<twobyte>(key.measure - 1), key.layer})) {
        context.tiedIn = TiesOutOf(previous->entries);
    }
    return context;
}

namespace {

// Ratios kept at most: a score uses a few, and a file that uses many makes bytes more often.
constexpr std::size_t kRatiosKept = 8;

}  // namespace

void AddMusicTuplets(RecordStore& records, const Music& music) {
    MusicTupletRecords().Add(records, music);
}

void MusicTupletRecords::Add(RecordStore& records, const Music& music) {
    for (const MusicTuplet& tuplet : music.tuplets) {
        // Each tuplet's record is keyed by the number of the entry it starts at.
        RecordKey key{.number = music.entries[tuplet.entry].entryNumber};
        records.Save(EDTTuplet2005_TAG, key, BytesFor(records, tuplet));
    }
}

const SharedRecordBytes& MusicTupletRecords::BytesFor(const RecordStore& records, const MusicTuplet& tuplet) {
    const std::uint64_t stamp = records.RecordsOf(EDTTupletPrefs2005_TAG).Stamp();
    // Kept bytes were made against the tuplet preference records; once their stamp changes, none
    // of them are reused.
    if (stamp != m_preferenceStamp) {
        m_made.clear();
        m_preferenceStamp = stamp;
    }
    const auto made = std::find_if(m_made.begin(), m_made.end(), [&](const Made& ratio) {
        return ratio.count == tuplet.count && ratio.referenceCount == tuplet.referenceCount &&
               ratio.unit == tuplet.unit;
    });
    if (made != m_made.end()) {
        return made->bytes;
    }
    // The oldest made goes first: with 8 kept, a ninth ratio drops the first one pushed.
    if (m_made.size() == kRatiosKept) {
        m_made.erase(m_made.begin());
    }
    m_made.push_back({.count = tuplet.count,
                      .referenceCount = tuplet.referenceCount,
                      .unit = tuplet.unit,
                      .bytes = SharedRecordBytes(NewTupletRecord(records, tuplet.count, tuplet.unit,
                                                                 tuplet.referenceCount, tuplet.unit))});
    return m_made.back().bytes;
}

}  // namespace fxengine
