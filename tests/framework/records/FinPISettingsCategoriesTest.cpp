/*
 * Checks that copying a settings category between two documents through its serialized block
 * changes exactly the bits of four shared preference records that belong to that category. SetUp
 * makes a source and a target document and seeds their shared records with complementary byte
 * patterns, so that every byte differs between them. The parameterized test reads the block in the
 * source and predicts the target's records by masking in the category's taken bits. It then puts
 * the block into the target and compares every byte. The other tests cover the zero-extended
 * time-signature character, flags loading as 0 or 1, the beam settings' stem bit, a short lines
 * block, a refused version 1 block, field sizes, and failed loads or commits.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "CaseNames.h"
#include "FXSim.h"
#include "FinPIAcciPrefs.h"
#include "FinPIBarlinePrefs.h"
#include "FinPIBeamPrefs.h"
#include "FinPIClefPrefs.h"
#include "FinPIDotPrefs.h"
#include "FinPIGraceNotePrefs.h"
#include "FinPIKeySigPrefs.h"
#include "FinPILinesPrefs.h"
#include "FinPIMusicCharsPrefs.h"
#include "FinPINotesRestsPrefs.h"
#include "FinPIStemsPrefs.h"
#include "FinPITextPrefs.h"
#include "FinPITimeSigPrefs.h"
#include "RecordsTest.h"

namespace {

using case_names::PrintTo;

// The shared preference records, by tag and size.
struct SharedRecord {
    EXTAG tag;
    std::size_t size;
    fourbyte version;
};
// The order of this array is the order of the indices below and of the buffers in AllShared, so an
// entry added here needs a matching enumerator.
constexpr std::array kSharedRecords{
    SharedRecord{EDTDistancePrefs_TAG, sizeof(EDTDistancePrefs), EDTDistancePrefs_VERSION},
    SharedRecord{EDTSizePrefs_TAG, sizeof(EDTSizePrefs), EDTSizePrefs_VERSION},
    SharedRecord{EDTMiscDocPrefs_TAG, sizeof(EDTMiscDocPrefs), EDTMiscDocPrefs_VERSION},
    SharedRecord{EDTMusicCharsPrefs2012_TAG, sizeof(EDTMusicCharsPrefs2012), EDTMusicCharsPrefs2012_VERSION},
};
// Indices into kSharedRecords and AllShared: the distance, size, misc-document and music-character
// records, in that order.
enum : std::size_t { kSharedDP, kSharedSI, kSharedMS, kSharedMC };
// 'pfMS' +80 receives word 3 of the pitch-display record on every load.
constexpr std::size_t kPitchWordOffset = 80;

using SharedBytes = std::vector<std::uint8_t>;

// Writes a twobyte at a raw byte offset inside the record, so a word can be set without naming its
// field. memcpy avoids any alignment need; offset + 2 must stay within sizeof(EDT).
template <class EDT>
void SetCategoryWordAt(EDT& record, std::size_t offset, twobyte value) {
    std::memcpy(reinterpret_cast<unsigned char*>(&record) + offset, &value, sizeof value);
}

using AllShared = std::array<SharedBytes, kSharedRecords.size()>;

// Each buffer is zero-filled to the record's sizeof before loading. The size goes in and out by
// pointer, and the size returned is not checked. A failed load is reported through EXPECT, so the
// remaining records are still read.
AllShared ReadSharedRecords() {
    AllShared all;
    for (std::size_t r = 0; r < kSharedRecords.size(); ++r) {
        all[r].assign(kSharedRecords[r].size, 0);
        EDataID id = PrefsId(0);
        ufourbyte size = static_cast<ufourbyte>(kSharedRecords[r].size);
        EXPECT_TRUE(
            FX_LoadEData(kSharedRecords[r].tag, &id, all[r].data(), &size, kSharedRecords[r].version));
    }
    return all;
}

// ASSERT_TRUE in a void helper returns from this helper only. After a refused save the later
// records are not written, and the calling test goes on.
void WriteSharedRecords(const AllShared& all) {
    for (std::size_t r = 0; r < kSharedRecords.size(); ++r) {
        EDataID id = PrefsId(0);
        ASSERT_TRUE(FX_SaveEData(kSharedRecords[r].tag, &id, all[r].data(),
                                 static_cast<ufourbyte>(all[r].size()), kSharedRecords[r].version));
    }
}

// Which bits of each shared record a copy takes from the source; every other bit keeps the target's.
struct TakenBits {
    std::size_t record;
    std::size_t offset;
    std::vector<std::uint8_t> mask;  // from offset on
    bool cleared = false;            // the bits become 0 instead of the source's
};

// Takes every bit of `bytes` bytes from offset on.
TakenBits TakenRange(std::size_t record, std::size_t offset, std::size_t bytes) {
    return {record, offset, SharedBytes(bytes, 0xFF)};
}
// Takes only the given bits of one 16-bit word, low byte first, as the word lies in the record on
// a little-endian host; for example, 0x0004 gives the mask {0x04, 0x00}.
TakenBits TakenWordBits(std::size_t record, std::size_t offset, std::uint16_t bits) {
    return {record, offset, {static_cast<std::uint8_t>(bits & 0xFF), static_cast<std::uint8_t>(bits >> 8)}};
}

struct CategoryCase {
    const char* label;
    // Loads the category in the current document and gives its block.
    std::function<SharedBytes()> block;
    // Puts a block into the category in the current document and commits it.
    std::function<bool(const SharedBytes&)> put;
    std::vector<TakenBits> taken;
};

// The block lambda loads the category in whatever document is current and serializes it, sizing
// the buffer from GetSerializedSize. The put lambda uses a fresh Category object and turns the
// nonzero result of PutAndCommitSerialized into true.
template <class Category>
CategoryCase CopyCase(const char* label, std::vector<TakenBits> taken) {
    return {label,
            [] {
                Category category;
                EXPECT_TRUE(category.Load());
                SharedBytes block(static_cast<std::size_t>(category.GetSerializedSize()));
                EXPECT_TRUE(category.GetSerialized(block.data(), static_cast<long>(block.size())));
                return block;
            },
            [](const SharedBytes& block) {
                Category category;
                return category.PutAndCommitSerialized(block.data(), static_cast<long>(block.size()), 0, 1, 0,
                                                       nullptr, 0) != 0;
            },
            std::move(taken)};
}

class SettingsCategoryTest : public RecordsTest {
protected:
    // Seed writes to whichever document is current, so each call comes right after the NewDocument
    // it is meant for.
    void SetUp() override {
        RecordsTest::SetUp();
        m_source = NewDocument();
        Seed(0x00);
        m_target = NewDocument();
        Seed(0xFF);
    }

    // Every byte of the shared records in the current document: a pattern, or its complement, so that
    // the two documents differ in every byte. 'pfMS' +80 holds the pitch-display word that loads give it.
    static void Seed(std::uint8_t flip) {
        AllShared all;
        for (std::size_t r = 0; r < kSharedRecords.size(); ++r) {
            all[r].resize(kSharedRecords[r].size);
            for (std::size_t k = 0; k < all[r].size(); ++k) {
                // Example: record 1, byte 2 gives 2*7 + 31 + 1 = 46 = 0x2E in the source, and 0x2E
                // ^ 0xFF = 0xD1 in the target.
                all[r][k] = static_cast<std::uint8_t>((k * 7 + r * 31 + 1) ^ flip);
            }
        }
        // The pitch-display record is written with the seeded word at +80 as its word 3, so a load
        // that copies word 3 into 'pfMS' +80 leaves the seeded byte pattern unchanged.
        twobyte pitchWord;
        std::memcpy(&pitchWord, all[kSharedMS].data() + kPitchWordOffset, sizeof pitchWord);
        PutMisc(EDTPrefPGRecord_TAG, 0, {1, 0, 0, pitchWord, 0, 0});
        WriteSharedRecords(all);
    }

    utwobyte m_source = 0;
    utwobyte m_target = 0;
};

class CategoryCopyTest : public SettingsCategoryTest, public ::testing::WithParamInterface<CategoryCase> {};

// Copying a category takes exactly its own values from the source and leaves every other bit of the
// shared records as the target had it.
TEST_P(CategoryCopyTest, ACopyChangesOnlyTheCategorysOwnValues) {
    // The source records and the block must both be read while the source is current, before
    // switching to the target.
    ASSERT_TRUE(FXSim_SetCurrentDocument(m_source));
    const AllShared source = ReadSharedRecords();
    const SharedBytes block = GetParam().block();
    ASSERT_FALSE(block.empty());
    ASSERT_TRUE(FXSim_SetCurrentDocument(m_target));
    const AllShared before = ReadSharedRecords();
    AllShared expected = before;
    // Each taken byte becomes (from & mask) | (old & ~mask). Example: mask 0x04, source 0x39 and
    // target 0xC6 give 0x00 | 0xC2 = 0xC2. A cleared entry uses 0 as its source.
    for (const TakenBits& taken : GetParam().taken) {
        for (std::size_t k = 0; k < taken.mask.size(); ++k) {
            auto& byte = expected[taken.record][taken.offset + k];
            const std::uint8_t from = taken.cleared ? 0 : source[taken.record][taken.offset + k];
            byte = static_cast<std::uint8_t>((from & taken.mask[k]) | (byte & ~taken.mask[k]));
        }
    }
    ASSERT_TRUE(GetParam().put(block));
    const AllShared after = ReadSharedRecords();
    // Every byte of every shared record is compared, so a stray write outside the taken bits fails
    // here, with the record and byte in the message.
    for (std::size_t r = 0; r < kSharedRecords.size(); ++r) {
        for (std::size_t k = 0; k < after[r].size(); ++k) {
            EXPECT_EQ(after[r][k], expected[r][k]) << "record " << r << " byte " << k;
        }
    }
    EXPECT_EQ(Pending(), nullptr);
}

// The time-signature character's high 16 bits are not carried: the copy writes the low 16 bits
// zero-extended.
std::vector<TakenBits> TimeSigTakenBits() {
    // The last entry is cleared: bytes 206 and 207 hold the high half of the 32-bit character at
    // 204, and after a copy they are zero whatever the target held before.
    return {TakenRange(kSharedDP, 58, 10), TakenRange(kSharedMS, 44, 4),
            TakenRange(kSharedMS, 52, 2),  TakenRange(kSharedMS, 48, 2),
            TakenRange(kSharedMS, 54, 2),  TakenWordBits(kSharedMS, 56, 0x0002),
            TakenRange(kSharedMC, 204, 2), {kSharedMC, 206, {0xFF, 0xFF}, true}};
}

// The word bits must not overlap between cases. Stems takes bit 0x0004 of 'pfMS' +16 and Beam
// takes the rest (0xFFFB). At +56, KeySig, TimeSig and Clef take 0x0001, 0x0002 and 0x0004.
INSTANTIATE_TEST_SUITE_P(
    Categories, CategoryCopyTest,
    ::testing::Values(
        CopyCase<FinPIAcciPrefs>("Acci", {TakenRange(kSharedDP, 0, 8)}),
        CopyCase<FinPIDotPrefs>("Dot", {TakenRange(kSharedDP, 32, 8), TakenRange(kSharedMS, 28, 2)}),
        CopyCase<FinPIClefPrefs>("Clef", {TakenRange(kSharedDP, 26, 6), TakenRange(kSharedMS, 20, 6),
                                          TakenWordBits(kSharedMS, 56, 0x0004)}),
        CopyCase<FinPIKeySigPrefs>("KeySig", {TakenRange(kSharedDP, 42, 8), TakenRange(kSharedMS, 34, 10),
                                              TakenWordBits(kSharedMS, 56, 0x0001)}),
        CopyCase<FinPITimeSigPrefs>("TimeSig", TimeSigTakenBits()),
        CopyCase<FinPIStemsPrefs>("Stems",
                                  {TakenRange(kSharedDP, 54, 4), TakenRange(kSharedSI, 38, 10),
                                   TakenWordBits(kSharedMS, 16, 0x0004), TakenRange(kSharedMS, 50, 2)}),
        CopyCase<FinPIBeamPrefs>("Beam", {TakenRange(kSharedDP, 22, 4), TakenRange(kSharedSI, 8, 6),
                                          TakenRange(kSharedMS, 14, 2), TakenWordBits(kSharedMS, 16, 0xFFFB),
                                          TakenRange(kSharedMS, 18, 2)}),
        CopyCase<FinPIBarlinePrefs>("Barline", {TakenRange(kSharedDP, 14, 8), TakenRange(kSharedSI, 0, 8),
                                                TakenRange(kSharedMS, 0, 14)}),
        CopyCase<FinPIGraceNotePrefs>("GraceNote",
                                      {TakenRange(kSharedDP, 40, 2), TakenRange(kSharedSI, 14, 6),
                                       TakenRange(kSharedMS, 30, 4)}),
        CopyCase<FinPINotesRestsPrefs>("NotesRests",
                                       {TakenRange(kSharedDP, 50, 4), TakenRange(kSharedMS, 64, 6),
                                        TakenRange(kSharedMC, 264, 10)}),
        CopyCase<FinPILinesPrefs>("Lines", {TakenRange(kSharedSI, 20, 18), TakenRange(kSharedMS, 26, 2),
                                            TakenRange(kSharedMS, 84, 8)}),
        CopyCase<FinPITextPrefs>("Text", {TakenRange(kSharedMS, 58, 6)}),
        CopyCase<FinPIMusicCharsPrefs>("MusicChars",
                                       {TakenRange(kSharedDP, 8, 6), TakenRange(kSharedMC, 0, 204),
                                        TakenRange(kSharedMC, 208, 56), TakenRange(kSharedMC, 274, 46)})),
    CaseLabel);

// 0xE050 fits in 16 bits. The target's seeded high half is nonzero, so reading back exactly
// 0x0000E050 shows the high half was written as zero.
TEST_F(SettingsCategoryTest, TheTimeSignatureCharacterIsWrittenZeroExtended) {
    ASSERT_TRUE(FXSim_SetCurrentDocument(m_source));
    auto chars = *Get<EDTMusicCharsPrefs2012>(EDTMusicCharsPrefs2012_TAG, PrefsId(0));
    chars.long204 = 0x0000E050;
    Put(EDTMusicCharsPrefs2012_TAG, PrefsId(0), chars, EDTMusicCharsPrefs2012_VERSION);
    FinPITimeSigPrefs source;
    ASSERT_TRUE(source.Load());
    EXPECT_EQ(source.character, 0xE050);

    ASSERT_TRUE(FXSim_SetCurrentDocument(m_target));
    FinPITimeSigPrefs target;
    ASSERT_TRUE(target.Load());
    target.character = source.character;
    ASSERT_TRUE(target.Commit());
    EXPECT_EQ(Get<EDTMusicCharsPrefs2012>(EDTMusicCharsPrefs2012_TAG, PrefsId(0))->long204, 0x0000E050u);
}

// 0x0005 sets the KeySig bit (0x0001) and the Clef bit (0x0004) but not the TimeSig bit (0x0002).
// Clef loads as 1, not 4.
TEST_F(SettingsCategoryTest, BitsLoadAsZeroOrOne) {
    auto misc = *Get<EDTMiscDocPrefs>(EDTMiscDocPrefs_TAG, PrefsId(0));
    misc.flags56 = 0x0005;
    Put(EDTMiscDocPrefs_TAG, PrefsId(0), misc, EDTMiscDocPrefs_VERSION);
    FinPIClefPrefs clefs;
    FinPIKeySigPrefs keys;
    FinPITimeSigPrefs times;
    ASSERT_TRUE(clefs.Load() && keys.Load() && times.Load());
    EXPECT_EQ(clefs.flag, 1);
    EXPECT_EQ(keys.flag, 1);
    EXPECT_EQ(times.flag, 0);
}

// The beam settings never carry the stem bit: a block that has it set leaves the document's bit alone,
// set or clear.
TEST_F(SettingsCategoryTest, TheBeamSettingsLeaveTheStemBitAsTheDocumentHasIt) {
    // The block's stem bit is always the opposite of the document's. With documentBit 0 it commits
    // 0x4564 and expects 0x4560; with 0x0004 it commits 0x4560 and expects 0x4564. The load also
    // hides the bit, giving 0x1230 in both runs.
    for (const std::uint16_t documentBit : {0x0000, 0x0004}) {
        auto misc = *Get<EDTMiscDocPrefs>(EDTMiscDocPrefs_TAG, PrefsId(0));
        SetCategoryWordAt(misc, 16, static_cast<twobyte>(0x1230 | documentBit));
        Put(EDTMiscDocPrefs_TAG, PrefsId(0), misc, EDTMiscDocPrefs_VERSION);
        FinPIBeamPrefs beams;
        ASSERT_TRUE(beams.Load());
        EXPECT_EQ(beams.switches[1], 0x1230);
        beams.switches[1] = static_cast<twobyte>(0x4564 ^ documentBit);
        ASSERT_TRUE(beams.Commit());
        const auto after = *Get<EDTMiscDocPrefs>(EDTMiscDocPrefs_TAG, PrefsId(0));
        EXPECT_EQ(WordAt(after, 16), 0x4560 | documentBit) << "document bit " << documentBit;
    }
}

// A block whose field 1 holds only the first two words puts them over the document's values.
TEST_F(SettingsCategoryTest, AShortLinesBlockKeepsTheDocumentsOtherValues) {
    ASSERT_TRUE(FXSim_SetCurrentDocument(m_target));
    const AllShared before = ReadSharedRecords();
    // Header (version 2, size, offsets, one field), then field 1 of four bytes.
    SharedBytes block(12 + 6 + 4, 0);
    const auto put16 = [&](std::size_t at, std::uint16_t v) { std::memcpy(block.data() + at, &v, 2); };
    const auto put32 = [&](std::size_t at, std::uint32_t v) { std::memcpy(block.data() + at, &v, 4); };
    put16(0, 2);
    put32(2, static_cast<std::uint32_t>(block.size()));
    put16(6, 12);
    put16(8, 6);
    put16(10, 1);
    put16(12, 1);
    put32(14, 4);
    put16(18, 0x1111);
    put16(20, 0x2222);
    FinPILinesPrefs lines;
    ASSERT_TRUE(
        lines.PutAndCommitSerialized(block.data(), static_cast<long>(block.size()), 0, 1, 0, nullptr, 0));
    // The full Lines field covers 'pfSI' +20 to +37. Only +20 and +22 should change here, with
    // 'pfMS' +26 and +84 untouched.
    AllShared expected = before;
    const std::uint16_t first = 0x1111;
    const std::uint16_t second = 0x2222;
    std::memcpy(expected[kSharedSI].data() + 20, &first, 2);
    std::memcpy(expected[kSharedSI].data() + 22, &second, 2);
    EXPECT_EQ(ReadSharedRecords(), expected);
}

TEST_F(SettingsCategoryTest, MusicCharactersRefuseAVersion1Block) {
    FinPIMusicCharsPrefs chars;
    ASSERT_TRUE(chars.Load());
    SharedBytes block(static_cast<std::size_t>(chars.GetSerializedSize()));
    ASSERT_TRUE(chars.GetSerialized(block.data(), static_cast<long>(block.size())));
    ASSERT_EQ(block[0], 2);
    // 12 + 12 + 354 = 378 bytes for the current layout.
    EXPECT_EQ(block.size(), 12u + 12u + (6u + 12u + 6u + 320u + 6u + 4u));
    // Only the low byte of the version word changes, turning 2 into 1.
    block[0] = 1;
    FinPIMusicCharsPrefs other;
    EXPECT_FALSE(other.PutSerialized(block.data(), static_cast<long>(block.size())));
    // The refusal leaves a pending error with this code and this function name.
    EXPECT_EQ(PendingCode(), 29989);
    EXPECT_EQ(PendingFunction(), "FinPISerializableObject::PutSerialized");
}

TEST_F(SettingsCategoryTest, CategoriesWriteTheDefaultRecordFields) {
    FinPIAcciPrefs acci;
    ASSERT_TRUE(acci.Load());
    // Field 1 T (8 bytes), field 2 the layout version.
    EXPECT_EQ(acci.GetSerializedSize(), 12 + 14 + 10);
    EXPECT_EQ(acci.GetFieldSize(2, 2), 4);
    // A field number the category does not write has size 0.
    EXPECT_EQ(acci.GetFieldSize(3, 2), 0);
}

// Commits that read the music-character preferences: when that record cannot be read, nothing at all is
// written.
struct UnreadableCase {
    const char* label;
    std::function<bool()> loadAndCommit;
};

// The failure is set up after Load, so only the record read done during Commit fails.
template <class Category>
UnreadableCase Commits(const char* label) {
    return {label, [] {
                Category category;
                EXPECT_TRUE(category.Load());
                FXSim_FailCall("FX_LoadEData", 0, EDTMusicCharsPrefs2012_TAG, 0);
                return category.Commit() != 0;
            }};
}

class UnreadableCharactersTest : public SettingsCategoryTest,
                                 public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(UnreadableCharactersTest, ACommitWritesNothing) {
    // The whole dump of the target is compared, which catches a write to any record, not only the
    // shared ones.
    const std::string before = FXSim_DumpDocument(m_target);
    EXPECT_FALSE(GetParam().loadAndCommit());
    EXPECT_EQ(FXSim_DumpDocument(m_target), before);
}

INSTANTIATE_TEST_SUITE_P(Categories, UnreadableCharactersTest,
                         ::testing::Values(Commits<FinPITimeSigPrefs>("TimeSig"),
                                           Commits<FinPINotesRestsPrefs>("NotesRests"),
                                           Commits<FinPIMusicCharsPrefs>("MusicChars")),
                         CaseLabel);

// Records are committed in load order and the first refused commit ends: what came before it stays.
TEST_F(SettingsCategoryTest, AFailedCommitEndsTheCommit) {
    // The distance record is saved before the misc-document record. The refused misc save stops
    // the commit, so the distance word at +58 keeps the new value, while +44 and the character at
    // 204 keep their old values.
    FinPITimeSigPrefs times;
    ASSERT_TRUE(times.Load());
    times.distances[0] = 0x5151;
    times.switches[0] = 0x5252;
    times.character = 0x5353;
    FXSim_FailCall("FX_SaveEData", 0, EDTMiscDocPrefs_TAG, 0);
    EXPECT_FALSE(times.Commit());
    EXPECT_EQ(WordAt(*Get<EDTDistancePrefs>(EDTDistancePrefs_TAG, PrefsId(0)), 58), 0x5151);
    EXPECT_NE(WordAt(*Get<EDTMiscDocPrefs>(EDTMiscDocPrefs_TAG, PrefsId(0)), 44), 0x5252);
    EXPECT_NE(Get<EDTMusicCharsPrefs2012>(EDTMusicCharsPrefs2012_TAG, PrefsId(0))->long204, 0x5353u);
}

// A value set before a failed Load survives it, so the object does not clear or partly fill its
// fields when a record cannot be read.
TEST_F(SettingsCategoryTest, ALoadThatCannotReadARecordLeavesTheValues) {
    FinPIGraceNotePrefs grace;
    grace.distance = 77;
    FXSim_FailCall("FX_LoadEData", 0, EDTSizePrefs_TAG, 0);
    EXPECT_FALSE(grace.Load());
    EXPECT_EQ(grace.distance, 77);
}

}  // namespace
