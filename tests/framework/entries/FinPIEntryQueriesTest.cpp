/*
 * Tests of what an entry handle reports about itself once a frame of entries has been laid out
 * with SetFrame. The reports covered are flags and dots, grace runs, stem directions, visibility,
 * attached records, equality, note slots on each side of the stem, staff positions, seconds and
 * cross-staff notes. At builds a handle on a slot of one frame, and the expected answers depend on
 * the frame, staff and layer it names. SetLayerFlags and Attach write layer preferences and entry
 * records, and are called before the handle is asked.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <tuple>

#include "CaseNames.h"
#include "EntriesTest.h"
#include "FinPIEntryPtr.h"
#include "FinPIHostAnswers.h"
#include "FinPINotePtr.h"
#include "FinPIStaff.h"

namespace {

using case_names::PrintTo;

class FinPIEntryQueriesTest : public EntriesTest {
protected:
    // The slot indexes the frame's entries, and FinPITGFPtr takes staff before measure, so At(0,
    // 1, 2, 1) is slot 0 of measure 1, staff 2, layer 1.
    FinPIEntryPtr At(short slot, twobyte measure = 1, twobyte staff = 1, twobyte layer = 0) const {
        return FinPIEntryPtr(slot, FinPITGFPtr(staff, measure, layer, 0));
    }
    // Writes the preferences record numbered by the layer itself, so only that layer's entries see
    // the new flags and rest offset.
    static void SetLayerFlags(twobyte layer, utwobyte flags, twobyte restOffset = 0) {
        EDataID id{};
        id.prefs.number = static_cast<CMPER>(layer);
        EditRecord<EDTLayerPrefs>(EDTLayerPrefs_TAG, id, EDTLayerPrefs_VERSION, [&](EDTLayerPrefs& prefs) {
            prefs.flags = flags;
            prefs.restOffset = restOffset;
        });
    }
    template <class EDT>
    void Attach(const FinPIEntryPtr& entry, EXTAG tag, const EDT& record, fourbyte version = 0x09000000) {
        // The record is keyed on the entry's number with -1 as the second part. ASSERT_TRUE in
        // this void helper only returns from the helper, so the calling test goes on after a
        // failed create.
        EDataID id = EntryDetailID(entry.EntryNumber(), -1);
        ASSERT_TRUE(FXBinding::CreateEData(tag, &id, &record, sizeof record, version));
    }
};

// Durations are in units where a quarter is 1024. The label names the instance through CaseLabel.
struct DurationCase {
    const char* label;
    twobyte duration;
    short flags, dots;
};

// Only the duration is printed, so a failure message shows the value under test.
void PrintTo(const DurationCase& c, std::ostream* os) {
    *os << c.duration;
}

class FinPIEntryDurationTest : public EntriesTest, public ::testing::WithParamInterface<DurationCase> {};

TEST_P(FinPIEntryDurationTest, FlagsAndDotsFollowTheNotatedDuration) {
    SetFrame(1, 1, 0, {Note(GetParam().duration)});
    const FinPIEntryPtr entry(0, FinPITGFPtr(1, 1, 0, 0));
    EXPECT_EQ(entry.NumFlags(), GetParam().flags);
    EXPECT_EQ(entry.NumAugDots(), GetParam().dots);
}

// The values are sums of halving units. For example, 384 = 256 + 128 is a sixteenth with one dot
// (2 flags, 1 dot), and 1792 = 1024 + 512 + 256 is a quarter with two dots. A duration of 1 is
// 1024 halved ten times, hence 10 flags.
INSTANTIATE_TEST_SUITE_P(
    Durations, FinPIEntryDurationTest,
    ::testing::Values(DurationCase{"Eighth", 512, 1, 0}, DurationCase{"DottedSixteenth", 384, 2, 1},
                      DurationCase{"DoubleDottedQuarter", 1792, 0, 2}, DurationCase{"Half", 2048, 0, 0},
                      DurationCase{"Sixteenth", 256, 2, 0}, DurationCase{"DottedEighth", 768, 1, 1},
                      DurationCase{"DottedQuarter", 1536, 0, 1}, DurationCase{"Quarter", 1024, 0, 0},
                      DurationCase{"OneEdu", 1, 10, 0}, DurationCase{"DoubleDottedHalf", 3584, 0, 2}),
    CaseLabel);

// The first three entries form one grace run that ends at the normal quarter.
TEST_F(FinPIEntryQueriesTest, GraceNotesKnowTheirPlaceInTheRun) {
    SetFrame(1, 1, 0,
             {Note(256, FX_ENTRY_GRACE), Note(128, FX_ENTRY_GRACE), Note(256, FX_ENTRY_GRACE), Note(1024)});
    // GraceNumber counts from 1 within the run.
    EXPECT_EQ(At(0).GraceNumber(), 1);
    EXPECT_EQ(At(2).GraceNumber(), 3);
    // The duration is the negated sum from this grace note to the end of the run: slot 0 gives
    // -(256 + 128 + 256) = -640, and slot 1 gives -(128 + 256) = -384.
    EXPECT_EQ(At(0).GraceEllDur(), -640);
    EXPECT_EQ(At(1).GraceEllDur(), -384);
    EXPECT_EQ(At(3).GraceNumber(), 0);
    EXPECT_EQ(At(3).GraceEllDur(), 0);
    // A handle on no entry answers 0 rather than failing.
    EXPECT_EQ(FinPIEntryPtr().GraceNumber(), 0);
}

struct VoiceStemCase {
    const char* name;
    FLAG_32 flags;
    // Expected value: 1 up, 2 down, 0 when the entry is not in a voice pair.
    short direction;
};

class FinPIEntryVoiceStemTest : public EntriesTest, public ::testing::WithParamInterface<VoiceStemCase> {};

TEST_P(FinPIEntryVoiceStemTest, VoicesFixTheStemByTheUpBit) {
    SetFrame(1, 1, 0, {Note(1024, GetParam().flags)});
    EXPECT_EQ(FinPIEntryPtr(0, FinPITGFPtr(1, 1, 0, 0)).V1V2StemDirection(), GetParam().direction);
}

// A launcher without the up bit reads as down (2), so the up bit alone decides within a pair.
INSTANTIATE_TEST_SUITE_P(
    Voices, FinPIEntryVoiceStemTest,
    ::testing::Values(VoiceStemCase{"NoVoicePair", 0, 0},
                      VoiceStemCase{"LauncherUp", FX_ENTRY_LAUNCHES_VOICE2 | FX_ENTRY_STEM_UP, 1},
                      VoiceStemCase{"LauncherDown", FX_ENTRY_LAUNCHES_VOICE2, 2},
                      VoiceStemCase{"VoiceTwoUp", FX_ENTRY_VOICE2 | FX_ENTRY_STEM_UP, 1}),
    CaseLabel);

TEST_F(FinPIEntryQueriesTest, AFrozenStemOverridesWhateverTheLayerSays) {
    // With these layer flags an unfrozen entry reads 1, as slot 2 shows. The frozen entries give 2
    // or 1 by their own up bit instead.
    SetLayerFlags(0, 0x0800 | 0x0400);
    SetFrame(
        1, 1, 0,
        {Note(1024, FX_ENTRY_STEM_FROZEN), Note(1024, FX_ENTRY_STEM_FROZEN | FX_ENTRY_STEM_UP), Note(1024)});
    EXPECT_EQ(At(0).StemDirectionOverride(), 2);
    EXPECT_EQ(At(1).StemDirectionOverride(), 1);
    EXPECT_EQ(At(2).StemDirectionOverride(), 1);
}

// Inside a step the layers' preferences are kept for the next entries; each write of them between two
// questions gives the direction the new ones fix, to that layer's entries alone.
TEST_F(FinPIEntryQueriesTest, AWriteOfALayersPreferencesInsideAStepFixesItsStemsAnew) {
    SetFrame(1, 1, 0, {Note(1024), Note(1024)});
    SetFrame(1, 1, 1, {Note(1024)});
    // The step stays alive for the whole loop, so every question below is asked while answers are
    // kept.
    const FinPIHostAnswers::Step step;
    struct Written {
        utwobyte flags;
        short direction;
    };
    // The list comes back to an earlier value after different ones, so an answer kept from the
    // first write of it would not pass for a fresh one.
    for (const Written written : {Written{0, 0}, Written{0x0800 | 0x0400, 1}, Written{0x0800, 2},
                                  Written{0x0400, 0}, Written{0x0800 | 0x0400, 1}}) {
        // Names the written flags in any failure inside this iteration.
        SCOPED_TRACE(written.flags);
        SetLayerFlags(0, written.flags);
        EXPECT_EQ(At(0).StemDirectionOverride(), written.direction);
        EXPECT_EQ(At(1).StemDirectionOverride(), written.direction);
        // Only layer 0's preferences change, so the layer-1 entry stays at 0 every time.
        EXPECT_EQ(At(0, 1, 1, 1).StemDirectionOverride(), 0);
    }
}

TEST_F(FinPIEntryQueriesTest, TheStaffAndTheVoiceOverrideStemsInThatOrder) {
    SetFrame(
        1, 1, 0,
        {Note(1024), Note(1024, FX_ENTRY_VOICE2 | FX_ENTRY_STEM_UP), Note(1024, FX_ENTRY_LAUNCHES_VOICE2)});
    EXPECT_EQ(At(0).StemDirectionOverride(), 0);
    EXPECT_EQ(At(1).StemDirectionOverride(), 1);
    EXPECT_EQ(At(2).StemDirectionOverride(), 2);
    // After the staff's stems-down flag is set, even the voice-two entry with its up bit reads 2,
    // so the staff's answer comes before the voice's.
    EditStaff(1, [](EDTStaffSpec2012& spec) { spec.flags3 |= FinPIStaff::kStemsDownFlag; });
    EXPECT_EQ(At(0).StemDirectionOverride(), 2);
    EXPECT_EQ(At(1).StemDirectionOverride(), 2);
    // A handle on no entry gives 99, outside 0 to 2.
    EXPECT_EQ(FinPIEntryPtr().StemDirectionOverride(), 99);
}

TEST_F(FinPIEntryQueriesTest, SlashNotationFixesStemsByItsBit) {
    // Alone, the frozen stem without an up bit would read 2, so the 1 expected below comes from
    // the slash bit.
    EditStaff(
        1, [](EDTStaffSpec2012& spec) { spec.altNotation = 0x2002 | FinPIStaff::kRhythmicSlashStemsUpBit; });
    SetFrame(1, 1, 0, {Note(1024, FX_ENTRY_STEM_FROZEN)});
    EXPECT_EQ(At(0).StemDirectionOverride(), 1);
    EXPECT_EQ(At(0).AltNotationType(), 2);
}

TEST_F(FinPIEntryQueriesTest, AltNotationTypeAppliesOnlyToItsLayer) {
    // With this alternate-notation word, the layer-0 entry reports type 0 and the layer-1 entry
    // type 2.
    EditStaff(1, [](EDTStaffSpec2012& spec) { spec.altNotation = 0x2000 | 0x0010 | 0x0002; });
    SetFrame(1, 1, 0, {Note(1024)});
    SetFrame(1, 1, 1, {Note(1024)});
    EXPECT_EQ(At(0, 1, 1, 0).AltNotationType(), 0);
    EXPECT_EQ(At(0, 1, 1, 1).AltNotationType(), 2);
}

TEST_F(FinPIEntryQueriesTest, HiddenEntriesAndHiddenLayersAreNotVisible) {
    // This word hides both of staff 2's layers here: neither its layer-0 entry nor its layer-1
    // entry is visible.
    EditStaff(2, [](EDTStaffSpec2012& spec) { spec.altNotation = 0x0010 | 0x0001; });
    SetFrame(1, 1, 0, {Note(1024), Note(1024, FX_ENTRY_HIDDEN)});
    SetFrame(2, 1, 0, {Note(1024)});
    SetFrame(2, 1, 1, {Note(1024)});
    EXPECT_TRUE(At(0).IsVisible());
    EXPECT_FALSE(At(1).IsVisible());
    EXPECT_FALSE(At(0, 1, 2, 1).IsVisible());
    EXPECT_FALSE(At(0, 1, 2, 0).IsVisible());
    EXPECT_FALSE(FinPIEntryPtr().IsVisible());
}

TEST_F(FinPIEntryQueriesTest, OtherLayersAreVisibleWhenOneShowsAnEntry) {
    SetFrame(1, 1, 0, {Note(1024)});
    SetFrame(1, 2, 0, {Note(1024)});
    SetFrame(1, 2, 1, {Note(1024, FX_ENTRY_HIDDEN)});
    SetFrame(1, 3, 0, {Note(1024)});
    SetFrame(1, 3, 2, {Note(1024, FX_ENTRY_HIDDEN), Note(1024)});
    // Measure 1 has one layer, and measure 2's other layer holds only a hidden entry, so neither
    // counts. Measure 3's layer 2 holds a visible second entry.
    EXPECT_FALSE(At(0, 1).AreOtherLayersVisible());
    EXPECT_FALSE(At(0, 2).AreOtherLayersVisible());
    EXPECT_TRUE(At(0, 3).AreOtherLayersVisible());
    // This flag in layer 2's preferences makes the same measure answer false.
    SetLayerFlags(2, 0x0002);
    EXPECT_FALSE(At(0, 3).AreOtherLayersVisible());
}

TEST_F(FinPIEntryQueriesTest, AttachedRecordsAreFoundByTheirTags) {
    SetFrame(1, 1, 0, {Note(1024), Note(1024), Note(1024)});
    Attach(At(0), BeamedStem_TAG, STHG{});
    // The raw tag stands in for special alterations, as the checks below show.
    Attach(At(1), 'E\003Te', EDTTieMods{});
    Attach(At(2), EDTNoteheadMods2012_TAG, EDTNoteheadMods2012{}, 0x11000000);
    EXPECT_TRUE(At(0).HasStemDetails());
    EXPECT_FALSE(At(0).HasSpecialAlts());
    EXPECT_TRUE(At(1).HasSpecialAlts());
    EXPECT_FALSE(At(1).HasNoteDetails());
    EXPECT_TRUE(At(2).HasNoteDetails());
    EXPECT_FALSE(At(2).HasStemDetails());
}

TEST_F(FinPIEntryQueriesTest, APercentAlterationNeedsTheFlagAndASizeOtherThanFull) {
    // Slot 2 gets the small size record but not the flag, and slot 1 has the flag but a full 100%
    // size, so only slot 0 qualifies.
    SetFrame(1, 1, 0, {Note(1024, FX_ENTRY_NOTE_DETAILS), Note(1024, FX_ENTRY_NOTE_DETAILS), Note(1024)});
    EDTEntrySize small{};
    small.sizePercent = 75;
    EDTEntrySize full{};
    full.sizePercent = 100;
    Attach(At(0), EDTEntrySize_TAG, small, EDTEntrySize_VERSION);
    Attach(At(1), EDTEntrySize_TAG, full, EDTEntrySize_VERSION);
    Attach(At(2), EDTEntrySize_TAG, small, EDTEntrySize_VERSION);
    EXPECT_TRUE(At(0).HasPercentAlteration());
    EXPECT_FALSE(At(1).HasPercentAlteration());
    EXPECT_FALSE(At(2).HasPercentAlteration());
}

TEST_F(FinPIEntryQueriesTest, CustomStemsAndBeamExtensionsFollowTheDirection) {
    SetFrame(1, 1, 0, {Note(1024, FX_ENTRY_STEM_DETAILS | FX_ENTRY_BEAM_EXTENSION), Note(1024)});
    Attach(At(0), CustomStemUp_TAG, EDTCustomStemMods{});
    Attach(At(0), BeamExtensionDown_TAG, EDTBeamExtension{});
    // Slot 1 has the record but no stem-details flag, so the record alone is not enough.
    Attach(At(1), CustomStemUp_TAG, EDTCustomStemMods{});
    EXPECT_TRUE(At(0).HasCustomStem(FinPIUtil::STEMDIR_UP));
    EXPECT_FALSE(At(0).HasCustomStem(FinPIUtil::STEMDIR_DOWN));
    EXPECT_TRUE(At(0).HasBeamExtension(FinPIUtil::STEMDIR_DOWN));
    EXPECT_FALSE(At(0).HasBeamExtension(FinPIUtil::STEMDIR_UP));
    EXPECT_FALSE(At(1).HasCustomStem(FinPIUtil::STEMDIR_UP));
}

TEST_F(FinPIEntryQueriesTest, EqualEntriesShareTimingFlagsAndNotes) {
    SetFrame(1, 1, 0, {Note(1024, {0, 2}), Note(1024, {0, 2})});
    SetFrame(1, 2, 0, {Note(1024, {0, 2}), Note(1024, {0, 3})});
    SetFrame(1, 3, 0, {Note(1024, {0, 2}, FX_ENTRY_HIDDEN)});
    // With mode 0, entries in two measures with the same timing, flags and notes are equal.
    EXPECT_TRUE(At(0, 1).IsEqual(At(0, 2), 0));
    // Mode 0 also compares timing: slot 1 starts 1024 later than slot 0. Mode 1 ignores that, and
    // also ignores the hidden flag, as the measure-3 checks show.
    EXPECT_FALSE(At(0, 1).IsEqual(At(1, 1), 0));
    EXPECT_TRUE(At(0, 1).IsEqual(At(1, 1), 1));
    // Differing notes ({0, 2} against {0, 3}) fail even in mode 1.
    EXPECT_FALSE(At(1, 1).IsEqual(At(1, 2), 1));
    EXPECT_FALSE(At(0, 1).IsEqual(At(0, 3), 0));
    EXPECT_TRUE(At(0, 1).IsEqual(At(0, 3), 1));
    EXPECT_FALSE(At(0, 1).IsEqual(FinPIEntryPtr(), 1));
}

TEST_F(FinPIEntryQueriesTest, StemSideNotesFollowTheDirection) {
    // The chord's notes are stored lowest first, so an up stem has slot 2 on its side and slot 0
    // on the note side.
    SetFrame(1, 1, 0, {Note(1024, {-6, -4, -2}), Rest(1024)});
    EXPECT_EQ(At(0).StemSideNoteSlot(FinPIUtil::STEMDIR_UP), 2);
    EXPECT_EQ(At(0).NoteSideNoteSlot(FinPIUtil::STEMDIR_UP), 0);
    EXPECT_EQ(At(0).StemSideNoteSlot(FinPIUtil::STEMDIR_DOWN), 0);
    EXPECT_EQ(At(0).StemSign(FinPIUtil::STEMDIR_DOWN), -1);
    // A rest has no note on either side and gives -1.
    EXPECT_EQ(At(1).StemSideNoteSlot(FinPIUtil::STEMDIR_DOWN), -1);
}

TEST_F(FinPIEntryQueriesTest, StaffPositionsComeFromTheClefAndTheKey) {
    // Treble clef: step 0 of C major (middle C) lies 10 steps below the top line.
    SetFrame(1, 1, 0, {Note(1024, {0, 4}), Rest(1024)});
    short middle = 0;
    // The middle out-parameter receives -4 for this chord.
    EXPECT_EQ(At(0).StemSideStaffPos(FinPIUtil::STEMDIR_UP, &middle), -6);
    EXPECT_EQ(middle, -4);
    EXPECT_EQ(At(0).NoteSideStaffPos(FinPIUtil::STEMDIR_UP, nullptr), -10);
    EXPECT_FALSE(At(0).IsReverseStem(FinPIUtil::STEMDIR_UP, &middle));
    EXPECT_TRUE(At(0).IsReverseStem(FinPIUtil::STEMDIR_DOWN, nullptr));
    // In G major step 0 is G, four steps above C.
    ASSERT_TRUE(FXSim_SetKeySig(m_doc, 1, 1));
    // Note 0 moves from -10 to -6 when the key becomes G major.
    EXPECT_EQ(At(0).NoteSideStaffPos(FinPIUtil::STEMDIR_UP, nullptr), -6);
}

TEST_F(FinPIEntryQueriesTest, AnEarlierPendingErrorDoesNotHideTheStaffPosition) {
    SetFrame(1, 1, 0, {Note(1024, {4})});
    // The pending error is raised first, so the lookup below must succeed despite it.
    Raise(FinPIAppError("Earlier", "Unrelated."));
    short position = 0;
    EXPECT_TRUE(FinPINotePtr(0, At(0)).GetStaffInfo(&position, nullptr, nullptr));
    // Note 4 sits four steps above note 0's -10 in the treble clef.
    EXPECT_EQ(position, -6);
}

TEST_F(FinPIEntryQueriesTest, AClefChangeInsideTheMeasureMovesTheNotesAfterIt) {
    SetFrame(1, 1, 0, {Note(2048, {0}), Note(2048, {0})});
    // Clef list 3: treble at the start, bass from 2048 on.
    for (const auto& [inci, clef, position] :
         {std::tuple<twobyte, twobyte, twobyte>{0, 0, 0}, {1, 1, 2048}}) {
        EDTClefExtra change{};
        change.clefIndex = clef;
        change.position = position;
        EDataID id{};
        id.other.cmper1 = 3;
        id.other.inci = inci;
        ASSERT_TRUE(
            FXBinding::SaveEData(EDTClefExtra_TAG, &id, &change, sizeof change, EDTClefExtra_VERSION));
    }
    EDataID holder{};
    holder.detail.cmper1 = 1;
    holder.detail.cmper2 = 1;
    // Points staff 1, measure 1 at clef list 3 instead of a single clef.
    EditRecord<EDTGfhold2004>(EDTGfhold2004_TAG, holder, 0x11000000, [](EDTGfhold2004& words) {
        words.clefIndex = 3;
        words.flags = 0x0400;
        words.frameNumbers = nullptr;
    });
    EXPECT_EQ(At(0).StemSideStaffPos(FinPIUtil::STEMDIR_UP, nullptr), -10);
    // The second quarter starts at 2048, where bass takes over, so the same note 0 moves from -10
    // to 2, a shift of 12 steps.
    EXPECT_EQ(At(1).StemSideStaffPos(FinPIUtil::STEMDIR_UP, nullptr), 2);
}

TEST_F(FinPIEntryQueriesTest, RestsSitAtTheStaffsRestPositionPlusTheLayersOffset) {
    EditStaff(1, [](EDTStaffSpec2012& spec) {
        // restPositions is read as signed bytes indexed by duration.
        auto* positions = reinterpret_cast<signed char*>(spec.restPositions);
        positions[2] = -6;
        positions[3] = -4;
    });
    SetLayerFlags(0, 0x0200, 2);
    SetFrame(1, 1, 0, {Rest(1024), Rest(2048)});
    // The quarter rest takes index 3 (-4) plus the layer offset 2, giving -2. The half rest takes
    // index 2 (-6) plus 2, giving -4.
    EXPECT_EQ(At(0).StemSideStaffPos(FinPIUtil::STEMDIR_UP, nullptr), -2);
    EXPECT_EQ(At(1).StemSideStaffPos(FinPIUtil::STEMDIR_DOWN, nullptr), -4);
}

TEST_F(FinPIEntryQueriesTest, SecondsOnTheWrongSideOfTheStem) {
    // {0, 1, 2} contains seconds, while {0, 2, 4} is built from thirds and has none.
    SetFrame(1, 1, 0, {Note(1024, {0, 1, 2}), Note(1024, {0, 2, 4})});
    EXPECT_TRUE(At(0).HasNonAligned2nd(FinPIUtil::STEMDIR_UP));
    EXPECT_TRUE(At(0).HasNonAligned2nd(FinPIUtil::STEMDIR_DOWN));
    EXPECT_FALSE(At(1).HasNonAligned2nd(FinPIUtil::STEMDIR_UP));
    const FinPIEntryPtr chord = At(0);
    // With an up stem the lowest note stays aligned and the two above it are displaced. With a
    // down stem the lowest note is displaced and the top stays aligned.
    EXPECT_FALSE(FinPINotePtr(0, chord).IsNonAligned2nd(FinPIUtil::STEMDIR_UP));
    EXPECT_TRUE(FinPINotePtr(1, chord).IsNonAligned2nd(FinPIUtil::STEMDIR_UP));
    EXPECT_TRUE(FinPINotePtr(2, chord).IsNonAligned2nd(FinPIUtil::STEMDIR_UP));
    EXPECT_TRUE(FinPINotePtr(0, chord).IsNonAligned2nd(FinPIUtil::STEMDIR_DOWN));
    EXPECT_FALSE(FinPINotePtr(2, chord).IsNonAligned2nd(FinPIUtil::STEMDIR_DOWN));
}

TEST_F(FinPIEntryQueriesTest, EqualNoteSlotComparesConcertPitchAndFlags) {
    EXENTRY tied = Note(1024, {0, 4});
    tied.notes[1].flags = FX_NOTE_TIE_END;
    SetFrame(1, 1, 0, {Note(1024, {4}), tied, Rest(1024)});
    const FinPINotePtr note(0, At(0));
    // The tied chord holds pitch 4 at slot 1, and its tie-end flag matches both 0 and
    // FX_NOTE_TIE_END but not FX_NOTE_TIE_START.
    EXPECT_EQ(At(1).EqualNoteSlot(note, 0), 1);
    EXPECT_EQ(At(1).EqualNoteSlot(note, FX_NOTE_TIE_END), 1);
    EXPECT_EQ(At(1).EqualNoteSlot(note, FX_NOTE_TIE_START), -1);
    EXPECT_EQ(At(2).EqualNoteSlot(note, 0), -1);
}

TEST_F(FinPIEntryQueriesTest, CrossStaffNotesOnTheStemSide) {
    EXENTRY upward = Note(1024, {0, 4}, FX_ENTRY_CROSS_STAFF | FX_ENTRY_STEM_FROZEN | FX_ENTRY_STEM_UP);
    // Only the upper note crosses staves, so it is on the stem side only while the stem points up.
    upward.notes[1].flags = FX_NOTE_CROSS_STAFF;
    EXENTRY downward = upward;
    downward.flags &= ~FX_ENTRY_STEM_UP;
    EXENTRY withoutFlag = upward;
    withoutFlag.flags &= ~FX_ENTRY_CROSS_STAFF;
    SetFrame(1, 1, 0, {upward, downward, withoutFlag});
    EXPECT_TRUE(At(0).HasStemSideCrossStaff());
    EXPECT_FALSE(At(1).HasStemSideCrossStaff());
    EXPECT_FALSE(At(2).HasStemSideCrossStaff());
}

}  // namespace
