// Tuplets: what the stems and beams of the tuplet's entries do to it.
#include <algorithm>

#include "FinPIStem.h"
#include "FinPITuplet.h"

short FinPITuplet::StemSideOffset(Direction dir) const {
    const FinPIEntryPtr& first = EntryPtr();
    // Beam-side placement takes the first entry's default stem length; otherwise the offset is 84
    // times the stem sign.
    if (!first.IsNull() && IsBeamSidePlacement()) {
        return Saturated(FinPIStem(first, 1).DefaultStemLen(dir));
    }
    return static_cast<short>(84 * first.StemSign(dir));
}

tbool FinPITuplet::NeedStemSlopeOffset(Direction dir) const {
    dir = Resolved(dir);
    // Rise is the end tip minus the first tip. Stems up need the offset when it is at least 1;
    // otherwise they need it when it is negative.
    const long rise = EndEntry().StemOrBeamTip(dir) - EntryPtr().StemOrBeamTip(dir);
    return dir == FinPIUtil::STEMDIR_UP ? rise >= 1 : rise < 0;
}

tbool FinPITuplet::StemsHaveJaggedContour(Direction dir) const {
    dir = Resolved(dir);
    return HasJaggedContour(dir, true,
                            [dir](const FinPIEntryPtr& entry) { return entry.StemOrBeamTip(dir); });
}

short FinPITuplet::OffsetForOutOfLineStems(short limit, Direction dir) const {
    dir = Resolved(dir);
    const FinPIEntryPtr& first = EntryPtr();
    const long a = first.StemOrBeamTip(dir);
    const long b = EndEntry().StemOrBeamTip(dir);
    // Reach is the farthest of both tips and limit in the stem direction. The result is the
    // largest amount any later tip passes it, at least 0, with the stem sign applied.
    const long reach = dir == FinPIUtil::STEMDIR_UP ? std::max({a, b, static_cast<long>(limit)})
                                                    : std::min({a, b, static_cast<long>(limit)});
    const long sign = first.StemSign(dir);
    return Saturated(sign * LargestAfterFirst([&](const FinPIEntryPtr& entry) {
                         return sign * (entry.StemOrBeamTip(dir) - reach);
                     }));
}
