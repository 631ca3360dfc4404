/*
 * Answers staff queries from a staff record or a read-only composite staff record: line positions,
 * distances from the staff, layer visibility, transposing clef and rest positions. A composite
 * staff is keyed by staff, measure and position. Its end inside the measure comes from the staff
 * style ranges.
 */
#include "FinPIStaff.h"

#include <bit>

#include "FinPIDoc.h"
#include "FinPIDocSwitch.h"
#include "FinPIException.h"
#include "FinPIHostVersion.h"
#include "FinPIOtherTemplate.h"
#include "FinPIStaffStyleRanges.h"

namespace {

constexpr utwobyte kCustomLinesBit = 0x0001;
// Custom-line bits that give a bottom line: the lower word, or bits 2 to 15 of the upper one.
constexpr utwobyte kUpperBottomBits = 0xFFFC;
constexpr long kStepEVPU = 12;
constexpr long kNoStaffDistance = 0x7FFFFFFF;

// Custom lines: bit k (1..15) of the upper mask stands for position 2 x (16 - k), bit k (0..15) of the
// lower mask for position -2 x k.
twobyte UpperPosition(int bit) {
    return static_cast<twobyte>(2 * (16 - bit));
}

twobyte LowerPosition(int bit) {
    return static_cast<twobyte>(-2 * bit);
}

int LowestBit(utwobyte bits) {
    return std::countr_zero(bits);
}

int HighestBit(utwobyte bits) {
    return 15 - std::countl_zero(bits);
}

// From this host version word alternate notation type 5 hides its layer too.
constexpr utwobyte kType5HidesVersionWord = 0x0C00;
constexpr utwobyte kOtherLayersShownBit = 0x2000;
constexpr utwobyte kTransposingClefBit = 0x8000;

}  // namespace

FinPIStaff::FinPIStaff(CMPER staff, twobyte measure, TimeEdu32 edu) : FinPIOtherTemplate(staff, 0) {
    // A positive measure switches to the composite tag and makes the object read-only. UpdateTags
    // keys the dependents before the first Load.
    if (measure > 0) {
        SetTag(CompositeStaff_TAG);
        m_measure = measure;
        m_position = edu;
        m_writable = 0;
    }
    UpdateTags();
    if (!Load()) {
        Raise(FinPILoadEDataFailed("FinPIStaff::FinPIStaff", Tag()));
    }
}

TimeEdu32 FinPIStaff::StateEnd() const {
    if (m_writable) {
        return kEndOfMeasure;
    }
    // The switch to this object's document is held while the style ranges are read.
    const FinPIDocSwitch current(ID());
    const FinPIStaffStyleRanges::Place place{m_measure, m_position};
    return FinPIStaffStyleRanges::EndIn(FinPIStaffStyleRanges(Cmper1()).StateLast(place), m_measure);
}

FinPIStaff::FinPIStaff(const FinPIStaff& state, twobyte measure, TimeEdu32 edu) : FinPIStaff(state) {
    if (!m_writable) {
        m_measure = measure;
        m_position = edu;
    }
}

void FinPIStaff::SetEDataID(EDataID& id) const {
    if (m_writable) {
        FinPIOtherTemplate::SetEDataID(id);
        return;
    }
    // The composite key starts from a zeroed ID, so fields it does not set stay 0.
    id = EDataID{};
    id.staffComposite.staff = Cmper1();
    id.staffComposite.measure = static_cast<CMPER>(m_measure);
    id.staffComposite.position = m_position;
}

tbool FinPIStaff::HasStaffLines() const {
    // With the custom bit set, lineCount is a mask of lines at and below 0 and the other custom
    // bits are a mask above. Without it, lineCount is a plain count.
    if (customLine & kCustomLinesBit) {
        return (customLine & ~kCustomLinesBit) != 0 || lineCount != 0;
    }
    return lineCount != 0;
}

twobyte FinPIStaff::GetTopStaffLine() const {
    if (!(customLine & kCustomLinesBit)) {
        return 0;
    }
    const utwobyte upper = customLine & ~kCustomLinesBit;
    if (upper) {
        // The lowest set upper bit is the highest line: bit 5 gives 2 x (16 - 5) = 22.
        return UpperPosition(LowestBit(upper));
    }
    return lineCount ? LowerPosition(LowestBit(lineCount)) : twobyte{0};
}

twobyte FinPIStaff::GetBotStaffLine() const {
    if (!(customLine & kCustomLinesBit)) {
        // A standard staff of n lines runs from 0 down to 2 - 2n, so five lines give -8.
        return lineCount >= 1 ? static_cast<twobyte>(2 - 2 * lineCount) : twobyte{0};
    }
    if (lineCount) {
        return LowerPosition(HighestBit(lineCount));
    }
    // Without a lower mask, the highest upper bit is the lowest line: bits 3 and 6 give 2 x (16 -
    // 6) = 20.
    const utwobyte upper = customLine & 0xFFFC;
    return upper ? UpperPosition(HighestBit(upper)) : twobyte{0};
}

tbool FinPIStaff::IsLayerVisible(short layer) const {
    // Without alternate notation nothing is hidden.
    if (AltNotationType() == 0) {
        return 1;
    }
    if (layer != AltNotationLayer()) {
        // A layer other than the notation's layer shows only with the other-layers bit.
        return (altNotation & kOtherLayersShownBit) != 0;
    }
    switch (AltNotationType()) {
        case 1:
        case 3:
        case 4:
        case 6:
            return 0;
        case 5:
            // Type 5 leaves its layer visible only for host version words below
            // kType5HidesVersionWord.
            return FinPIHostVersion::Word() < kType5HidesVersionWord;
        default:
            return 1;
    }
}

tbool FinPIStaff::HasTransposingClef(short* clef) const {
    if (FinPIDoc(DocumentID()).IsDisplayConcertPitchSet() || !(transposition & kTransposingClefBit)) {
        return 0;
    }
    if (clef) {
        *clef = transposedClef;
    }
    return 1;
}

short FinPIStaff::RestPosition(short duration) const {
    // Four signed bytes at offsets 24..27: whole-note class and up, half, quarter, shorter.
    const auto* positions = reinterpret_cast<const signed char*>(restPositions);
    // Traced: 0x2000 gives index 0, 0x1000 index 1, 0x0800 index 2 and 0x0400 index 3.
    const int index = duration > 0x1FFF ? 0 : duration > 0x0FFF ? 1 : duration > 0x07FF ? 2 : 3;
    return positions[index];
}

tbool FinPIStaff::IsLineInStaff(short position) const {
    // With custom lines above the staff only, every position at or above 0 is in it.
    return HasStaffLines() && DistanceFromStaff(position, nullptr) == 0;
}

long FinPIStaff::EVPUDistanceFromStaff(long evpu, short* onLine) const {
    if (onLine) {
        *onLine = 0;
    }
    if (!HasStaffLines()) {
        // Zero counts as above, so 0 gives the positive maximum.
        return evpu >= 0 ? kNoStaffDistance : -kNoStaffDistance;
    }
    const long top = kStepEVPU * GetTopStaffLine();
    // Custom lines above the staff only: the staff reaches from its top line down to position 0.
    const bool bottomFound =
        !(customLine & kCustomLinesBit) || lineCount != 0 || (customLine & kUpperBottomBits) != 0;
    const long bottom = bottomFound ? kStepEVPU * GetBotStaffLine() : 0;
    if (onLine && (evpu == top || evpu == bottom)) {
        *onLine = 1;
    }
    if (!bottomFound) {
        return evpu < 0 ? evpu : 0;
    }
    // For five standard lines the top is 0 and the bottom -96, so 30 gives 30, -50 gives 0 and
    // -120 gives -24.
    if (evpu > top) {
        return evpu - top;
    }
    return evpu < bottom ? evpu - bottom : 0;
}

tbool FinPIStaff::JoinsBeams() const {
    return (flags3 & FX_STAFF3_BEAMS_ACROSS_BARLINES) == FX_STAFF3_BEAMS_ACROSS_BARLINES;
}

short FinPIStaff::DistanceFromStaff(short position, short* onLine) const {
    constexpr long kFarBeyond = 170;
    constexpr short kFarSteps = 2048;
    const long distance = EVPUDistanceFromStaff(kStepEVPU * position, onLine);
    // A clamped result takes the sign of the position, not of the distance. Otherwise the division
    // truncates toward zero: -24 EVPU gives -2 steps, while position 20 (240 EVPU) clamps to 2048.
    if (distance > kFarBeyond || distance < -kFarBeyond) {
        return position < 0 ? static_cast<short>(-kFarSteps) : kFarSteps;
    }
    return static_cast<short>(distance / kStepEVPU);
}
