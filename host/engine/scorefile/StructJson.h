// Any host struct with a layout as a JSON object of its fields by name: read whole (version-1 score files)
// or as the fields that differ from a base, both ways. Arrays are written without their trailing zero
// elements and read back with the missing tail zero.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "JsonReader.h"
#include "JsonText.h"
#include "StructLayout.h"

namespace fxengine {

// Every field is required and no other member is allowed; out receives layout.size bytes.
bool StructFromJson(const StructLayout& layout, JsonValue value, const JsonPlace& place, JsonReader& reader,
                    std::span<std::uint8_t> out);

// Only the fields whose bytes differ from base (of the same size): a nested struct as its own changes,
// an array whole without its trailing zero elements (struct elements as their changes from zero). The
// flags of entries and notes are lists of bit names (FlagNames.h).
Json StructChangesToJson(const StructLayout& layout, std::span<const std::uint8_t> bytes,
                         std::span<const std::uint8_t> base);
// Writes the fields the object gives over out, which holds the base; a field left out keeps its value.
// No other member is allowed.
bool StructChangesFromJson(const StructLayout& layout, JsonValue value, const JsonPlace& place,
                           JsonReader& reader, std::span<std::uint8_t> out);

}  // namespace fxengine
