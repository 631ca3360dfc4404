#include "FinPIFretInstrument.h"

namespace {

// A string of a fretted instrument; only its number is read.
using FretString =
    FinPIOtherTemplate<EDTOther12, FinPIFretInstrument::kStringTag, FinPIFretInstrument::kStringVersion>;

}  // namespace

tbool FinPIFretInstrument::LoadNext() {
    FretString string(Cmper1(), 0);
    while (string.LoadNext()) {
        if (string.Cmper1() != Cmper1()) {
            SetCmper1(string.Cmper1());
            Init(0);
            return Load();
        }
    }
    return 0;
}
