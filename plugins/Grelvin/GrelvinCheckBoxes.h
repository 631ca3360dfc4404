// Check boxes of Grelvin's window and sub-dialogs, each shown from and stored to one word of the settings
// (1 checked, 0 not).
#pragma once

#include <span>

#include "FXTypes.h"
#include "GrelvinConfig.h"

class FinPIDialog;

struct GrelvinCheckBox {
    long item;
    utwobyte GrelvinConfig::*word;
};

// Checks each box whose word is set and clears the others.
void ShowCheckBoxes(OpaqueWindowPtr* dlg, std::span<const GrelvinCheckBox> boxes,
                    const GrelvinConfig& config);
// Sets each box's word to whether the box is checked.
void StoreCheckBoxes(OpaqueWindowPtr* dlg, std::span<const GrelvinCheckBox> boxes, GrelvinConfig& config);
// A sub-dialog's command on its boxes: allOn or allOff sets every box in order, a box's own item toggles
// it; the dialog's CheckBoxTrigger hears each new value. False for any other item.
bool CheckBoxCommand(const FinPIDialog& dialog, OpaqueWindowPtr* dlg, long item,
                     std::span<const GrelvinCheckBox> boxes, long allOn, long allOff);
