#include "Nolvatch.h"

FINPI_BUNDLE_ENTRY_POINTS(Nolvatch)
