#include "Zelbrin.h"

FINPI_BUNDLE_ENTRY_POINTS(Zelbrin)
