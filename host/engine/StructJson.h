// Any host struct with a layout as a JSON object of its fields by name, and back. Arrays are written
// without their trailing zero elements and read back with the missing tail zero.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "JsonReader.h"
#include "StructLayout.h"

namespace fxengine {

// bytes holds exactly layout.size bytes.
Json StructToJson(const StructLayout& layout, std::span<const std::uint8_t> bytes);
// Every field is required and no other member is allowed; out receives layout.size bytes.
bool StructFromJson(const StructLayout& layout, const Json& value, const JsonPlace& place, JsonReader& reader,
                    std::span<std::uint8_t> out);

}  // namespace fxengine
