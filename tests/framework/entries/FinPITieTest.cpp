#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "CaseNames.h"
#include "EntriesTest.h"
#include "FinPIHostAnswers.h"
#include "FinPIMetricsCache.h"
#include "FinPITie.h"
#include "TrebleSteps.h"

namespace {

using case_names::PrintTo;

class FinPITieTest : public EntriesTest {
protected:
    static EXENTRY Tied(std::initializer_list<twobyte> steps, FLAG_32 noteFlags, twobyte duration = 1024) {
        EXENTRY entry = Note(duration, steps);
        for (short n = 0; n < entry.noteCount; ++n) {
            entry.notes[n].flags = noteFlags;
        }
        return entry;
    }
    // A tie from the last entry of measure 1 to the first of measure 2, on every note of steps.
    void TieAcrossBarline(std::initializer_list<twobyte> steps, twobyte duration = 1024,
                          twobyte measure = 1) {
        SetFrame(1, measure, 0,
                 {Note(static_cast<twobyte>(4096 - duration)), Tied(steps, FX_NOTE_TIE_START, duration)});
        SetFrame(1, static_cast<twobyte>(measure + 1), 0, {Tied(steps, FX_NOTE_TIE_END, duration)});
    }
    static FinPINotePtr At(twobyte measure, short entrySlot, short noteSlot = 0) {
        return FinPINotePtr(noteSlot, FinPIEntryPtr(entrySlot, FinPITGFPtr(1, measure, 0, 0)));
    }
    static void EditTiePrefs(int byteOffset, twobyte value) {
        EditRecord<EDTTiePrefs>(EDTTiePrefs_TAG, EDataID{}, EDTTiePrefs_VERSION, [&](EDTTiePrefs& prefs) {
            if (byteOffset < 16) {
                prefs.words0[byteOffset / 2] = value;
            } else {
                prefs.words16[(byteOffset - 16) / 2] = value;
            }
        });
    }
    static void EditPlacementPrefs(int type, EDTTiePlacement placement) {
        EditRecord<EDTTiePlacementPrefs>(
            EDTTiePlacementPrefs_TAG, EDataID{}, EDTTiePlacementPrefs_VERSION,
            [&](EDTTiePlacementPrefs& prefs) { prefs.placements[type] = placement; });
    }
    static std::pair<short, short> Placement(const FinPITie& tie) {
        short start = 0;
        short end = 0;
        tie.GetPlacement(&start, &end, 0);
        return {start, end};
    }
    // The stored tie record of the note with noteID on an entry, if any.
    bool StoredTie(EXTAG tag, ufourbyte entryNumber, EDTTieMods& out) const {
        EDataID id = EntryDetailID(entryNumber, 0);
        ufourbyte size = sizeof out;
        return FXBinding::LoadEData(tag, &id, &out, &size, EDTTieMods_VERSION) != 0;
    }
};

TEST_F(FinPITieTest, ASingleNoteTieIsOuterAndBendsAwayFromTheStem) {
    TieAcrossBarline({kLow});
    const FinPITie low(At(1, 1), 0, 1);
    EXPECT_EQ(low.Direction(), FinPITie::kUnder);
    EXPECT_EQ(Placement(low), std::make_pair(short{FinPITie::OUTER_UNDER}, short{FinPITie::OUTER_UNDER}));
    TieAcrossBarline({kHigh});
    const FinPITie high(At(1, 1), 0, 1);
    EXPECT_EQ(high.Direction(), FinPITie::kOver);
    EXPECT_EQ(Placement(high), std::make_pair(short{FinPITie::OUTER_OVER}, short{FinPITie::OUTER_OVER}));
    EXPECT_FALSE(high.IsDirectionSameAsStem());
}

TEST_F(FinPITieTest, FrozenDirectionBitsDecide) {
    TieAcrossBarline({kLow});
    FinPITie tie(At(1, 1), 0, 1);
    tie.direction = FinPITie::kDirectionFrozen;
    EXPECT_EQ(tie.Direction(), FinPITie::kOver);
    EXPECT_TRUE(tie.IsDirectionSameAsStem());
    tie.direction = FinPITie::kDirectionFrozen | FinPITie::kDirectionUnder;
    EXPECT_EQ(tie.Direction(), FinPITie::kUnder);
}

TEST_F(FinPITieTest, TheMiddleNoteOfAChordMakesTheWholeTieInner) {
    TieAcrossBarline({kLow, 2, 4});
    EXPECT_EQ(FinPITie(At(1, 1, 0), 0, 1).Direction(), FinPITie::kUnder);
    EXPECT_EQ(FinPITie(At(1, 1, 2), 0, 1).Direction(), FinPITie::kOver);
    // Chord mode 0: opposite the stem (up), so under, and inner at both ends.
    const FinPITie middle(At(1, 1, 1), 0, 1);
    EXPECT_EQ(middle.Direction(), FinPITie::kUnder);
    EXPECT_EQ(Placement(middle), std::make_pair(short{FinPITie::INNER_UNDER}, short{FinPITie::INNER_UNDER}));
}

TEST_F(FinPITieTest, MixedStemsAcrossTheTieFollowThePreference) {
    // Each case has its own pair of measures: a stem once computed for an entry is kept.
    struct Case {
        twobyte measure;
        twobyte step;      // the tie start's note
        twobyte nextStep;  // the next entry's note
        twobyte mixed;     // the mixed-stems preference
        short start;
        short end;
    };
    for (const Case c : {Case{1, kLow, kHigh, 0, FinPITie::kOver, FinPITie::kOver},
                         Case{3, kHigh, kLow, 1, FinPITie::kUnder, FinPITie::kUnder},
                         Case{5, kHigh, kLow, 2, FinPITie::kOver, FinPITie::kUnder},
                         Case{7, kLow, kLow, 0, FinPITie::kUnder, FinPITie::kUnder}}) {
        const auto next = static_cast<twobyte>(c.measure + 1);
        SetFrame(1, c.measure, 0, {Note(3072), Tied({c.step}, FX_NOTE_TIE_START)});
        SetFrame(1, next, 0, {Tied({c.nextStep}, FX_NOTE_TIE_END)});
        EditTiePrefs(28, c.mixed);
        EXPECT_EQ(FinPITie(At(c.measure, 1), 0, 1).DefaultDirection(), c.start) << c.measure;
        EXPECT_EQ(FinPITie(At(next, 0), 1, 1).DefaultDirection(), c.end) << c.measure;
    }
}

TEST_F(FinPITieTest, ChordModesSplitTheInnerNotes) {
    EditTiePrefs(26, 0);
    // The middle line is step 6; every chord here has its stem up, so mode 0 bends the inner notes under.
    const auto check = [&](twobyte mode, short slot, short expected) {
        EditTiePrefs(24, mode);
        EXPECT_EQ(FinPITie(At(1, 1, slot), 0, 1).DefaultDirection(), expected) << mode << "/" << slot;
    };
    TieAcrossBarline({-4, -2, 0, 2, 4});
    check(0, 3, FinPITie::kUnder);
    check(1, 3, FinPITie::kUnder);  // below the middle line
    check(2, 3, FinPITie::kOver);   // above the chord's middle
    check(2, 1, FinPITie::kUnder);
    check(2, 2, FinPITie::kUnder);  // the middle note goes by its position
    check(2, 0, FinPITie::kUnder);
    check(2, 4, FinPITie::kOver);
    TieAcrossBarline({0, 2, 6, 8, 10});
    check(0, 2, FinPITie::kUnder);
    check(1, 2, FinPITie::kOver);  // on the middle line
    check(1, 1, FinPITie::kUnder);
    check(2, 2, FinPITie::kOver);
    check(3, 2, FinPITie::kUnder);  // an unknown mode: opposite the stem
    TieAcrossBarline({-4, -2, 0, 2});
    check(2, 1, FinPITie::kUnder);
    check(2, 2, FinPITie::kOver);
    check(1, 2, FinPITie::kUnder);
}

TEST_F(FinPITieTest, APageViewTieIntoTheNextSystemEndsItsSystem) {
    // Four measures to a system: measures 4 and 5 lie in different systems.
    struct Case {
        twobyte measure;
        short pageView;
        bool atEnd;
    };
    for (const Case c :
         {Case{4, 1, true}, Case{4, 0, false}, Case{1, 1, false}, Case{3, 1, false}, Case{5, 1, false}}) {
        TieAcrossBarline({kLow}, 1024, c.measure);
        EXPECT_EQ(FinPITie(At(c.measure, 1), 0, 1).IsEndOfSystem(c.pageView) != 0, c.atEnd)
            << c.measure << "/" << c.pageView;
        EXPECT_FALSE(FinPITie(At(static_cast<twobyte>(c.measure + 1), 0), 1, 1).IsEndOfSystem(c.pageView));
    }
}

TEST_F(FinPITieTest, ATieOutOfTheLastMeasureEndsTheSystemInEitherView) {
    SetFrame(1, 8, 0, {Note(3072), Tied({kLow}, FX_NOTE_TIE_START)});
    const FinPITie tie(At(8, 1), 0, 1);
    EXPECT_TRUE(tie.IsEndOfSystem(0));
    EXPECT_TRUE(tie.IsEndOfSystem(1));
    short start = 0;
    short end = 0;
    tie.GetPlacement(&start, &end, 0);
    EXPECT_EQ(start, FinPITie::OUTER_UNDER);
    EXPECT_EQ(end, FinPITie::INNER_UNDER + 4);
    // Earlier in the score, the same entry has a next entry and no system end.
    SetFrame(1, 7, 0, {Note(3072), Tied({kLow}, FX_NOTE_TIE_START)});
    EXPECT_FALSE(FinPITie(At(7, 1), 0, 1).IsEndOfSystem(1));
}

TEST_F(FinPITieTest, StemSidePlacementNeedsTheOptionAndAStem) {
    TieAcrossBarline({kHigh});
    FinPITie tie(At(1, 1), 0, 1);
    tie.direction = FinPITie::kDirectionFrozen | FinPITie::kDirectionUnder;  // under a down stem
    EXPECT_EQ(Placement(tie).first, FinPITie::OUTER_UNDER);
    EditTiePrefs(20, 1);
    FinPITie withPrefs(At(1, 1), 0, 1);
    withPrefs.direction = tie.direction;
    // Near end: the note flag of the stem side decides; far end: its absence does.
    EXPECT_EQ(withPrefs.GetStemTieOffsetType(0, 2, 2, 0, 1, 0x04000000), FinPITie::UNDER_STEM_SIDE);
    EXPECT_EQ(withPrefs.GetStemTieOffsetType(0, 2, 2, 0, 1, 0), FinPITie::OUTER_UNDER);
    EXPECT_EQ(withPrefs.GetStemTieOffsetType(1, 2, 2, 0, 1, 0), FinPITie::UNDER_STEM_SIDE);
    // The local bits override the preference.
    withPrefs.localBits = FinPITie::kLocalStemSide;
    EXPECT_EQ(withPrefs.GetStemTieOffsetType(1, 2, 2, 0, 1, 0), FinPITie::OUTER_UNDER);
    // A whole note has no stem beside its notehead.
    TieAcrossBarline({kHigh}, 4096);
    FinPITie whole(At(1, 1), 0, 1);
    EXPECT_EQ(whole.GetStemTieOffsetType(1, 2, 2, 0, 1, 0), FinPITie::OUTER_UNDER);
}

TEST_F(FinPITieTest, OffsetsAreStoredAbsoluteAndReturnToTheDefault) {
    TieAcrossBarline({kLow});
    EditPlacementPrefs(FinPITie::OUTER_UNDER, {4, -6, -4, -8});
    FinPITie tie(At(1, 1), 0, 1);
    EXPECT_EQ(tie.PrefsOffset(FinPITie::OUTER_UNDER, 0, 0), (fourbyte{-6} << 16) | 4);
    tie.Offset(FinPITieOffsetSpec{{2, 3}, {0, 0}}, 0, 0);
    EXPECT_EQ(tie.startH, 6);
    EXPECT_EQ(tie.startV, -3);
    EXPECT_EQ(tie.offsetFlags[0], FinPITie::kOffsetAbsolute | FinPITie::kOffsetUnder | 5);
    EXPECT_EQ(tie.offsetFlags[1], 0);  // a zero half leaves its end alone
    EXPECT_EQ(tie.EffectiveOffset(FinPITie::OUTER_UNDER, 0, 0), (fourbyte{-3} << 16) | 6);
    // Moved from the stored absolute value, back onto the default: the end is cleared.
    tie.Offset(FinPITieOffsetSpec{{-2, -3}, {0, 0}}, 0, 0);
    EXPECT_EQ(tie.startH, 0);
    EXPECT_EQ(tie.startV, 0);
    EXPECT_EQ(tie.offsetFlags[0], 0);
    EXPECT_EQ(tie.EffectiveOffset(FinPITie::OUTER_UNDER, 0, 0), tie.PrefsOffset(FinPITie::OUTER_UNDER, 0, 0));
    // From the default, a zero offset resets, a relative stored value is first converted.
    tie.endH = 5;
    tie.Offset(FinPITieOffsetSpec{{0, 0}, {1, 0}}, 0, 0);
    EXPECT_EQ(tie.endH, 2);  // -4 + 5 + 1
    tie.Offset(FinPITieOffsetSpec{}, 0, 1);
    EXPECT_EQ(tie.endH, 0);
    EXPECT_EQ(tie.offsetFlags[1], 0);
}

TEST_F(FinPITieTest, ARecordTakesEachEndsOffsetSetAndIgnoresUndeterminedEnds) {
    TieAcrossBarline({kLow});
    FinPITie tie(At(1, 1), 0, 1);
    FinPITieOffsetRecord record{};
    record.specs[FinPITie::OUTER_UNDER] = {{1, 2}, {3, 4}};
    record.specs[FinPITie::OUTER_OVER] = {{9, 9}, {9, 9}};
    tie.Offset(record, 0, 0);
    EXPECT_EQ(tie.startH, 1);
    EXPECT_EQ(tie.endV, 4);
    FinPITieOffsetHV hv{5, 5};
    twobyte h = 0;
    twobyte v = 0;
    utwobyte flags = 0;
    tie.OffsetOneEnd(FinPITie::PLACEMENT_NONE, hv, &h, &v, &flags, 0, 0, 1);
    EXPECT_EQ(h, 0);
    EXPECT_EQ(Pending(), nullptr);
    EXPECT_EQ(tie.PrefsOffset(FinPITie::PLACEMENT_NONE, 0, 0), 0);
    EXPECT_EQ(PendingText(), "No Prefs Offset for Inderterminate Placement");
}

TEST_F(FinPITieTest, OffsetTypeFlagsByPlacementAndEnd) {
    TieAcrossBarline({kLow, 2, 4});
    const FinPITie tie(At(1, 1, 1), 0, 1);
    struct Case {
        short type;
        short endPoint;
        short flag;
    };
    for (const Case c : {Case{2, 0, 6}, Case{3, 1, 5}, Case{4, 1, 13}, Case{4, 0, 14}, Case{5, 1, 11},
                         Case{5, 0, 12}, Case{0, 1, 1}, Case{1, 0, 2}}) {
        EXPECT_EQ(tie.OffsetTypeFlag(c.type, c.endPoint, 0, 1), c.flag) << c.type << "/" << c.endPoint;
    }
    const FinPITie end(At(2, 0, 1), 1, 1);
    EXPECT_EQ(end.OffsetTypeFlag(1, 0, 0, 2), 16);
    EXPECT_EQ(tie.OffsetTypeFlag(99, 0, 0, 1), 99);
    EXPECT_EQ(PendingText(), "Invalid Placement Type");
}

TEST_F(FinPITieTest, CommitStampsTheLocalBitsAndATieEndUsesItsOwnTag) {
    TieAcrossBarline({kLow});
    EditTiePrefs(30, 1);
    EditTiePrefs(22, 2);
    FinPINotePtr note = At(2, 0);
    FinPITie tie(note, 1, 1);
    EXPECT_FALSE(tie.IsLoaded());
    tie.SetHeight(30, 512);
    ASSERT_TRUE(tie.CommitForNote(note));
    ASSERT_TRUE(note.SaveTGF());
    EDTTieMods stored{};
    ASSERT_TRUE(StoredTie('E\003Te', note.EntryNumber(), stored));
    EXPECT_FALSE(StoredTie('E\003Ts', note.EntryNumber(), stored));
    ASSERT_TRUE(StoredTie('E\003Te', note.EntryNumber(), stored));
    EXPECT_EQ(stored.localBits, 0x0154 | 0x0008 | 0x0080);
    EXPECT_EQ(stored.contour[0], 512);
    EXPECT_EQ(stored.contour[1], 30);
    EXPECT_EQ(stored.mode, 0x6000);
    const FinPITie reloaded(At(2, 0), 1, 1);
    EXPECT_TRUE(reloaded.IsLoaded());
    EXPECT_EQ(reloaded.contour[3], 30);
}

TEST_F(FinPITieTest, RevertClearsPositionAndContour) {
    TieAcrossBarline({kLow});
    FinPITie tie(At(1, 1), 0, 1);
    tie.Offset(FinPITieOffsetSpec{{1, 1}, {1, 1}}, 0, 0);
    tie.SetHeight(10, 20);
    tie.RevertPositionToDefault();
    tie.RevertHeightToDefault();
    EXPECT_EQ(tie.startH | tie.endH | tie.startV | tie.endV | tie.offsetFlags[0] | tie.offsetFlags[1], 0);
    EXPECT_EQ(tie.contour[0] | tie.contour[1] | tie.contour[2] | tie.contour[3] | tie.mode, 0);
}

TEST_F(FinPITieTest, InsideTheStaffByPositionAndDirection) {
    struct Case {
        twobyte step;  // position = step - 10
        utwobyte direction;
        bool inside;
    };
    for (const Case c : {Case{6, 0, true}, Case{10, 0x0801, true}, Case{10, 0x0800, false},
                         Case{12, 0x0801, true}, Case{13, 0x0801, false}, Case{2, 0x0800, true},
                         Case{0, 0x0800, true}, Case{-1, 0x0800, false}, Case{1, 0x0801, false}}) {
        TieAcrossBarline({c.step});
        FinPITie tie(At(1, 1), 0, 1);
        tie.direction = c.direction;
        EXPECT_EQ(tie.IsTieInStaff() != 0, c.inside) << c.step << "/" << c.direction;
    }
}

TEST_F(FinPITieTest, LengthRunsToTheTiedNoteAndSpanTypeComparesTheContourSpans) {
    TieAcrossBarline({kLow});
    EMeasureMetrics mm{};
    mm.system = 1;
    mm.unscaledScale = 10000;
    mm.stretch = 10000;
    mm.width = 400;
    mm.left = 100;
    ASSERT_TRUE(FXSim_SetMeasureMetrics(m_doc, 1, 1, &mm));
    mm.left = 500;
    ASSERT_TRUE(FXSim_SetMeasureMetrics(m_doc, 1, 2, &mm));
    EEntryMetrics em{};
    em.notes[0].x = 300;
    em.notes[0].headWidth = 32;
    ASSERT_TRUE(FXSim_SetEntryMetrics(m_doc, 1, 1, EntryNumber(1, 1, 0, 1), &em));
    em.notes[0].x = 520;
    ASSERT_TRUE(FXSim_SetEntryMetrics(m_doc, 1, 2, EntryNumber(1, 2, 0, 0), &em));
    const FinPITie tie(At(1, 1), 0, 1);
    // Outer at both ends: 520 + 0.5625 x 32 - (300 + 0.4375 x 32) = 224.
    EXPECT_EQ(tie.Length(1), 224);
    EditRecord<EDTTieContourPrefs>(EDTTieContourPrefs_TAG, EDataID{}, EDTTieContourPrefs_VERSION,
                                   [](EDTTieContourPrefs& prefs) {
                                       prefs.word0 = 224;
                                       prefs.word28 = 300;
                                   });
    EXPECT_EQ(FinPITie(At(1, 1), 0, 1).SpanType(1), 0);
    EditRecord<EDTTieContourPrefs>(EDTTieContourPrefs_TAG, EDataID{}, EDTTieContourPrefs_VERSION,
                                   [](EDTTieContourPrefs& prefs) {
                                       prefs.word0 = 100;
                                       prefs.word28 = 224;
                                   });
    EXPECT_EQ(FinPITie(At(1, 1), 0, 1).SpanType(1), 2);
    EXPECT_EQ(Pending(), nullptr);
}

TEST_F(FinPITieTest, ALengthBeyondSixteenBitsIsHeldAtTheLimit) {
    TieAcrossBarline({kLow});
    EMeasureMetrics mm{};
    mm.system = 1;
    mm.unscaledScale = 10000;
    mm.stretch = 10000;
    mm.width = 400;
    ASSERT_TRUE(FXSim_SetMeasureMetrics(m_doc, 1, 1, &mm));
    ASSERT_TRUE(FXSim_SetMeasureMetrics(m_doc, 1, 2, &mm));
    EEntryMetrics em{};
    em.notes[0].headWidth = 32;
    em.notes[0].x = -40000;
    ASSERT_TRUE(FXSim_SetEntryMetrics(m_doc, 1, 1, EntryNumber(1, 1, 0, 1), &em));
    em.notes[0].x = 40000;
    ASSERT_TRUE(FXSim_SetEntryMetrics(m_doc, 1, 2, EntryNumber(1, 2, 0, 0), &em));
    EXPECT_EQ(FinPITie(At(1, 1), 0, 1).Length(1), 32767);
}

TEST_F(FinPITieTest, AZeroScaleCountsAsMissingMetrics) {
    TieAcrossBarline({kLow});
    // Metrics kept from an earlier layout whose stretch is 0: nothing may be divided by it.
    EMeasureMetrics mm{};
    mm.system = 1;
    mm.unscaledScale = 10000;
    const FinPINotePtr note = At(1, 1);
    FinPIMetricsCache::PutMeasMetInCache(note, mm);
    FinPIMetricsCache::PutEntryMetInCache(note, EEntryMetrics{});
    const FinPITie tie(note, 0, 1);
    EXPECT_EQ(tie.Length(0), 0);
    ASSERT_NE(Pending(), nullptr);
    EXPECT_EQ(Pending()->Code(), 29993);
}

TEST_F(FinPITieTest, SecondsTurnTheInnerNotesOfAChordInEveryModeButAnUnknownOne) {
    EditTiePrefs(26, 1);
    struct Case {
        twobyte low;
        twobyte middle;
        twobyte high;
        twobyte mode;
        short expected;  // of the middle note
    };
    // {0, 1, 4}: stem up, the middle note is the upper note of a second and goes over instead of under.
    // {10, 14, 15}: stem down, the middle note is the lower note of a second and goes under instead of over.
    for (const Case c : {Case{0, 1, 4, 0, FinPITie::kOver}, Case{0, 1, 4, 1, FinPITie::kOver},
                         Case{0, 1, 4, 2, FinPITie::kOver}, Case{0, 1, 4, 3, FinPITie::kUnder},
                         Case{10, 14, 15, 0, FinPITie::kUnder}, Case{10, 14, 15, 1, FinPITie::kUnder},
                         Case{10, 14, 15, 3, FinPITie::kOver}}) {
        TieAcrossBarline({c.low, c.middle, c.high});
        EditTiePrefs(24, c.mode);
        EXPECT_EQ(FinPITie(At(1, 1, 1), 0, 1).DefaultDirection(), c.expected) << c.low << "/" << c.mode;
    }
    // Without the preference the chord modes keep their own answer.
    EditTiePrefs(26, 0);
    EditTiePrefs(24, 0);
    TieAcrossBarline({0, 1, 4});
    EXPECT_EQ(FinPITie(At(1, 1, 1), 0, 1).DefaultDirection(), FinPITie::kUnder);
}

TEST_F(FinPITieTest, ATieContinuedAtASystemStartTakesItsStartFromTheSystemStartPreference) {
    // Four measures to a system: the tie from measure 4 is continued at the start of measure 5.
    TieAcrossBarline({kLow}, 1024, 4);
    EditPlacementPrefs(FinPITie::OUTER_UNDER, {4, -6, -4, -8});
    EditTiePrefs(16, 7);
    EditTiePrefs(18, 9);
    FinPITie end(At(5, 0), 1, 1);
    EXPECT_EQ(end.PrefsOffset(FinPITie::OUTER_UNDER, 0, 1), (fourbyte{-6} << 16) | 7);
    EXPECT_EQ(end.PrefsOffset(FinPITie::OUTER_UNDER, 1, 1), (fourbyte{-8} << 16) | 0xFFFC);
    // A relative start is moved from that default.
    end.Offset(FinPITieOffsetSpec{{1, 0}, {0, 0}}, 1, 0);
    EXPECT_EQ(end.startH, 8);
    EXPECT_EQ(end.startV, -6);
    // The tie start ends its system in page view only; its start keeps the placement's own default.
    const FinPITie start(At(4, 1), 0, 1);
    EXPECT_EQ(start.PrefsOffset(FinPITie::OUTER_UNDER, 0, 1), (fourbyte{-6} << 16) | 4);
    EXPECT_EQ(start.PrefsOffset(FinPITie::OUTER_UNDER, 1, 1), (fourbyte{-8} << 16) | 9);
    EXPECT_EQ(start.PrefsOffset(FinPITie::OUTER_UNDER, 1, 0), (fourbyte{-8} << 16) | 0xFFFC);
}

TEST_F(FinPITieTest, WithoutANoteEveryQueryIsNeutral) {
    const FinPITie tie(FinPINotePtr(), 0, 1);
    EXPECT_EQ(tie.Direction(), FinPITie::kUnknown);
    EXPECT_EQ(tie.DefaultDirection(), FinPITie::kUnknown);
    EXPECT_EQ(Placement(tie), std::make_pair(short{99}, short{99}));
    EXPECT_FALSE(tie.IsEndOfSystem(1));
    EXPECT_FALSE(tie.IsTieInStaff());
}

struct HiddenStaffCase {
    const char* label;
    short pageView;
    fourbyte unscaledScale;
    fourbyte stretch;
    short length;
};

// Staff 2 plays in the first system only (measures 1 to 4), and the host leaves it out of the second. The
// tie on its last note has no note to go to: it runs to the end of its measure, whose right-edge addition
// counts unscaled. Measure 4 is laid out from 100 to 500 with 20 added at its right edge, the tied note
// at 300 with a notehead 32 wide. The tie is inner (the next measure is empty), so it starts past the
// notehead less 6 and ends at the measure's end plus 20.
class FinPITieHiddenStaffTest : public FinPITieTest, public ::testing::WithParamInterface<HiddenStaffCase> {
protected:
    void TearDown() override {
        FinPIMetricsCache::InitCache();
        FinPITieTest::TearDown();
    }
};

TEST_P(FinPITieHiddenStaffTest, ATieIntoAStaffLeftOutOfTheNextSystemRunsToTheMeasuresEnd) {
    const HiddenStaffCase& c = GetParam();
    SetFrame(2, 4, 0, {Note(3072), Tied({kLow}, FX_NOTE_TIE_START)});
    SetFrame(2, 5, 0, {});
    RemoveFromSystem(2, 2);
    for (int type = FinPITie::INNER_OVER; type <= FinPITie::UNDER_STEM_SIDE; ++type) {
        EditPlacementPrefs(type, {});
    }
    EMeasureMetrics mm{};
    mm.system = 1;
    mm.unscaledScale = c.unscaledScale;
    mm.stretch = c.stretch;
    mm.width = 400;
    mm.left = 100;
    mm.rightEdgeAdd = 20;
    ASSERT_TRUE(FXSim_SetMeasureMetrics(m_doc, 2, 4, &mm));
    EEntryMetrics em{};
    em.notes[0].x = 300;
    em.notes[0].headWidth = 32;
    ASSERT_TRUE(FXSim_SetEntryMetrics(m_doc, 2, 4, EntryNumber(2, 4, 0, 1), &em));
    FinPIMetricsCache::InitCache();

    const FinPITie tie(FinPINotePtr(0, FinPIEntryPtr(1, FinPITGFPtr(2, 4, 0, 0))), 0, 1);
    ASSERT_FALSE(FinPITGFPtr(2, 5, 0, 0).IsPageViewVisible());
    EXPECT_EQ(Placement(tie), std::make_pair(short{FinPITie::INNER_UNDER}, short{FinPITie::INNER_UNDER}));
    EXPECT_EQ(tie.Length(c.pageView), c.length);
    EXPECT_EQ(Pending(), nullptr);
}

// Page view: 500 + 20 - (300 + 32) - 6. Scroll view halves the scale: 500 / 0.5 - (300 / 0.5 + 32), plus
// 20 - 6 unscaled. A stretch of 2 divides the distance, not the corrections.
INSTANTIATE_TEST_SUITE_P(Views, FinPITieHiddenStaffTest,
                         ::testing::Values(HiddenStaffCase{"PageView", 1, 10000, 10000, 182},
                                           HiddenStaffCase{"ScrollView", 0, 5000, 10000, 382},
                                           HiddenStaffCase{"StretchedScrollView", 0, 5000, 20000, 698}),
                         CaseLabel);

}  // namespace

TEST_F(FinPITieTest, TiesOfOneStepSeeATiePreferenceWrittenBetweenThem) {
    TieAcrossBarline({kLow});
    EditTiePrefs(30, 0);
    const FinPIHostAnswers::Step step;
    FinPINotePtr note = At(2, 0);
    EXPECT_EQ(FinPITie(note, 1, 1).Prefs().Ties().words16[(30 - 16) / 2], 0);
    EditTiePrefs(30, 1);
    FinPITie after(note, 1, 1);
    EXPECT_EQ(after.Prefs().Ties().words16[(30 - 16) / 2], 1);
    // The bit mirrored from the preference follows it.
    after.SetLocalBits();
    EXPECT_EQ(after.localBits & 0x0008, 0x0008);
    // A placement preference written through its wrapper reaches the next tie too.
    FinPITiePrefs prefs = after.Prefs();
    prefs.Placements().placements[FinPITie::OUTER_OVER].endV = 77;
    ASSERT_TRUE(prefs.Commit());
    EXPECT_EQ(FinPITie(note, 1, 1).Prefs().Placements().placements[FinPITie::OUTER_OVER].endV, 77);
}
