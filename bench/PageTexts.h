// Page texts of the generated scores the page plug-ins are measured on.
#pragma once

#include "FXTypes.h"

// The engine's default layout: 4 measures a system, 2 systems a page.
constexpr twobyte kMeasuresPerPage = 8;

// Puts into the current document a text of its own on each of its pages and a header on every page from
// the second to the last (end page 0).
void PutPageTexts(twobyte pages);
