/*
 * Answers staff questions from the raw fields of a FinPIStaff record through stateless static
 * functions. Layer visibility comes from the alternate notation fields and the host version, and
 * transposing clefs from the document's concert pitch setting. Rest placement comes from a table
 * of signed bytes, and line membership from the line count and the custom line word.
 */
#include "FinPIStaffQueries.h"

#include "FinPI.h"
#include "FinPIDoc.h"
#include "FinPIStaff.h"

namespace {

// From this host version word alternate notation type 5 hides its layer too.
constexpr utwobyte kType5HidesVersionWord = 0x0C00;
constexpr utwobyte kOtherLayersShownBit = 0x2000;
constexpr utwobyte kTransposingClefBit = 0x8000;
constexpr utwobyte kCustomLinesBit = 0x0001;

// With the custom-lines bit set, any other bit of that word also counts as lines, so a custom word
// with a zero line count can still report lines.
bool HasLines(const FinPIStaff& staff) {
    if (staff.customLine & kCustomLinesBit) {
        return (staff.customLine & ~kCustomLinesBit) != 0 || staff.lineCount != 0;
    }
    return staff.lineCount != 0;
}

}  // namespace

tbool FinPIStaffQueries::IsLayerVisible(const FinPIStaff& staff, short layer) {
    // Without alternate notation nothing is hidden.
    if (staff.AltNotationType() == 0) {
        return 1;
    }
    // Layers other than the alternate notation layer show only when the staff sets the
    // other-layers-shown bit.
    if (layer != staff.AltNotationLayer()) {
        return (staff.altNotation & kOtherLayersShownBit) != 0;
    }
    // For its own layer, types 1, 3, 4 and 6 hide it, type 5 depends on the host version, and any
    // other type leaves it shown.
    switch (staff.AltNotationType()) {
        case 1:
        case 3:
        case 4:
        case 6:
            return 0;
        case 5:
            return FinPI::HostVersionWord() < kType5HidesVersionWord;
        default:
            return 1;
    }
}

tbool FinPIStaffQueries::HasTransposingClef(const FinPIStaff& staff, short* clef) {
    if (FinPIDoc(staff.DocumentID()).IsDisplayConcertPitchSet() ||
        !(staff.transposition & kTransposingClefBit)) {
        return 0;
    }
    if (clef) {
        *clef = staff.transposedClef;
    }
    return 1;
}

short FinPIStaffQueries::RestPosition(const FinPIStaff& staff, short duration) {
    // Four signed bytes at offsets 24..27: whole-note class and up, half, quarter, shorter.
    const auto* positions = reinterpret_cast<const signed char*>(staff.restPositions);
    // A duration of 3000 is above 0x07FF but not above 0x0FFF, so it reads the third byte; 0x2000
    // and above read the first byte.
    const int index = duration > 0x1FFF ? 0 : duration > 0x0FFF ? 1 : duration > 0x07FF ? 2 : 3;
    return positions[index];
}

tbool FinPIStaffQueries::IsLineInStaff(const FinPIStaff& staff, short position) {
    if (!HasLines(staff)) {
        return 0;
    }
    // Both outer lines count as inside.
    return position <= staff.GetTopStaffLine() && position >= staff.GetBotStaffLine();
}

tbool FinPIStaffQueries::JoinsBeams(const FinPIStaff& staff) {
    return (staff.flags3 & kBeamingFlags) == kBeamingFlags;
}
