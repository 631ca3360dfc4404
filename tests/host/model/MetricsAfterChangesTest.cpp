// Metrics asked for again after a change: the engine keeps the layouts it worked out last, and every change
// to what they were worked out from must show in the next answer. Each case asks, changes one input, asks
// again, and compares the second answer with the one a fresh engine gives for the changed document.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "CaseNames.h"
#include "EngineTest.h"
#include "FXRecords.h"
#include "FrameTestHelpers.h"
#include "RecordTestHelpers.h"

namespace metrics_after_changes_test {
namespace {

constexpr twobyte kStaff = 1;
constexpr twobyte kMeasure = 2;

// Four beamed eighths, the inner ones off the line through the outer ones' tips, then a quarter: two beam
// groups.
std::vector<EXENTRY> Music() {
    return {MakeEntry(512, FX_ENTRY_NOTE | FX_ENTRY_BEAM_START, 0, {0}),
            MakeEntry(512, FX_ENTRY_NOTE, 0, {4}), MakeEntry(512, FX_ENTRY_NOTE, 0, {1}),
            MakeEntry(512, FX_ENTRY_NOTE, 0, {2}), MakeEntry(1024, FX_ENTRY_NOTE, 0, {4})};
}

// The documents of a case: the one with the music, and one more for a case that makes one.
struct Documents {
    utwobyte music = 0;
    utwobyte other = 0;
};

// Everything the metrics calls answer for the entries of the current document's frame: each entry asked
// for alone (with the measure for the first), then the whole frame through a loaded copy. A refused call
// adds a zero byte.
std::vector<std::uint8_t> Answer(const std::vector<ufourbyte>& entries) {
    // Answer bytes in order: for each entry, a done byte and its metrics, with the measure's
    // metrics after the first entry only; then one byte for the whole-frame call and every entry's
    // metrics from it. Two answers are equal only if every part matches, so any change in any part
    // shows.
    std::vector<std::uint8_t> answer;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EEntryMetrics metrics{};
        EMeasureMetrics measure{};
        // Only the first entry passes a measure pointer; the rest pass nullptr, so the measure
        // metrics are asked for once per answer.
        const tbool done = FX_GetEntryMetrics(kStaff, kMeasure, entries[i], &metrics,
                                              i == 0 ? &measure : nullptr, 0, kVersion);
        // done != 0 stores 1 or 0, so a refused call differs from an answered one even when the
        // metrics bytes match.
        answer.push_back(done != 0);
        AppendBytesOf(answer, metrics);
        if (i == 0) {
            AppendBytesOf(answer, measure);
        }
    }
    // Staff 1 is kStaff written out; layer 0 is the frame Music() was set into.
    LoadedFrame frame(0, 1, kMeasure, 0);
    // Value-initialized and sized to the entry count, so the bytes appended below have the same
    // length whether or not the frame loaded.
    std::vector<EEntryMetrics> all(entries.size());
    // If the frame did not load, the && stops FX_GetTGFEntryMetrics from being called with a null
    // frame, and a zero byte is pushed instead.
    answer.push_back(frame.get() &&
                     FX_GetTGFEntryMetrics(frame.get(), all.data(), nullptr, 0, kFrameVersion));
    // Appended even after a refused call, so answers from a removed frame still line up byte for
    // byte with the fresh engine's.
    for (const EEntryMetrics& metrics : all) {
        AppendBytesOf(answer, metrics);
    }
    return answer;
}

// Nonzero rectangles, so metrics set from this differ from the zeros of a value-initialized
// record, and the EntryMetricsSet change can show.
EEntryMetrics SomeMetrics() {
    EEntryMetrics metrics{};
    metrics.entryRect = {1, 2, 3, 4};
    metrics.stemRect = {5, 6, 7, 8};
    return metrics;
}

ufourbyte EntryAt(const Documents& documents, std::size_t index) {
    // Read from the saved frame each time, so the number is the one the music document holds now;
    // at() throws if the frame has fewer entries than index.
    return SavedEntries(documents.music, kStaff, kMeasure, 0).at(index).entryNumber;
}

void SaveBeamAlteration(Documents& documents) {
    // Twenty zero bytes with only two words written, the start at byte 2 and the end at byte 6.
    Bytes alteration(20, 0);
    SetField<twobyte>(alteration, 2, 6);    // start
    SetField<twobyte>(alteration, 6, -12);  // end
    // Keyed to the first entry, the one flagged FX_ENTRY_BEAM_START. BeamAlterationDeleted also
    // uses this as its preparation, so its change has a record to delete.
    ASSERT_TRUE(Save(PrimaryBeamUp_TAG, EntryId(EntryAt(documents, 0), 0), alteration));
}

// Moves the frame's second note up a step through a loaded copy, as a plug-in does.
void RaiseSecondNote(Documents&) {
    LoadedFrame frame(0, 1, kMeasure, 0);
    ASSERT_NE(frame.get(), nullptr);
    // Entry 1 is the second eighth, whose note stands at harmLevel 4 in Music().
    frame.entry(1).notes[0].harmLevel = 6;
    // Saved through the frame interface rather than SetFrame, so this covers a write that does not
    // go through the simulator's own calls.
    ASSERT_NE(FX_SaveTGF(frame.get(), kFrameVersion), 0);
}

// Layer 1's stems frozen down, but only where other layers have frames: with one frame there they stay up.
void FreezeStemsWithOtherLayers(Documents&) {
    Bytes prefs = Load(EDTLayerPrefs_TAG, OtherId(0, 0));
    // The size check keeps the offsetof write below inside the loaded bytes.
    ASSERT_EQ(prefs.size(), sizeof(EDTLayerPrefs));
    // The whole flags word is replaced, not just the two bits.
    SetField<std::uint16_t>(prefs, offsetof(EDTLayerPrefs, flags), 0x0100 | 0x0800);
    ASSERT_TRUE(Save(EDTLayerPrefs_TAG, OtherId(0, 0), prefs));
}

void StartEdit() {
    // Opens an edit that the Edit cases end, undo, redo or cancel.
    ASSERT_NE(FX_StartFinaleEdit("Raise", kVersion), 0);
}

void SetLayout(void (*change)(FXSimLayoutParams&)) {
    FXSimLayoutParams params{};
    // Read first, so only the field the lambda sets differs from the current layout.
    FXSim_GetLayoutParams(&params);
    change(params);
    ASSERT_NE(FXSim_SetLayoutParams(&params), 0);
}

using Step = void (*)(Documents&);

// The preparation for cases that need none before the first question.
void Nothing(Documents&) {}

struct ChangeCase {
    const char* label;
    // Run inside MakeDocument, so the fresh engine gets the same preparation.
    Step prepare;  // before the first question
    Step change;   // between the two
};

// A document of two staves with the music in staff 1's second measure, prepared by the case.
class MetricsAfterChangeTest : public EngineTestWithParam<ChangeCase> {
protected:
    // The music's entry numbers, as the same steps give them in every engine.
    static std::vector<ufourbyte> MakeDocument(const ChangeCase& c, Documents& documents) {
        // Two staves and four measures; the music goes into staff 1, measure 2.
        documents.music = FXSim_NewDocument("changes", 2, 4);
        EXPECT_TRUE(SetFrame(documents.music, kStaff, kMeasure, 0, Music()));
        std::vector<ufourbyte> entries;
        // Only layer 0's entries of the music frame are listed; frames a preparation adds to other
        // layers are not asked for by entry.
        for (const EXENTRY& entry : SavedEntries(documents.music, kStaff, kMeasure, 0)) {
            entries.push_back(Unpacked(entry.entryNumber));
        }
        // Runs after the entry numbers are read, so whatever the preparation saves cannot change
        // which entries are asked for.
        c.prepare(documents);
        return entries;
    }
};

TEST_P(MetricsAfterChangeTest, SecondAnswerIsWorkedOutAfresh) {
    const ChangeCase& c = GetParam();
    Documents asked;
    const std::vector<ufourbyte> entries = MakeDocument(c, asked);
    // This first answer also fills whatever the engine keeps, so the second answer tests whether
    // that kept state was dropped or redone.
    const std::vector<std::uint8_t> before = Answer(entries);
    c.change(asked);
    const std::vector<std::uint8_t> after = Answer(entries);

    // Drops the engine's state, documents included, so the second pass starts with nothing kept.
    FXSim_Reset();
    Documents fresh;
    // The same steps must give the same entry numbers, or the two Answer calls would ask about
    // different entries.
    ASSERT_EQ(MakeDocument(c, fresh), entries);
    c.change(fresh);
    EXPECT_EQ(after, Answer(entries));
    // Without this check, a change the engine ignores would pass: both runs would give the same
    // unchanged answer.
    EXPECT_NE(after, before) << "the change should matter";
}

INSTANTIATE_TEST_SUITE_P(
    Changes, MetricsAfterChangeTest,
    ::testing::Values(
        ChangeCase{"FrameSaved", Nothing, RaiseSecondNote},
        ChangeCase{"FrameSetByTheControlInterface", Nothing,
                   [](Documents& documents) {
                       std::vector<EXENTRY> music = Music();
                       // A different first note, set through SetFrame instead of a loaded frame.
                       music[0].notes[0].harmLevel = -2;
                       ASSERT_TRUE(SetFrame(documents.music, kStaff, kMeasure, 0, music));
                   }},
        ChangeCase{"FrameRemoved", Nothing,
                   [](Documents& documents) {
                       // After removal every per-entry call and the frame load may be refused; the
                       // fresh engine must give the same refusals.
                       ASSERT_NE(FXSim_RemoveFrame(documents.music, kStaff, kMeasure, 0), 0);
                   }},
        ChangeCase{"BeamAlterationSaved", Nothing, SaveBeamAlteration},
        ChangeCase{"BeamAlterationDeleted", SaveBeamAlteration,
                   [](Documents& documents) {
                       EDataID id = EntryId(EntryAt(documents, 0), 0);
                       ASSERT_NE(FX_DeleteEData(PrimaryBeamUp_TAG, &id, kVersion), 0);
                   }},
        ChangeCase{"StemAlterationSaved", Nothing,
                   [](Documents& documents) {
                       Bytes alteration(10, 0);
                       SetField<twobyte>(alteration, 0, 20);  // up stem
                       // Entry 4 is the closing quarter, outside the beam of eighths, which is why
                       // its alteration is an unbeamed stem.
                       ASSERT_TRUE(Save(UnbeamedStem_TAG, EntryId(EntryAt(documents, 4), 0), alteration));
                   }},
        ChangeCase{"StemAlterationCreated", Nothing,
                   [](Documents& documents) {
                       Bytes alteration(10, 0);
                       SetField<twobyte>(alteration, 0, 20);  // up stem
                       EDataID id = EntryId(EntryAt(documents, 4), 0);
                       // The same record as StemAlterationSaved, made through the create call
                       // instead of a save.
                       ASSERT_NE(FX_CreateEData(UnbeamedStem_TAG, &id, alteration.data(),
                                                static_cast<ufourbyte>(alteration.size()), kVersion),
                                 0);
                   }},
        ChangeCase{"StaffRecordSaved", Nothing,
                   [](Documents&) {
                       Bytes staff = Load(EDTStaffSpec2012_TAG, OtherId(kStaff, 0));
                       // Byte offset 10, with the whole word replaced by 0x4000.
                       SetField<std::uint16_t>(staff, 10, 0x4000);  // flat beams
                       ASSERT_TRUE(Save(EDTStaffSpec2012_TAG, OtherId(kStaff, 0), staff));
                   }},
        ChangeCase{"ClefOfTheFrame", Nothing,
                   [](Documents&) {
                       EditField<twobyte>(EDTGfhold2004_TAG, DetailId(kStaff, kMeasure, 0),
                                          offsetof(EDTGfhold2004, clefIndex), 3);
                   }},
        ChangeCase{"ClefDefinition", Nothing,
                   [](Documents&) {
                       EditField<twobyte>(EDTClefDef2012_TAG, OtherId(0, 0),
                                          offsetof(EDTClefDef2012, staffOffset), -4);
                   }},
        ChangeCase{"LayersStemsFrozen", Nothing,
                   [](Documents&) {
                       EditField<std::uint16_t>(EDTLayerPrefs_TAG, OtherId(0, 0),
                                                offsetof(EDTLayerPrefs, flags), 0x0800);
                   }},
        ChangeCase{"BeamStyle", Nothing,
                   [](Documents&) { EditField<twobyte>(EDTBeamPreferences_TAG, OtherId(0xFFFE, 0), 0, 1); }},
        ChangeCase{"TimeOfTheMeasure", Nothing,
                   [](Documents&) {
                       EditField<utwobyte>(EDTMeasureSpec2005_TAG, OtherId(kMeasure, 0),
                                           offsetof(EDTMeasureSpec2005, beats), 3);
                   }},
        ChangeCase{"StaffsPlaceInItsSystem", Nothing,
                   [](Documents&) {
                       EditField<fourbyte>(EDTInstrumentUsed_TAG, OtherId(1, 0),
                                           offsetof(EDTInstrumentUsed, distance), -96);
                   }},
        ChangeCase{"SystemsMargin", Nothing,
                   [](Documents&) {
                       EditField<twobyte>(EDTStaffSystemSpec2005_TAG, OtherId(1, 0),
                                          offsetof(EDTStaffSystemSpec2005, leftMargin), 60);
                   }},
        ChangeCase{"PagesMargin", Nothing,
                   [](Documents&) {
                       EditField<twobyte>(EDTPageSpec_TAG, OtherId(1, 0), offsetof(EDTPageSpec, leftMargin),
                                          60);
                   }},
        ChangeCase{"OtherLayersFrameSaved", FreezeStemsWithOtherLayers,
                   [](Documents& documents) {
                       // A layer 1 frame where the preparation froze layer 1 stems only with other
                       // layers present: saving it turns that freeze on.
                       ASSERT_TRUE(SetFrame(documents.music, kStaff, kMeasure, 1, {MakeEntry(4096)}));
                   }},
        ChangeCase{"LayersCounted",
                   [](Documents& documents) {
                       FreezeStemsWithOtherLayers(documents);
                       ASSERT_TRUE(SetFrame(documents.music, kStaff, kMeasure, 1, {MakeEntry(4096)}));
                       // With one layer counted, the layer 1 frame saved above is not counted, so
                       // the stems stay as with one frame; raising the count to 4 in the change
                       // brings it in.
                       FXSim_SetMaxLayers(1);
                   },
                   [](Documents&) { FXSim_SetMaxLayers(4); }},
        // Alternate notation of type 5 on layer 1 hides the layer from host word 0x0C00 on; a hidden layer's
        // entries share no beams.
        ChangeCase{"HostVersion",
                   [](Documents&) {
                       Bytes staff = Load(EDTStaffSpec2012_TAG, OtherId(kStaff, 0));
                       // The word at altNotation is set to 5.
                       SetField<std::uint16_t>(staff, offsetof(EDTStaffSpec2012, altNotation), 5);
                       ASSERT_TRUE(Save(EDTStaffSpec2012_TAG, OtherId(kStaff, 0), staff));
                   },
                   [](Documents&) { FXSim_SetHostVersion(0x0B000000); }},
        ChangeCase{"KeyOfTheMeasure", Nothing,
                   [](Documents& documents) { ASSERT_NE(FXSim_SetKeySig(documents.music, kMeasure, 2), 0); }},
        ChangeCase{"StaffsOwnTime", Nothing,
                   [](Documents& documents) {
                       ASSERT_NE(FXSim_SetStaffTimeSig(documents.music, kStaff, kMeasure, 3, 1024), 0);
                   }},
        ChangeCase{"EntryMetricsSet", Nothing,
                   [](Documents& documents) {
                       const EEntryMetrics metrics = SomeMetrics();
                       ASSERT_NE(FXSim_SetEntryMetrics(documents.music, kStaff, kMeasure,
                                                       EntryAt(documents, 0), &metrics),
                                 0);
                   }},
        ChangeCase{"EarlierMeasureMetricsSet", Nothing,
                   [](Documents& documents) {
                       EMeasureMetrics measure{};
                       measure.width = 700;
                       // The measure before the music's, so its width can move the music only
                       // through the layout that follows from it.
                       ASSERT_NE(FXSim_SetMeasureMetrics(documents.music, kStaff, kMeasure - 1, &measure), 0);
                   }},
        ChangeCase{"MeasureMetricsCleared",
                   [](Documents& documents) {
                       EMeasureMetrics measure{};
                       measure.width = 700;
                       ASSERT_NE(FXSim_SetMeasureMetrics(documents.music, kStaff, kMeasure, &measure), 0);
                   },
                   [](Documents& documents) {
                       // nullptr clears the width set in the preparation.
                       ASSERT_NE(FXSim_SetMeasureMetrics(documents.music, kStaff, kMeasure, nullptr), 0);
                   }},
        ChangeCase{
            "MeasureWidthOfTheLayout", Nothing,
            [](Documents&) { SetLayout([](FXSimLayoutParams& params) { params.measureWidth = 600; }); }},
        ChangeCase{
            "NoteheadWidthOfTheLayout", Nothing,
            [](Documents&) { SetLayout([](FXSimLayoutParams& params) { params.noteheadWidth = 30; }); }},
        ChangeCase{"LayoutUpdated", Nothing,
                   [](Documents& documents) {
                       SetLayout([](FXSimLayoutParams& params) { params.measuresPerSystem = 1; });
                       // Setting the layout parameters alone is not the change here; the layout is
                       // also updated for the document.
                       ASSERT_NE(FXSim_UpdateLayout(documents.music), 0);
                   }},
        ChangeCase{"EditUndone",
                   [](Documents& documents) {
                       StartEdit();
                       RaiseSecondNote(documents);
                       // The edit is ended in the preparation, so the first answer already sees
                       // the raised note and the undo must take it back.
                       ASSERT_NE(FX_EndFinaleEdit(kVersion), 0);
                   },
                   [](Documents& documents) { ASSERT_NE(FXSim_Undo(documents.music), 0); }},
        ChangeCase{"EditRedone",
                   [](Documents& documents) {
                       StartEdit();
                       RaiseSecondNote(documents);
                       ASSERT_NE(FX_EndFinaleEdit(kVersion), 0);
                       // Undone in the preparation, so the redo in the change brings the raised
                       // note back.
                       ASSERT_NE(FXSim_Undo(documents.music), 0);
                   },
                   [](Documents& documents) { ASSERT_NE(FXSim_Redo(documents.music), 0); }},
        ChangeCase{"EditCancelled",
                   [](Documents& documents) {
                       StartEdit();
                       // The edit is left open, so the first answer sees the raised note while it
                       // is still uncommitted.
                       RaiseSecondNote(documents);
                   },
                   [](Documents&) { FX_CancelFinaleEdit(kVersion); }},
        ChangeCase{"OtherDocumentMadeCurrent",
                   [](Documents& documents) {
                       documents.other = FXSim_NewDocument("other", 2, 4);
                       std::vector<EXENTRY> music = Music();
                       // The other document's second note differs from the music's, so its answer
                       // differs from the first.
                       music[1].notes[0].harmLevel = 7;
                       ASSERT_TRUE(SetFrame(documents.other, kStaff, kMeasure, 0, music));
                       // The music is made current again, so the first answer is about the music
                       // and the change alone switches to the other document.
                       ASSERT_NE(FXSim_SetCurrentDocument(documents.music), 0);
                   },
                   [](Documents& documents) { ASSERT_NE(FXSim_SetCurrentDocument(documents.other), 0); }}),
    CaseLabel);

}  // namespace
}  // namespace metrics_after_changes_test
