// Frame holders, {staff, measure, 0}: the store keeps each holder's three words (clef index, flags, clef
// percentage); the frame numbers it reports, one per layer, come from the frames of its staff and measure.
#pragma once

#include <cstddef>

#include "DocumentContent.h"
#include "FXFrames.h"
#include "RecordStore.h"

namespace fxengine {

namespace frameholder {
inline constexpr EXTAG kTag = EDTGfhold2004_TAG;
inline constexpr std::size_t kWordsSize = 6;
// The form the framework's cache uses: the three words followed by one u16 frame number per layer.
inline constexpr fourbyte kCacheArrayVersion = 0x09000000;
}  // namespace frameholder

inline bool IsFrameHolder(EXTAG tag) {
    return tag == frameholder::kTag;
}

RecordKey HolderKey(twobyte staff, twobyte measure);
bool HasHolder(const RecordStore& records, twobyte staff, twobyte measure);

// A new holder's words for the staff: its first clef, no flags, no clef percentage.
RecordBytes NewHolderWords(const RecordStore& records, twobyte staff);
// A new holder for every staff in each measure from first to last, the holders of a staff sharing one
// copy of their words.
void AddFrameHolders(RecordStore& records, twobyte firstMeasure, twobyte lastMeasure);
// Removes the holder and the frames of every layer of its staff and measure.
void RemoveFrameHolder(DocumentContent& content, twobyte staff, twobyte measure);

// The size a caller sees for a holder under the layout version.
ufourbyte HolderSize(fourbyte version, twobyte layers);
// Writes what fits of the holder into the caller's buffer: the words, then the frame numbers, inline in
// the cache form, else through the caller's frame-number pointer (which receives `layers` numbers).
void CopyHolderOut(const DocumentContent& content, const RecordKey& key, const RecordBytes& words,
                   void* buffer, std::size_t size, fourbyte version, twobyte layers);
// The words of a holder the caller saves; its frame numbers are the engine's and are not taken.
RecordBytes HolderWordsIn(const RecordBytes& bytes);

}  // namespace fxengine
