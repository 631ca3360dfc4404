// An entry a score file names by its staff, measure, layer and place in its frame, as the members that
// put records on entries (articulations, note-attached expressions, smart shapes' ends) name it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "FrameStore.h"
#include "JsonReader.h"

namespace fxengine {

struct NamedEntry {
    FrameKey frame;
    std::size_t index = 0;  // 0-based
    std::uint32_t number = 0;
};

// The required integer member name of value, from min to max; fails naming its place.
std::optional<std::int64_t> IntegerMember(JsonReader& reader, JsonValue value, const JsonPlace& place,
                                          const char* name, std::int64_t min, std::int64_t max);

// The entry that "entry" (from 1) and "layer" (optional, 0 without) of value name in the frame of staff and
// measure; fails naming the place when that frame or entry does not exist.
std::optional<NamedEntry> ReadNamedEntry(JsonReader& reader, const FrameStore& frames, JsonValue value,
                                         const JsonPlace& place, twobyte staff, twobyte measure);

}  // namespace fxengine
