/*
 * Exercises copying, clearing and caching of many detail kinds at once through FinPIEntryPtr's
 * CopyEntryDetails, ClearEntryDetails and CacheEntryDetails, where the first mask word picks the
 * kinds. The fixture builds a fully decorated entry, with one record under each tag of kAllTags,
 * next to a plain one. TagsOn reports the tags an entry holds, so each case can compare against an
 * ordered list. Parameterized suites cover each kind alone, masks that select nothing, flag-only
 * kinds, the position offset, ties held in note flags and in records, the tuplet-changed report, a
 * failing step, a cache carried into another document, and smart-shape mark kinds supplied as
 * builders through FinPIEntryDetailRows.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <vector>

#include "CaseNames.h"
#include "DetailsTest.h"
#include "FXSim.h"
#include "FinPIBeamExtension.h"
#include "FinPIEntryDetailMask.h"
#include "FinPIEntryDetailRows.h"
#include "FinPIViriziCache.h"
#include "StemDirections.h"

namespace {

using case_names::PrintTo;

constexpr EXTAG kTieEndTag = 'E\003Te';
constexpr EXTAG kEntryMarkTag = 'edEx';
constexpr EXTAG kLyricMarkTag = 'edLx';

// Every tag a fully decorated entry carries, with its stem up.
const std::vector<EXTAG> kAllTags = {
    kTupletTag,
    EDTArticulation_TAG,
    EDTStaffExpression_TAG,
    'edve',
    'edch',
    'edse',
    EDTCrossStaff_TAG,
    PrimaryBeamUp_TAG,
    SecondaryBeamUp_TAG,
    EDTSecondaryBeamBreak_TAG,
    BeamExtensionUp_TAG,
    UnbeamedStem_TAG,
    BeamedStem_TAG,
    CustomStemUp_TAG,
    BEAMSTUB_TAG,
    EDTAccidentalMods2012_TAG,
    EDTNoteheadMods2012_TAG,
    kTieStartTag,
    kTieEndTag,
    EDTDotMods_TAG,
};

// Sets the first 16-bit word of a zeroed record, which makes it nonempty and tells it apart from
// others of its type.
template <class EDT>
EDT FirstWord(twobyte value) {
    EDT record{};
    *reinterpret_cast<twobyte*>(&record) = value;
    return record;
}

// Writes words 0 and 1 of a zeroed record. For EDTTieMods these read back as noteID and startH, as
// the tie tests check.
template <class EDT>
EDT ForNote(twobyte noteID, twobyte second) {
    EDT record{};
    auto* words = reinterpret_cast<twobyte*>(&record);
    words[0] = noteID;
    words[1] = second;
    return record;
}

// A complete tuplet record. TupletOfEntry checks its count of 3 after a copy through the cache.
EDTTuplet2005 Triplet() {
    EDTTuplet2005 record{};
    record.count = 3;
    record.duration = 512;
    record.refCount = 2;
    record.refDuration = 512;
    return record;
}

EDTBeamAltRecord BeamAlt() {
    EDTBeamAltRecord record{};
    record.startAdjust = 10;
    record.width = -1;
    return record;
}

class FinPIEntryDetailsByMaskTest : public DetailsTest {
protected:
    // A one-note entry with a record of every kind (stem frozen up), then a plain one-note entry.
    static EXENTRY Decorated() {
        // The flag words announce every kind, including the expressions bit in the second word.
        // The single note is flagged cross-staff and tied at both ends, so the note-based kinds
        // have a note to belong to.
        EXENTRY entry = Note(1024, {0},
                             kFrozenUp | FX_ENTRY_TUPLET_START | FX_ENTRY_ARTICULATIONS | FX_ENTRY_LYRICS |
                                 FX_ENTRY_CROSS_STAFF | FX_ENTRY_STEM_DETAILS | FX_ENTRY_BEAM_BREAKS |
                                 FX_ENTRY_BEAM_EXTENSION | FX_ENTRY_NOTE_DETAILS | FX_ENTRY_SPECIAL_ALTS);
        entry.secondFlags = FX_ENTRY2_EXPRESSIONS;
        entry.notes[0].flags = FX_NOTE_CROSS_STAFF | FX_NOTE_TIE_START | FX_NOTE_TIE_END;
        return entry;
    }
    // One record under each tag of kAllTags. The note-based records use note ID 1, the one note of
    // the decorated entry.
    void Decorate(short slot) const {
        Attach(slot, kTupletTag, Triplet(), EDTTuplet2005_VERSION);
        Attach(slot, EDTArticulation_TAG, FirstWord<EDTArticulation>(3));
        Attach(slot, EDTStaffExpression_TAG, FirstWord<EDTStaffExpression>(4));
        Attach(slot, 'edve', FirstWord<EDTLyric>(1));
        Attach(slot, 'edch', FirstWord<EDTLyric>(2));
        Attach(slot, 'edse', FirstWord<EDTLyric>(3));
        Attach(slot, EDTCrossStaff_TAG, ForNote<EDTCrossStaff>(1, 2));
        Attach(slot, PrimaryBeamUp_TAG, BeamAlt());
        Attach(slot, SecondaryBeamUp_TAG, BeamAlt());
        Attach(slot, EDTSecondaryBeamBreak_TAG, FirstWord<EDTSecondaryBeamBreak>(1));
        EDTBeamExtension extension{};
        extension.left = 5;
        extension.flags = 0x0200;
        Attach(slot, BeamExtensionUp_TAG, extension);
        Attach(slot, UnbeamedStem_TAG, FirstWord<STHG>(7));
        Attach(slot, BeamedStem_TAG, FirstWord<STHG>(8));
        Attach(slot, CustomStemUp_TAG, FirstWord<EDTCustomStemMods>(3));
        Attach(slot, BEAMSTUB_TAG, FirstWord<BEAMSTUB>(1));
        Attach(slot, EDTAccidentalMods2012_TAG, ForNote<EDTAccidentalMods2012>(1, 80));
        Attach(slot, EDTNoteheadMods2012_TAG, ForNote<EDTNoteheadMods2012>(1, 90), 0x06000000);
        Attach(slot, kTieStartTag, ForNote<EDTTieMods>(1, 5));
        Attach(slot, kTieEndTag, ForNote<EDTTieMods>(1, 6));
        Attach(slot, EDTDotMods_TAG, ForNote<EDTDotMods>(1, 3));
    }
    // The decorated entry at slot 0 and a plain one, stem frozen up, at slot 1.
    void DecoratedAndPlain() {
        SetFrame(1, 1, 0, {Decorated(), Note(1024, {0}, kFrozenUp)});
        Load();
        Decorate(0);
    }
    // The tags of kAllTags that have exactly one record on the entry at slot.
    std::vector<EXTAG> TagsOn(short slot) const {
        std::vector<EXTAG> tags;
        for (const EXTAG tag : kAllTags) {
            const std::size_t count = Count(slot, tag);
            EXPECT_LE(count, 1u) << "tag " << tag;
            if (count == 1) {
                tags.push_back(tag);
            }
        }
        return tags;
    }
    // Keeps kAllTags' order, so the result compares equal to a TagsOn list.
    static std::vector<EXTAG> AllBut(const std::vector<EXTAG>& removed) {
        std::vector<EXTAG> tags;
        std::copy_if(kAllTags.begin(), kAllTags.end(), std::back_inserter(tags), [&](EXTAG tag) {
            return std::find(removed.begin(), removed.end(), tag) == removed.end();
        });
        return tags;
    }
};

struct KindCase {
    const char* label;
    FLAG_32 mask;
    std::vector<EXTAG> tags;
};

class FinPIEntryDetailsByMaskKindTest : public FinPIEntryDetailsByMaskTest,
                                        public ::testing::WithParamInterface<KindCase> {};

// Copying one kind gives the plain target exactly that kind's tags. The source keeps every tag, so
// the copy does not move records away.
TEST_P(FinPIEntryDetailsByMaskKindTest, CopyMovesTheKindsOfTheMaskAndNoOthers) {
    const KindCase& c = GetParam();
    DecoratedAndPlain();
    FinPIEntryPtr source = At(0);
    FinPIEntryPtr target = At(1);
    tbool entryChanged = 0;
    // The arguments after the source are the create and same-entry-type flags, then the
    // tuplet-changed and entry-changed outputs; a null output is allowed.
    ASSERT_TRUE(target.CopyEntryDetails(c.mask, 0, source, 1, 0, nullptr, &entryChanged));
    EXPECT_EQ(TagsOn(1), c.tags);
    EXPECT_TRUE(entryChanged);
    EXPECT_EQ(TagsOn(0), kAllTags);
}

// Clearing one kind removes exactly its tags and leaves all the others on the entry.
TEST_P(FinPIEntryDetailsByMaskKindTest, ClearRemovesTheKindsOfTheMaskAndNoOthers) {
    const KindCase& c = GetParam();
    DecoratedAndPlain();
    FinPIEntryPtr entry = At(0);
    tbool entryChanged = 0;
    ASSERT_TRUE(entry.ClearEntryDetails(c.mask, 0, nullptr, &entryChanged));
    EXPECT_EQ(TagsOn(0), AllBut(c.tags));
    EXPECT_TRUE(entryChanged);
}

// The lyrics kind covers three tags. The last case sets every bit of 0x01FFFFFF except the
// tagged-ties-only option, and so reaches every tag.
INSTANTIATE_TEST_SUITE_P(
    Kinds, FinPIEntryDetailsByMaskKindTest,
    ::testing::Values(KindCase{"Tuplets", kDetailTuplets, {kTupletTag}},
                      KindCase{"Articulations", kDetailArticulations, {EDTArticulation_TAG}},
                      KindCase{"Expressions", kDetailExpressions, {EDTStaffExpression_TAG}},
                      KindCase{"Lyrics", kDetailLyrics, {'edve', 'edch', 'edse'}},
                      KindCase{"CrossStaff", kDetailCrossStaff, {EDTCrossStaff_TAG}},
                      KindCase{"PrimaryBeam", kDetailPrimaryBeamAlts, {PrimaryBeamUp_TAG}},
                      KindCase{"SecondaryBeams", kDetailSecondaryBeamAlts, {SecondaryBeamUp_TAG}},
                      KindCase{"BeamBreaks", kDetailSecondaryBeamBreaks, {EDTSecondaryBeamBreak_TAG}},
                      KindCase{"BeamExtension", kDetailBeamExtensions, {BeamExtensionUp_TAG}},
                      KindCase{"UnbeamedStem", kDetailStemAlts, {UnbeamedStem_TAG}},
                      KindCase{"BeamedStem", kDetailBeamedStemAlts, {BeamedStem_TAG}},
                      KindCase{"CustomStem", kDetailCustomStems, {CustomStemUp_TAG}},
                      KindCase{"BeamStub", kDetailBeamStubDirection, {BEAMSTUB_TAG}},
                      KindCase{"Accidentals", kDetailAccidentalMods, {EDTAccidentalMods2012_TAG}},
                      KindCase{"Noteheads", kDetailNoteheadMods, {EDTNoteheadMods2012_TAG}},
                      KindCase{"TieStarts", kDetailTieStarts, {kTieStartTag}},
                      KindCase{"TieEnds", kDetailTieEnds, {kTieEndTag}},
                      KindCase{"Dots", kDetailDotAlts, {EDTDotMods_TAG}},
                      KindCase{"EverythingOnAnyNote", 0x01FFFFFF & ~kDetailTaggedTiesOnly, kAllTags}),
    CaseLabel);

struct NothingCase {
    const char* label;
    FLAG_32 mask;
    FLAG_32 secondMask;
};

class FinPIEntryDetailsByMaskNothingTest : public FinPIEntryDetailsByMaskTest,
                                           public ::testing::WithParamInterface<NothingCase> {};

// Masks that select no kind leave the tags, both flag words and both change reports untouched on
// either entry.
TEST_P(FinPIEntryDetailsByMaskNothingTest, AMaskWithoutKindsChangesNothing) {
    const NothingCase& c = GetParam();
    DecoratedAndPlain();
    FinPIEntryPtr source = At(0);
    FinPIEntryPtr target = At(1);
    const EXENTRY before = Held(0);
    tbool tupletChanged = 0;
    tbool entryChanged = 0;
    ASSERT_TRUE(target.CopyEntryDetails(c.mask, c.secondMask, source, 1, 0, &tupletChanged, &entryChanged));
    ASSERT_TRUE(source.ClearEntryDetails(c.mask, c.secondMask, &tupletChanged, &entryChanged));
    EXPECT_TRUE(TagsOn(1).empty());
    EXPECT_EQ(Flags(1), FX_ENTRY_NOTE | kFrozenUp);
    EXPECT_EQ(TagsOn(0), kAllTags);
    EXPECT_EQ(Flags(0), before.flags);
    EXPECT_EQ(SecondFlags(0), before.secondFlags);
    EXPECT_FALSE(tupletChanged);
    EXPECT_FALSE(entryChanged);
}

// The lone modifier bits select nothing by themselves. A second mask with every bit set changes
// nothing, which shows the second word is not read for these kinds.
INSTANTIATE_TEST_SUITE_P(Masks, FinPIEntryDetailsByMaskNothingTest,
                         ::testing::Values(NothingCase{"None", 0, 0}, NothingCase{"UnusedBit", 0x10, 0},
                                           NothingCase{"LyricShapesAlone", kDetailLyricSmartShapes, 0},
                                           NothingCase{"TaggedTiesAlone", kDetailTaggedTiesOnly, 0},
                                           NothingCase{"SecondMaskIsNotRead", 0, 0x01FFFFFF}),
                         CaseLabel);

struct FlagCase {
    const char* label;
    FLAG_32 mask;
    FLAG_32 source;   // flags of the source entry
    FLAG_32 target;   // flags of the target entry
    FLAG_32 copied;   // the target's flags after the copy
    FLAG_32 cleared;  // the source's flags after a clear
};

class FinPIEntryDetailsByMaskFlagTest : public FinPIEntryDetailsByMaskTest,
                                        public ::testing::WithParamInterface<FlagCase> {};

// Flag-only kinds: the copy sets the target's flags to c.copied, and entryChanged is set only when
// that differs from the target's flags. Clearing then removes only the mask's bits from the
// source.
TEST_P(FinPIEntryDetailsByMaskFlagTest, FlagKindsCopyAndClearTheirBits) {
    const FlagCase& c = GetParam();
    SetFrame(1, 1, 0, {Note(1024, {0}, c.source), Note(1024, {0}, c.target)});
    Load();
    FinPIEntryPtr source = At(0);
    FinPIEntryPtr target = At(1);
    tbool entryChanged = 0;
    ASSERT_TRUE(target.CopyEntryDetails(c.mask, 0, source, 1, 0, nullptr, &entryChanged));
    EXPECT_EQ(Flags(1), FX_ENTRY_NOTE | c.copied);
    EXPECT_EQ(entryChanged, c.copied != c.target);
    ASSERT_TRUE(source.ClearEntryDetails(c.mask, 0, nullptr, nullptr));
    EXPECT_EQ(Flags(0), FX_ENTRY_NOTE | c.cleared);
}

// "FreeSourceLeavesTheTarget": a source without stem bits leaves the target frozen up.
// "OneOfThePair": 0x08 copied onto 0x10 gives 0x18, so the pair bits are added, not replaced.
// "FlagPairLeavesTheStem": clearing the pair keeps kFrozenUp on the source.
INSTANTIATE_TEST_SUITE_P(
    Flags, FinPIEntryDetailsByMaskFlagTest,
    ::testing::Values(
        FlagCase{"FrozenDownOntoFree", kDetailFrozenStem, FX_ENTRY_STEM_FROZEN, 0, FX_ENTRY_STEM_FROZEN, 0},
        FlagCase{"FrozenDownOntoFrozenUp", kDetailFrozenStem, FX_ENTRY_STEM_FROZEN, kFrozenUp,
                 FX_ENTRY_STEM_FROZEN, 0},
        FlagCase{"FrozenUpOntoFrozenDown", kDetailFrozenStem, kFrozenUp, FX_ENTRY_STEM_FROZEN, kFrozenUp, 0},
        FlagCase{"FreeSourceLeavesTheTarget", kDetailFrozenStem, 0, kFrozenUp, kFrozenUp, 0},
        FlagCase{"FlagPair", kDetailFlags10And08, 0x18, 0, 0x18, 0},
        FlagCase{"OneOfThePair", kDetailFlags10And08, 0x08, 0x10, 0x18, 0},
        FlagCase{"FlagPairLeavesTheStem", kDetailFlags10And08, 0x18 | kFrozenUp, 0, 0x18, kFrozenUp}),
    CaseLabel);

struct CursorCase {
    const char* label;
    bool owning;  // the target cursor holds its own copy of the frame
};

class FinPIEntryDetailsByMaskCursorTest : public FinPIEntryDetailsByMaskTest,
                                          public ::testing::WithParamInterface<CursorCase> {};

// The kinds after the stem step see the stem the copy gave the caller's cursor, saved or not.
TEST_P(FinPIEntryDetailsByMaskCursorTest, ACopiedFrozenStemPutsTwoTagKindsUnderItsTags) {
    EXENTRY source = Note(1024, {0}, FX_ENTRY_STEM_FROZEN | FX_ENTRY_BEAM_EXTENSION);
    SetFrame(1, 1, 0, {source, Note(1024, {0})});
    Load();
    EDTBeamExtension extension{};
    extension.right = 6;
    extension.flags = 0x0200;
    Attach(0, BeamExtensionDown_TAG, extension);
    // The owning case builds a cursor with its own copy of the frame; the borrowing case uses the
    // fixture's frame.
    FinPIEntryPtr target = GetParam().owning ? FinPIEntryPtr(1, FinPITGFPtr(1, 1, 0, 0)) : At(1);
    ASSERT_EQ(target.OwnsTGF(), GetParam().owning);
    // The free target's stem points up, so a record that ends under the down tag can only have
    // taken the direction the copy gave.
    ASSERT_EQ(FinPIBeamExtension(target, -1).ExTag(0), static_cast<unsigned long>(BeamExtensionUp_TAG))
        << "the free target's own stem must point up for this test";

    tbool entryChanged = 0;
    // The source is frozen with no up bit, so its stem is down. The stem step runs before the
    // beam-extension step, whose record therefore lands under the down tag.
    ASSERT_TRUE(target.CopyEntryDetails(kDetailFrozenStem | kDetailBeamExtensions, 0, At(0), 1, 0, nullptr,
                                        &entryChanged));
    // The flags are read through the caller's cursor, which in the owning case holds its own
    // frame.
    EXPECT_EQ(target.Entry()->flags & (FX_ENTRY_STEM_FROZEN | FX_ENTRY_STEM_UP | FX_ENTRY_BEAM_EXTENSION),
              FX_ENTRY_STEM_FROZEN | FX_ENTRY_BEAM_EXTENSION);
    EXPECT_EQ(Count(1, BeamExtensionDown_TAG), 1u);
    EXPECT_EQ(Count(1, BeamExtensionUp_TAG), 0u);
    EXPECT_TRUE(entryChanged);
}

INSTANTIATE_TEST_SUITE_P(Cursors, FinPIEntryDetailsByMaskCursorTest,
                         ::testing::Values(CursorCase{"Borrowing", false}, CursorCase{"Owning", true}),
                         CaseLabel);

struct OffsetCase {
    const char* label;
    bool sourceIsNote;
    bool targetIsNote;
    bool copied;
};

class FinPIEntryDetailsByMaskOffsetTest : public FinPIEntryDetailsByMaskTest,
                                          public ::testing::WithParamInterface<OffsetCase> {};

// The position offset is copied only between two notes or two rests; otherwise the target keeps
// -12 and no change is reported. Clearing sets it to 0 and reports a change in every case.
TEST_P(FinPIEntryDetailsByMaskOffsetTest, TheOffsetIsCopiedOnlyBetweenEntriesOfOneType) {
    const OffsetCase& c = GetParam();
    EXENTRY source = c.sourceIsNote ? Note(1024) : Rest(1024);
    source.posOffset = 36;
    EXENTRY target = c.targetIsNote ? Note(1024) : Rest(1024);
    target.posOffset = -12;
    SetFrame(1, 1, 0, {source, target});
    Load();
    FinPIEntryPtr entry = At(1);
    tbool entryChanged = 0;
    ASSERT_TRUE(entry.CopyEntryDetails(kDetailPositionOffset, 0, At(0), 1, 0, nullptr, &entryChanged));
    EXPECT_EQ(Held(1).posOffset, c.copied ? 36 : -12);
    EXPECT_EQ(entryChanged, c.copied);

    entryChanged = 0;
    ASSERT_TRUE(entry.ClearEntryDetails(kDetailPositionOffset, 0, nullptr, &entryChanged));
    EXPECT_EQ(Held(1).posOffset, 0);
    EXPECT_TRUE(entryChanged);
}

INSTANTIATE_TEST_SUITE_P(Types, FinPIEntryDetailsByMaskOffsetTest,
                         ::testing::Values(OffsetCase{"NoteOntoNote", true, true, true},
                                           OffsetCase{"RestOntoRest", false, false, true},
                                           OffsetCase{"RestOntoNote", false, true, false},
                                           OffsetCase{"NoteOntoRest", true, false, false}),
                         CaseLabel);

struct TieClearCase {
    const char* label;
    FLAG_32 mask;
    bool withAlteration;
    FLAG_32 noteFlagsAfter;
};

class FinPIEntryDetailsByMaskTieTest : public FinPIEntryDetailsByMaskTest,
                                       public ::testing::WithParamInterface<TieClearCase> {};

// Clearing tie starts removes the tie records and FX_ENTRY_SPECIAL_ALTS. It also removes
// FX_NOTE_TIE_START from the notes unless kDetailTaggedTiesOnly is set.
TEST_P(FinPIEntryDetailsByMaskTieTest, ClearingTieStartsTakesTheTiesUnlessTaggedOnly) {
    const TieClearCase& c = GetParam();
    EXENTRY chord = Note(1024, {0, 2}, c.withAlteration ? FX_ENTRY_SPECIAL_ALTS : 0);
    chord.notes[0].flags = FX_NOTE_TIE_START;
    chord.notes[1].flags = FX_NOTE_TIE_START;
    SetFrame(1, 1, 0, {chord});
    Load();
    if (c.withAlteration) {
        Attach(0, kTieStartTag, ForNote<EDTTieMods>(2, 9));
    }
    FinPIEntryPtr entry = At(0);
    tbool entryChanged = 0;
    ASSERT_TRUE(entry.ClearEntryDetails(c.mask, 0, nullptr, &entryChanged));
    EXPECT_EQ(Count(0, kTieStartTag), 0u);
    EXPECT_EQ(NoteFlags(0, 0), c.noteFlagsAfter);
    EXPECT_EQ(NoteFlags(0, 1), c.noteFlagsAfter);
    EXPECT_EQ(Flags(0) & FX_ENTRY_SPECIAL_ALTS, 0u);
    // A change is reported when a record was removed or the note flags were cleared. The
    // tagged-only case without a record changes nothing.
    EXPECT_EQ(entryChanged, c.withAlteration || c.noteFlagsAfter == 0);
}

INSTANTIATE_TEST_SUITE_P(
    Ties, FinPIEntryDetailsByMaskTieTest,
    ::testing::Values(TieClearCase{"AlterationAndTies", kDetailTieStarts, true, 0},
                      TieClearCase{"TiesWithoutAlteration", kDetailTieStarts, false, 0},
                      TieClearCase{"TaggedOnlyKeepsTheTies", kDetailTieStarts | kDetailTaggedTiesOnly, true,
                                   FX_NOTE_TIE_START},
                      TieClearCase{"TaggedOnlyWithoutAlteration", kDetailTieStarts | kDetailTaggedTiesOnly,
                                   false, FX_NOTE_TIE_START}),
    CaseLabel);

// With kDetailTaggedTiesOnly, only the record for note 1 is copied, because only the target's
// first note is tied; the second note stays untied and gets no record.
TEST_F(FinPIEntryDetailsByMaskTest, TieAlterationsCopiedOnTiedNotesOnlyAddNoTies) {
    EXENTRY source = Note(1024, {0, 2}, FX_ENTRY_SPECIAL_ALTS);
    source.notes[0].flags = FX_NOTE_TIE_START;
    source.notes[1].flags = FX_NOTE_TIE_START;
    EXENTRY halfTied = Note(1024, {0, 2});
    halfTied.notes[0].flags = FX_NOTE_TIE_START;
    SetFrame(1, 1, 0, {source, halfTied, halfTied});
    Load();
    Attach(0, kTieStartTag, ForNote<EDTTieMods>(1, 7));
    Attach(0, kTieStartTag, ForNote<EDTTieMods>(2, 8));
    FinPIEntryPtr tiedOnly = At(1);
    ASSERT_TRUE(tiedOnly.CopyEntryDetails(kDetailTieStarts | kDetailTaggedTiesOnly, 0, At(0), 1, 0, nullptr,
                                          nullptr));
    const auto records = Records<EDTTieMods>(1, kTieStartTag);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].noteID, 1);
    EXPECT_EQ(records[0].startH, 7);
    EXPECT_EQ(NoteFlags(1, 0), FX_NOTE_TIE_START);
    EXPECT_EQ(NoteFlags(1, 1), 0u);
    // Without the option the untied note is tied and altered too.
    FinPIEntryPtr every = At(2);
    // Without the option, both records are copied and the second note gets FX_NOTE_TIE_START.
    ASSERT_TRUE(every.CopyEntryDetails(kDetailTieStarts, 0, At(0), 1, 0, nullptr, nullptr));
    EXPECT_EQ(Count(2, kTieStartTag), 2u);
    EXPECT_EQ(NoteFlags(2, 1), FX_NOTE_TIE_START);
}

// Ties are flags of the notes: an entry whose notes are tied has ties to copy without any record or entry
// flag of the kind.
TEST_F(FinPIEntryDetailsByMaskTest, TiesWithoutAlterationsAreCopiedFromTheNotesFlags) {
    // The source has tied notes but neither a tie record nor FX_ENTRY_SPECIAL_ALTS.
    EXENTRY tied = Note(1024, {0, 2});
    tied.notes[0].flags = FX_NOTE_TIE_START;
    tied.notes[1].flags = FX_NOTE_TIE_START;
    SetFrame(1, 1, 0, {tied, Note(1024, {0, 2})});
    Load();
    FinPIEntryPtr target = At(1);
    tbool entryChanged = 0;
    ASSERT_TRUE(target.CopyEntryDetails(kDetailTieStarts, 0, At(0), 1, 0, nullptr, &entryChanged));
    EXPECT_TRUE(entryChanged);
    EXPECT_EQ(NoteFlags(1, 0), FX_NOTE_TIE_START);
    EXPECT_EQ(NoteFlags(1, 1), FX_NOTE_TIE_START);
    // Only the note flags arrive: no record is made and FX_ENTRY_SPECIAL_ALTS stays clear.
    EXPECT_EQ(Count(1, kTieStartTag), 0u);
    EXPECT_EQ(Flags(1) & FX_ENTRY_SPECIAL_ALTS, 0u);
}

// A tie copy by mask from a two-note chord (note IDs 1 and 2) onto an untied one, for either tie kind: the
// source's ties are its notes' flags and its records, which may stand without any flag announcing them.
struct TieSourceCase {
    const char* label;
    FLAG_32 mask;
    EXTAG tag;
    FLAG_32 noteFlag;       // the kind's note flag
    FLAG_32 sourceFlag;     // the source's second note carries it when set
    twobyte recordNoteID;   // the source's one record is for this note; 0 for none
    FLAG_32 expectedFirst;  // the target's note flags after the copy
    FLAG_32 expectedSecond;
    std::size_t expectedRecords;
};

class FinPIEntryDetailsByMaskTieSourceTest : public FinPIEntryDetailsByMaskTest,
                                             public ::testing::WithParamInterface<TieSourceCase> {};

TEST_P(FinPIEntryDetailsByMaskTieSourceTest, TheSourcesTiesReachTheTargetWhereverTheyStand) {
    const TieSourceCase& c = GetParam();
    EXENTRY source = Note(1024, {0, 2});
    source.notes[1].flags = c.sourceFlag;
    SetFrame(1, 1, 0, {source, Note(1024, {0, 2})});
    Load();
    if (c.recordNoteID != 0) {
        Attach(0, c.tag, ForNote<EDTTieMods>(c.recordNoteID, 7));
    }
    FinPIEntryPtr target = At(1);
    tbool entryChanged = 0;
    ASSERT_TRUE(target.CopyEntryDetails(c.mask, 0, At(0), 1, 0, nullptr, &entryChanged));
    // A change is reported exactly when either target note gained the kind's flag.
    EXPECT_EQ(entryChanged != 0, c.expectedFirst != 0 || c.expectedSecond != 0);
    EXPECT_EQ(NoteFlags(1, 0) & c.noteFlag, c.expectedFirst);
    EXPECT_EQ(NoteFlags(1, 1) & c.noteFlag, c.expectedSecond);
    const auto records = Records<EDTTieMods>(1, c.tag);
    ASSERT_EQ(records.size(), c.expectedRecords);
    for (const EDTTieMods& record : records) {
        EXPECT_EQ(record.noteID, c.recordNoteID);
        EXPECT_EQ(record.startH, 7);
    }
    // No step of the copy leaves a pending error.
    EXPECT_EQ(Pending(), nullptr);
}

constexpr FLAG_32 kStart = FX_NOTE_TIE_START;
constexpr FLAG_32 kEnd = FX_NOTE_TIE_END;

// "StartRecordWithoutFlag": a record for note 1 with no tie flag still ties the target's first
// note and copies the record. "EndOtherKindsRecordAlone": a start-tag record is not seen by a copy
// of tie ends, so nothing arrives.
INSTANTIATE_TEST_SUITE_P(
    Sources, FinPIEntryDetailsByMaskTieSourceTest,
    ::testing::Values(
        TieSourceCase{"StartNothingTied", kDetailTieStarts, kTieStartTag, kStart, 0, 0, 0, 0, 0},
        TieSourceCase{"StartFlagAlone", kDetailTieStarts, kTieStartTag, kStart, kStart, 0, 0, kStart, 0},
        TieSourceCase{"StartRecordWithoutFlag", kDetailTieStarts, kTieStartTag, kStart, 0, 1, kStart, 0, 1},
        TieSourceCase{"StartOtherKindsFlagAlone", kDetailTieStarts, kTieStartTag, kStart, kEnd, 0, 0, 0, 0},
        TieSourceCase{"EndNothingTied", kDetailTieEnds, kTieEndTag, kEnd, 0, 0, 0, 0, 0},
        TieSourceCase{"EndFlagAlone", kDetailTieEnds, kTieEndTag, kEnd, kEnd, 0, 0, kEnd, 0},
        TieSourceCase{"EndRecordWithoutFlag", kDetailTieEnds, kTieEndTag, kEnd, 0, 2, 0, kEnd, 1},
        TieSourceCase{"EndOtherKindsRecordAlone", kDetailTieEnds, kTieStartTag, kEnd, 0, 2, 0, 0, 0}),
    CaseLabel);

// The source's ties are looked at by each copy: a tie written between two copies is copied by the second.
TEST_F(FinPIEntryDetailsByMaskTest, ATieWrittenBetweenTwoCopiesIsCopiedByTheSecond) {
    SetFrame(1, 1, 0, {Note(1024, {0, 2}), Note(1024, {0, 2})});
    Load();
    FinPIEntryPtr target = At(1);
    tbool entryChanged = 0;
    // The source has no ties, so the first copy changes nothing.
    ASSERT_TRUE(target.CopyEntryDetails(kDetailTieStarts, 0, At(0), 1, 0, nullptr, &entryChanged));
    EXPECT_FALSE(entryChanged);
    EXPECT_EQ(Count(1, kTieStartTag), 0u);

    // A record for note 2 is added without any note or entry flag. The next copy still finds it,
    // copies it and ties the target's second note.
    Attach(0, kTieStartTag, ForNote<EDTTieMods>(2, 9));
    ASSERT_TRUE(target.CopyEntryDetails(kDetailTieStarts, 0, At(0), 1, 0, nullptr, &entryChanged));
    EXPECT_TRUE(entryChanged);
    const auto records = Records<EDTTieMods>(1, kTieStartTag);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].noteID, 2);
    EXPECT_EQ(NoteFlags(1, 1) & FX_NOTE_TIE_START, FX_NOTE_TIE_START);
}

// With the create argument 0, a target without articulations gets no record, no flag and no change
// report.
TEST_F(FinPIEntryDetailsByMaskTest, WithoutCreatingAMissingArticulationIsNotAdded) {
    SetFrame(1, 1, 0, {Note(1024, {0}, FX_ENTRY_ARTICULATIONS), Note(1024)});
    Load();
    Attach(0, EDTArticulation_TAG, FirstWord<EDTArticulation>(3));
    FinPIEntryPtr target = At(1);
    tbool entryChanged = 0;
    ASSERT_TRUE(target.CopyEntryDetails(kDetailArticulations, 0, At(0), 0, 0, nullptr, &entryChanged));
    EXPECT_EQ(Count(1, EDTArticulation_TAG), 0u);
    EXPECT_EQ(Flags(1) & FX_ENTRY_ARTICULATIONS, 0u);
    EXPECT_FALSE(entryChanged);
}

// A source entry without a kind copies nothing of it; once a record of the kind is put on it, with the
// kind's flag, the next copy from it carries the record over, and one from an entry with the flag words the
// first had still copies nothing.
TEST_F(FinPIEntryDetailsByMaskTest, AKindPutOnTheSourceBetweenTwoCopiesIsCopiedTheSecondTime) {
    SetFrame(1, 1, 0, {Note(1024, {0}), Note(1024, {0}), Note(1024, {0}), Note(1024, {0})});
    Load();
    const FLAG_32 mask = kDetailArticulations | kDetailExpressions | kDetailTuplets;
    FinPIEntryPtr first = At(1);
    // The first source has neither records nor flags of these kinds, so nothing is copied.
    ASSERT_TRUE(first.CopyEntryDetails(mask, 0, At(0), 1, 0, nullptr, nullptr));
    EXPECT_EQ(Count(1, EDTArticulation_TAG), 0u);
    EXPECT_EQ(Count(1, EDTStaffExpression_TAG), 0u);

    Attach(0, EDTArticulation_TAG, FirstWord<EDTArticulation>(3));
    Attach(0, EDTStaffExpression_TAG, FirstWord<EDTStaffExpression>(4));
    // The source's flag words are updated to announce the two records just attached.
    m_frame.TGF()->entries[0].flags |= FX_ENTRY_ARTICULATIONS;
    m_frame.TGF()->entries[0].secondFlags |= FX_ENTRY2_EXPRESSIONS;
    FinPIEntryPtr second = At(2);
    ASSERT_TRUE(second.CopyEntryDetails(mask, 0, At(0), 1, 0, nullptr, nullptr));
    ASSERT_EQ(Records<EDTArticulation>(2, EDTArticulation_TAG).size(), 1u);
    EXPECT_EQ(Records<EDTArticulation>(2, EDTArticulation_TAG)[0].definition, 3);
    EXPECT_EQ(Count(2, EDTStaffExpression_TAG), 1u);
    EXPECT_NE(Flags(2) & FX_ENTRY_ARTICULATIONS, 0u);
    EXPECT_NE(SecondFlags(2) & FX_ENTRY2_EXPRESSIONS, 0u);

    FinPIEntryPtr third = At(3);
    // Entry 1 received nothing from the first copy, so copying from it still adds nothing.
    ASSERT_TRUE(third.CopyEntryDetails(mask, 0, At(1), 1, 0, nullptr, nullptr));
    EXPECT_EQ(Count(3, EDTArticulation_TAG), 0u);
    EXPECT_EQ(Count(3, EDTStaffExpression_TAG), 0u);
}

struct TupletChangeCase {
    const char* label;
    FLAG_32 mask;
    bool sourceTuplet;
    bool targetTuplet;
    FLAG_32 sourceStem;        // frozen stem bits of the source entry
    tbool entryChangedBefore;  // what the caller passes in
    tbool tupletChanged;
    tbool entryChanged;
};

class FinPIEntryDetailsByMaskTupletTest : public FinPIEntryDetailsByMaskTest,
                                          public ::testing::WithParamInterface<TupletChangeCase> {
protected:
    void Entries(const TupletChangeCase& c) {
        const FLAG_32 tuplets = FX_ENTRY_TUPLET_START;
        SetFrame(1, 1, 0,
                 {Note(1024, {0}, FX_ENTRY_ARTICULATIONS | c.sourceStem | (c.sourceTuplet ? tuplets : 0)),
                  Note(1024, {0}, c.targetTuplet ? tuplets : 0)});
        Load();
        Attach(0, EDTArticulation_TAG, FirstWord<EDTArticulation>(3));
        if (c.sourceTuplet) {
            Attach(0, kTupletTag, Triplet(), EDTTuplet2005_VERSION);
        }
        if (c.targetTuplet) {
            Attach(1, kTupletTag, Triplet(), EDTTuplet2005_VERSION);
        }
    }
};

// tupletChanged is set only when the tuplet step added a tuplet to the target. A 1 passed in
// entryChanged is kept, not reset, as in "EntryChangedBefore".
TEST_P(FinPIEntryDetailsByMaskTupletTest, TupletChangedTellsWhatTheTupletStepDid) {
    const TupletChangeCase& c = GetParam();
    Entries(c);
    FinPIEntryPtr target = At(1);
    tbool tupletChanged = 0;
    tbool entryChanged = c.entryChangedBefore;
    ASSERT_TRUE(target.CopyEntryDetails(c.mask, 0, At(0), 1, 0, &tupletChanged, &entryChanged));
    EXPECT_EQ(tupletChanged, c.tupletChanged);
    EXPECT_EQ(entryChanged, c.entryChanged);
    // The target ends with a tuplet whenever either entry had one: a source without one does not
    // remove the target's.
    EXPECT_EQ(Count(1, kTupletTag), c.sourceTuplet || c.targetTuplet ? 1u : 0u);
}

// "SameTupletAlreadyThere": an identical tuplet already on the target does not count as a tuplet
// change, while the articulation copied with it does change the entry.
INSTANTIATE_TEST_SUITE_P(
    Copies, FinPIEntryDetailsByMaskTupletTest,
    ::testing::Values(TupletChangeCase{"NewTuplet", kDetailTuplets, true, false, 0, 0, 1, 1},
                      TupletChangeCase{"SameTupletAlreadyThere", kDetailTuplets | kDetailArticulations, true,
                                       true, 0, 0, 0, 1},
                      TupletChangeCase{"OnlyTheArticulationChanged", kDetailTuplets | kDetailArticulations,
                                       false, false, 0, 0, 0, 1},
                      TupletChangeCase{"OnlyTheStemChanged", kDetailTuplets | kDetailFrozenStem, false, false,
                                       FX_ENTRY_STEM_FROZEN, 0, 0, 1},
                      TupletChangeCase{"EntryChangedBefore", kDetailTuplets, false, true, 0, 1, 0, 1},
                      TupletChangeCase{"NothingChanged", kDetailTuplets, false, true, 0, 0, 0, 0}),
    CaseLabel);

TEST_F(FinPIEntryDetailsByMaskTest, ClearingTupletsReportsTheTupletChange) {
    SetFrame(1, 1, 0, {Note(1024, {0}, FX_ENTRY_TUPLET_START | FX_ENTRY_ARTICULATIONS), Note(1024)});
    Load();
    Attach(0, kTupletTag, Triplet(), EDTTuplet2005_VERSION);
    Attach(1, EDTArticulation_TAG, FirstWord<EDTArticulation>(3));
    FinPIEntryPtr withTuplet = At(0);
    tbool tupletChanged = 0;
    tbool entryChanged = 0;
    // Removing the tuplet reports both the tuplet change and the entry change, and clears
    // FX_ENTRY_TUPLET_START.
    ASSERT_TRUE(withTuplet.ClearEntryDetails(kDetailTuplets, 0, &tupletChanged, &entryChanged));
    EXPECT_TRUE(tupletChanged);
    EXPECT_TRUE(entryChanged);
    EXPECT_EQ(Count(0, kTupletTag), 0u);
    EXPECT_EQ(Flags(0) & FX_ENTRY_TUPLET_START, 0u);

    SetFrame(1, 1, 0, {Note(1024, {0}, FX_ENTRY_ARTICULATIONS)});
    Load();
    Attach(0, EDTArticulation_TAG, FirstWord<EDTArticulation>(3));
    FinPIEntryPtr withoutTuplet = At(0);
    tupletChanged = 0;
    entryChanged = 0;
    // With no tuplet to remove, only the articulation's removal is reported.
    ASSERT_TRUE(withoutTuplet.ClearEntryDetails(kDetailTuplets | kDetailArticulations, 0, &tupletChanged,
                                                &entryChanged));
    EXPECT_FALSE(tupletChanged);
    EXPECT_TRUE(entryChanged);
}

struct FailingStepCase {
    const char* label;
    const char* call;
    bool clear;
};

class FinPIEntryDetailsByMaskFailureTest : public FinPIEntryDetailsByMaskTest,
                                           public ::testing::WithParamInterface<FailingStepCase> {};

// FXSim_FailCall makes the named call fail for the tuplet tag. The operation returns false, yet
// the lyrics step after it still runs and the entry change is reported.
TEST_P(FinPIEntryDetailsByMaskFailureTest, AFailingTupletStepDoesNotStopTheLyricStep) {
    const FailingStepCase& c = GetParam();
    DecoratedAndPlain();
    FXSim_FailCall(c.call, 0, kTupletTag, 0);
    FinPIEntryPtr source = At(0);
    FinPIEntryPtr target = At(1);
    const FLAG_32 mask = kDetailTuplets | kDetailLyrics;
    tbool entryChanged = 0;
    if (c.clear) {
        EXPECT_FALSE(source.ClearEntryDetails(mask, 0, nullptr, &entryChanged));
        // The failed delete leaves the tuplet in place while the three lyric tags are removed.
        EXPECT_EQ(TagsOn(0), AllBut({'edve', 'edch', 'edse'}));
    } else {
        EXPECT_FALSE(target.CopyEntryDetails(mask, 0, source, 1, 0, nullptr, &entryChanged));
        // The failed create keeps the tuplet off the target while the three lyric tags arrive.
        EXPECT_EQ(TagsOn(1), (std::vector<EXTAG>{'edve', 'edch', 'edse'}));
    }
    EXPECT_TRUE(entryChanged);
}

INSTANTIATE_TEST_SUITE_P(Steps, FinPIEntryDetailsByMaskFailureTest,
                         ::testing::Values(FailingStepCase{"Copy", "FX_CreateEData", false},
                                           FailingStepCase{"Clear", "FX_DeleteEData", true}),
                         CaseLabel);

// The details of an entry cached in one document and copied onto an entry of another. The kinds here
// refer to no other records, so their records arrive whole.
class FinPIEntryDetailsByMaskCacheTest : public FinPIEntryDetailsByMaskTest {
protected:
    // Leaves out articulations, expressions, lyrics and custom stems.
    static constexpr FLAG_32 kSelfContained =
        kDetailTuplets | kDetailCrossStaff | kDetailPrimaryBeamAlts | kDetailSecondaryBeamAlts |
        kDetailSecondaryBeamBreaks | kDetailBeamExtensions | kDetailStemAlts | kDetailBeamedStemAlts |
        kDetailBeamStubDirection | kDetailFrozenStem | kDetailAccidentalMods | kDetailNoteheadMods |
        kDetailTieStarts | kDetailTieEnds | kDetailDotAlts;

    // The tags of the self-contained kinds with one record on an entry of the current document.
    static std::vector<EXTAG> TagsOfEntry(ufourbyte entryNumber) {
        std::vector<EXTAG> tags;
        for (const EXTAG tag : kAllTags) {
            EDataID id = EntryDetailID(entryNumber, 0);
            ufourbyte size = 0;
            // A load with a null buffer and size 0 at inci 0 is used only as a test of whether the
            // record exists.
            if (FXBinding::LoadEData(tag, &id, nullptr, &size, 0x09000000)) {
                tags.push_back(tag);
            }
        }
        return tags;
    }
    static EDTTuplet2005 TupletOfEntry(ufourbyte entryNumber) {
        EDTTuplet2005 record{};
        EDataID id = EntryDetailID(entryNumber, 0);
        ufourbyte size = sizeof record;
        // A full-size load, so the whole record can be compared.
        EXPECT_TRUE(FXBinding::LoadEData(kTupletTag, &id, &record, &size, EDTTuplet2005_VERSION));
        return record;
    }
};

TEST_F(FinPIEntryDetailsByMaskCacheTest, CachedDetailsAreCopiedIntoAnotherDocument) {
    DecoratedAndPlain();
    FinPIViriziCache cache(m_doc);
    FinPIEntryPtr source = At(0);
    // The cache is filled from the source now. The dot record attached next goes to a later inci
    // and is not in the cache.
    ASSERT_TRUE(source.CacheEntryDetails(kSelfContained, 0, cache));
    // Added after caching: the copy reads what was cached, not the document.
    Attach(0, EDTDotMods_TAG, ForNote<EDTDotMods>(1, 4));

    // The target frame is opened in another document, so the copy has to come from the cache.
    FinPITGFPtr frame = OpenTarget({Note(1024, {0})});
    FinPIEntryPtr target(0, frame.Borrowed());
    // Pointing the source at the cache makes CopyEntryDetails read the cached details instead of
    // the document.
    source.SetCache(&cache);
    tbool entryChanged = 0;
    ASSERT_TRUE(target.CopyEntryDetails(kSelfContained, 0, source, 1, 0, nullptr, &entryChanged));
    EXPECT_TRUE(entryChanged);

    // The excluded tags are the kinds missing from kSelfContained, so every kind in the mask
    // arrived.
    const std::vector<EXTAG> copied =
        AllBut({EDTArticulation_TAG, EDTStaffExpression_TAG, 'edve', 'edch', 'edse', CustomStemUp_TAG});
    EXPECT_EQ(TagsOfEntry(target.EntryNumber()), copied);
    EXPECT_EQ(TupletOfEntry(target.EntryNumber()).count, 3);
    EXPECT_EQ(target.Entry()->flags & kFrozenUp, kFrozenUp);
    EDataID second = EntryDetailID(target.EntryNumber(), 1);
    ufourbyte size = 0;
    // No dot record exists at inci 1, so the one attached after caching was not copied.
    EXPECT_FALSE(FXBinding::LoadEData(EDTDotMods_TAG, &second, nullptr, &size, 0x09000000));
}

TEST_F(FinPIEntryDetailsByMaskCacheTest, ACacheOfAnotherDocumentIsRefused) {
    DecoratedAndPlain();
    const FinPIEntryPtr source = At(0);
    // After NewDocument the source belongs to a document other than the current one, and a cache
    // built with 0 does not match it.
    NewDocument();
    FinPIViriziCache cache(0);
    EXPECT_FALSE(source.CacheEntryDetails(kDetailTuplets | kDetailDotAlts, 0, cache));
    EXPECT_EQ(PendingText(), "Wrong Virizi Document for Virizi Cache.");
    // The refusal leaves a pending error and adds nothing to the cache.
    EXPECT_TRUE(cache.IsEmpty());
}

// The marks of smart shapes are kinds of a higher layer, reached through the builders it hands in.
class FinPIEntryDetailsByMaskShapeMarksTest : public FinPIEntryDetailsByMaskTest {
protected:
    // The lyric marks' row runs only when both of these bits are set.
    static constexpr FLAG_32 kLyricShapes = kDetailLyrics | kDetailLyricSmartShapes;

    // Removes the builders and empties the shared call log, so later tests start with no mark
    // kinds.
    void TearDown() override {
        FinPIEntryDetailRows::SetShapeMarkKinds({});
        Calls().clear();
        FinPIEntryDetailsByMaskTest::TearDown();
    }
    struct Call {
        char kind;    // 'e' the marks on entries, 'l' the marks over lyrics
        bool source;  // the visit has a source entry
        tbool sameEntryType;
        bool operator==(const Call&) const = default;
    };
    // A static log, because the builders are plain functions that cannot capture state.
    static std::vector<Call>& Calls() {
        static std::vector<Call> calls;
        return calls;
    }
    // Logs each call. The 'e' builder succeeds and the 'l' builder returns 0, so every operation
    // that reaches it fails.
    template <char kKind>
    static tbool Recorded(FinPIEntryDetailVisit& visit, tbool sameEntryType) {
        Calls().push_back(Call{kKind, visit.Source() != nullptr, sameEntryType});
        return kKind == 'e' ? 1 : 0;
    }
    // An entry with a mark of tag (none for tag 0), then a plain one.
    void MarkedAndPlain(EXTAG tag) {
        EXENTRY marked = Note(1024);
        marked.secondFlags = FX_ENTRY2_SMART_SHAPES;
        SetFrame(1, 1, 0, {marked, Note(1024)});
        Load();
        if (tag != 0) {
            EDTSmartShapeEntMark mark{};
            mark.shapeNumber = 3;
            Attach(0, tag, mark);
        }
    }
};

TEST_F(FinPIEntryDetailsByMaskShapeMarksTest, TheRowsCallTheBuildersHandedInWhenTheirBitsAreAllSet) {
    // The builders are handed in as entry marks then lyric marks, but each operation calls the
    // lyric row first. Copy supplies a source; clear and cache do not.
    FinPIEntryDetailRows::SetShapeMarkKinds({Recorded<'e'>, Recorded<'l'>});
    MarkedAndPlain(0);
    FinPIEntryPtr target = At(1);
    FinPIEntryPtr source = At(0);
    FinPIViriziCache cache(m_doc);
    // The lyric builder fails: the operation fails, after the later rows have run too.
    EXPECT_FALSE(
        target.CopyEntryDetails(kDetailSmartShapeMarks | kLyricShapes, 0, source, 1, 0, nullptr, nullptr));
    // All three operations return false because of the lyric builder, yet each one still runs the
    // entry-mark row after it.
    EXPECT_FALSE(source.ClearEntryDetails(kDetailSmartShapeMarks | kLyricShapes, 0, nullptr, nullptr));
    EXPECT_FALSE(source.CacheEntryDetails(kDetailSmartShapeMarks | kLyricShapes, 0, cache));
    EXPECT_EQ(Calls(), (std::vector<Call>{{'l', true, 1},
                                          {'e', true, 1},
                                          {'l', false, 1},
                                          {'e', false, 1},
                                          {'l', false, 1},
                                          {'e', false, 1}}));

    Calls().clear();
    // Lyrics alone, or the lyric-shape bit alone, reaches neither row: the lyric row needs both
    // bits and the mark row needs kDetailSmartShapeMarks.
    for (const FLAG_32 mask : {FLAG_32{kDetailLyrics}, FLAG_32{kDetailLyricSmartShapes}}) {
        EXPECT_TRUE(target.CopyEntryDetails(mask, 0, source, 1, 0, nullptr, nullptr));
        EXPECT_TRUE(source.ClearEntryDetails(mask, 0, nullptr, nullptr));
        EXPECT_TRUE(source.CacheEntryDetails(mask, 0, cache));
    }
    EXPECT_TRUE(Calls().empty());
}

// A row whose source had nothing to copy, known from its flag words alone, is passed over while the same
// builders stand; builders handed in again drop what was kept, however often that is done.
TEST_F(FinPIEntryDetailsByMaskShapeMarksTest, BuildersHandedInAgainDropTheRowsKeptAsEmpty) {
    // Calling SourceBuilt(true) marks this row as empty for the source's current flag words, so
    // later copies skip it.
    const FinPIEntryKindBuilder emptyBySource = [](FinPIEntryDetailVisit& visit,
                                                   tbool sameEntryType) -> tbool {
        Calls().push_back(Call{'e', visit.Source() != nullptr, sameEntryType});
        visit.SourceBuilt(true);
        return 1;
    };
    MarkedAndPlain(0);
    FinPIEntryPtr target = At(1);
    const FinPIEntryPtr source = At(0);
    for (int handedIn = 1; handedIn <= 3; ++handedIn) {
        // Handing the builders in again drops what was kept as empty, so each round again makes
        // exactly one call, on its first copy only.
        FinPIEntryDetailRows::SetShapeMarkKinds({emptyBySource, Recorded<'l'>});
        Calls().clear();
        EXPECT_TRUE(target.CopyEntryDetails(kDetailSmartShapeMarks, 0, source, 1, 0, nullptr, nullptr));
        EXPECT_TRUE(target.CopyEntryDetails(kDetailSmartShapeMarks, 0, source, 1, 0, nullptr, nullptr));
        EXPECT_EQ(Calls(), (std::vector<Call>{{'e', true, 1}}))
            << "builders handed in " << handedIn << " times";
    }
}

// A row that runs may change the source's flag words: the rows after it are told apart by the new words,
// so a row kept as empty under the old words is built again under the new ones.
TEST_F(FinPIEntryDetailsByMaskShapeMarksTest, ARowChangingTheSourcesFlagWordsIsSeenByTheRowsAfterIt) {
    const FinPIEntryKindBuilder emptyBySource = [](FinPIEntryDetailVisit& visit,
                                                   tbool sameEntryType) -> tbool {
        Calls().push_back(Call{'e', visit.Source() != nullptr, sameEntryType});
        visit.SourceBuilt(true);
        return 1;
    };
    // The lyric marks' row runs before the marks' row; when told to, it sets a flag word bit the marks do
    // not read.
    static bool setsBit = false;
    const FinPIEntryKindBuilder setting = [](FinPIEntryDetailVisit& visit, tbool sameEntryType) -> tbool {
        Calls().push_back(Call{'l', visit.Source() != nullptr, sameEntryType});
        if (setsBit) {
            // Changes the source's second flag word before the mark row runs, so that row is
            // looked up under the new words.
            visit.Source()->Entry()->secondFlags |= FX_ENTRY2_EXPRESSIONS;
        }
        return 1;
    };
    MarkedAndPlain(0);
    FinPIEntryPtr target = At(1);
    const FinPIEntryPtr source = At(0);
    FinPIEntryDetailRows::SetShapeMarkKinds({emptyBySource, setting});
    const FLAG_32 mask = kDetailSmartShapeMarks | kLyricShapes;
    const std::vector<Call> both{{'l', true, 1}, {'e', true, 1}};
    const std::vector<Call> lyricsOnly{{'l', true, 1}};
    struct Step {
        bool setsBit;
        std::vector<Call> calls;
    };
    const std::vector<Step> steps{
        {false, both},        // the marks' row is kept as empty under the first words
        {false, lyricsOnly},  // and passed over under them
        {true, both},         // the words change before the marks' row: it is built under the new ones
        {true, lyricsOnly},   // which it is now known under
    };
    // The steps run in order and share what was kept as empty, so the expected calls depend on the
    // steps before.
    for (std::size_t index = 0; index < steps.size(); ++index) {
        setsBit = steps[index].setsBit;
        Calls().clear();
        EXPECT_TRUE(target.CopyEntryDetails(mask, 0, source, 1, 0, nullptr, nullptr));
        EXPECT_EQ(Calls(), steps[index].calls) << "copy " << index + 1;
    }
    setsBit = false;
    // The bit set during the third and fourth copies stays in the source's frame afterwards.
    EXPECT_NE(SecondFlags(0) & FX_ENTRY2_EXPRESSIONS, 0u);
}

struct UnjoinedCase {
    const char* label;
    EXTAG tag;  // the mark on the entry, 0 for none
    FLAG_32 mask;
    bool worked;  // every operation succeeds
};

class FinPIEntryDetailsByMaskUnjoinedTest : public FinPIEntryDetailsByMaskShapeMarksTest,
                                            public ::testing::WithParamInterface<UnjoinedCase> {};

// Without builders the marks cannot be worked on: an entry that has none loses nothing, one that has any
// fails the operation instead of keeping its marks unsaid.
TEST_P(FinPIEntryDetailsByMaskUnjoinedTest, MarksNoKindWorksOnFailTheOperation) {
    // TearDown has removed every builder. An entry with no marks succeeds on all three operations;
    // one with a selected mark fails each of them.
    const UnjoinedCase& c = GetParam();
    MarkedAndPlain(c.tag);
    FinPIEntryPtr target = At(1);
    FinPIEntryPtr source = At(0);
    FinPIViriziCache cache(m_doc);
    EXPECT_EQ(target.CopyEntryDetails(c.mask, 0, source, 1, 0, nullptr, nullptr), c.worked ? 1 : 0);
    EXPECT_EQ(source.ClearEntryDetails(c.mask, 0, nullptr, nullptr), c.worked ? 1 : 0);
    EXPECT_EQ(source.CacheEntryDetails(c.mask, 0, cache), c.worked ? 1 : 0);
    // A pending error exists exactly when the operations failed, and its text names the marks.
    EXPECT_EQ(Pending() != nullptr, !c.worked);
    if (!c.worked) {
        EXPECT_EQ(PendingText(), "No kind works on the marks of smart shapes.");
        ClearPending();
    }
    // The source's mark is never deleted, and the target never receives one.
    EXPECT_EQ(Count(0, c.tag == 0 ? kEntryMarkTag : c.tag), c.tag == 0 ? 0u : 1u);
    EXPECT_EQ(Count(1, kEntryMarkTag) + Count(1, kLyricMarkTag), 0u);
}

// "LyricMarkNotSelected": the mask lacks the lyric bits, so the lyric mark is never looked at and
// every operation succeeds.
INSTANTIATE_TEST_SUITE_P(
    Marks, FinPIEntryDetailsByMaskUnjoinedTest,
    ::testing::Values(
        UnjoinedCase{"NoMarks", 0, kDetailSmartShapeMarks | kDetailLyrics | kDetailLyricSmartShapes, true},
        UnjoinedCase{"EntryMark", kEntryMarkTag, kDetailSmartShapeMarks, false},
        UnjoinedCase{"LyricMark", kLyricMarkTag, kDetailLyrics | kDetailLyricSmartShapes, false},
        UnjoinedCase{"LyricMarkNotSelected", kLyricMarkTag, kDetailSmartShapeMarks, true}),
    CaseLabel);

}  // namespace
