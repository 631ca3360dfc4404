/*
 * Creates, removes and reports frame holder records. The record store keeps only a holder's six
 * bytes of words under {staff, measure, 0}, while the per-layer frame numbers a caller sees are
 * read from the document's frames each time a holder is copied out. AddFrameHolders builds one set
 * of words per staff with NewHolderWords and saves it for every measure in the range.
 * RemoveFrameHolder drops the record together with the frames it reports. HolderSize and
 * CopyHolderOut agree on the caller's layout, which depends on the version: numbers inline after
 * the words in the cache form, otherwise written through a pointer held in the caller's struct.
 */
#include "FrameHolders.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "FXFrames.h"
#include "RecordFields.h"
#include "RecordLayouts.h"
#include "StaffRecordLayouts.h"

namespace fxengine {
namespace {

// Nothing is copied from an empty source, whose pointer may be null: a holder stored without bytes.
void CopyBytes(const void* from, std::size_t count, void* buffer, std::size_t offset, std::size_t size) {
    // A count larger than the room left is cut to fit: with count 6, size 4 and offset 0, four
    // bytes are copied. An offset at or past size copies nothing.
    if (count != 0 && offset < size) {
        std::memcpy(static_cast<std::uint8_t*>(buffer) + offset, from, std::min(count, size - offset));
    }
}

// In the non-cache layout the caller's struct holds a pointer to its frame-number array here;
// CopyHolderOut reads that pointer from the buffer rather than writing numbers at this offset.
constexpr std::size_t kPointerOffset = offsetof(EDTGfhold2004, frameNumbers);

}  // namespace

// The instance is always 0, so a staff and measure have at most one holder.
RecordKey HolderKey(twobyte staff, twobyte measure) {
    return {.number = static_cast<std::uint16_t>(staff),
            .second = static_cast<std::uint16_t>(measure),
            .inci = 0};
}

bool HasHolder(const RecordStore& records, twobyte staff, twobyte measure) {
    return records.Find(frameholder::kTag, HolderKey(staff, measure)) != nullptr;
}

RecordBytes NewHolderWords(const RecordStore& records, twobyte staff) {
    RecordBytes words(frameholder::kWordsSize);
    // The staff spec is looked up by staff number alone. When there is none, the clef field is not
    // written and keeps its constructed value.
    if (const RecordBytes* spec =
            records.Find(staffspec::kTag, {.number = static_cast<std::uint16_t>(staff)})) {
        WriteField<twobyte>(words, holderwords::kClef, ReadRecord<EDTStaffSpec2012>(*spec).firstClef);
    }
    return words;
}

void AddFrameHolders(RecordStore& records, twobyte firstMeasure, twobyte lastMeasure) {
    // Each staff's words are built once, so every holder of that staff shares a single copy.
    std::vector<std::pair<twobyte, SharedRecordBytes>> staves;
    for (auto staff = records.After(staffspec::kTag, {}); staff;
         staff = records.After(staffspec::kTag, staff->key)) {
        const auto number = static_cast<twobyte>(staff->key.number);
        staves.emplace_back(number, SharedRecordBytes(NewHolderWords(records, number)));
    }
    for (const auto& [staff, words] : staves) {
        // The counter is an int, so a last measure of 32767 does not overflow the loop. When first
        // is greater than last, nothing is saved.
        for (int measure = firstMeasure; measure <= lastMeasure; ++measure) {
            RecordKey key = HolderKey(staff, static_cast<twobyte>(measure));
            records.Save(frameholder::kTag, key, words);
        }
    }
}

void RemoveFrameHolder(DocumentContent& content, twobyte staff, twobyte measure) {
    content.records.Remove(frameholder::kTag, HolderKey(staff, measure));
    // The frames of every layer go as well, so none outlive the holder that reports them.
    content.frames.EraseAllLayers(staff, measure);
}

// Cache form: with 4 layers the size is 6 + 2 * 4 = 14 bytes, and negative layers count as none,
// giving 6. Any other version reports the fixed struct size.
ufourbyte HolderSize(fourbyte version, twobyte layers) {
    if (version == frameholder::kCacheArrayVersion) {
        return static_cast<ufourbyte>(frameholder::kWordsSize +
                                      sizeof(utwobyte) * std::max<twobyte>(layers, 0));
    }
    return sizeof(EDTGfhold2004);
}

void CopyHolderOut(const DocumentContent& content, const RecordKey& key, const RecordBytes& words,
                   void* buffer, std::size_t size, fourbyte version, twobyte layers) {
    // Otherwise as much of the words is copied as both sides hold. For example, 4 stored bytes
    // into a 6-byte buffer copies 4.
    if (words.size() >= frameholder::kWordsSize && size >= frameholder::kWordsSize) {
        std::memcpy(buffer, words.data(), frameholder::kWordsSize);  // the whole words, as a holder has them
    } else {
        CopyBytes(words.data(), std::min(words.size(), frameholder::kWordsSize), buffer, 0, size);
    }
    // A negative layer count writes no numbers.
    const auto count = static_cast<std::size_t>(std::max<twobyte>(layers, 0));
    // Every layer's number is written: 0 first, then the number of each layer that has a frame.
    const bool inlined = version == frameholder::kCacheArrayVersion;
    std::uint8_t* target = nullptr;
    std::size_t room = 0;  // the numbers that fit at target
    if (inlined) {
        target = static_cast<std::uint8_t*>(buffer) + frameholder::kWordsSize;
        // Room counts only whole numbers after the words: a size of 11 leaves (11 - 6) / 2 = 2,
        // with one odd byte left over.
        room = size > frameholder::kWordsSize ? (size - frameholder::kWordsSize) / sizeof(utwobyte) : 0;
    } else if (size >= kPointerOffset + sizeof(utwobyte*)) {
        std::memcpy(&target, static_cast<const std::uint8_t*>(buffer) + kPointerOffset, sizeof target);
        room = count;
    }
    if (!target) {
        return;
    }
    // The slots are zeroed first, so a layer without a frame reads 0.
    const std::size_t whole = std::min(count, room);
    if (whole != 0) {
        std::memset(target, 0, whole * sizeof(utwobyte));
    }
    // A half number that fits at the end of the caller's buffer is its low byte of 0.
    const bool half = inlined && whole < count && size > frameholder::kWordsSize &&
                      (size - frameholder::kWordsSize) % sizeof(utwobyte) != 0;
    if (half) {
        target[whole * sizeof(utwobyte)] = 0;
    }
    content.frames.ForEachLayer(static_cast<twobyte>(key.number), static_cast<twobyte>(key.second),
                                [&](twobyte layer, const Frame& frame) {
                                    // Frames on negative layers or layers past the caller's count
                                    // are not reported.
                                    if (layer < 0 || static_cast<std::size_t>(layer) >= count) {
                                        return;
                                    }
                                    const auto at = static_cast<std::size_t>(layer);
                                    if (at < whole) {
                                        std::memcpy(target + at * sizeof(utwobyte), &frame.number,
                                                    sizeof(utwobyte));
                                    } else if (half && at == whole) {
                                        // Only the first byte of the number, as it lies in memory,
                                        // fits in the odd byte.
                                        std::memcpy(target + at * sizeof(utwobyte), &frame.number, 1);
                                    }
                                });
}

// A shorter input leaves the remaining words as constructed. The bytes past the words, such as
// frame numbers, are dropped.
RecordBytes HolderWordsIn(const RecordBytes& bytes) {
    RecordBytes words(frameholder::kWordsSize);
    std::copy_n(bytes.begin(), std::min(bytes.size(), words.size()), words.begin());
    return words;
}

}  // namespace fxengine
