/*
 * Sets a multimeasure rest up from the document's defaults, clamps it before committing, copies
 * settings between rests, places its shape and builds the text that names its span. Description
 * walks the measure-number regions from the given one on. Each region adds its own text for the
 * part of the rest it covers, and the parts are joined by commas inside the regions' brackets.
 * When the regions run out first, it falls back to the plain range text.
 */
#include "FinPIMultimeasureRest.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "FinPIException.h"
#include "FinPIMeasNumberRegion.h"
#include "FinPIMultiMeasRestPrefs.h"
#include "FinPIUniStringUtil.h"

namespace {

// Capacity, in UTF-16 units, of the buffer each region's part of the description is written into.
constexpr ufourbyte kPartUnits = 128;

}  // namespace

tbool FinPIMultimeasureRest::InitFromPrefs() {
    FinPIMultiMeasRestPrefs defaults;
    if (!defaults.LoadPrefNum(0)) {
        return Raise(
            FinPIAppError("FinPIMultimeasureRest::InitFromPrefs", "Unable to get Multimeas Rest prefs"));
    }
    width = defaults.width;
    word4 = defaults.word4;
    shape = defaults.shape;
    // The six setting words take defaults.words8[0] to [5] in this order; the pointer array lets
    // one loop copy them.
    twobyte* settings[] = {&word8, &word10, &word12, &word14, &word16, &word18};
    for (std::size_t i = 0; i < std::size(settings); ++i) {
        *settings[i] = defaults.words8[i];
    }
    word20 = 0;
    flags = defaults.flags;
    return 1;
}

tbool FinPIMultimeasureRest::Commit() {
    const long count = MeasureCount();
    // Example: a rest from measure 5 with endMeasure 9 spans 4 measures, so a word8 of 6 is stored
    // as 4.
    if (word8 > count) {
        word8 = static_cast<twobyte>(count);
    }
    return FinPIOtherTemplate::Commit();
}

tbool FinPIMultimeasureRest::CopyAttributes(const FinPIViriziData& other) {
    const auto* rest = dynamic_cast<const FinPIMultimeasureRest*>(&other);
    if (!rest) {
        return Raise(FinPIAppError("FinPIMultimeasureRest::CopyAttributes", "Invalid source input."));
    }
    // The struct assignment below also overwrites endMeasure, so the rest's own end is saved here
    // and put back after.
    const utwobyte kept = endMeasure;
    static_cast<EDTMultimeasureRest&>(*this) = *rest;
    endMeasure = kept;
    return 1;
}

long FinPIMultimeasureRest::CenterOfShapeScaled(double scale) const {
    // The half width is taken in integers before scaling: width 101 gives 51, and at scale 0.5
    // lround(25.5) gives 26.
    const long center = std::lround(static_cast<double>((width + 1) / 2) * scale);
    if ((flags & kCenteredShapeBit) && word10 < MeasureCount()) {
        return center;
    }
    // Otherwise half of word16 + word18 is added, rounded up: 3 and 4 add (3+4+1)/2 = 4.
    return center + (word16 + word18 + 1) / 2;
}

eUniChar16* FinPIMultimeasureRest::Description(eUniChar16* buffer, ufourbyte size,
                                               const FinPIMeasNumberRegion& region, short plain,
                                               short* crossesRegions) const {
    if (crossesRegions) {
        *crossesRegions = 0;
    }
    const long last = LastMeasure();
    if (plain) {
        return region.MultimeasRestDesc(buffer, size, FirstMeasure(), last, 1, 0);
    }
    // Works on a copy so that loading the next regions leaves the caller's region where it was.
    FinPIMeasNumberRegion current = region;
    eUniChar16 bracket[3] = {};
    current.LeftMultimeasBracket(0, bracket);
    std::u16string text = std::u16string(bracket);
    long from = FirstMeasure();
    for (;;) {
        // A region covers up to its endMeasure - 1. Example: for a rest over 5..12 and a region
        // with endMeasure 9, this part runs 5..8.
        const long to = std::min<long>(last, current.endMeasure - 1);
        eUniChar16 part[kPartUnits] = {};
        if (from == to) {
            current.DisplayNum(part, kPartUnits, from);
        } else {
            current.MultimeasRestDesc(part, kPartUnits, from, to, 0, 0);
        }
        text += std::u16string(part);
        if (to >= last) {
            current.RightMultimeasBracket(0, bracket);
            text += std::u16string(bracket);
            return buffer && size > 0 ? FinPIUniStringUtil::UniChar_SafeStrcpy(buffer, text.c_str(), size)
                                      : buffer;
        }
        bool found = current.LoadNextInSequence() != 0;
        // Skips the regions that end before the measure right after this part.
        while (found && current.endMeasure - 1 < to + 1) {
            found = current.LoadNextInSequence() != 0;
        }
        if (!found) {
            // The regions end before the rest does. The call starts over in plain mode, which
            // resets crossesRegions to 0 and describes the whole rest with the original region.
            return Description(buffer, size, region, 1, crossesRegions);
        }
        // The next part starts at that region's first measure or right after the last part,
        // whichever is later.
        from = std::max<long>(current.firstMeasure, to + 1);
        text += u", ";
        if (crossesRegions) {
            *crossesRegions = 1;
        }
    }
}
