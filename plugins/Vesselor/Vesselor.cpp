#include "Vesselor.h"

FINPI_BUNDLE_ENTRY_POINTS(Vesselor)
