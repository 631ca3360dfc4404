#include "FinPINotePtr.h"

#include <cstring>

#include "FXBinding.h"
#include "FXRecords.h"
#include "FinPIClef.h"
#include "FinPIDocSwitch.h"
#include "FinPIDrumStaff.h"
#include "FinPIException.h"
#include "FinPILayer.h"
#include "FinPIPercussionNoteDef.h"
#include "FinPIStaff.h"

namespace {

constexpr FLAG_32 kComparedNoteFlags = FX_NOTE_BIT31 | FX_NOTE_TIE_START | FX_NOTE_TIE_END;
constexpr ufourbyte kNoteDataLayout = 0x11000000;
// Transposition word (staff offset 20).
constexpr utwobyte kKeyTranspositionBit = 0x2000;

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

}  // namespace

FinPINotePtr::FinPINotePtr(short noteSlot, const FinPIEntryPtr& entry) : FinPIEntryPtr(entry) {
    InitNoteSlot(noteSlot);
}

void FinPINotePtr::InitNoteSlot(short n) {
    m_noteSlot = !IsNull() && n >= 0 && n < Entry()->noteCount && n < 12 ? n : -1;
}

tbool FinPINotePtr::IsValidNote() const {
    return !IsNull() && m_noteSlot >= 0 && m_noteSlot < Entry()->noteCount;
}

tbool FinPINotePtr::HasFlag(unsigned long value, unsigned long mask) const {
    const EXNOTE* note = Note();
    return note && (note->flags & (mask ? mask : value)) == value;
}

tbool FinPINotePtr::IsEqual(const FinPINotePtr& other, short ignoreFlags) const {
    const EXNOTE* a = Note();
    const EXNOTE* b = other.Note();
    if (!a || !b || a->harmLevel != b->harmLevel || a->harmAlter != b->harmAlter) {
        return 0;
    }
    return ignoreFlags || (a->flags & kComparedNoteFlags) == (b->flags & kComparedNoteFlags);
}

tbool FinPINotePtr::IsUpper2nd() const {
    return IsValidNote() && m_noteSlot >= 1 &&
           Entry()->notes[m_noteSlot].harmLevel - Entry()->notes[m_noteSlot - 1].harmLevel < 2;
}

tbool FinPINotePtr::IsLower2nd() const {
    return IsValidNote() && m_noteSlot <= Entry()->noteCount - 2 &&
           Entry()->notes[m_noteSlot + 1].harmLevel - Entry()->notes[m_noteSlot].harmLevel < 2;
}

tbool FinPINotePtr::IsNonAligned2nd(FinPIUtil::enumSTEM_DIRECTION dir) const {
    if (!IsValidNote()) {
        return 0;
    }
    if (dir == FinPIUtil::STEMDIR_UNKNOWN) {
        dir = StemDirection(0);
    }
    return dir == FinPIUtil::STEMDIR_UP ? IsUpper2nd() : IsLower2nd();
}

tbool FinPINotePtr::LoadNoteData(unsigned long tag, void* buf, long size) const {
    if (!IsValidNote() || !buf || size < static_cast<long>(sizeof(twobyte))) {
        return 0;
    }
    for (short inci = 0; LoadEntryDetail(tag, inci, buf, size, kNoteDataLayout); ++inci) {
        twobyte noteID = 0;
        std::memcpy(&noteID, buf, sizeof noteID);
        if (noteID == Note()->noteID) {
            return 1;
        }
    }
    return 0;
}

short FinPINotePtr::Inst() const {
    if (IsNull()) {
        return 0;
    }
    EDTCrossStaff crossStaff{};
    if (HasFlag(FX_NOTE_CROSS_STAFF, 0) && LoadNoteData(EDTCrossStaff_TAG, &crossStaff, sizeof crossStaff)) {
        return crossStaff.staff;
    }
    return FinPIEntryPtr::Inst();
}

FinPIStaff FinPINotePtr::Staff() const {
    return FinPITGFPtr::Staff(Inst(), GlobalPos());
}

short FinPINotePtr::GetStaffPos(short* third) const {
    short pos = 0;
    return GetStaffInfo(&pos, nullptr, third) ? pos : 0;
}

bool FinPINotePtr::PercussionPosition(const FinPIStaff& staff, short* pos) const {
    EDTPercNoteCode code{};
    if (!LoadNoteData(EDTPercNoteCode_TAG, &code, sizeof code)) {
        return false;
    }
    FinPIDrumStaff drumStaff(staff);
    if (!drumStaff.Load()) {
        return false;
    }
    FinPIPercussionNoteDef definition(static_cast<CMPER>(drumStaff.percussionMap), -1);
    while (definition.LoadNextInci()) {
        if (definition.noteCode == code.code) {
            *pos = static_cast<short>(definition.staffPosition - 10);
            return true;
        }
    }
    return false;
}

tbool FinPINotePtr::GetStaffInfo(short* pos, short* onLine, short* third) const {
    if (IsNull()) {
        return Raise(FinPIAppError("FinPINotePtr::GetStaffInfo", "m_pEntry is Null."));
    }
    const FinPIDocSwitch here(ID());
    const FinPIClef clef(Inst(), Meas(), Entry()->elapsed);
    const FinPIStaff staff = Staff();
    if (!clef.IsLoaded() || !staff.IsLoaded()) {
        return 0;
    }
    short position = 0;
    const bool percussion =
        (staff.flags & FinPIStaff::kPercussionFlag) && PercussionPosition(staff, &position);
    if (!percussion && HasNoNoteSlot()) {
        const FinPILayer layer(Layer());
        if (!layer.IsLoaded()) {
            return 0;
        }
        position = static_cast<short>(staff.RestPosition(Entry()->duration) + layer.RestOffset(*this));
    } else if (!percussion) {
        if (!IsValidNote()) {
            return Raise(FinPIAppError("FinPINotePtr::GetStaffInfo", "FinPINotePtr is Null."));
        }
        if (staff.AltNotationType() == FinPIStaff::kRhythmicSlashNotation) {
            position = staff.middleLine;
        } else {
            position = static_cast<short>(TCDNormal(nullptr) + clef.StaffOffset());
        }
    }
    if (pos) {
        *pos = position;
    }
    if (onLine) {
        *onLine = staff.IsLineInStaff(position);
    }
    if (third) {
        *third = staff.middleLine;
    }
    return 1;
}

short FinPINotePtr::AcciOffsetForTCDKey(short step, short) {
    const short n = Mod(step, 7);
    short m = static_cast<short>(n % 4);
    if (m == 3) {
        m = -1;
    }
    return static_cast<short>((7 * m + n) / 4);
}

utwobyte FinPINotePtr::KeyOfTCD(short step, utwobyte key) {
    const auto low = static_cast<utwobyte>((LowByte(key) + AcciOffsetForTCDKey(step, 0)) & 0xFF);
    return static_cast<utwobyte>((key & 0xFF00) | low);
}

short FinPINotePtr::GetTCDNormal(utwobyte key, short* alter) const {
    const EXNOTE* note = Note();
    if (!note) {
        return 0;
    }
    const short sharps = LowByte(key);
    if (alter) {
        *alter = static_cast<short>(FloorDiv(AcciOffsetForTCDKey(note->harmLevel, 0) + sharps + 1, 7) +
                                    note->harmAlter);
    }
    const bool minor = key <= 0x3FFF && ((key >> 8) & 0x3F) == 1;
    const short tonic = Mod(static_cast<short>(((minor ? 3 : 0) + sharps) * 4), 7);
    return static_cast<short>(tonic + note->harmLevel);
}

short FinPINotePtr::TCDNormalConcert(short* alter) const {
    const FinPIDocSwitch here(ID());
    const auto key = static_cast<utwobyte>(FXBinding::GetKeySig(Meas(), Inst(), 0));
    return GetTCDNormal(key, alter);
}

short FinPINotePtr::TCDNormal(short* alter) const {
    const FinPIDocSwitch here(ID());
    if (FinPIDoc(ID()).IsDisplayConcertPitchSet()) {
        return TCDNormalConcert(alter);
    }
    const short staffNumber = Inst();
    const utwobyte word = Staff().transposition;
    if (word == 0) {
        return TCDNormalConcert(alter);
    }
    const auto concertKey = static_cast<utwobyte>(FXBinding::GetKeySig(Meas(), staffNumber, 0));
    const auto writtenKey = static_cast<utwobyte>(FXBinding::GetKeySig(Meas(), staffNumber, 1));
    if (word & kKeyTranspositionBit) {
        const short interval = LowByte(word);
        if (alter) {
            const auto key = static_cast<utwobyte>(
                (writtenKey & 0xFF00) | ((LowByte(writtenKey) + AcciOffsetForTCDKey(interval, 0)) & 0xFF));
            GetTCDNormal(key, alter);
            *alter = static_cast<short>(*alter + SignedBits(word, 8, 4));
        }
        return static_cast<short>(GetTCDNormal(concertKey, nullptr) + interval);
    }
    if (alter) {
        GetTCDNormal(writtenKey, alter);
    }
    const int chromatic = SignedBits(word, 0, 6) + LowByte(concertKey) - LowByte(writtenKey);
    return static_cast<short>(GetTCDNormal(concertKey, nullptr) + SignedBits(word, 6, 6) + chromatic / 12);
}
