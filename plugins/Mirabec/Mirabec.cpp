/*
 * Exposes Mirabec to the host through the bundle entry-point macro.
 */
#include "Mirabec.h"

FINPI_BUNDLE_ENTRY_POINTS(Mirabec)
