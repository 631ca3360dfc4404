#include "Lusketh.h"

FINPI_BUNDLE_ENTRY_POINTS(Lusketh)
