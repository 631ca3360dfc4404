#include "FinPIBeamExtension.h"

namespace {
constexpr utwobyte kBreaksBeams = 0x0800;
constexpr utwobyte kLevel0Bit = 0x0200;
constexpr short kLevelsWithBits = 10;
}  // namespace

short FinPIBeamExtension::MaxUnbrokenBeam(short dflt) const {
    if (left < 1 || right >= 0 || !(flags & kBreaksBeams)) {
        return dflt;
    }
    // Levels past the tenth have no bit of their own.
    for (short level = 0; level < dflt && level < kLevelsWithBits; ++level) {
        if (flags & (kLevel0Bit >> level)) {
            return level;
        }
    }
    return dflt;
}
