/*
 * Resolves an entry that a score file names by staff, measure, optional layer and 1-based place
 * into the frame key, the 0-based index and the entry's number. It checks against the frames read
 * so far, so those frames must be in the FrameStore before any member naming an entry is read.
 */
#include "ScoreNamedEntry.h"

#include <string>

#include "ScoreFormat.h"

namespace fxengine {
namespace {

constexpr const char* kLayer = "layer";
constexpr const char* kEntry = "entry";
// Keeps the layer within twobyte, so the cast when building the FrameKey cannot overflow.
constexpr std::int64_t kMaxLayer = INT16_MAX;

}  // namespace

std::optional<std::int64_t> IntegerMember(JsonReader& reader, JsonValue value, const JsonPlace& place,
                                          const char* name, std::int64_t min, std::int64_t max) {
    // A missing member and an out-of-range integer both give nothing. The integer is read only
    // when the member exists.
    const auto member = reader.Required(value, place, name);
    return member ? reader.Integer(*member, MemberPlace(place, name), min, max) : std::nullopt;
}

std::optional<NamedEntry> ReadNamedEntry(JsonReader& reader, const FrameStore& frames, JsonValue value,
                                         const JsonPlace& place, twobyte staff, twobyte measure) {
    // Limited to scorelimits::kEntries here. The frame's real size is checked only after the frame
    // is found.
    const auto entry =
        IntegerMember(reader, value, place, kEntry, 1, static_cast<std::int64_t>(scorelimits::kEntries));
    if (!entry) {
        return std::nullopt;
    }
    // With no "layer" member the entry is looked for in layer 0.
    std::int64_t layer = 0;
    if (const auto layerValue = JsonReader::Optional(value, kLayer)) {
        const auto number = reader.Integer(*layerValue, MemberPlace(place, kLayer), 0, kMaxLayer);
        if (!number) {
            return std::nullopt;
        }
        layer = *number;
    }
    const FrameKey key{staff, measure, static_cast<twobyte>(layer)};
    const Frame* frame = frames.Find(key);
    if (!frame) {
        reader.Fail(place, "staff " + std::to_string(staff) + " has no frame in measure " +
                               std::to_string(measure) + ", layer " + std::to_string(layer));
        return std::nullopt;
    }
    // "entry" counts from 1, so a frame with 3 entries accepts 1 to 3 and fails on 4.
    if (static_cast<std::size_t>(*entry) > frame->entries.size()) {
        reader.Fail(MemberPlace(place, kEntry), "the frame has " + std::to_string(frame->entries.size()) +
                                                    " entries, not " + std::to_string(*entry));
        return std::nullopt;
    }
    // For example, entry 1 gives index 0, and the number is whatever the frame's entry list holds
    // at that index.
    const auto index = static_cast<std::size_t>(*entry - 1);
    return NamedEntry{key, index, frame->entries.EntryNumber(index)};
}

}  // namespace fxengine
