// Control interface: failure handler, reset, host version and layers.
#include "Engine.h"
#include "Export.h"
#include "FXSim.h"
#include "Failures.h"
#include "HostMenus.h"

using namespace fxengine;

FX_EXPORT void FXSim_SetFailureHandler(FXSimFailureHandler handler) {
    SetFailureHandler(handler);
}

FX_EXPORT void FXSim_Reset(void) {
    TheEngine().Reset();
}

FX_EXPORT void FXSim_SetHostVersion(ufourbyte value) {
    TheEngine().hostVersion = value;
    // The host menus are installed for the new version each time it is set, so the stored version
    // and the menus stay in step.
    InstallHostMenus(value);
}

FX_EXPORT ufourbyte FXSim_GetHostVersion(void) {
    return TheEngine().hostVersion;
}

FX_EXPORT void FXSim_SetMaxLayers(twobyte layers) {
    // A count that SetMaxLayers rejects is reported as a failure naming that count; this call
    // returns nothing either way.
    if (!TheEngine().layers.SetMaxLayers(layers)) {
        ReportFailure("FXSim_SetMaxLayers: " + std::to_string(layers) + " is not a layer count");
    }
}

FX_EXPORT void FXSim_SetShowLayer(twobyte layer, tbool shown) {
    // Any nonzero tbool shows the layer.
    TheEngine().layers.SetShown(layer, shown != 0);
}
