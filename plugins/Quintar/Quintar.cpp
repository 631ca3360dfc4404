#include "Quintar.h"

FINPI_BUNDLE_ENTRY_POINTS(Quintar)
