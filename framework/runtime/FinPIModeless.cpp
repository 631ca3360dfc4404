/*
 * Keeps a singly linked list of the live modeless plug-in objects, headed by the static
 * currentWindow. Construction pushes each object at the head, destruction unlinks it, and FindOpen
 * walks the list by menu index. Invoke deletes the object unless DoDialog returns true, and
 * returns 0 either way, so callers cannot tell from the result whether the object still exists.
 */
#include "FinPIModeless.h"

FinPIModeless* FinPIModeless::currentWindow = nullptr;

FinPIModeless::FinPIModeless(OpaqueWindowPtr* window, twobyte dialogId, twobyte menuIndex,
                             const eUniChar16* name)
    : FinPI(window, dialogId, menuIndex), m_next(currentWindow), m_name(name) {
    currentWindow = this;
}

FinPIModeless::~FinPIModeless() {
    // Walks a pointer to each link rather than to each node, so unlinking the head and unlinking
    // an inner node are the same assignment; an object not found leaves the list unchanged.
    for (FinPIModeless** link = &currentWindow; *link; link = &(*link)->m_next) {
        if (*link == this) {
            *link = m_next;
            break;
        }
    }
}

// The object either stays open with its window shown or deletes itself before returning.
twobyte FinPIModeless::Invoke(EREGION* selection, EREGION* document) {
    m_cancelled = 0;
    if (CheckInitialConditions(selection, document)) {
        ReadConfig();
        if (DoDialog(selection, document)) {
            return 0;
        }
    }
    // delete this requires the object to have been made with new.
    delete this;
    return 0;
}

tbool FinPIModeless::DoDialog(EREGION*, EREGION*) {
    return 0;
}

twobyte FinPIModeless::ReInvoke() {
    return 0;
}

FinPIModeless* FinPIModeless::FindOpen(twobyte menuIndex) {
    for (FinPIModeless* open = currentWindow; open; open = open->m_next) {
        if (open->MenuIndex() == menuIndex) {
            return open;
        }
    }
    return nullptr;
}
