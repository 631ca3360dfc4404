#include "Yarvex.h"

FINPI_BUNDLE_ENTRY_POINTS(Yarvex)
