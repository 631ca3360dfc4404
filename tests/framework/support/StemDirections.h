// Stem directions and frozen-stem entry flags, as the entry tests' tables name them.
#pragma once

#include "FXFrames.h"
#include "FinPIUtil.h"

using Dir = FinPIUtil::enumSTEM_DIRECTION;
constexpr Dir kUp = FinPIUtil::STEMDIR_UP;
constexpr Dir kDown = FinPIUtil::STEMDIR_DOWN;
constexpr Dir kOwn = FinPIUtil::STEMDIR_UNKNOWN;  // the entry's own direction, nothing forced

constexpr FLAG_32 kFrozenUp = FX_ENTRY_STEM_FROZEN | FX_ENTRY_STEM_UP;
constexpr FLAG_32 kFrozenDown = FX_ENTRY_STEM_FROZEN;
