// A plug-in whose window stays open: the object lives on the heap from the menu command until its
// window closes. Each bundle keeps a list of its open objects, newest first, so that choosing an item
// again brings its window forward instead of opening another.
#pragma once

#include "FinPI.h"

class FinPIModeless : public FinPI {
public:
    FinPIModeless(OpaqueWindowPtr* window, twobyte dialogId, twobyte menuIndex, const eUniChar16* name);
    ~FinPIModeless() override;

    twobyte Invoke(EREGION* selection, EREGION* document) override;
    // Shows the window; true while it is open. No window can be shown by this build yet, so the
    // object ends with the invocation.
    tbool DoDialog(EREGION* selection, EREGION* document) override;
    // Called when the same menu item is chosen again.
    virtual twobyte ReInvoke();

    // The open object of this bundle for a menu index, or null.
    static FinPIModeless* FindOpen(twobyte menuIndex);
    // Head of the list of open objects.
    static FinPIModeless* currentWindow;

    FinPIModeless* Next() const { return m_next; }
    const eUniChar16* DialogName() const { return m_name; }

private:
    FinPIModeless* m_next;
    const eUniChar16* m_name;
};
