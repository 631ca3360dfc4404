// A modeless plug-in whose window is not built yet: its window has no commands of its own and it works
// on the current document only. A plug-in derives from this until its own window replaces it.
#pragma once

#include "FinPIModeless.h"

class FinPIModelessPlaceholder : public FinPIModeless {
public:
    using FinPIModeless::FinPIModeless;

    tbool OnCommandExecute(OpaqueWindowPtr*, long) override { return 0; }
    tbool DoAllDocuments() const override { return 0; }
};
