// The bytes of one record, as the document stores them.
#pragma once

#include <cstdint>
#include <vector>

namespace fxengine {

using RecordBytes = std::vector<std::uint8_t>;

}  // namespace fxengine
