// Where the values of each settings category live, and the music-character settings' own loading and
// committing around their member record.
#include <array>
#include <cstddef>
#include <cstring>

#include "FinPIAcciPrefs.h"
#include "FinPIBarlinePrefs.h"
#include "FinPIBeamPrefs.h"
#include "FinPIClefPrefs.h"
#include "FinPIDocSwitch.h"
#include "FinPIDotPrefs.h"
#include "FinPIGraceNotePrefs.h"
#include "FinPIKeySigPrefs.h"
#include "FinPILinesPrefs.h"
#include "FinPIMusicCharsPrefs.h"
#include "FinPINotesRestsPrefs.h"
#include "FinPIStemsPrefs.h"
#include "FinPIStructWords.h"
#include "FinPITextPrefs.h"
#include "FinPITimeSigPrefs.h"

namespace {

using Record = FinPICategoryRecord;
using Value = FinPICategoryValue;
// The records a category may draw from. Each category has a records array naming the records its
// values use, and a values array saying where each value lies.
constexpr Record kDP = Record::kDistances;
constexpr Record kSI = Record::kSizes;
constexpr Record kMS = Record::kMisc;
constexpr Record kMC = Record::kMusicChars;

constexpr Value Words(Record record, std::size_t at, std::size_t to, utwobyte count = 1) {
    return {Value::kWords, record, at, to, count};
}
// One 32-bit value. For example, Long(kDP, 54, 0) fills the first four bytes of the stem struct
// with the distance at 'pfDP' +54.
constexpr Value Long(Record record, std::size_t at, std::size_t to) {
    return {Value::kLong, record, at, to, 1};
}
// One bit of a record word, selected by the mask carried in the count slot. The stem and
// time-signature structs hold such a bit as a word of 0 or 1.
constexpr Value Bit(Record record, std::size_t at, std::size_t to, utwobyte bit) {
    return {Value::kBit, record, at, to, bit};
}

// The stem settings' bit of the document switch at 'pfMS' +16, which the beam settings share.
constexpr utwobyte kStemBit = 0x0004;

constexpr std::array kAcciRecords{kDP};
constexpr std::array kAcciValues{Words(kDP, 0, 0, 4)};

constexpr std::array kDotRecords{kDP, kMS};
constexpr std::array kDotValues{Words(kDP, 32, 0, 4), Words(kMS, 28, 8)};

constexpr std::array kClefRecords{kDP, kMS};
// The clef, key-signature and time-signature tables each read a different bit of the same word at
// 'pfMS' +56 (0x0004, 0x0001, 0x0002). Each category therefore holds only its own bit of that
// shared word.
constexpr std::array kClefValues{Words(kDP, 26, 0, 3), Words(kMS, 20, 6, 3), Bit(kMS, 56, 12, 0x0004)};

constexpr std::array kKeySigRecords{kDP, kMS};
constexpr std::array kKeySigValues{Words(kDP, 42, 0, 4), Words(kMS, 34, 8, 5), Bit(kMS, 56, 18, 0x0001)};

// Struct offsets follow the struct, not the record. The five switches fill bytes 10..18 from
// record offsets 44, 46, 52, 48, 54 in that order, and the character from 'pfmc' +204 lands at
// byte 22, for 24 bytes in all.
constexpr std::array kTimeSigRecords{kDP, kMS, kMC};
constexpr std::array kTimeSigValues{Words(kDP, 58, 0, 5),     Words(kMS, 44, 10),
                                    Words(kMS, 46, 12),       Words(kMS, 52, 14),
                                    Words(kMS, 48, 16),       Words(kMS, 54, 18),
                                    Bit(kMS, 56, 20, 0x0002), Value{Value::kCharacter, kMC, 204, 22, 1}};

// Traced against the stem struct: the distance fills bytes 0..3, the five sizes 4..13, the bit
// 14..15 and the word from 'pfMS' +50 bytes 16..17. That totals the 18 bytes its struct asserts.
constexpr std::array kStemsRecords{kDP, kSI, kMS};
constexpr std::array kStemsValues{Long(kDP, 54, 0), Words(kSI, 38, 4, 5), Bit(kMS, 16, 14, kStemBit),
                                  Words(kMS, 50, 16)};

// The beam entry reads the same word and mask as the stem bit, both taken from kStemBit, so
// changing that constant changes both categories.
constexpr std::array kBeamRecords{kDP, kSI, kMS};
constexpr std::array kBeamValues{Words(kDP, 22, 0, 2),
                                 Long(kSI, 8, 4),
                                 Words(kSI, 12, 8),
                                 Words(kMS, 14, 10),
                                 Value{Value::kWordBesideBit, kMS, 16, 12, kStemBit},
                                 Words(kMS, 18, 14)};

// The struct bytes run 0..3, 4..7, 8..11, 12..15 and 16..29, the last seven words coming from
// 'pfMS' +0.
constexpr std::array kBarlineRecords{kDP, kSI, kMS};
constexpr std::array kBarlineValues{Words(kDP, 14, 0, 2), Long(kDP, 18, 4), Words(kSI, 0, 8, 2),
                                    Long(kSI, 4, 12), Words(kMS, 0, 16, 7)};

constexpr std::array kGraceNoteRecords{kDP, kSI, kMS};
constexpr std::array kGraceNoteValues{Words(kDP, 40, 0), Words(kSI, 14, 2, 3), Words(kMS, 30, 8, 2)};

// The five character words at 'pfmc' +264 belong to these settings. The music-character commit
// below copies them back from the document so that it does not overwrite them.
constexpr std::array kNotesRestsRecords{kDP, kMS, kMC};
constexpr std::array kNotesRestsValues{Words(kDP, 50, 0, 2), Words(kMS, 64, 4, 3), Words(kMC, 264, 10, 5)};

// A 32-bit value lands at struct byte 14, which is not a multiple of four; the structs are packed
// to 2.
constexpr std::array kLinesRecords{kSI, kMS};
constexpr std::array kLinesValues{Words(kSI, 20, 0, 7), Long(kSI, 34, 14), Words(kMS, 26, 18),
                                  Long(kMS, 84, 20), Long(kMS, 88, 24)};

constexpr std::array kTextRecords{kMS};
constexpr std::array kTextValues{Words(kMS, 58, 0, 3)};

constexpr std::array kMusicCharsRecords{kDP};
constexpr std::array kMusicCharsValues{Words(kDP, 8, 0, 3)};

// Each table is checked at compile time against the size of its struct, so a table and struct that
// disagree stop the build here.
constexpr FinPICategoryTable kAcciTable{kAcciRecords, kAcciValues};
static_assert(kAcciTable.Fits(sizeof(FinPIPseudoAcciPrefs)), "the table fits its values");
constexpr FinPICategoryTable kDotTable{kDotRecords, kDotValues};
static_assert(kDotTable.Fits(sizeof(FinPIPseudoDotPrefs)), "the table fits its values");
constexpr FinPICategoryTable kClefTable{kClefRecords, kClefValues};
static_assert(kClefTable.Fits(sizeof(FinPIPseudoClefPrefs)), "the table fits its values");
constexpr FinPICategoryTable kKeySigTable{kKeySigRecords, kKeySigValues};
static_assert(kKeySigTable.Fits(sizeof(FinPIPseudoKeySigPrefs)), "the table fits its values");
constexpr FinPICategoryTable kTimeSigTable{kTimeSigRecords, kTimeSigValues};
static_assert(kTimeSigTable.Fits(sizeof(FinPIPseudoTimeSigPrefs)), "the table fits its values");
constexpr FinPICategoryTable kStemsTable{kStemsRecords, kStemsValues};
static_assert(kStemsTable.Fits(sizeof(FinPIPseudoStemsPrefs)), "the table fits its values");
constexpr FinPICategoryTable kBeamTable{kBeamRecords, kBeamValues};
static_assert(kBeamTable.Fits(sizeof(FinPIPseudoBeamPrefs)), "the table fits its values");
constexpr FinPICategoryTable kBarlineTable{kBarlineRecords, kBarlineValues};
static_assert(kBarlineTable.Fits(sizeof(FinPIPseudoBarlinePrefs)), "the table fits its values");
constexpr FinPICategoryTable kGraceNoteTable{kGraceNoteRecords, kGraceNoteValues};
static_assert(kGraceNoteTable.Fits(sizeof(FinPIPseudoGraceNotePrefs)), "the table fits its values");
constexpr FinPICategoryTable kNotesRestsTable{kNotesRestsRecords, kNotesRestsValues};
static_assert(kNotesRestsTable.Fits(sizeof(FinPIPseudoNotesRestsPrefs)), "the table fits its values");
constexpr FinPICategoryTable kLinesTable{kLinesRecords, kLinesValues};
static_assert(kLinesTable.Fits(sizeof(FinPIPseudoLinesPrefs)), "the table fits its values");
constexpr FinPICategoryTable kTextTable{kTextRecords, kTextValues};
static_assert(kTextTable.Fits(sizeof(FinPIPseudoTextPrefs)), "the table fits its values");

// This table has no Table() override here. The music-character Load and Commit below use it
// directly, around their member record.
constexpr FinPICategoryTable kMusicCharsTable{kMusicCharsRecords, kMusicCharsValues};
static_assert(kMusicCharsTable.Fits(sizeof(FinPIPseudoMusicCharsPrefs)), "the table fits its values");

// The member's values that other categories own: the time-signature character and the notes-and-rests
// characters.
constexpr std::size_t kTimeSigCharacterOffset = 204;
// +204 is the time-signature table's character, and the 10 bytes are the five words of Words(kMC,
// 264, 10, 5) in the notes-and-rests table. These constants must change together with those
// entries.
constexpr std::size_t kNotesRestsCharactersOffset = 264;
constexpr std::size_t kNotesRestsCharactersBytes = 10;

}  // namespace

// Each category returns a file-scope table with static storage, so the reference used by
// FinPISettingsCategory's Load and Commit stays valid.
const FinPICategoryTable& FinPIAcciPrefs::Table() const {
    return kAcciTable;
}

const FinPICategoryTable& FinPIDotPrefs::Table() const {
    return kDotTable;
}

const FinPICategoryTable& FinPIClefPrefs::Table() const {
    return kClefTable;
}

const FinPICategoryTable& FinPIKeySigPrefs::Table() const {
    return kKeySigTable;
}

const FinPICategoryTable& FinPITimeSigPrefs::Table() const {
    return kTimeSigTable;
}

const FinPICategoryTable& FinPIStemsPrefs::Table() const {
    return kStemsTable;
}

const FinPICategoryTable& FinPIBeamPrefs::Table() const {
    return kBeamTable;
}

const FinPICategoryTable& FinPIBarlinePrefs::Table() const {
    return kBarlineTable;
}

const FinPICategoryTable& FinPIGraceNotePrefs::Table() const {
    return kGraceNoteTable;
}

const FinPICategoryTable& FinPINotesRestsPrefs::Table() const {
    return kNotesRestsTable;
}

const FinPICategoryTable& FinPILinesPrefs::Table() const {
    return kLinesTable;
}

const FinPICategoryTable& FinPITextPrefs::Table() const {
    return kTextTable;
}

// Before a serialized value is put, the struct is zeroed and then filled from the current
// document. Load also records that document as the one Commit writes to.
void FinPILinesPrefs::InitForPutSerialized() {
    ClearData();
    Load();
}

// The member record loads first. If it or the table fails, 0 is returned and the document is not
// taken.
tbool FinPIMusicCharsPrefs::Load() {
    if (!m_characters.Load() || !kMusicCharsTable.Load(static_cast<FinPIPseudoMusicCharsPrefs*>(this),
                                                       sizeof(FinPIPseudoMusicCharsPrefs))) {
        return 0;
    }
    TakeCurrentDocument();
    return 1;
}

// Writes to the document the values were loaded from. It reloads that document's music-character
// record into current and copies the time-signature character and notes-and-rests characters from
// it into m_characters. Committing the member therefore keeps what those two categories hold in
// the document.
tbool FinPIMusicCharsPrefs::Commit() {
    const FinPIDocSwitch here(DocumentID());
    FinPIMusicCharsPrefsRecord current;
    if (!here.Reached() || !current.Load()) {
        return 0;
    }
    // Cast to the host struct so that the byte offsets apply to the struct itself, not to its
    // wrapper.
    auto& characters = static_cast<EDTMusicCharsPrefs2012&>(m_characters);
    const auto& kept = static_cast<const EDTMusicCharsPrefs2012&>(current);
    SetStructValue<kTimeSigCharacterOffset, ufourbyte>(
        characters, GetStructValue<kTimeSigCharacterOffset, ufourbyte>(kept));
    static_assert(kNotesRestsCharactersOffset + kNotesRestsCharactersBytes <= sizeof(EDTMusicCharsPrefs2012));
    // Copies ten bytes at +264, the five notes-and-rests character words. The static_assert above
    // keeps the copy inside the struct.
    std::memcpy(reinterpret_cast<unsigned char*>(&characters) + kNotesRestsCharactersOffset,
                reinterpret_cast<const unsigned char*>(&kept) + kNotesRestsCharactersOffset,
                kNotesRestsCharactersBytes);
    m_characters.SetLoaded(1);
    // A failed member commit returns before the table's values are written. A failed table commit
    // comes after the member has already been written.
    if (!m_characters.Commit()) {
        return 0;
    }
    return kMusicCharsTable.Commit(static_cast<const FinPIPseudoMusicCharsPrefs*>(this),
                                   sizeof(FinPIPseudoMusicCharsPrefs));
}
