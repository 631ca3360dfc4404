#include "Embrisk.h"

FINPI_BUNDLE_ENTRY_POINTS(Embrisk)
