// The base of Tosquel's plug-in object: a modeless plug-in whose record, name, all-documents option and
// window commands the derived class supplies.
#pragma once

#include "FinPIModeless.h"

class TosquelBase : public FinPIModeless {
public:
    using FinPIModeless::FinPIModeless;
};
