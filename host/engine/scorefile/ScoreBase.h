// The base of a version-2 score file: the new document a file starts from, made with the engine's default
// settings (4 layers, the default layout) whatever the settings are when the file is read.
#pragma once

#include <cstdint>

#include "DocumentContent.h"
#include "FXTypes.h"

namespace fxengine {

// A base has a frame holder for every staff in every measure; files keep below this many.
inline constexpr std::int64_t kMaxBaseHolders = 4'000'000;

struct BaseSize {
    twobyte staves = 0;
    twobyte measures = 0;
};

DocumentContent BaseContent(BaseSize size);
// The base a document is written from: as many staves and measures as it has from 1 on without a gap.
BaseSize BaseSizeOf(const DocumentContent& content);

}  // namespace fxengine
