#include "Drumbrel.h"

FINPI_BUNDLE_ENTRY_POINTS(Drumbrel)
