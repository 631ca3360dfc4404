// A container item (a group box) that holds a range of items: they are embedded in its control, so that they
// are shown, hidden and enabled with it.
#pragma once

#include "FinPIGenericControl.h"

class FinPIContainerControl : public FinPIGenericControl {
public:
    FinPIContainerControl(twobyte item, twobyte firstItem, twobyte lastItem)
        : FinPIGenericControl(item), m_firstItem(firstItem), m_lastItem(lastItem) {}

    twobyte FirstItem() const { return m_firstItem; }
    twobyte LastItem() const { return m_lastItem; }

    // Embeds the contained items first, then shows the value and sets the enabled state.
    void InitializeDisplay(OpaqueWindowPtr* dlg, long value, short enable) override;
    // Embeds every item from the first to the last in the container's control.
    virtual void EmbedContainedItems(OpaqueWindowPtr* dlg);

private:
    twobyte m_firstItem;
    twobyte m_lastItem;
};
