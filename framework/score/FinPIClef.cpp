#include "FinPIClef.h"

#include <algorithm>

#include "FinPIClefChange.h"
#include "FinPIException.h"
#include "FinPIHostVersion.h"
#include "FinPIStaff.h"

namespace {
// The host whose version word is exactly this one keeps clef definitions in an older layout.
constexpr utwobyte kOldLayoutVersionWord = 0x0500;
constexpr ufourbyte kOldLayout = 0x05000005;
}  // namespace

void FinPIClef::UseHostLayout() {
    if (FinPIHostVersion::Word() == kOldLayoutVersionWord) {
        ChangeToStruct(kOldLayout);
    }
}

FinPIClef::FinPIClef(short index) : FinPIPrefTemplate(0) {
    UseHostLayout();
    LoadPrefNum(index);
}

FinPIClef::FinPIClef(short staff, short measure, long edu) : FinPIPrefTemplate(0) {
    UseHostLayout();
    const FinPIStaff composite(static_cast<CMPER>(staff), measure, static_cast<TimeEdu32>(edu));
    LoadInForce(composite, staff, measure, edu, nullptr);
}

FinPIClef::FinPIClef(const FinPIStaff& composite, short staff, short measure, long edu, long& lastInForce)
    : FinPIPrefTemplate(0) {
    UseHostLayout();
    LoadInForce(composite, staff, measure, edu, &lastInForce);
}

void FinPIClef::LoadInForce(const FinPIStaff& composite, short staff, short measure, long edu,
                            long* lastInForce) {
    short index = 0;
    if (!composite.HasTransposingClef(&index)) {
        FinPIClefChange change(static_cast<utwobyte>(staff), static_cast<utwobyte>(measure), -1);
        if (!change.LoadEffectiveAt(edu)) {
            Raise(FinPIAppError("FinPIClef::FinPIClef", "LoadEffectiveAt() failed to find a clef."));
            return;
        }
        index = change.clefIndex;
        if (lastInForce) {
            *lastInForce = std::min(*lastInForce, change.LastInForce(edu));
        }
    }
    LoadPrefNum(index);
}
