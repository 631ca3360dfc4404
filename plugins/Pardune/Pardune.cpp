#include "Pardune.h"

FINPI_BUNDLE_ENTRY_POINTS(Pardune)
