// A check box item that toggles itself when clicked.
#pragma once

#include "FinPIGenericControl.h"

class FinPICheckBox : public FinPIGenericControl {
public:
    using FinPIGenericControl::FinPIGenericControl;

    // The host never changes a check box by itself: the dialog toggles it in answer to the click.
    void OnClick() const { SetValue(!Value()); }
};
