#include "Corvaly.h"

FINPI_BUNDLE_ENTRY_POINTS(Corvaly)
