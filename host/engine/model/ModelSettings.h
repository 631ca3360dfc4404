// What the music model is computed with, besides the documents: the layout's parameters, the metrics tests
// set outright, the host's layers and its version.
#pragma once

#include "FXTypes.h"
#include "LayerSettings.h"
#include "LayoutParams.h"
#include "MetricsOverrides.h"

namespace fxengine {

inline constexpr ufourbyte kDefaultHostVersion = 0x11000000;

struct ModelSettings {
    FXSimLayoutParams layout = kDefaultLayoutParams;
    MetricsOverrides metricsOverrides;
    LayerSettings layers;
    ufourbyte hostVersion = kDefaultHostVersion;
};

// Inline: every layout and metrics call asks for it.
inline ModelSettings& TheModel() {
    static ModelSettings model;
    return model;
}

}  // namespace fxengine
