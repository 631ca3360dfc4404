// Entry cursors: the entry's stem, its lengths and tip, and the stems drawn with a shape.
#include <algorithm>

#include "FinPICustomStem.h"
#include "FinPIDocSwitch.h"
#include "FinPIEntryPtr.h"
#include "FinPINotePtr.h"
#include "FinPIStem.h"

namespace {
// A notehead of a plain space: IsInvisible counts an entry invisible only when every note it
// checks carries it.
constexpr short kBlankNotehead = ' ';
constexpr long kStepHeight = 12;  // EVPU per staff step
}  // namespace

FinPIStem FinPIEntryPtr::Stem() const {
    return FinPIStem(*this, IsInBeam());
}

long FinPIEntryPtr::DefaultStemLen(FinPIUtil::enumSTEM_DIRECTION dir) const {
    return Stem().DefaultStemLen(dir);
}

long FinPIEntryPtr::StemLength(FinPIUtil::enumSTEM_DIRECTION dir) const {
    return Stem().StemLength(dir);
}

long FinPIEntryPtr::StemOrBeamTip(FinPIUtil::enumSTEM_DIRECTION dir) const {
    dir = Known(dir, 1);
    const FinPIDocSwitch here(ID());
    const tbool beamed = IsInBeam();
    FinPIStem stem(*this, beamed);
    // A beamed entry measures from its default length for the direction; an unbeamed one uses its
    // own stem length.
    const long length = beamed ? stem.DefaultStemLen(dir) : stem.StemLength(dir);
    // Staff steps become EVPU before the length is added: a stem-side position of 3 with length 84
    // gives 3*12+84 = 120.
    return StemSideStaffPos(dir, nullptr) * kStepHeight + length;
}

short FinPIEntryPtr::GetCustomStem() const {
    if (IsNull()) {
        return 0;
    }
    FinPICustomStem custom(BorrowedCursor(), 0);
    return custom.Load() ? custom.shape : 0;
}

tbool FinPIEntryPtr::IsInvisible(FinPIUtil::enumSTEM_DIRECTION dir) const {
    // Invisible needs a custom stem for dir whose shape is 0; a null entry or any other stem
    // counts as visible.
    if (IsNull() || !HasCustomStem(dir) || GetCustomStem() != 0) {
        return 0;
    }
    const FinPIEntryPtr here = BorrowedCursor();
    // Only the first 12 notes are checked, and an entry with no notes counts as invisible.
    const short count = std::min<short>(Entry()->noteCount, 12);
    for (short slot = 0; slot < count; ++slot) {
        if (FinPINotePtr(slot, here).GetNotehead() != kBlankNotehead) {
            return 0;
        }
    }
    return 1;
}
