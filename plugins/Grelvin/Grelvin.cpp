#include "Grelvin.h"

FINPI_BUNDLE_ENTRY_POINTS(Grelvin)
