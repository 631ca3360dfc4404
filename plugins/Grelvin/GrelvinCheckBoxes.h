// Check boxes of Grelvin's window and sub-dialogs, each shown from and stored to one word of the settings
// (1 checked, 0 not).
#pragma once

#include <span>

#include "FXTypes.h"
#include "GrelvinConfig.h"

struct GrelvinCheckBox {
    long item;
    utwobyte GrelvinConfig::*word;
};

// Checks each box whose word is set and clears the others.
void ShowCheckBoxes(OpaqueWindowPtr* dlg, std::span<const GrelvinCheckBox> boxes,
                    const GrelvinConfig& config);
// Sets each box's word to whether the box is checked.
void StoreCheckBoxes(OpaqueWindowPtr* dlg, std::span<const GrelvinCheckBox> boxes, GrelvinConfig& config);
