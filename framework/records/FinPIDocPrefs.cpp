// Document-wide preferences that the host keeps in its 12-byte 'ot..' records.
#include "FXBinding.h"
#include "FXRecords.h"
#include "FinPIDoc.h"
#include "FinPIException.h"
#include "FinPIHostAnswers.h"
#include "FinPIHostVersion.h"
#include "FinPIPGRecord.h"
#include "FinPIPreferenceAnswer.h"

namespace {

// Words of one 'ot..' preference record.
using PrefWords = decltype(EDTOther12::words);

// Reads record 'ot' + n of the current document; a record that cannot be read is parked under the name
// of the operation that needed it.
tbool ReadPrefRecord(short n, PrefWords& words, const char* function) {
    if (FinPIUtil::QLFX_MiscPrefDataIO(FinPIUtil::IO_LOAD, n, words, sizeof words) == 0) {
        return Raise(FinPILoadEDataFailed(function, FinPIUtil::MiscPrefTag(n)));
    }
    return 1;
}

twobyte PrefWord(short n, int word, const char* function) {
    PrefWords words = {};
    return ReadPrefRecord(n, words, function) ? words[word] : 0;
}

tbool PrefBit(short n, int word, utwobyte bit, const char* function) {
    return (static_cast<utwobyte>(PrefWord(n, word, function)) & bit) != 0;
}

constexpr short kBeamRecord = 20;
constexpr short kTupletRecord = 14;
constexpr short kClefRecord = 13;
constexpr short kBeamingRecord = 41;
constexpr short kConcertPitchRecord = 12;
constexpr utwobyte kPitchRecordVersionWord = 0x0BFF;

// The concert-pitch answer and the host version it was read for.
struct ConcertPitch {
    utwobyte version = 0;
    tbool answer = 0;
};

}  // namespace

twobyte FinPIDoc::BeamSlope() const {
    return PrefWord(kBeamRecord, 0, "FinPIDoc::BeamSlope");
}

twobyte FinPIDoc::BeamSeparation() const {
    return PrefWord(kBeamRecord, 1, "FinPIDoc::BeamSeparation");
}

twobyte FinPIDoc::StemLengthNormal() const {
    return PrefWord(kBeamRecord, 4, "FinPIDoc::StemLengthNormal");
}

twobyte FinPIDoc::TupletStemOff(FinPIUtil::enumSTEM_DIRECTION dir) const {
    PrefWords words = {};
    if (!ReadPrefRecord(kTupletRecord, words, "FinPIDoc::TupletStemOff")) {
        return 0;
    }
    switch (dir) {
        case FinPIUtil::STEMDIR_UP:
            return words[4];
        case FinPIUtil::STEMDIR_DOWN:
            return words[5];
        case FinPIUtil::STEMDIR_UNKNOWN:
            break;
    }
    return 0;
}

twobyte FinPIDoc::ClefChangePercent() const {
    return PrefWord(kClefRecord, 2, "FinPIDoc::ClefChangePercent");
}

twobyte FinPIDoc::ClefChangeOffset() const {
    return PrefWord(kClefRecord, 3, "FinPIDoc::ClefChangeOffset");
}

tbool FinPIDoc::IncludeRestsInBeamGroup() const {
    return PrefBit(kBeamingRecord, 1, 0x0001, "FinPIDoc::IncludeRestsInBeamGroup");
}

tbool FinPIDoc::AllowPrimaryBeamInSpace() const {
    return PrefBit(kBeamingRecord, 1, 0x0080, "FinPIDoc::AllowPrimaryBeamInSpace");
}

tbool FinPIDoc::ExtendSecondaryBeamOverRests() const {
    return PrefBit(kBeamingRecord, 1, 0x0100, "FinPIDoc::ExtendSecondaryBeamOverRests");
}

// Hosts above 0x0BFF keep the pitch display in 'otPG' (which a document may lack: it then reads as
// written pitch); older hosts in word 0 of 'ot12'.
tbool FinPIDoc::IsDisplayConcertPitchSet() const {
    // Notes ask it for every pitch they work out: the answer read in a step is kept for the current
    // document while the preference era stands.
    static FinPIPreferenceAnswer<ConcertPitch> kept;
    // Outside a step nothing is kept, and the document is not asked for.
    const utwobyte document = FinPIHostAnswers::InStep() ? FXBinding::GetCurrentViriziDocument() : 0;
    const utwobyte version = FinPIHostVersion::Word();
    if (const ConcertPitch* known = kept.Find(document); known && known->version == version) {
        return known->answer;
    }
    tbool answer = 0;
    bool read = false;
    if (version > kPitchRecordVersionWord) {
        FinPIPGRecord pitchDisplay;
        read = pitchDisplay.Load() != 0;
        answer = pitchDisplay.pitchDisplay == 0;
    } else {
        PrefWords words = {};
        read = ReadPrefRecord(kConcertPitchRecord, words, "FinPIDoc::IsDisplayConcertPitchSet") != 0;
        answer = read && words[0] == 0;
    }
    if (read && FinPIPendingError::Peek() == nullptr) {
        kept.Keep(document, {version, answer});
    } else {
        kept.Drop();
    }
    return answer;
}
