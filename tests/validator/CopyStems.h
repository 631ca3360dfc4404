// A document's dump (FXSim_DumpDocument) with the stem direction of every copy that a beam joined over a
// barline put before it left out: the frozen-stem and stem-up flags of entries marked as such copies.
#pragma once

#include <string>

std::string WithoutCopyStems(const std::string& dump);
