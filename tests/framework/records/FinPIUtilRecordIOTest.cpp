/*
 * Checks how QLFX_MiscOtherDataIO moves a caller's buffer into and out of runs of 12-byte 'otMP'
 * records that share one record number and count up by inci, and how QLFX_MiscPrefDataIO does the
 * same for the preference records named by MiscPrefTag. The tests set records up with PutRecord or
 * PutMisc, then call the I/O with a mode, an EDataID that the call moves along the run, and a
 * buffer size. They check the count returned, the buffer and the records left in the document. A
 * last group reads a preference inside a FinPIHostAnswers::Step and checks which of the changes
 * made in between the next read sees.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>
#include <ostream>
#include <vector>

#include "CaseNames.h"
#include "FXBinding.h"
#include "FXSim.h"
#include "FinPIHostAnswers.h"
#include "FinPIUtil.h"
#include "RecordsTest.h"

namespace {

using case_names::PrintTo;

// Runs of 12-byte records under one record number, moved in and out of a caller's buffer.
class RecordRunTest : public RecordsTest {
protected:
    void SetUp() override {
        RecordsTest::SetUp();
        m_document = NewDocument();
    }

    // Record {number, inci} of 'otMP' holding 12 bytes that count up from first.
    static void PutRecord(CMPER number, twobyte inci, std::uint8_t first) {
        std::array<std::uint8_t, 12> bytes;
        for (std::size_t k = 0; k < bytes.size(); ++k) {
            bytes[k] = static_cast<std::uint8_t>(first + k);
        }
        Put('otMP', OtherId(number, inci), bytes);
    }
    static std::vector<std::uint8_t> RecordAt(CMPER number, twobyte inci) {
        const auto bytes = Get<std::array<std::uint8_t, 12>>('otMP', OtherId(number, inci));
        // A missing record gives an empty vector, which the write tests use to check that nothing
        // was written there.
        return bytes ? std::vector<std::uint8_t>(bytes->begin(), bytes->end()) : std::vector<std::uint8_t>{};
    }
    static long Move(FinPIUtil::enumIO_TYPE io, EDataID& id, void* buf, long size) {
        return FinPIUtil::QLFX_MiscOtherDataIO(io, 'otMP', id, buf, size);
    }

    utwobyte m_document = 0;
};

// Two records give 24 bytes for a 30-byte request, and the remaining 6 bytes, set to 0xEE
// beforehand, must come back as zero.
TEST_F(RecordRunTest, ALoadLongerThanTheRunMovesWhatThereIsAndZeroesTheRest) {
    PutRecord(3, 0, 1);
    PutRecord(3, 1, 13);
    EDataID id = OtherId(3, 0);
    std::array<std::uint8_t, 30> buf;
    buf.fill(0xEE);
    EXPECT_EQ(Move(FinPIUtil::IO_LOAD, id, buf.data(), 30), 24);
    for (std::size_t k = 0; k < 24; ++k) {
        EXPECT_EQ(buf[k], k + 1);
    }
    for (std::size_t k = 24; k < 30; ++k) {
        EXPECT_EQ(buf[k], 0);
    }
}

// Record 4 ends the run after inci 1, and id is left on (3, 1), the last record read, not on the
// record that stopped the run.
TEST_F(RecordRunTest, ALoadStopsAtTheNextRecordNumberAndStepsBackToItsOwn) {
    PutRecord(3, 0, 1);
    PutRecord(3, 1, 13);
    PutRecord(4, 0, 100);
    EDataID id = OtherId(3, 0);
    std::array<std::uint8_t, 36> buf{};
    EXPECT_EQ(Move(FinPIUtil::IO_LOAD, id, buf.data(), 36), 24);
    EXPECT_EQ(id.other.cmper1, 3);
    EXPECT_EQ(id.other.inci, 1);
    EXPECT_EQ(buf[24], 0);
}

// A size of 14 takes all 12 bytes of the first record and only the values 13 and 14 from the
// second; buf[14] keeps its 0xEE, so bytes past size are never zeroed.
TEST_F(RecordRunTest, AShortLastChunkTakesOnlyItsBytesOfTheRecord) {
    PutRecord(3, 0, 1);
    PutRecord(3, 1, 13);
    EDataID id = OtherId(3, 0);
    std::array<std::uint8_t, 16> buf;
    buf.fill(0xEE);
    EXPECT_EQ(Move(FinPIUtil::IO_LOAD, id, buf.data(), 14), 14);
    EXPECT_EQ(buf[13], 14);
    EXPECT_EQ(buf[14], 0xEE);
}

// With a null buffer nothing is copied, and the huge size lets the count run over all three
// records of number 3, giving 36 bytes, before number 5 stops it.
TEST_F(RecordRunTest, WithoutABufferALoadCountsTheRun) {
    PutRecord(3, 0, 1);
    PutRecord(3, 1, 13);
    PutRecord(3, 2, 25);
    PutRecord(5, 0, 50);
    EDataID id = OtherId(3, 0);
    EXPECT_EQ(Move(FinPIUtil::IO_LOAD, id, nullptr, 0x7FFFFFFF), 36);
}

// LOADNEXT moves id from (3, 0) to the next record that exists, (5, 0), and returns its 12 bytes;
// from the last record it returns 0.
TEST_F(RecordRunTest, LoadNextStepsToTheFollowingRecord) {
    PutRecord(3, 0, 1);
    PutRecord(5, 0, 50);
    EDataID id = OtherId(3, 0);
    EXPECT_EQ(Move(FinPIUtil::IO_LOADNEXT, id, nullptr, 12), 12);
    EXPECT_EQ(id.other.cmper1, 5);
    EXPECT_EQ(id.other.inci, 0);
    EXPECT_EQ(Move(FinPIUtil::IO_LOADNEXT, id, nullptr, 12), 0);
}

// 30 bytes fill two records and 6 bytes of a third; that third record holds the values 25 to 30 at
// indices 0 to 5 and zeros after them, and id ends at inci 3, one past the last record written.
TEST_F(RecordRunTest, ASaveWritesWholeRecordsAtConsecutiveInstances) {
    std::array<std::uint8_t, 30> data;
    for (std::size_t k = 0; k < data.size(); ++k) {
        data[k] = static_cast<std::uint8_t>(k + 1);
    }
    EDataID id = OtherId(7, 0);
    EXPECT_EQ(Move(FinPIUtil::IO_SAVE, id, data.data(), 30), 30);
    EXPECT_EQ(id.other.inci, 3);
    EXPECT_EQ(RecordAt(7, 0)[0], 1);
    EXPECT_EQ(RecordAt(7, 1)[11], 24);
    const auto last = RecordAt(7, 2);
    ASSERT_EQ(last.size(), 12u);
    EXPECT_EQ(last[5], 30);
    EXPECT_EQ(last[6], 0);
    EXPECT_EQ(last[11], 0);
}

// Record number 3 already exists, so the create is given 4, and its two 12-byte records take inci
// 0 and 1, which leaves id at inci 2.
TEST_F(RecordRunTest, ACreateAsksForAFreshNumberAndKeepsItForTheRun) {
    PutRecord(3, 0, 1);
    std::array<std::uint8_t, 24> data{9, 9, 9};
    EDataID id = OtherId(0xFFFF, 0);
    EXPECT_EQ(Move(FinPIUtil::IO_CREATE, id, data.data(), 24), 24);
    EXPECT_EQ(id.other.cmper1, 4);
    EXPECT_EQ(id.other.inci, 2);
    EXPECT_EQ(RecordAt(4, 0)[0], 9);
    EXPECT_EQ(RecordAt(4, 1).size(), 12u);
}

TEST_F(RecordRunTest, ARefusedWriteStopsTheRun) {
    // The simulator refuses a save of 'otMP', so the 36-byte run stops with a count of 12, id
    // stays at inci 1, and nothing is written at inci 2.
    FXSim_FailCall("FX_SaveEData", 0, 'otMP', 2);
    std::array<std::uint8_t, 36> data{};
    EDataID id = OtherId(7, 0);
    EXPECT_EQ(Move(FinPIUtil::IO_SAVE, id, data.data(), 36), 12);
    EXPECT_EQ(id.other.inci, 1);
    EXPECT_FALSE(Exists('otMP', OtherId(7, 2)));
}

TEST_F(RecordRunTest, AWriteWithoutABufferWritesNothing) {
    // The document's dump must match before and after, so neither mode writes anything without a
    // buffer.
    const std::string before = FXSim_DumpDocument(m_document);
    EDataID id = OtherId(7, 0);
    EXPECT_EQ(Move(FinPIUtil::IO_SAVE, id, nullptr, 24), 0);
    EXPECT_EQ(Move(FinPIUtil::IO_CREATE, id, nullptr, 24), 0);
    EXPECT_EQ(FXSim_DumpDocument(m_document), before);
}

TEST_F(RecordRunTest, NothingMovesForASizeBelowOne) {
    PutRecord(3, 0, 1);
    EDataID id = OtherId(3, 0);
    std::uint8_t buf[4] = {7, 7, 7, 7};
    // Sizes of 0 and -4 move nothing and leave the buffer as it was.
    EXPECT_EQ(Move(FinPIUtil::IO_LOAD, id, buf, 0), 0);
    EXPECT_EQ(Move(FinPIUtil::IO_LOAD, id, buf, -4), 0);
    EXPECT_EQ(buf[0], 7);
}

struct PrefTagCase {
    const char* label;
    short n;
    EXTAG tag;
};

void PrintTo(const PrefTagCase& c, std::ostream* os) {
    *os << "record " << c.n;
}

class MiscPrefTagTest : public ::testing::TestWithParam<PrefTagCase> {};

TEST_P(MiscPrefTagTest, IsOtAndTwoDigits) {
    EXPECT_EQ(FinPIUtil::MiscPrefTag(GetParam().n), GetParam().tag);
}

// The tag is 'ot' followed by the two decimal digits of n, with a leading zero below 10; for 41
// the test expects the named beam preferences tag.
INSTANTIATE_TEST_SUITE_P(Records, MiscPrefTagTest,
                         ::testing::Values(PrefTagCase{"OneDigit", 4, 'ot04'},
                                           PrefTagCase{"Record12", 12, 'ot12'},
                                           PrefTagCase{"Record41", 41, EDTBeamPreferences_TAG},
                                           PrefTagCase{"Record95", 95, 'ot95'}),
                         CaseLabel);

TEST_F(RecordRunTest, APreferenceRecordIsInstanceZeroOfRecordNumber0xFFFE) {
    PutMisc('ot12', 0, {1, 2, 3});
    PutMisc('ot12', 1, {4});
    twobyte words[6] = {};
    // The six words are 12 bytes, and the load returns 12 with word 2 equal to 3 from instance 0.
    EXPECT_EQ(FinPIUtil::QLFX_MiscPrefDataIO(FinPIUtil::IO_LOAD, 12, words, sizeof words), 12);
    EXPECT_EQ(words[2], 3);

    words[2] = 30;
    // The save rewrites instance 0 only, and instance 1 keeps its 4.
    EXPECT_EQ(FinPIUtil::QLFX_MiscPrefDataIO(FinPIUtil::IO_SAVE, 12, words, sizeof words), 12);
    EXPECT_EQ(GetMisc('ot12')->words[2], 30);
    EXPECT_EQ(GetMisc('ot12', 1)->words[0], 4);
    // No record 100 was put, so the load returns 0.
    EXPECT_EQ(FinPIUtil::QLFX_MiscPrefDataIO(FinPIUtil::IO_LOAD, 100, words, sizeof words), 0);
}

enum class PreferenceChange {
    kSavedByThePlugIn,
    kRecordSaved,
    kOtherDocumentMadeCurrent,
    kHostWroteBetweenSteps,
    // The host's record changes unseen, then the plug-in writes another record of the tag: one under the
    // preferences' number, or one under another number, which is no preference.
    kUnseenThenOtherPreferenceSaved,
    kUnseenThenOtherNumberSaved
};

struct RepeatedPreferenceCase {
    const char* name;
    PreferenceChange change;
    twobyte expected;  // word 2 of 'ot12' read after the change
};

class RepeatedPreferenceReadTest : public RecordRunTest,
                                   public ::testing::WithParamInterface<RepeatedPreferenceCase> {
protected:
    static twobyte WordTwo() {
        twobyte words[6] = {};
        EXPECT_EQ(FinPIUtil::QLFX_MiscPrefDataIO(FinPIUtil::IO_LOAD, 12, words, sizeof words), 12);
        return words[2];
    }
};

// A preference run read again in a step is read as it stands after every change made since.
TEST_P(RepeatedPreferenceReadTest, SeesWhatChangedSinceTheLastRead) {
    // The other document holds 9 in word 2, so a read after switching to it shows whether the
    // document change was seen.
    const utwobyte other = NewDocument();
    PutMisc('ot12', 0, {7, 8, 9});
    // NewDocument left the other document current; switching back makes the next PutMisc and the
    // reads use m_document.
    ASSERT_TRUE(FXSim_SetCurrentDocument(m_document));
    PutMisc('ot12', 0, {1, 2, 3});
    auto step = std::make_unique<FinPIHostAnswers::Step>();
    // This read inside the step must come before the change, so that the expected value shows
    // whether a later read sees the change or repeats this result.
    ASSERT_EQ(WordTwo(), 3);
    switch (GetParam().change) {
        case PreferenceChange::kSavedByThePlugIn: {
            twobyte words[6] = {1, 2, 30};
            ASSERT_EQ(FinPIUtil::QLFX_MiscPrefDataIO(FinPIUtil::IO_SAVE, 12, words, sizeof words), 12);
            break;
        }
        case PreferenceChange::kRecordSaved: {
            EDTOther12 record{};
            record.words[2] = 31;
            EDataID id = OtherId(0xFFFE, 0);
            ASSERT_TRUE(FXBinding::SaveEData('ot12', &id, &record, sizeof record, 0x11000000));
            break;
        }
        case PreferenceChange::kOtherDocumentMadeCurrent:
            ASSERT_TRUE(FXBinding::SetCurrentViriziDocument(other));
            break;
        case PreferenceChange::kHostWroteBetweenSteps:
            // The step ends before the host writes and a new one starts after, and the read in the
            // fresh step gives 33.
            step.reset();
            PutMisc('ot12', 0, {1, 2, 33});
            step = std::make_unique<FinPIHostAnswers::Step>();
            break;
        case PreferenceChange::kUnseenThenOtherPreferenceSaved:
        case PreferenceChange::kUnseenThenOtherNumberSaved: {
            // PutMisc changes the record without going through FXBinding or QLFX_MiscPrefDataIO,
            // so only the save that follows can make the change seen.
            PutMisc('ot12', 0, {1, 2, 34});
            const bool preference = GetParam().change == PreferenceChange::kUnseenThenOtherPreferenceSaved;
            EDTOther12 record{};
            EDataID id = preference ? OtherId(0xFFFE, 1) : OtherId(1, 0);
            ASSERT_TRUE(FXBinding::SaveEData('ot12', &id, &record, sizeof record, 0x11000000));
            break;
        }
    }
    EXPECT_EQ(WordTwo(), GetParam().expected);
}

// Every change makes the next read see the new value except a save under another record number,
// where the read still gives 3 from the first read although the record now holds 34.
INSTANTIATE_TEST_SUITE_P(
    Changes, RepeatedPreferenceReadTest,
    ::testing::Values(
        RepeatedPreferenceCase{"SavedByThePlugIn", PreferenceChange::kSavedByThePlugIn, 30},
        RepeatedPreferenceCase{"RecordSaved", PreferenceChange::kRecordSaved, 31},
        RepeatedPreferenceCase{"OtherDocumentMadeCurrent", PreferenceChange::kOtherDocumentMadeCurrent, 9},
        RepeatedPreferenceCase{"HostWroteBetweenSteps", PreferenceChange::kHostWroteBetweenSteps, 33},
        RepeatedPreferenceCase{"OtherPreferenceSaved", PreferenceChange::kUnseenThenOtherPreferenceSaved, 34},
        RepeatedPreferenceCase{"OtherNumberSaved", PreferenceChange::kUnseenThenOtherNumberSaved, 3}),
    CaseLabel);

}  // namespace
