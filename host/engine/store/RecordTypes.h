// Which declared structs a record of a tag may hold, so that its bytes can be shown and read by field.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "FXTypes.h"
#include "StructLayout.h"

namespace fxengine {

// The structs declared for the tag; a 12-byte 'ot..' record without its own struct is an EDTOther12.
std::vector<const StructLayout*> LayoutsOfTag(EXTAG tag);
// The struct of the tag whose size is exactly size, nullptr when none is.
const StructLayout* LayoutForRecord(EXTAG tag, std::size_t size);
// The struct of the tag with that name, nullptr when the tag has none by that name.
const StructLayout* LayoutNamed(EXTAG tag, std::string_view name);

}  // namespace fxengine
