/*
 * Tests the stem model of a single entry against a simulated host layout: lengths and tips read
 * from entry metrics, offsets kept in per-entry stem records, and custom stems that can make a
 * stem invisible. Each test builds a frame, loads it, attaches records to slots and may rewrite
 * the layout's metrics or preference block 20 before asking the entry cursor or a FinPIStem for
 * lengths, tips, offsets and visibility. SetStemLength and SetStemOffset change only the record in
 * memory; CommitAltRecord then creates, saves or deletes it in the document and keeps the entry's
 * stem-details flag in step. Host calls are made to fail to check which code and operation name
 * are parked as the pending error. The metrics cache is emptied around every test and after each
 * metrics edit, so queries see the host's current layout.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <vector>

#include "CaseNames.h"
#include "DetailsTest.h"
#include "FinPIMetricsCache.h"
#include "FinPINotePtr.h"
#include "FinPIStem.h"
#include "StemDirections.h"

namespace {

using case_names::PrintTo;

// Steps of the test staff (treble clef) and the staff positions they lie on.
constexpr twobyte kLowStep = 4;    // position -6: stem up
constexpr twobyte kHighStep = 10;  // position 0, the top line: stem down

// A note on the low step.
EXENTRY Low(twobyte duration, FLAG_32 flags = 0) {
    // Flags default to none; tests pass FX_ENTRY_STEM_DETAILS on entries that get a stem-related
    // record attached.
    return EntriesTest::Note(duration, {kLowStep}, flags);
}

// Zero-initialised stem record with only the two offsets set, so every other field is zero when it
// is attached.
STHG Offsets(twobyte up, twobyte down) {
    STHG record{};
    record.upOffset = up;
    record.downOffset = down;
    return record;
}

// Empties the metrics cache after the base setup and before the base teardown, so no layout answer
// cached in one test is seen by the next.
class FinPIStemTest : public DetailsTest {
protected:
    void SetUp() override {
        DetailsTest::SetUp();
        FinPIMetricsCache::InitCache();
    }
    void TearDown() override {
        FinPIMetricsCache::InitCache();
        DetailsTest::TearDown();
    }

    // Puts the host's layout in charge again after records changed under the metrics cache.
    static void Relayout() { FinPIMetricsCache::InitCache(); }

    // Makes the layout draw the stem of the entry at slot with its tip at tip (system coordinates).
    void SetStemTip(short slot, Dir dir, Evpu32 tip) const {
        EEntryMetrics em{};
        ASSERT_TRUE(At(slot).GetEntryMetrics(&em, 0, nullptr));
        (dir == kUp ? em.stemRect.top : em.stemRect.bottom) = tip;
        ASSERT_TRUE(FXSim_SetEntryMetrics(m_doc, 1, 1, Held(slot).entryNumber, &em));
        // Without emptying the cache, later queries would still measure the stem from the metrics
        // read before this write.
        Relayout();
    }

    // Changes word of the document's stem preferences (block 20).
    static void SetStemPrefWord(int word, twobyte value) {
        EDataID id{};
        id.other.cmper1 = 0xFFFE;
        // The index counts twobyte words, so word 4 is byte +8 of the block, the normal stem
        // length the length tests vary.
        EditRecord<EDTOther12>(FinPIUtil::MiscPrefTag(20), id, 0x11000000,
                               [&](EDTOther12& prefs) { prefs.words[word] = value; });
    }
};

// Positions are 12 apart, so the low note lies 72 below the top line and its 84-long up stem ends
// at -72 + 84 = 12; the top-line note's down stem is signed negative and ends at 0 - 84 = -84.
TEST_F(FinPIStemTest, TheLayoutsStemsGiveSignedLengthsAndTips) {
    SetFrame(1, 1, 0, {Note(1024, {kLowStep}), Note(1024, {kHighStep})});
    Load();
    EXPECT_EQ(At(0).StemLength(kOwn), 84);
    EXPECT_EQ(At(0).DefaultStemLen(kOwn), 84);
    EXPECT_EQ(At(0).StemOrBeamTip(kOwn), 12);
    EXPECT_EQ(At(1).StemLength(kOwn), -84);
    EXPECT_EQ(At(1).DefaultStemLen(kDown), -84);
    EXPECT_EQ(At(1).StemOrBeamTip(kOwn), -84);
    EXPECT_EQ(Pending(), nullptr);
}

// The up offset draws 84 + 12 = 96, with the tip at -72 + 96 = 24, while the default stays the
// unmodified 84.
TEST_F(FinPIStemTest, AnUnbeamedOffsetLengthensTheStemButNotItsDefault) {
    SetFrame(1, 1, 0, {Note(1024, {kLowStep}, FX_ENTRY_STEM_DETAILS)});
    Load();
    Attach(0, UnbeamedStem_TAG, Offsets(12, 0));
    const FinPIStem stem = At(0).Stem();
    EXPECT_TRUE(stem.IsLoaded());
    EXPECT_EQ(stem.Tag(), UnbeamedStem_TAG);
    EXPECT_EQ(stem.Record().upOffset, 12);
    EXPECT_EQ(At(0).StemLength(kOwn), 96);
    EXPECT_EQ(At(0).DefaultStemLen(kOwn), 84);
    EXPECT_EQ(At(0).StemOrBeamTip(kOwn), 24);
}

TEST_F(FinPIStemTest, BeamedStemsReachTheBeamAndTheirDefaultsLeaveOutTheirOwnOffsets) {
    JoinBeams(1);
    // Four beamed eighths on the positions -6, -5, -4, -3; the beam's ends moved by +6 and by 6 - 12.
    SetFrame(1, 1, 0,
             {Note(512, {4}, FX_ENTRY_STEM_DETAILS), Note(512, {5}, FX_ENTRY_STEM_DETAILS), Note(512, {6}),
              Note(512, {7})});
    Load();
    EDTBeamAltRecord beam{};
    beam.startAdjust = 6;
    beam.endAdjust = -12;
    beam.width = -1;
    Attach(0, PrimaryBeamUp_TAG, beam);
    Attach(1, BeamedStem_TAG, Offsets(6, 0));

    // Slot 0 carries the beam record and the stem-details flag, and Stem() reports the beamed stem
    // tag for it even though only a beam alteration is attached there.
    EXPECT_EQ(At(0).Stem().Tag(), BeamedStem_TAG);
    // Slot 0 at -72 gets 84 + 6 = 90 from the start lift, tip 18; slot 3 at -36 gets 84 + 6 - 12 =
    // 78, tip 42.
    EXPECT_EQ(At(0).StemLength(kOwn), 90);
    EXPECT_EQ(At(0).StemOrBeamTip(kOwn), 18);
    EXPECT_EQ(At(3).StemLength(kOwn), 78);
    EXPECT_EQ(At(3).StemOrBeamTip(kOwn), 42);
    // The beam line passes 26 at the second stem; its own offset draws that stem 6 longer.
    EXPECT_EQ(At(1).StemLength(kOwn), 92);
    // Slot 1 lies at -60, so reaching the beam at 26 takes 86, which is the default; the 6 drawn
    // beyond it is left out.
    EXPECT_EQ(At(1).DefaultStemLen(kOwn), 86);
    EXPECT_EQ(At(1).StemOrBeamTip(kOwn), 26);
}

// One row of the length test: the drawn length set through metrics, the record offset on the
// tested side, whether the stem is beamed, the preference word written, and the StemLength
// expected back.
struct LengthCase {
    const char* label;
    Dir dir;
    long shown;  // the length the layout draws
    twobyte offset;
    bool beamed;
    twobyte normalStem;  // block 20 word +8
    long expected;
};

class FinPIStemLengthTest : public FinPIStemTest, public ::testing::WithParamInterface<LengthCase> {};

TEST_P(FinPIStemLengthTest, UnbeamedStemsKeepTheirUnalteredPartToHalfSpaces) {
    const LengthCase& c = GetParam();
    // Unless the row is beamed, the two eighths are not joined by a beam, so an unbeamed stem
    // record applies.
    if (!c.beamed) {
        JoinBeams(1, false);
    }
    SetStemPrefWord(4, c.normalStem);
    SetFrame(1, 1, 0, {Note(512, {kLowStep}, FX_ENTRY_STEM_DETAILS), Note(512, {kLowStep})});
    Load();
    const EXTAG tag = c.beamed ? BeamedStem_TAG : UnbeamedStem_TAG;
    // The offset goes only on the tested direction's side of the record.
    Attach(0, tag, c.dir == kUp ? Offsets(c.offset, 0) : Offsets(0, c.offset));
    // The stem-side note lies at position -6, 72 below the staff's top line.
    SetStemTip(0, c.dir, -72 + static_cast<Evpu32>(c.shown));

    FinPIStem stem(At(0), c.beamed);
    EXPECT_EQ(stem.GetStemLengthFromMetrics(c.dir), c.shown);
    // Unbeamed rows round the part drawn without the offset to a multiple of 6, ties away from
    // zero, then add the offset back: 44 - 5 = 39 becomes 42, giving 47; downward, -84 + 3 = -81
    // becomes -84, giving -87.
    EXPECT_EQ(stem.StemLength(c.dir), c.expected);
    // The default is the rounded length without the record's offset, for example 47 - 5 = 42.
    EXPECT_EQ(stem.DefaultStemLen(c.dir), c.expected - c.offset);
}

// 44 rounds down to 42 and 46 up to 48; with offset 8, 44 - 8 = 36 is already a multiple of 6 and
// gives back 44; beamed rows and the odd preference 85 keep the drawn 44 unrounded.
INSTANTIATE_TEST_SUITE_P(
    Lengths, FinPIStemLengthTest,
    ::testing::Values(LengthCase{"RoundsDownToAHalfSpace", kUp, 44, 0, false, 84, 42},
                      LengthCase{"RoundsUpToAHalfSpace", kUp, 46, 0, false, 84, 48},
                      LengthCase{"OffsetLeavesWholeHalfSpaces", kUp, 44, 8, false, 84, 44},
                      LengthCase{"HalfRoundsAwayFromZero", kUp, 44, 5, false, 84, 47},
                      LengthCase{"DownHalfRoundsAwayFromZero", kDown, -84, -3, false, 84, -87},
                      LengthCase{"BeamedIsTheLayoutsLength", kUp, 44, 0, true, 84, 44},
                      LengthCase{"OddPreferenceKeepsTheLayoutsLength", kUp, 44, 0, false, 85, 44}),
    CaseLabel);

// Only the slots that receive records carry FX_ENTRY_STEM_DETAILS in the rows below.
struct HalfCase {
    const char* label;
    std::vector<EXENTRY> entries;
    short invisible;  // the hidden half's slot
    short visible;    // the other end's slot
    long expected;    // the hidden half's default length
};

class FinPIStemHalfBeamTest : public FinPIStemTest, public ::testing::WithParamInterface<HalfCase> {};

// The two halves of a beam over a system break: a beamed pair whose end at the barline has an empty
// custom stem and blank noteheads. The primary beam of the pair lifts its end by 6.
TEST_P(FinPIStemHalfBeamTest, TheHiddenHalfTakesItsLengthFromTheVisibleEnd) {
    const HalfCase& c = GetParam();
    JoinBeams(1);
    SetFrame(1, 1, 0, c.entries);
    Load();
    // The beam record belongs on the earlier slot of the pair, whichever half is hidden.
    const short start = std::min(c.invisible, c.visible);
    EDTBeamAltRecord beam{};
    beam.endAdjust = 6;
    beam.width = -1;
    Attach(start, PrimaryBeamUp_TAG, beam);
    EDTCustomStemMods custom{};
    // An all-zero custom stem together with a blank notehead is what makes the stem invisible.
    Attach(c.invisible, CustomStemUp_TAG, custom);
    FinPIEntryPtr hidden = At(c.invisible);
    ASSERT_TRUE(FinPINotePtr(0, hidden).SetNoteheadTo(' '));
    // The hidden stem is drawn with no length at all.
    SetStemTip(c.invisible, kUp, -72);

    ASSERT_TRUE(At(c.invisible).IsInvisible(kOwn));
    EXPECT_EQ(At(c.invisible).DefaultStemLen(kOwn), c.expected);
    // The end lift of 6 falls on the pair's second slot, so that slot has 90 and the first has 84.
    EXPECT_EQ(At(c.visible).DefaultStemLen(kOwn), start == c.visible ? 84 : 90);
}

// In both rows the hidden half gets the length its own slot has on the beam line, 84 as the first
// slot or 90 as the second, not its zero drawn length.
INSTANTIATE_TEST_SUITE_P(
    Halves, FinPIStemHalfBeamTest,
    ::testing::Values(
        HalfCase{
            "StartAtTheBarline", {Low(512, FX_ENTRY_STEM_DETAILS), Low(512), Low(1024), Low(2048)}, 0, 1, 84},
        HalfCase{"EndAtTheBarline",
                 {Low(2048), Low(1024), Low(512, FX_ENTRY_STEM_DETAILS), Low(512, FX_ENTRY_STEM_DETAILS)},
                 3,
                 2,
                 90}),
    CaseLabel);

// Each stem starts with an offset on the opposite side, so the tests see that side cleared when
// the length is set.
TEST_F(FinPIStemTest, SettingTheLengthOfOneDirectionClearsTheOther) {
    SetFrame(1, 1, 0,
             {Note(1024, {kLowStep}, FX_ENTRY_STEM_DETAILS), Note(1024, {kHighStep}, FX_ENTRY_STEM_DETAILS)});
    Load();
    Attach(0, UnbeamedStem_TAG, Offsets(0, 10));
    Attach(1, UnbeamedStem_TAG, Offsets(7, 0));

    FinPIStem up(At(0), 0);
    // SetStemLength returns the default length and stores the difference on the chosen side: 96 -
    // 84 = 12 up, and the down 10 is zeroed.
    EXPECT_EQ(up.SetStemLength(96, kUp), 84);
    EXPECT_EQ(up.Record().upOffset, 12);
    EXPECT_EQ(up.Record().downOffset, 0);

    FinPIStem down(At(1), 0);
    // kOwn resolves to down for the top-line note: -90 - (-84) = -6 goes down and the up 7 is
    // zeroed.
    EXPECT_EQ(down.SetStemLength(-90, kOwn), -84);
    EXPECT_EQ(down.Record().upOffset, 0);
    EXPECT_EQ(down.Record().downOffset, -6);

    // SetStemOffset writes the raw offset on one side and clears the other, so 5 up and then 9 via
    // kOwn, which is down here, leaves up at 0.
    down.SetStemOffset(5, kUp);
    EXPECT_EQ(down.Record().upOffset, 5);
    down.SetStemOffset(9, kOwn);
    EXPECT_EQ(down.Record().upOffset, 0);
    EXPECT_EQ(down.Record().downOffset, 9);
}

TEST_F(FinPIStemTest, OffsetsSaturateAtSixteenBits) {
    SetFrame(1, 1, 0, {Note(1024, {kLowStep})});
    Load();
    FinPIStem stem(At(0), 0);
    // 100000 - 84 does not fit a twobyte and is clamped to 32767; the return value is still the
    // default 84.
    EXPECT_EQ(stem.SetStemLength(100000, kUp), 84);
    EXPECT_EQ(stem.Record().upOffset, 32767);
    // -70000 clamps to -32768, and setting the down side zeroes the up one.
    stem.SetStemOffset(-70000, kDown);
    EXPECT_EQ(stem.Record().downOffset, -32768);
    EXPECT_EQ(stem.Record().upOffset, 0);
}

TEST_F(FinPIStemTest, CommitCreatesThenSavesTheRecordAndAnnouncesIt) {
    SetFrame(1, 1, 0, {Note(1024, {kLowStep})});
    Load();
    FinPIEntryPtr entry = At(0);
    FinPIStem stem(entry, 0);
    // An entry with no record gives a stem that is neither loaded nor holding any offset.
    EXPECT_FALSE(stem.IsLoaded());
    EXPECT_TRUE(stem.IsAltRecordEmpty());
    // kOwn resolves to up for the low note.
    stem.SetStemOffset(12, kOwn);
    // The first commit creates the record and sets the entry's stem-details flag.
    ASSERT_TRUE(stem.CommitAltRecord(entry));
    EXPECT_TRUE(stem.IsLoaded());
    EXPECT_EQ(Flags(0) & FX_ENTRY_STEM_DETAILS, FX_ENTRY_STEM_DETAILS);

    stem.SetStemOffset(18, kUp);
    // The second commit saves over the same record, so exactly one unbeamed record exists and no
    // beamed one is made.
    ASSERT_TRUE(stem.CommitAltRecord(entry));
    const auto stored = Records<STHG>(0, UnbeamedStem_TAG);
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].upOffset, 18);
    EXPECT_EQ(Count(0, BeamedStem_TAG), 0u);
}

TEST_F(FinPIStemTest, CommittingAZeroRecordDeletesItAndKeepsTheFlagWhileOtherStemDetailsRemain) {
    SetFrame(1, 1, 0,
             {Note(1024, {kLowStep}, FX_ENTRY_STEM_DETAILS), Note(1024, {kLowStep}, FX_ENTRY_STEM_DETAILS)});
    Load();
    Attach(0, UnbeamedStem_TAG, Offsets(12, 0));
    // Slot 0 also holds a beam stub, another stem-related record, which keeps its flag set after
    // the stem record is deleted; slot 1 loses the flag with its only record.
    Attach(0, BEAMSTUB_TAG, BEAMSTUB{});
    Attach(1, UnbeamedStem_TAG, Offsets(12, 0));

    for (const short slot : {0, 1}) {
        FinPIEntryPtr entry = At(slot);
        FinPIStem stem(entry, 0);
        ASSERT_TRUE(stem.IsLoaded());
        // RevertToDefault zeroes the offsets in memory only; the stem counts as loaded until the
        // commit turns the zero record into a delete.
        stem.RevertToDefault();
        EXPECT_TRUE(stem.IsLoaded());
        ASSERT_TRUE(stem.CommitAltRecord(entry));
        EXPECT_FALSE(stem.IsLoaded());
        EXPECT_EQ(Count(slot, UnbeamedStem_TAG), 0u);
    }
    EXPECT_EQ(Flags(0) & FX_ENTRY_STEM_DETAILS, FX_ENTRY_STEM_DETAILS);
    EXPECT_EQ(Flags(1) & FX_ENTRY_STEM_DETAILS, 0u);
}

TEST_F(FinPIStemTest, ARecordIsReadOnlyWhenTheEntryAnnouncesStemDetails) {
    SetFrame(1, 1, 0, {Note(1024, {kLowStep})});
    Load();
    Attach(0, UnbeamedStem_TAG, Offsets(12, 0));
    // The record is attached but the entry lacks the stem-details flag, so construction does not
    // read it.
    FinPIStem stem(At(0), 0);
    EXPECT_FALSE(stem.IsLoaded());
    EXPECT_TRUE(stem.IsAltRecordEmpty());
    // LoadAltRecord reads the record regardless of the flag, and InitAltRecord returns the stem to
    // its empty unloaded state.
    EXPECT_TRUE(stem.LoadAltRecord());
    EXPECT_EQ(stem.Record().upOffset, 12);
    stem.InitAltRecord();
    EXPECT_FALSE(stem.IsLoaded());
    EXPECT_TRUE(stem.IsAltRecordEmpty());
}

// Which host call is made to fail, whether a record exists first, the offset that picks create,
// save or delete, and the error code and function name expected.
struct StemRefusalCase {
    const char* label;
    const char* call;
    bool stored;     // the entry has a record before the commit
    twobyte offset;  // the offset committed
    long code;
    const char* function;
};

class FinPIStemRefusalTest : public FinPIStemTest, public ::testing::WithParamInterface<StemRefusalCase> {};

TEST_P(FinPIStemRefusalTest, HostRefusalsAreParkedUnderTheOperationsName) {
    const StemRefusalCase& c = GetParam();
    const FLAG_32 flags = c.stored ? FX_ENTRY_STEM_DETAILS : 0;
    SetFrame(1, 1, 0, {Note(1024, {kLowStep}, flags)});
    Load();
    if (c.stored) {
        Attach(0, UnbeamedStem_TAG, Offsets(12, 0));
    }
    FinPIEntryPtr entry = At(0);
    FinPIStem stem(entry, 0);
    stem.SetStemOffset(c.offset, kUp);
    FXSim_FailCall(c.call, 0, UnbeamedStem_TAG, 0);

    // A refused commit returns false, parks a FinPIEDataIOFailed with the stem tag under the
    // operation's name, and leaves the entry's flags and record count as they were.
    EXPECT_FALSE(stem.CommitAltRecord(entry));
    ASSERT_NE(Pending(), nullptr);
    EXPECT_EQ(Pending()->Code(), c.code);
    EXPECT_EQ(PendingFunction(), c.function);
    const auto* failed = dynamic_cast<const FinPIEDataIOFailed*>(Pending());
    ASSERT_NE(failed, nullptr);
    EXPECT_EQ(failed->Tag(), UnbeamedStem_TAG);
    EXPECT_EQ(Flags(0), FX_ENTRY_NOTE | flags);
    EXPECT_EQ(Count(0, UnbeamedStem_TAG), c.stored ? 1u : 0u);
}

// Offset 6 with no record means create and with a record means save; offset 0 over a record means
// delete.
INSTANTIATE_TEST_SUITE_P(Refusals, FinPIStemRefusalTest,
                         ::testing::Values(StemRefusalCase{"Create", "FX_CreateEData", false, 6, 29996,
                                                           "FinPIStem::CreateAltRecord"},
                                           StemRefusalCase{"Save", "FX_SaveEData", true, 6, 29996,
                                                           "FinPIStem::SaveAltRecord"},
                                           StemRefusalCase{"Delete", "FX_DeleteEData", true, 0, 29995,
                                                           "FinPIStem::DeleteAltRecord"}),
                         CaseLabel);

TEST_F(FinPIStemTest, UnreadableStemPreferencesLeaveTheStemEmpty) {
    SetFrame(1, 1, 0, {Note(1024, {kLowStep}, FX_ENTRY_STEM_DETAILS)});
    Load();
    Attach(0, UnbeamedStem_TAG, Offsets(12, 0));
    // Loading preference block 20 fails, so the constructor leaves the stem unloaded and empty
    // even though the entry has a record and the flag.
    FXSim_FailCall("FX_LoadEData", 0, FinPIUtil::MiscPrefTag(20), 1);
    const FinPIStem stem(At(0), 0);
    EXPECT_FALSE(stem.IsLoaded());
    EXPECT_TRUE(stem.IsAltRecordEmpty());
    ASSERT_NE(Pending(), nullptr);
    EXPECT_EQ(Pending()->Code(), 29998);
    EXPECT_EQ(PendingFunction(), "FinPIStem::InitPrefs");
    EXPECT_EQ(dynamic_cast<const FinPIEDataIOFailed&>(*Pending()).Tag(), FinPIUtil::MiscPrefTag(20));
}

TEST_F(FinPIStemTest, StemPreferencesAreReadInTheEntrysDocumentOrNotAtAll) {
    SetFrame(1, 1, 0, {Note(1024, {kLowStep}, FX_ENTRY_STEM_DETAILS)});
    Load();
    Attach(0, UnbeamedStem_TAG, Offsets(12, 0));
    ASSERT_NE(NewDocument(), m_doc);
    // With a second document made current the stem still loads, so preferences come from the
    // entry's own document.
    EXPECT_TRUE(FinPIStem(At(0), 0).IsLoaded());
    EXPECT_EQ(Pending(), nullptr);

    // When switching to the entry's document fails, the stem stays unloaded and the failure is
    // parked under InitPrefs.
    FXSim_FailCall("FX_SetCurrentViriziDocument", 0, 0, 0);
    const FinPIStem stem(At(0), 0);
    EXPECT_FALSE(stem.IsLoaded());
    ASSERT_NE(Pending(), nullptr);
    EXPECT_EQ(Pending()->Code(), 29998);
    EXPECT_EQ(PendingFunction(), "FinPIStem::InitPrefs");
}

TEST_F(FinPIStemTest, AStemOfANullEntryParksAnError) {
    // A null entry still gives an empty stem object; the constructor parks a text error instead.
    const FinPIStem stem(FinPIEntryPtr(), 0);
    EXPECT_TRUE(stem.IsAltRecordEmpty());
    EXPECT_EQ(PendingFunction(), "FinPIStem::FinPIStem");
    EXPECT_EQ(PendingText(), "Attempted to create a stem with null entry.");
}

TEST_F(FinPIStemTest, WithoutMetricsLengthsAreZeroAndNothingChanges) {
    SetFrame(1, 1, 0, {Note(1024, {kLowStep})});
    Load();
    // Measure metrics without a stretch are no metrics.
    EMeasureMetrics unscaled{};
    unscaled.width = 480;
    ASSERT_TRUE(FXSim_SetMeasureMetrics(m_doc, 1, 1, &unscaled));
    FinPIStem stem(At(0), 0);
    // StemLength parks an error and answers 0; SetStemLength then returns 0 without writing any
    // offset, and DefaultStemLen is 0 too.
    EXPECT_EQ(stem.StemLength(kUp), 0);
    ASSERT_NE(Pending(), nullptr);
    EXPECT_EQ(Pending()->Code(), 29992);
    EXPECT_EQ(PendingFunction(), "FinPIStem::StemLength");
    EXPECT_EQ(stem.SetStemLength(96, kUp), 0);
    EXPECT_EQ(stem.DefaultStemLen(kUp), 0);
    EXPECT_TRUE(stem.IsAltRecordEmpty());
}

// Three entries: a flagged low note, an unflagged chord on both test steps, and a flagged rest
// with no notes.
class FinPIStemCustomTest : public FinPIStemTest {
protected:
    void SetUp() override {
        FinPIStemTest::SetUp();
        SetFrame(1, 1, 0,
                 {Note(1024, {kLowStep}, FX_ENTRY_STEM_DETAILS), Note(1024, {kLowStep, kHighStep}),
                  Rest(1024, FX_ENTRY_STEM_DETAILS)});
        Load();
    }
    void Custom(short slot, EXTAG tag, twobyte shape) const {
        EDTCustomStemMods record{};
        record.shape = shape;
        Attach(slot, tag, record);
    }
    void BlankNoteheads(short slot) const {
        FinPIEntryPtr entry = At(slot);
        // Every note of the entry is blanked, not only the first, since a chord is invisible only
        // with all heads blank.
        for (short note = 0; note < entry.Entry()->noteCount; ++note) {
            ASSERT_TRUE(FinPINotePtr(note, entry).SetNoteheadTo(' '));
        }
    }
};

TEST_F(FinPIStemCustomTest, TheCustomStemsShapeIsReadUnderTheEntrysDirection) {
    Custom(0, CustomStemUp_TAG, 5);
    // The low note's stem points up, so the shape is read from the up record; the chord has no
    // record and the null cursor has no entry, both giving 0.
    EXPECT_EQ(At(0).GetCustomStem(), 5);
    EXPECT_EQ(At(1).GetCustomStem(), 0);
    EXPECT_EQ(FinPIEntryPtr().GetCustomStem(), 0);
}

TEST_F(FinPIStemCustomTest, AStemWithoutShapeOnBlankNoteheadsIsInvisible) {
    Custom(0, CustomStemUp_TAG, 0);
    // An empty shape alone is not enough; once the heads are blank the stem is invisible for up
    // and own, but not for down, which has no custom record.
    EXPECT_FALSE(At(0).IsInvisible(kOwn));
    BlankNoteheads(0);
    EXPECT_TRUE(At(0).IsInvisible(kOwn));
    EXPECT_TRUE(At(0).IsInvisible(kUp));
    EXPECT_FALSE(At(0).IsInvisible(kDown));
}

TEST_F(FinPIStemCustomTest, AShapeOrAMissingCustomStemKeepsTheStemVisible) {
    Custom(0, CustomStemUp_TAG, 3);
    BlankNoteheads(0);
    BlankNoteheads(1);
    // A non-zero shape keeps the blank-headed note visible, as does a chord with blank heads but
    // no custom record, and a null cursor is not invisible.
    EXPECT_FALSE(At(0).IsInvisible(kOwn));
    EXPECT_FALSE(At(1).IsInvisible(kOwn));
    EXPECT_FALSE(FinPIEntryPtr().IsInvisible(kOwn));
}

TEST_F(FinPIStemCustomTest, AnOwningCursorReadsTheNotesOfItsOwnUnsavedFrame) {
    Custom(0, CustomStemUp_TAG, 0);
    BlankNoteheads(0);
    // An entry inserted before it and not saved: in the document the entry's slot holds the chord.
    FinPIEntryPtr owning(1, FinPITGFPtr(1, 1, 0, 0));
    // Inserting at slot 0 of the owned frame shifts the low note to slot 1, where the document
    // still holds the chord.
    ASSERT_TRUE(FX_InsertEXENTRY(owning.TGF(), 0, 1, 0x0A010000));
    ASSERT_EQ(+owning.Entry()->entryNumber, +Held(0).entryNumber);
    // This holds only if the cursor reads the blanked low note from its own frame, since the
    // document's slot 1 is the chord with visible heads.
    EXPECT_TRUE(owning.IsInvisible(kOwn));
}

TEST_F(FinPIStemCustomTest, AnEntryWithoutNotesNeedsOnlyTheEmptyCustomStem) {
    Custom(2, CustomStemDown_TAG, 0);
    // The rest has no notes to blank, so the empty down custom stem alone makes it invisible
    // downward.
    EXPECT_TRUE(At(2).IsInvisible(kDown));
}

}  // namespace
