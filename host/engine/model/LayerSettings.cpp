/*
 * Keeps a layer count of at least 1 and a set of hidden layers. A layer is shown when it is in
 * range and not hidden.
 */
#include "LayerSettings.h"

namespace fxengine {

bool LayerSettings::SetMaxLayers(twobyte layers) {
    if (layers < 1) {
        return false;
    }
    m_maxLayers = layers;
    return true;
}

bool LayerSettings::IsShown(twobyte layer) const {
    return layer >= 0 && layer < m_maxLayers && !m_hidden.contains(layer);
}

void LayerSettings::SetShown(twobyte layer, bool shown) {
    if (shown) {
        m_hidden.erase(layer);
    } else {
        m_hidden.insert(layer);
    }
}

}  // namespace fxengine
