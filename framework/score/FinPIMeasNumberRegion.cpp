#include "FinPIMeasNumberRegion.h"

#include <string>

#include "FinPIUniStringUtil.h"

tbool FinPIMeasNumberRegion::GetDisplayNum(twobyte meas, eUniChar16* buffer, ufourbyte size,
                                           twobyte* region) {
    if (buffer && size > 0) {
        FinPIUniStringUtil::UniChar_SafeStrcpy(buffer, std::to_string(meas).c_str(), size);
    }
    if (region) {
        *region = 0;
    }
    return 0;
}

tbool FinPIMeasNumberRegion::GetRawNumFromDescription(twobyte& meas, const eUniChar16*, ufourbyte, twobyte) {
    meas = 0;
    return 0;
}

tbool FinPIMeasNumberRegion::IsNumMultiDisplay(const eUniChar16*, twobyte region) {
    return region != 0;
}
