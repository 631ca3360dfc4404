// Note cursors: the note's step from C and its alteration through the key and the staff's
// transposition, the alteration a transposing staff displays, and the note's MIDI number.
#include <cstdlib>

#include "FXBinding.h"
#include "FinPIDocSwitch.h"
#include "FinPIMeas.h"
#include "FinPINotePtr.h"
#include "FinPIStaff.h"

namespace {

// Transposition word of a staff: key-signature transposition.
constexpr utwobyte kKeyTranspositionBit = 0x2000;
// Steps of a minor key count from its tonic, the sixth degree of the major key with its signature.
constexpr short kMinorTonicDegree = 5;

short Mod(short value, short divisor) {
    const short rest = static_cast<short>(value % divisor);
    return rest < 0 ? static_cast<short>(rest + divisor) : rest;
}

short FloorDiv(int value, int divisor) {
    const int quotient = value / divisor;
    return static_cast<short>(value % divisor != 0 && (value < 0) != (divisor < 0) ? quotient - 1 : quotient);
}

short LowByte(utwobyte key) {
    return static_cast<signed char>(key & 0xFF);
}

// A signed bit field of a word.
short SignedBits(utwobyte word, int shift, int width) {
    const int value = (word >> shift) & ((1 << width) - 1);
    return static_cast<short>(value >= (1 << (width - 1)) ? value - (1 << width) : value);
}

bool IsMinorKey(utwobyte key) {
    return key <= 0x3FFF && ((key >> 8) & 0x3F) == 1;
}

// The key moved by the fifths of a diatonic interval, keeping its mode.
utwobyte KeyMovedBy(utwobyte key, short interval) {
    const auto low =
        static_cast<utwobyte>((LowByte(key) + FinPINotePtr::AcciOffsetForTCDKey(interval, 0)) & 0xFF);
    return static_cast<utwobyte>((key & 0xFF00) | low);
}

}  // namespace

short FinPINotePtr::AcciOffsetForTCDKey(short step, short) {
    const short n = Mod(step, 7);
    short m = static_cast<short>(n % 4);
    if (m == 3) {
        m = -1;
    }
    return static_cast<short>((7 * m + n) / 4);
}

utwobyte FinPINotePtr::KeyOfTCD(short step, utwobyte key) {
    return KeyMovedBy(key, step);
}

// The stored alteration is relative to the key signature: the signature sharpens the note when its
// place on the circle of fifths, counted from the key's major tonic, lies at F sharp or beyond, and
// flattens it below F. A minor key's steps are first moved onto its relative major's.
short FinPINotePtr::GetTCDNormal(utwobyte key, short* alter) const {
    const EXNOTE* note = Note();
    if (!note) {
        return 0;
    }
    const short sharps = LowByte(key);
    const bool minor = IsMinorKey(key);
    if (alter) {
        const auto degree = static_cast<short>(note->harmLevel + (minor ? kMinorTonicDegree : 0));
        *alter =
            static_cast<short>(FloorDiv(AcciOffsetForTCDKey(degree, 0) + sharps + 1, 7) + note->harmAlter);
    }
    const short tonic = Mod(static_cast<short>(((minor ? 3 : 0) + sharps) * 4), 7);
    return static_cast<short>(tonic + note->harmLevel);
}

short FinPINotePtr::TCDNormalConcert(short* alter) const {
    if (!IsValidNote()) {
        return 0;
    }
    const FinPIDocSwitch here(ID());
    const auto key = static_cast<utwobyte>(FXBinding::GetKeySig(Meas(), Inst(), 0));
    return GetTCDNormal(key, alter);
}

// A key-signature transposition moves the concert key by its interval: the note keeps its degree and
// its alteration relative to the moved key. The interval is applied to the concert key, since the written
// key the host reports has been moved by it already.
short FinPINotePtr::TCDNormal(short* alter) const {
    if (!IsValidNote()) {
        return 0;
    }
    const FinPIDocSwitch here(ID());
    if (FinPIDoc(ID()).IsDisplayConcertPitchSet()) {
        return TCDNormalConcert(alter);
    }
    const short staffNumber = Inst();
    // Read in place: only the transposition word is needed, not a copy of the staff.
    const utwobyte word = StaffInPlace(staffNumber, GlobalPos()).transposition;
    if (word == 0) {
        return TCDNormalConcert(alter);
    }
    const auto concertKey = static_cast<utwobyte>(FXBinding::GetKeySig(Meas(), staffNumber, 0));
    if (word & kKeyTranspositionBit) {
        const short interval = LowByte(word);
        if (alter) {
            GetTCDNormal(KeyMovedBy(concertKey, interval), alter);
            *alter = static_cast<short>(*alter + SignedBits(word, 8, 4));
        }
        return static_cast<short>(GetTCDNormal(concertKey, nullptr) + interval);
    }
    const auto writtenKey = static_cast<utwobyte>(FXBinding::GetKeySig(Meas(), staffNumber, 1));
    if (alter) {
        GetTCDNormal(writtenKey, alter);
    }
    const int chromatic = SignedBits(word, 0, 6) + LowByte(concertKey) - LowByte(writtenKey);
    return static_cast<short>(GetTCDNormal(concertKey, nullptr) + SignedBits(word, 6, 6) + chromatic / 12);
}

// The displayed alteration reads the interval of a key-signature transposition by its size and
// direction: a negative interval moves the key down by the fifths of its size.
short FinPINotePtr::EffectiveAlteration() const {
    const EXNOTE* note = Note();
    if (!note) {
        return 0;
    }
    const FinPIDocSwitch here(ID());
    const utwobyte word = Staff().transposition;
    if (FinPIDoc(ID()).IsDisplayConcertPitchSet() || !(word & kKeyTranspositionBit)) {
        return note->harmAlter;
    }
    const short interval = LowByte(word);
    const int fifths =
        static_cast<unsigned char>(AcciOffsetForTCDKey(static_cast<short>(std::abs(interval)), 0));
    const auto key = static_cast<utwobyte>(interval < 0 ? -fifths : interval > 0 ? fifths : 0);
    short alter = 0;
    GetTCDNormal(key, &alter);
    return static_cast<short>(alter + SignedBits(word, 8, 4));
}

short FinPINotePtr::MidiNote() const {
    const EXNOTE* note = Note();
    if (!note) {
        return -1;
    }
    const FinPIDocSwitch here(ID());
    FinPIMeas measure;
    if (!here.Reached() || !measure.LoadCmper(static_cast<CMPER>(Meas()), 0)) {
        return -1;
    }
    const twobyte key = FXBinding::GetKeySig(Meas(), FinPITGFPtr::Inst(), 1);
    return FXBinding::NoteToMidi(note, key);
}
