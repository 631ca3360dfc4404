// Marks a function that bundles, the command-line host and the tests reach by its exact name.
#pragma once

#define FX_EXPORT extern "C" __attribute__((visibility("default")))
