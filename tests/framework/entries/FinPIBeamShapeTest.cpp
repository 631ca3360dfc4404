#include <gtest/gtest.h>

#include <ostream>
#include <tuple>

#include "BeamFixture.h"
#include "CaseNames.h"
#include "FinPIBeamExtension.h"
#include "FinPIHostAnswers.h"
#include "FinPIHostVersion.h"
#include "FinPINotePtr.h"
#include "StemDirections.h"

namespace {

using case_names::PrintTo;

class FinPIBeamShapeTest : public BeamFixture {
protected:
    FinPIBeam Whole() const { return Group(0, static_cast<short>(m_frame.EntryCount() - 1)); }
};

struct ShapeCase {
    const char* label;
    const char* music;
    short exclude;  // slot of the entry left out, -1 none
    bool continuous;
    bool directionChange;
};

class FinPIBeamShapeCaseTest : public FinPIBeamShapeTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(FinPIBeamShapeCaseTest, InnerEntriesStayBehindTheLineOfTheEnds) {
    const ShapeCase& c = GetParam();
    Music(c.music);
    const FinPIBeam beam = Whole();
    const long exclude = c.exclude < 0 ? 0 : static_cast<long>(At(c.exclude).EntryNumber());
    EXPECT_EQ(static_cast<bool>(beam.IsContinuous(exclude)), c.continuous);
    EXPECT_EQ(static_cast<bool>(beam.HasSignificantDirectionChange()), c.directionChange);
    // The same test with what it found on the way: the group's direction and its ends' rise for it.
    const FinPIBeam::Continuity shape = beam.ContinuityOf(exclude);
    EXPECT_EQ(static_cast<bool>(shape.continuous), c.continuous);
    EXPECT_EQ(shape.dir, beam.GetStemDirection(1));
    EXPECT_EQ(shape.end - shape.start, beam.NoteSlope(shape.dir));
}

// Stems up below the middle line (steps up to 5), down above it.
INSTANTIATE_TEST_SUITE_P(
    Shapes, FinPIBeamShapeCaseTest,
    ::testing::Values(ShapeCase{"Rising", "e0 e1 e2 e3", -1, true, false},
                      ShapeCase{"InnerAboveTheHigherEnd", "e0 e4 e2 e3", -1, false, true},
                      ShapeCase{"InnerLevelWithTheHigherEnd", "e0 e3 e1 e3", -1, false, true},
                      ShapeCase{"LevelEntryLeftOut", "e0 e3 e1 e3", 1, true, true},
                      ShapeCase{"TurnsBack", "e0 e2 e1 e3", -1, true, true},
                      ShapeCase{"StandsStillBetweenDifferentEnds", "e0 e2 e2 e4", -1, true, true},
                      ShapeCase{"LevelEnds", "e2 e2 e2 e2", -1, true, false},
                      ShapeCase{"ArchBetweenLevelEnds", "e0 e2 e2 e0", -1, false, false},
                      ShapeCase{"FallingStemsDown", "e9 e8 e7 e6", -1, true, false},
                      ShapeCase{"TurnsBackStemsDown", "e9 e7 e8 e6", -1, true, true},
                      ShapeCase{"GraceNoteAboveIsLeftOut", "e0 ge4 e2 e3", -1, true, false},
                      // A group that starts with a grace note: its first timed entry may stand level with
                      // the higher end, a later one may not; untimed grace entries may.
                      ShapeCase{"FirstTimedEntryLevelWithTheHigherEnd", "ge0 e3 e1 e3", -1, true, true},
                      ShapeCase{"LaterTimedEntryLevelWithTheHigherEnd", "ge0 e1 e3 e3", -1, false, true},
                      ShapeCase{"GraceEntryLevelWithTheHigherEnd", "ge0 ge3 e1 e3", -1, true, true}),
    CaseLabel);

// A group across a barline, from an entry of measure 1 to an entry of measure 2, on cursors that own
// their frames: the walk over it reads each measure's entries as the document holds them.
struct AcrossCase {
    const char* label;
    const char* first;   // measure 1; the group starts at its slot 2
    const char* second;  // measure 2; the group ends at slot last
    short last;
    short notes;
    bool continuous;
    bool directionChange;
};

class FinPIBeamAcrossTest : public FinPIBeamShapeTest, public ::testing::WithParamInterface<AcrossCase> {};

TEST_P(FinPIBeamAcrossTest, WalksIntoTheNextMeasureAsTheDocumentHoldsIt) {
    const AcrossCase& c = GetParam();
    Music(c.first);
    ASSERT_TRUE(FXSim_SetMusic(m_doc, 1, 2, 0, c.second));
    const FinPIHostAnswers::Step step;
    const FinPIBeam beam(FinPIEntryPtr(2, FinPITGFPtr(1, 1, 0, 0)),
                         FinPIEntryPtr(c.last, FinPITGFPtr(1, 2, 0, 0)));
    ASSERT_FALSE(beam.IsSameFrame());
    EXPECT_EQ(beam.GetNumberOfNotes(), c.notes);
    EXPECT_EQ(static_cast<bool>(beam.IsContinuous(0)), c.continuous);
    EXPECT_EQ(static_cast<bool>(beam.HasSignificantDirectionChange()), c.directionChange);
    EXPECT_EQ(beam.GetStemDirection(1), kUp);
    const FinPIBeam::Continuity shape = beam.ContinuityOf(0);
    EXPECT_EQ(static_cast<bool>(shape.continuous), c.continuous);
    EXPECT_EQ(shape.dir, kUp);
    EXPECT_EQ(shape.end - shape.start, beam.NoteSlope(kUp));
    EXPECT_EQ(Pending(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Barlines, FinPIBeamAcrossTest,
    ::testing::Values(AcrossCase{"RisingOverOneEntry", "h0 q0 e0 e1", "e2 e3 h0 q0", 0, 3, true, false},
                      AcrossCase{"RisingOverFourEntries", "h0 q0 e0 e1", "e2 e3 e4 e5 h0", 3, 6, true, false},
                      AcrossCase{"InnerAboveTheHigherEndBeforeTheBarline", "h0 q0 e0 e4", "e2 e3 h0 q0", 1, 4,
                                 false, true},
                      AcrossCase{"InnerAboveTheHigherEndAfterTheBarline", "h0 q0 e0 e1", "e2 e6 e4 e5 h0", 3,
                                 6, false, true}),
    CaseLabel);

// A group across a barline whose end borrows the caller's frame of the next measure: the walk reads that
// frame as the caller holds it, as it reads a start's borrowed frame. An edit of the caller's frame (to
// slot 1 of measure 2) changes the answers at once, and once it is saved, a group on freshly loaded frames
// gives the same answers.
struct HeldEndEdit {
    const char* label;
    void (*edit)(EXENTRY& entry);
};

class FinPIBeamHeldEndTest : public FinPIBeamShapeTest, public ::testing::WithParamInterface<HeldEndEdit> {};

TEST_P(FinPIBeamHeldEndTest, TheWalkReadsTheFrameTheEndBorrows) {
    Music("h0 q0 e0 e1");
    ASSERT_TRUE(FXSim_SetMusic(m_doc, 1, 2, 0, "e2 e3 e4 e5 h0"));
    const FinPIHostAnswers::Step step;
    const FinPITGFPtr first(1, 1, 0, 0);
    const FinPITGFPtr second(1, 2, 0, 0);
    const FinPIBeam held(FinPIEntryPtr(2, first.Borrowed()), FinPIEntryPtr(3, second.Borrowed()));
    const auto answers = [](const FinPIBeam& beam) {
        const FinPIBeam::Continuity shape = beam.ContinuityOf(0);
        return std::tuple(beam.GetStemDirection(1), static_cast<bool>(shape.continuous), shape.dir,
                          static_cast<bool>(beam.HasSignificantDirectionChange()), beam.GetNumberOfNotes());
    };
    const auto fresh = [&answers] {
        return answers(
            FinPIBeam(FinPIEntryPtr(2, FinPITGFPtr(1, 1, 0, 0)), FinPIEntryPtr(3, FinPITGFPtr(1, 2, 0, 0))));
    };
    const auto before = answers(held);
    ASSERT_EQ(before, fresh());
    GetParam().edit(second.TGF()->entries[1]);
    const auto edited = answers(held);
    EXPECT_NE(edited, before);
    EXPECT_EQ(fresh(), before);
    ASSERT_TRUE(second.SaveTGF());
    EXPECT_EQ(fresh(), edited);
    EXPECT_EQ(answers(held), edited);
    EXPECT_EQ(Pending(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Edits, FinPIBeamHeldEndTest,
                         ::testing::Values(HeldEndEdit{"InnerNoteAboveTheHigherEnd",
                                                       [](EXENTRY& entry) { entry.notes[0].harmLevel = 6; }},
                                           HeldEndEdit{"StemFrozenDown",
                                                       [](EXENTRY& entry) {
                                                           entry.flags =
                                                               (entry.flags | FX_ENTRY_STEM_FROZEN) &
                                                               ~FX_ENTRY_STEM_UP;
                                                       }}),
                         CaseLabel);

struct SlopeCase {
    const char* label;
    const char* music;
    FinPIUtil::enumSTEM_DIRECTION dir;
    short slope;
};

class FinPIBeamNoteSlopeTest : public FinPIBeamShapeTest, public ::testing::WithParamInterface<SlopeCase> {};

TEST_P(FinPIBeamNoteSlopeTest, RunsFromTheFirstEntrysStemSideNoteToTheLasts) {
    Music(GetParam().music);
    EXPECT_EQ(Whole().NoteSlope(GetParam().dir), GetParam().slope);
}

// Chords: the stem-side note is the top one with stems up and the bottom one with stems down. The group's
// own direction is up below the middle line.
INSTANTIATE_TEST_SUITE_P(Slopes, FinPIBeamNoteSlopeTest,
                         ::testing::Values(SlopeCase{"Rising", "e0 e1 e3", kUp, 3},
                                           SlopeCase{"Falling", "e9 e8 e6", kDown, -3},
                                           SlopeCase{"Level", "e2 e5 e2", kUp, 0},
                                           SlopeCase{"ChordsStemsUp", "e0,4 e1 e2,3", kUp, -1},
                                           SlopeCase{"ChordsStemsDown", "e0,4 e1 e2,3", kDown, 2},
                                           SlopeCase{"ChordsOwnDirection", "e0,4 e1 e2,3", kOwn, -1}),
                         CaseLabel);

TEST_F(FinPIBeamShapeTest, TheSlopeIsThePreferenceUnlessSomethingAsksForFlatBeams) {
    SetPrefWord(20, 0, 7);
    Music("e0 e3");
    EXPECT_EQ(Whole().EffectiveBeamSlope(), 7);

    m_frame.TGF()->entries[0].secondFlags |= 0x0200;
    EXPECT_EQ(Whole().EffectiveBeamSlope(), 0);
    FinPIHostVersion::value = 0x03FF0000;
    EXPECT_EQ(Whole().EffectiveBeamSlope(), 7);
    FinPIHostVersion::value = 0x11000000;
    m_frame.TGF()->entries[0].secondFlags = 0;

    EditStaff(1, [](EDTStaffSpec2012& spec) { spec.flags |= 0x4000; });
    EXPECT_EQ(Whole().EffectiveBeamSlope(), 0);
    EditStaff(1, [](EDTStaffSpec2012& spec) { spec.flags &= static_cast<utwobyte>(~0x4000); });

    SetBeamStyle(1);
    EXPECT_EQ(Whole().EffectiveBeamSlope(), 0);
}

// A group reads the beam preferences as the document holds them when it is made, inside a step too, where
// every group reads the same while no preference is written.
struct PrefsCase {
    const char* label;
    // The word written after the first group is made: word of preference block (none for block 0).
    short block;
    int word;
    twobyte value;
    twobyte slope;
    long width;
};

class FinPIBeamPrefsTest : public FinPIBeamShapeTest, public ::testing::WithParamInterface<PrefsCase> {};

TEST_P(FinPIBeamPrefsTest, AGroupMadeAfterAPreferenceIsWrittenReadsIt) {
    SetPrefWord(20, 0, 7);
    SetPrefWord(62, 5, 640);
    Music("e0 e3");
    const FinPIHostAnswers::Step step;
    ASSERT_EQ(Whole().EffectiveBeamSlope(), 7);
    ASSERT_EQ(Whole().BeamWidth(), 640);
    if (GetParam().block != 0) {
        SetPrefWord(GetParam().block, GetParam().word, GetParam().value);
    }
    const FinPIBeam group = Whole();
    EXPECT_EQ(group.EffectiveBeamSlope(), GetParam().slope);
    EXPECT_EQ(group.BeamWidth(), GetParam().width);
    EXPECT_EQ(Pending(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Preferences, FinPIBeamPrefsTest,
                         ::testing::Values(PrefsCase{"nothing written", 0, 0, 0, 7, 640},
                                           PrefsCase{"slope", 20, 0, 3, 3, 640},
                                           PrefsCase{"flat beam style", 41, 0, 1, 0, 640},
                                           PrefsCase{"width", 62, 5, 960, 7, 960}),
                         CaseLabel);

TEST_F(FinPIBeamShapeTest, AGroupOfAnotherDocumentReadsThatDocumentsPreferences) {
    SetPrefWord(20, 0, 7);
    Music("e0 e3");
    const utwobyte other = NewDocument();
    SetPrefWord(20, 0, 2);
    ASSERT_TRUE(FXSim_SetMusic(other, 1, 1, 0, "e0 e3"));
    ASSERT_TRUE(FXSim_SetCurrentDocument(m_doc));
    const FinPIHostAnswers::Step step;
    ASSERT_EQ(Whole().EffectiveBeamSlope(), 7);
    const FinPITGFPtr frame(1, 1, 0, static_cast<short>(other));
    EXPECT_EQ(FinPIBeam(FinPIEntryPtr(0, frame), FinPIEntryPtr(1, frame)).EffectiveBeamSlope(), 2);
    EXPECT_EQ(Whole().EffectiveBeamSlope(), 7);
    EXPECT_EQ(Pending(), nullptr);
}

// The two halves the Tosquel plug-in draws for a beam across a system break: at a system's end a group
// reaching the measure's end, at the next system's start a group starting the measure. Each half stands
// in for the other with an invisible copy of the other half's entry (custom stem without a shape, blank
// notehead) or with a beam extension past its outer end.
class FinPIBeamSystemBreakTest : public FinPIBeamShapeTest {
public:
    void CustomStem(short slot, twobyte shape) {
        EDTCustomStemMods stem{};
        stem.shape = shape;
        AttachMarked(slot, CustomStemUp_TAG, stem);
    }
    void Invisible(short slot) {
        CustomStem(slot, 0);
        ASSERT_TRUE(FinPINotePtr(0, At(slot)).SetNoteheadTo(32));
        ASSERT_TRUE(m_frame.SaveTGF());
    }
    void Extension(short slot, twobyte left, twobyte right, utwobyte flags) {
        EDTBeamExtension extension{};
        extension.left = left;
        extension.right = right;
        extension.flags = flags;
        AttachMarked(slot, BeamExtensionUp_TAG, extension, FX_ENTRY_BEAM_EXTENSION);
    }
};

struct BreakCase {
    const char* label;
    const char* music;
    short first, last;
    void (*setup)(FinPIBeamSystemBreakTest&);
    bool halfOfABreak;
};

class FinPIBeamBreakCaseTest : public FinPIBeamSystemBreakTest,
                               public ::testing::WithParamInterface<BreakCase> {};

TEST_P(FinPIBeamBreakCaseTest, RecognisesTheHalvesOfABeamAcrossASystemBreak) {
    const BreakCase& c = GetParam();
    Music(c.music);
    c.setup(*this);
    EXPECT_EQ(static_cast<bool>(Group(c.first, c.last).IsBeamOverSystemBreak(kOwn)), c.halfOfABreak);
}

constexpr utwobyte kBreaks = 0x0800;

INSTANTIATE_TEST_SUITE_P(
    Halves, FinPIBeamBreakCaseTest,
    ::testing::Values(BreakCase{"InvisibleCopyStartsTheSystem", "e0 e0 q0 h0", 0, 1,
                                [](auto& fixture) { fixture.Invisible(0); }, true},
                      BreakCase{"InvisibleEntryOfAnotherPitch", "e0 e1 q0 h0", 0, 1,
                                [](auto& fixture) { fixture.Invisible(0); }, false},
                      BreakCase{"InvisibleCopyInALongerGroup", "e0 e0 e0 e0 h0", 0, 2,
                                [](auto& fixture) { fixture.Invisible(0); }, false},
                      BreakCase{"BothEndsWithCustomStems", "e0 e0 q0 h0", 0, 1,
                                [](auto& fixture) {
                                    fixture.Invisible(0);
                                    fixture.CustomStem(1, 0);
                                },
                                false},
                      BreakCase{"CustomStemWithAShape", "e0 e0 q0 h0", 0, 1,
                                [](auto& fixture) {
                                    fixture.CustomStem(0, 5);
                                    fixture.Extension(0, -24, 0, kBreaks);
                                },
                                false},
                      BreakCase{"CustomStemOfNoShapeGoesOn", "e0 e0 q0 h0", 0, 1,
                                [](auto& fixture) {
                                    fixture.CustomStem(0, static_cast<twobyte>(0xFFFF));
                                    fixture.Extension(0, -24, 0, kBreaks);
                                },
                                true},
                      BreakCase{"ExtensionLeftOfTheSystemsFirstGroup", "e0 e1 q0 h0", 0, 1,
                                [](auto& fixture) { fixture.Extension(0, -24, 0, kBreaks); }, true},
                      BreakCase{"ExtensionTheWrongWay", "e0 e1 q0 h0", 0, 1,
                                [](auto& fixture) { fixture.Extension(0, 24, 0, kBreaks); }, false},
                      BreakCase{"ExtensionThatDoesNotBreak", "e0 e1 q0 h0", 0, 1,
                                [](auto& fixture) { fixture.Extension(0, -24, 0, 0x0200); }, false},
                      BreakCase{"ExtensionRightOfTheSystemsLastGroup", "h0 q0 e0 e1", 2, 3,
                                [](auto& fixture) { fixture.Extension(2, 0, 24, kBreaks); }, true},
                      BreakCase{"RestsBeforeTheGroup", "er e0 e1 e2 h0", 1, 2,
                                [](auto& fixture) { fixture.Extension(1, -24, 0, kBreaks); }, true},
                      BreakCase{"RestsAfterTheGroup", "h0 e0 e1 er er", 1, 2,
                                [](auto& fixture) { fixture.Extension(1, 0, 24, kBreaks); }, true},
                      BreakCase{"ANoteBeforeTheGroup", "e0 e0 e1 e2 h0", 1, 2,
                                [](auto& fixture) { fixture.Extension(1, -24, 24, kBreaks); }, false},
                      BreakCase{"ARestThatStartsABeamBeforeTheGroup", "sr qr s0 e1 h0", 2, 3,
                                [](auto& fixture) { fixture.Extension(2, -24, 0, kBreaks); }, false},
                      // A rest at the measure's start, or one reaching its end, counts even when it starts
                      // a beam of its own (a quarter rest does).
                      BreakCase{"ARestStartingTheMeasureAndABeam", "qr e0 e1 h0", 1, 2,
                                [](auto& fixture) { fixture.Extension(1, -24, 0, kBreaks); }, true},
                      BreakCase{"ARestEndingTheMeasureThatStartsABeam", "h0 e0 e1 qr", 1, 2,
                                [](auto& fixture) { fixture.Extension(1, 0, 24, kBreaks); }, true},
                      BreakCase{"ARestThatStartsABeamAfterTheGroup", "q0 e0 e1 qr er er", 1, 2,
                                [](auto& fixture) { fixture.Extension(1, 0, 24, kBreaks); }, false}),
    CaseLabel);

}  // namespace
