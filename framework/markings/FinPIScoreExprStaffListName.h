// The name of a score expression's staff list ('osCL', before host 0x0E00 'osDc'; {list, 0}).
#pragma once

#include "FinPIHostVersion.h"
#include "FinPIViriziString.h"

class FinPIScoreExprStaffListName : public FinPIOtherString {
public:
    static constexpr ufourbyte kVersion = 0x0E000000;
    static constexpr utwobyte kNameHostWord = 0x0E00;

    explicit FinPIScoreExprStaffListName(CMPER list)
        : FinPIOtherString(FinPIHostVersion::Word() < kNameHostWord ? 'osDc' : 'osCL', list, kVersion) {}
};
