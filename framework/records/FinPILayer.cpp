/*
 * Constructs a layer's preferences, checking the layer against the host's layer count before
 * loading.
 */
#include "FinPILayer.h"

#include "FXBinding.h"
#include "FinPIException.h"

FinPILayer::FinPILayer(short layer) : FinPIPrefTemplate(static_cast<CMPER>(layer)) {
    // Valid layers are 0 through GetMaxLayers() - 1.
    if (layer < 0 || layer >= FXBinding::GetMaxLayers()) {
        Raise(FinPIAppError("FinPILayer::FinPILayer", "Invalid layer."));
    } else if (!Load()) {
        Raise(FinPILoadEDataFailed("FinPILayer::FinPILayer", Tag()));
    }
}
