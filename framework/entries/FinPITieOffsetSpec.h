// Tie end offsets as the tie offset preferences and Pardune's settings keep them: one offset set per
// placement type, each a start and an end point in EVPU.
#pragma once

#include <cstddef>

#include "FXTypes.h"

struct FinPITieOffsetHV {
    twobyte horizontal;
    twobyte vertical;

    bool operator==(const FinPITieOffsetHV&) const = default;
};
static_assert(sizeof(FinPITieOffsetHV) == 4, "part of stored records");

struct FinPITieOffsetSpec {
    FinPITieOffsetHV start;
    FinPITieOffsetHV end;

    bool IsZero() const { return start == FinPITieOffsetHV{} && end == FinPITieOffsetHV{}; }
    bool operator==(const FinPITieOffsetSpec&) const = default;
};
static_assert(sizeof(FinPITieOffsetSpec) == 8, "part of stored records");
static_assert(offsetof(FinPITieOffsetSpec, end) == 4);

// One offset set for each of the six placement types of a tie, indexed by type.
struct FinPITieOffsetRecord {
    static constexpr int kTypes = 6;
    FinPITieOffsetSpec specs[kTypes];
};
static_assert(sizeof(FinPITieOffsetRecord) == 48, "laid out as the tie offset preferences");
