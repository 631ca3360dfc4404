/*
 * Converts key values and diatonic steps to pitches. Steps run on a 7-step scale, and each step's
 * place on the circle of fifths decides whether the key signature alters it. FloorDiv and Mod7
 * round toward negative infinity, so steps below the tonic wrap into the octave below.
 */
#include "Pitch.h"

#include <algorithm>
#include <array>

namespace fxengine {
namespace {

constexpr std::uint16_t kKeyTransposition = 0x2000;
constexpr int kMiddleC = 60;

int FloorDiv(int value, int divisor) {
    const int quotient = value / divisor;
    // E.g. FloorDiv(-1, 7): the quotient is 0 and the remainder is -1, so the result is -1, not 0.
    return value % divisor != 0 && value < 0 ? quotient - 1 : quotient;
}

int Mod7(int value) {
    return value - 7 * FloorDiv(value, 7);
}

int Sharps(twobyte key) {
    return static_cast<std::int8_t>(key & 0xFF);
}

bool IsMinor(twobyte key) {
    return ((static_cast<utwobyte>(key) >> 8) & 0xFF) == 1;
}

int SignedBits(std::uint16_t word, int from, int bits) {
    const int value = (word >> from) & ((1 << bits) - 1);
    return value >= (1 << (bits - 1)) ? value - (1 << bits) : value;
}

// The note's alteration from its natural: steps of a minor key count from the relative major's sixth
// degree, so they are moved onto the major scale before the key signature is applied.
int AlterationFromNatural(const EXNOTE& note, twobyte key) {
    const int degree = note.harmLevel + (IsMinor(key) ? 5 : 0);
    // E.g. G major (1 sharp), step 6 from its tonic: fifths 5, plus 1, plus 1, is 7, which floors
    // to 1, so the step is sharp. A minor, step 0: degree 5 has fifths 3, and 3 plus 0 plus 1
    // floors to 0, so it is natural.
    return FloorDiv(FifthsOfStep(degree) + Sharps(key) + 1, 7) + note.harmAlter;
}

}  // namespace

int FifthsOfStep(int step) {
    static constexpr std::array<int, 7> kFifths = {0, 2, 4, -1, 1, 3, 5};
    return kFifths[static_cast<std::size_t>(Mod7(step))];
}

int TonicStep(twobyte key) {
    // A fifth is 4 diatonic steps. E.g. D major: 2 × 4 = 8, mod 7 is 1 (D). A minor: (3 + 0) × 4 =
    // 12, mod 7 is 5 (A).
    return Mod7(((IsMinor(key) ? 3 : 0) + Sharps(key)) * 4);
}

twobyte WrittenKey(twobyte concertKey, std::uint16_t transposition) {
    if ((transposition & kKeyTransposition) == 0) {
        return concertKey;
    }
    const int interval = static_cast<std::int8_t>(transposition & 0xFF);
    // Each unit of the chromatic adjustment moves the key by 7 fifths; the sum is masked to a
    // byte, and the mode byte is kept.
    const int sharps = Sharps(concertKey) + FifthsOfStep(interval) + 7 * SignedBits(transposition, 8, 4);
    return static_cast<twobyte>((concertKey & 0xFF00) | (sharps & 0xFF));
}

twobyte MidiNumber(const EXNOTE& note, twobyte key) {
    static constexpr std::array<int, 7> kSemitones = {0, 2, 4, 5, 7, 9, 11};
    const int step = TonicStep(key) + note.harmLevel;
    // E.g. G major, step 0: step 4, octave 0, semitones 7, alteration 0, so 67.
    const int number = kMiddleC + 12 * FloorDiv(step, 7) + kSemitones[static_cast<std::size_t>(Mod7(step))] +
                       AlterationFromNatural(note, key);
    return static_cast<twobyte>(std::clamp(number, 0, 127));
}

}  // namespace fxengine
