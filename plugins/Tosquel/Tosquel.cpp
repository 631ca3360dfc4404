#include "Tosquel.h"

FINPI_BUNDLE_ENTRY_POINTS(Tosquel)
