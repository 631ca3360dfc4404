/*
 * Creates, removes and writes out frame holder records, which tie a staff and measure to the frame
 * numbers of its layers. The holder words live in the record store under a key of staff and
 * measure, while the frames live in the frame store, so removal clears both. Copying a holder out
 * writes its stored words first. It then writes the layer frame numbers either inline after the
 * words, for the cache-array version, or through a pointer the caller has already placed in its
 * buffer.
 */
#include "FrameHolders.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "FXFrames.h"
#include "RecordLayouts.h"

namespace fxengine {
namespace {

std::vector<utwobyte> FrameNumbers(const FrameStore& frames, const RecordKey& key, twobyte layers) {
    // A negative layer count gives an empty array, and a layer without a frame reports 0.
    std::vector<utwobyte> numbers(static_cast<std::size_t>(std::max<twobyte>(layers, 0)));
    for (twobyte layer = 0; layer < layers; ++layer) {
        const Frame* frame =
            frames.Find({static_cast<twobyte>(key.number), static_cast<twobyte>(key.second), layer});
        numbers[static_cast<std::size_t>(layer)] = frame ? frame->number : 0;
    }
    return numbers;
}

void CopyBytes(const void* from, std::size_t count, void* buffer, std::size_t offset, std::size_t size) {
    // Copies only what fits below size, and nothing when offset is already at or past it, so a
    // short caller buffer is cut off.
    if (offset < size) {
        std::memcpy(static_cast<std::uint8_t*>(buffer) + offset, from, std::min(count, size - offset));
    }
}

constexpr std::size_t kPointerOffset = offsetof(EDTGfhold2004, frameNumbers);

}  // namespace

RecordKey HolderKey(twobyte staff, twobyte measure) {
    return {.number = static_cast<std::uint16_t>(staff),
            .second = static_cast<std::uint16_t>(measure),
            .inci = 0};
}

bool HasHolder(const RecordStore& records, twobyte staff, twobyte measure) {
    return records.Find(frameholder::kTag, HolderKey(staff, measure)) != nullptr;
}

void AddFrameHolders(RecordStore& records, twobyte firstMeasure, twobyte lastMeasure) {
    std::vector<twobyte> staves;
    // Staff numbers are collected first and the holders are saved afterwards, so the walk over
    // staff records does not run alongside saves into the same store.
    for (auto staff = records.After(staffspec::kTag, {}); staff;
         staff = records.After(staffspec::kTag, staff->key)) {
        staves.push_back(static_cast<twobyte>(staff->key.number));
    }
    for (const twobyte staff : staves) {
        // When firstMeasure is above lastMeasure, this loop adds no holders.
        for (int measure = firstMeasure; measure <= lastMeasure; ++measure) {
            RecordKey key = HolderKey(staff, static_cast<twobyte>(measure));
            records.Save(frameholder::kTag, key, RecordBytes(frameholder::kWordsSize));
        }
    }
}

void RemoveFrameHolder(DocumentContent& content, twobyte staff, twobyte measure) {
    content.records.Remove(frameholder::kTag, HolderKey(staff, measure));
    content.frames.EraseAllLayers(staff, measure);
}

ufourbyte HolderSize(fourbyte version, twobyte layers) {
    // With 3 layers, the cache-array form is kWordsSize + 6 bytes; every other version gets the
    // fixed struct size whatever the layer count.
    if (version == frameholder::kCacheArrayVersion) {
        return static_cast<ufourbyte>(frameholder::kWordsSize +
                                      sizeof(utwobyte) * std::max<twobyte>(layers, 0));
    }
    return sizeof(EDTGfhold2004);
}

void CopyHolderOut(const DocumentContent& content, const RecordKey& key, const RecordBytes& words,
                   void* buffer, std::size_t size, fourbyte version, twobyte layers) {
    CopyBytes(words.data(), std::min(words.size(), frameholder::kWordsSize), buffer, 0, size);
    const std::vector<utwobyte> numbers = FrameNumbers(content.frames, key, layers);
    const std::size_t numberBytes = numbers.size() * sizeof(utwobyte);
    if (version == frameholder::kCacheArrayVersion) {
        CopyBytes(numbers.data(), numberBytes, buffer, frameholder::kWordsSize, size);
        return;
    }
    // The buffer has to reach past the pointer field; otherwise the numbers are written nowhere.
    if (size < kPointerOffset + sizeof(utwobyte*)) {
        return;
    }
    utwobyte* target = nullptr;
    // The caller's pointer is read with memcpy, so the buffer need not be aligned for a pointer.
    std::memcpy(&target, static_cast<const std::uint8_t*>(buffer) + kPointerOffset, sizeof target);
    if (target && numberBytes != 0) {
        std::memcpy(target, numbers.data(), numberBytes);
    }
}

RecordBytes HolderWordsIn(const RecordBytes& bytes) {
    RecordBytes words(frameholder::kWordsSize);
    // Longer input is cut to kWordsSize, and bytes past a shorter input stay as constructed.
    std::copy_n(bytes.begin(), std::min(bytes.size(), words.size()), words.begin());
    return words;
}

}  // namespace fxengine
