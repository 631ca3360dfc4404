// How many layers the host offers and which of them are shown.
#pragma once

#include <set>

#include "FXTypes.h"

namespace fxengine {

class LayerSettings {
public:
    static constexpr twobyte kDefaultMaxLayers = 4;

    twobyte MaxLayers() const { return m_maxLayers; }
    // False (and nothing changes) for a count below 1.
    bool SetMaxLayers(twobyte layers);
    // Layers are 0-based; a layer outside 0..MaxLayers()-1 is never shown.
    bool IsShown(twobyte layer) const;
    void SetShown(twobyte layer, bool shown);

private:
    twobyte m_maxLayers = kDefaultMaxLayers;
    std::set<twobyte> m_hidden;
};

}  // namespace fxengine
