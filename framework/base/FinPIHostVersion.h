// The host version value the host gave at start-up (Ext_getversion); its high 16 bits are the host version
// word. Every layer asks it which host it serves.
#pragma once

#include "FXTypes.h"

class FinPIHostVersion {
public:
    FinPIHostVersion() = delete;

    static inline ufourbyte value = 0;
    static utwobyte Word() { return static_cast<utwobyte>(value >> 16); }
};
