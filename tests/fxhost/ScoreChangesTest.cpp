/*
 * Tests the text that ListedSinceMark gives for a simulated document. SetUp builds a document with
 * a triplet, a quarter and a half in staff 1, measure 1, and marks it. Each test then changes
 * records with FX_SaveEData or FX_DeleteEData, or changes entries with FXSim_SetFrame, and checks
 * the listing whole, section by section or line by line. The listing holds only changes since the
 * last FXSim_MarkDocument, so several tests mark again after building their starting state, and
 * only the later edits are listed. A parameterised suite checks one expected line for each
 * labelled change in a table.
 */
#include "ScoreChanges.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "CaseNames.h"
#include "ChangesSinceMark.h"
#include "FXFrames.h"
#include "FXFunctions.h"
#include "FXRecords.h"
#include "FXSim.h"
#include "FXSimChanges.h"
#include "StaffStyleRecords.h"

namespace {

using case_names::PrintTo;

// A document with a triplet, marked, then changed by the test; the listing of what changed since.
class ScoreChangesTest : public ::testing::Test {
protected:
    // FXSim_Reset runs before the document is made.
    // EntriesAreListedUnderTheirSlotsAndTheSlotsTheyHad calls SetUp again for each case, so every
    // case starts from the same five fresh entries.
    void SetUp() override {
        FXSim_Reset();
        m_doc = FXSim_NewDocument("Changes", 1, 1);
        ASSERT_NE(FXSim_SetMusic(m_doc, 1, 1, 0, "3:2{e0 e1 e2} q3 h4"), 0) << FXSim_LastError();
        // The mark comes after the music, so the triplet's own records are part of the state
        // compared against, not new lines. RemovedRecord relies on that tuplet record being there.
        ASSERT_NE(FXSim_MarkDocument(m_doc), 0);
    }

    // The first tuplet record, changed by change and saved.
    template <class Change>
    static void EditTuplet(Change change) {
        // Entry 1 is the first eighth of the triplet, so the load needs a tuplet starting the
        // frame. ASSERT inside this static helper returns only from the helper, not from the
        // calling test.
        EDataID id{};
        id.entryDetail.entryNumber = 1;
        EDTTuplet2005 tuplet{};
        ufourbyte size = sizeof tuplet;
        ASSERT_NE(FX_LoadEData(EDTTuplet2005_TAG, &id, &tuplet, &size, EDTTuplet2005_VERSION), 0);
        // change gets the loaded record by reference. Fields it leaves alone keep their loaded
        // values when the record is saved back under the same id and version.
        change(tuplet);
        ASSERT_NE(FX_SaveEData(EDTTuplet2005_TAG, &id, &tuplet, sizeof tuplet, EDTTuplet2005_VERSION), 0);
    }

    // Each call lists everything since the latest mark on m_doc, so two calls with no mark between
    // them cover the same span.
    std::string Listed() const { return ListedSinceMark(m_doc); }

    // FramesAreListedByMeasureThenStaffThenLayer replaces this with a second document, and Listed
    // then reads that one.
    utwobyte m_doc = 0;
};

// Four fields set in one save give one line for the record. The fields follow the order of their
// names (flags, hooks, offsets, slope), not the order they were set, and elements count from 1, so
// hooks[3] appears as hooks[4].
TEST_F(ScoreChangesTest, TupletChangesAreListedFieldByFieldWithTheirNamesOnTheRecordsLine) {
    EditTuplet([](EDTTuplet2005& tuplet) {
        tuplet.offsets[1] = 12;
        tuplet.hooks[3] = -6;
        tuplet.flags = 0x0800;
        tuplet.slope = 8;
    });
    const std::string listed = Listed();
    // The record's line begins with its tag as printed, its id as JSON and the struct name in
    // parentheses, and its changes follow the ": ".
    const std::string key = "E\\x03TP {\"entryNumber\":1,\"inci\":0} (EDTTuplet2005): ";
    const auto line = listed.find(key);
    ASSERT_NE(line, std::string::npos) << listed;
    // Cuts from the end of the key to the next newline. The length is the newline's position minus
    // the key's start and minus the key's size.
    const std::string changes = listed.substr(line + key.size(), listed.find('\n', line) - line - key.size());
    // A tuplet's flags are a plain decimal number (0x0800 becomes 2048), unlike an entry's flags,
    // which are given in hex with bit names.
    EXPECT_EQ(changes, "flags 0 -> 2048, hooks[4] 0 -> -6, offsets[2] 0 -> 12, slope 0 -> 8");
    // No part of the listing says "fields", so field changes are written inline after the record's
    // id.
    EXPECT_EQ(listed.find("fields"), std::string::npos) << listed;
}

// Articulations and expressions by the entries they are on: the place in the frame where a frame holds
// the entry, else its number.
TEST_F(ScoreChangesTest, ArticulationsAndExpressionsAreListedByTheEntriesTheyAreOn) {
    // Saves any record under an entry-detail id with the given entry number, with the same version
    // for both record types used here.
    const auto put = [](EXTAG tag, ufourbyte entry, const auto& record) {
        EDataID id{};
        id.entryDetail.entryNumber = entry;
        ASSERT_NE(FX_SaveEData(tag, &id, &record, sizeof record, 0x09000000), 0);
    };
    const auto articulation = [](twobyte definition) {
        EDTArticulation record{};
        record.definition = definition;
        return record;
    };
    // Articulations on entries 2 and 3 exist before the mark. After it, the one on 2 changes, the
    // one on 3 goes, and those on 4 and 77 are new.
    put(EDTArticulation_TAG, 2, articulation(1));
    put(EDTArticulation_TAG, 3, articulation(2));
    ASSERT_NE(FXSim_MarkDocument(m_doc), 0);
    put(EDTArticulation_TAG, 2, articulation(6));
    EDataID removed{};
    removed.entryDetail.entryNumber = 3;
    ASSERT_NE(FX_DeleteEData(EDTArticulation_TAG, &removed, EDTArticulation_VERSION), 0);
    put(EDTArticulation_TAG, 4, articulation(5));
    // Entry 77 is not among the frame's five entries, so its line can name it only by number.
    put(EDTArticulation_TAG, 77, articulation(5));
    EDTStaffExpression expression{};
    expression.definition = 3;
    expression.yOffset = 36;
    expression.flags = 0x8000;
    put(EDTStaffExpression_TAG, 5, expression);

    // All articulation lines come first, in entry order 2, 3, 4, 77, and then the expression on
    // entry 5. A removed or added articulation is named by its definition number.
    EXPECT_EQ(Listed(),
              "Articulations and expressions\n"
              "  articulation on entry 2 of staff 1, measure 1: definition 1 -> 6\n"
              "  articulation 2 removed from entry 3 of staff 1, measure 1\n"
              "  articulation 5 added on entry 4 of staff 1, measure 1\n"
              "  articulation 5 added on entry number 77\n"
              "  text expression 3 at [0, 36] added on entry 5 of staff 1, measure 1\n");
}

TEST_F(ScoreChangesTest, MultimeasureRestsAreListedAsTheMeasuresTheySpanWithTheirSettingsByName) {
    // Keys a rest by its first measure in cmper1. endMeasure is one past the last measure covered:
    // a rest from 3 with end 11 is listed as measures 3-10.
    const auto put = [](CMPER first, utwobyte end, twobyte width, twobyte shape) {
        EDTMultimeasureRest rest{};
        rest.endMeasure = end;
        rest.width = width;
        rest.shape = shape;
        EDataID id{};
        id.other.cmper1 = first;
        ASSERT_NE(FX_SaveEData(EDTMultimeasureRest_TAG, &id, &rest, sizeof rest, EDTMultimeasureRest_VERSION),
                  0);
    };
    // Before the mark there are rests from measures 3, 6, 12 and 32700.
    put(3, 11, 100, 0);
    put(6, 8, 200, 0);
    put(12, 14, 90, 1);
    // A rest over the last measures of the longest score ends at measure 32768.
    put(32700, 32710, 50, 0);
    ASSERT_NE(FXSim_MarkDocument(m_doc), 0);
    // Only the end changes on rest 3 (11 to 5), so its line is "3-10 now 3-4", with no settings.
    put(3, 5, 100, 0);
    // Rest 5 is new, and its nonzero settings are listed by name in name order: shape before
    // width.
    put(5, 8, 100, 2);
    // End 10 on a rest from 9 covers one measure, so it is written as the single "measure 9".
    put(9, 10, 7, 0);
    // Rest 12 keeps its span, so only the changed settings are listed, each old -> new.
    put(12, 14, 120, 3);
    // The end 32768 is past the signed 16-bit range, yet the listing gives 32767 as the last
    // measure. The end word is therefore read as 32768, not as a negative number.
    put(32700, 32768, 50, 0);
    put(32760, 32768, 60, 0);
    // Rest 6 is removed and listed by its old span 6-7, even though rest 5 now covers those
    // measures.
    EDataID removed{};
    removed.other.cmper1 = 6;
    ASSERT_NE(FX_DeleteEData(EDTMultimeasureRest_TAG, &removed, EDTMultimeasureRest_VERSION), 0);

    // Lines run by first measure (3, 5, 6, 9, 12, 32700, 32760), whatever the order of the saves
    // and the delete.
    EXPECT_EQ(Listed(),
              "Multimeasure rests\n"
              "  measures 3-10 now 3-4\n"
              "  measures 5-7 added: shape 2, width 100\n"
              "  measures 6-7 removed\n"
              "  measure 9 added: width 7\n"
              "  measures 12-13: shape 1 -> 3, width 90 -> 120\n"
              "  measures 32700-32709 now 32700-32767\n"
              "  measures 32760-32767 added: width 60\n");
}

// Four triplets give tuplet records on entries numbered below and above 10. Sorted as text, 10
// would come before 2, so a sorted list of numbers shows the listing orders ids by number.
TEST_F(ScoreChangesTest, RecordsAreListedInTheOrderOfTheirNumbers) {
    ASSERT_NE(FXSim_SetMusic(m_doc, 1, 1, 0, "3:2{e0 e1 e2} 3:2{e0 e1 e2} 3:2{e0 e1 e2} 3:2{e0 e1 e2}"), 0)
        << FXSim_LastError();
    const std::string listed = Listed();
    std::vector<long> numbers;
    // Captures the entryNumber on each tuplet line. In the raw pattern, the doubled backslash
    // matches the single backslash that the listing prints in the tag.
    const std::regex tuplet(R"(E\\x03TP \{"entryNumber":(\d+),)");
    for (auto it = std::sregex_iterator(listed.begin(), listed.end(), tuplet); it != std::sregex_iterator();
         ++it) {
        numbers.push_back(std::stol((*it)[1]));
    }
    // Numbers of one and of two digits, so that the order of their texts would differ.
    ASSERT_GE(numbers.size(), 2U) << listed;
    EXPECT_LT(numbers.front(), 10) << listed;
    EXPECT_GE(numbers.back(), 10) << listed;
    EXPECT_TRUE(std::is_sorted(numbers.begin(), numbers.end())) << listed;
}

// Entries are matched by their numbers: a grace note inserted first is added, and the entries it moves are
// listed only for what changed, under their new slot and the one they had.
TEST_F(ScoreChangesTest, AnInsertedEntryIsAddedAndTheEntriesItMovesKeepTheirIdentity) {
    // Reads the frame into room for eight entries. The count must be five (three triplet eighths,
    // the quarter and the half), and the vector is cut to that.
    std::vector<EXENTRY> entries(8);
    const fourbyte count = FXSim_GetFrame(m_doc, 1, 1, 0, entries.data(), 8);
    ASSERT_EQ(count, 5);
    entries.resize(5);
    // A copy of the quarter, with entry number 0, the grace flag and duration 256, goes first, so
    // every later entry moves up one slot.
    EXENTRY inserted = entries[3];  // a grace note, which moves no one in time
    inserted.entryNumber = 0;
    inserted.flags |= FX_ENTRY_GRACE;
    inserted.duration = 256;
    entries.insert(entries.begin(), inserted);
    entries[4].flags |= FX_ENTRY_HIDDEN;  // the quarter, moved from slot 4 to 5
    // Dropping the half keeps the frame at five. The half is listed as removed under its old slot
    // 5, which the moved quarter now holds too.
    entries.pop_back();                   // the half
    ASSERT_NE(FXSim_SetFrame(m_doc, 1, 1, 0, entries.data(), static_cast<twobyte>(entries.size())), 0)
        << FXSim_LastError();
    const std::string listed = Listed();
    EXPECT_NE(listed.find("staff 1, layer 1, entry 1 added\n"), std::string::npos) << listed;
    EXPECT_NE(listed.find("staff 1, layer 1, entry 5 (was 4): flags 0x40000000 -> 0x40008000 (hidden set)\n"),
              std::string::npos)
        << listed;
    EXPECT_NE(listed.find("staff 1, layer 1, entry 5 removed\n"), std::string::npos) << listed;
    // The triplet's entries moved without other changes.
    for (const char* slot : {"entry 2", "entry 3", "entry 4"}) {
        EXPECT_EQ(listed.find(slot), std::string::npos) << slot << "\n" << listed;
    }
}

// The entries of a frame listed, by the labels of their lines: "entry 5 (was 4)" and the like.
std::vector<std::string> EntryLabels(const std::string& listed) {
    // Matches a frame line's label after a newline and two spaces. That is "entry N", with " (was
    // M)" when the entry moved, then ":", a newline or a space (as in "entry 1 added").
    std::vector<std::string> labels;
    const std::regex line(R"(\n  staff 1, layer 1, (entry \d+( \(was \d+\))?)[:\n ])");
    for (auto it = std::sregex_iterator(listed.begin(), listed.end(), line); it != std::sregex_iterator();
         ++it) {
        labels.push_back((*it)[1]);
    }
    return labels;
}

// Entries that keep their numbers at their slots are listed where they changed only, in the order of their
// slots; entries whose numbers trade slots are listed under their new slots with the ones they had.
TEST_F(ScoreChangesTest, EntriesAreListedUnderTheirSlotsAndTheSlotsTheyHad) {
    const struct {
        const char* name;
        void (*edit)(std::vector<EXENTRY>& entries);
        std::vector<std::string> labels;
    } cases[] = {
        {"two hidden",
         [](std::vector<EXENTRY>& entries) {
             entries[1].flags |= FX_ENTRY_HIDDEN;
             entries[3].flags |= FX_ENTRY_HIDDEN;
         },
         {"entry 2", "entry 4"}},
        {"last two traded",
         [](std::vector<EXENTRY>& entries) { std::swap(entries[3], entries[4]); },
         {"entry 4 (was 5)", "entry 5 (was 4)"}},
    };
    for (const auto& c : cases) {
        // Gives this case a reset, freshly marked document, so edits from an earlier case are not
        // listed.
        SetUp();
        std::vector<EXENTRY> entries(8);
        ASSERT_EQ(FXSim_GetFrame(m_doc, 1, 1, 0, entries.data(), 8), 5) << c.name;
        entries.resize(5);
        c.edit(entries);
        ASSERT_NE(FXSim_SetFrame(m_doc, 1, 1, 0, entries.data(), static_cast<twobyte>(entries.size())), 0)
            << FXSim_LastError();
        const std::string listed = Listed();
        // Each entry once, whatever the number of its fields that changed.
        std::vector<std::string> labels = EntryLabels(listed);
        // One entry with several changed fields gives one line per field. unique drops those
        // adjacent repeats, and the labels of different entries stay.
        labels.erase(std::unique(labels.begin(), labels.end()), labels.end());
        EXPECT_EQ(labels, c.labels) << c.name << "\n" << listed;
    }
}

// offsets[2] is set to 24 before the mark and cleared after it. A new value of zero is still
// listed as a change, "24 -> 0", and index 2 appears as offsets[3].
TEST_F(ScoreChangesTest, AFieldBackToZeroIsListedAsAChangeToZero) {
    EditTuplet([](EDTTuplet2005& tuplet) { tuplet.offsets[2] = 24; });
    ASSERT_NE(FXSim_MarkDocument(m_doc), 0);
    EditTuplet([](EDTTuplet2005& tuplet) { tuplet.offsets[2] = 0; });
    EXPECT_NE(Listed().find("(EDTTuplet2005): offsets[3] 24 -> 0"), std::string::npos) << Listed();
}

// The list counts from 1 throughout: the entry of a frame, the note of a chord and the element of an array
// field alike.
TEST_F(ScoreChangesTest, NotesAndArrayElementsCountFromOneAsEntriesDo) {
    // h4,6 makes the half a chord of two notes. The new mark then drops SetMusic's own changes
    // from the listing.
    ASSERT_NE(FXSim_SetMusic(m_doc, 1, 1, 0, "3:2{e0 e1 e2} q3 h4,6"), 0) << FXSim_LastError();
    ASSERT_NE(FXSim_MarkDocument(m_doc), 0);
    std::vector<EXENTRY> entries(5);
    ASSERT_EQ(FXSim_GetFrame(m_doc, 1, 1, 0, entries.data(), 5), 5);
    // notes[1], the chord's second note, is listed as notes[2], just as hooks[0] below appears as
    // hooks[1].
    entries[4].notes[1].flags |= FX_NOTE_ACCIDENTAL_SHOWN;
    ASSERT_NE(FXSim_SetFrame(m_doc, 1, 1, 0, entries.data(), 5), 0) << FXSim_LastError();
    EditTuplet([](EDTTuplet2005& tuplet) { tuplet.hooks[0] = -14; });
    const std::string listed = Listed();
    EXPECT_NE(
        listed.find("staff 1, layer 1, entry 5: notes[2].flags 0x0 -> 0x1000000 (accidental shown set)\n"),
        std::string::npos)
        << listed;
    EXPECT_NE(listed.find("(EDTTuplet2005): hooks[1] 0 -> -14\n"), std::string::npos) << listed;
}

// Frames are listed measure by measure, each measure under its heading and its frames by staff and layer,
// whatever order they changed in.
TEST_F(ScoreChangesTest, FramesAreListedByMeasureThenStaffThenLayer) {
    // m_doc now names this new document, whose staves 1-2 and measures 1-3 the loop below uses.
    // Listed reads it instead of SetUp's.
    m_doc = FXSim_NewDocument("Order", 2, 3);
    ASSERT_NE(FXSim_MarkDocument(m_doc), 0);
    // Changes come in an order that mixes measures, staves and layers. Layers are given from 0
    // here and listed from 1.
    for (const auto& [staff, measure, layer] :
         {std::array<twobyte, 3>{2, 1, 0}, {1, 2, 1}, {1, 2, 0}, {2, 3, 0}, {1, 1, 0}}) {
        ASSERT_NE(FXSim_SetMusic(m_doc, staff, measure, layer, "w0"), 0) << FXSim_LastError();
    }
    const std::string listed = Listed();
    // The headings and the frames the lines are of, each once.
    std::string frames;
    std::string previous;
    std::istringstream lines(listed);
    for (std::string line; std::getline(lines, line);) {
        // Keeps a line up to the comma after "layer", so "  staff 1, layer 1, entry 1 added" gives
        // "  staff 1, layer 1". A heading has no such comma, so find returns npos and substr keeps
        // the whole line.
        const std::string shown = line.substr(0, line.find(',', line.find("layer")));
        // Consecutive lines of the same frame are counted once, so the number of entry lines in
        // each frame does not matter.
        if ((line.starts_with("Measure ") || line.starts_with("  staff ")) && shown != previous) {
            frames += shown + "\n";
        }
        previous = shown;
    }
    EXPECT_EQ(frames,
              "Measure 1\n  staff 1, layer 1\n  staff 2, layer 1\n"
              "Measure 2\n  staff 1, layer 1\n  staff 1, layer 2\n"
              "Measure 3\n  staff 2, layer 1\n")
        << listed;
}

// A change after the mark and a line the list then holds.
struct ListedCase {
    // label names the case. change gets the document number, and line is text the listing must
    // hold as a whole line.
    const char* label;
    std::function<void(utwobyte)> change;
    const char* line;
};

// Saves the bytes as given under cmper1 number, with the size taken from the vector, so records of
// any tag can be made.
void SaveBytes(EXTAG tag, CMPER number, std::vector<unsigned char> bytes) {
    EDataID id{};
    id.other.cmper1 = number;
    ASSERT_NE(
        FX_SaveEData(tag, &id, bytes.data(), static_cast<ufourbyte>(bytes.size()), FX_INTERFACE_VERSION), 0);
}

// A raw text's bytes: its UTF-16 units and a 0 unit.
std::vector<unsigned char> RawText(const std::u16string& text) {
    // c_str ends in a zero unit, so size + 1 units covers it: u"Oboe" gives 5 units, 10 bytes.
    const auto* first = reinterpret_cast<const unsigned char*>(text.c_str());
    return {first, first + (text.size() + 1) * sizeof(char16_t)};
}

template <class Record>
std::vector<unsigned char> BytesOf(const Record& record) {
    // Copies the record's whole object, padding included, so it can go through SaveBytes.
    const auto* first = reinterpret_cast<const unsigned char*>(&record);
    return {first, first + sizeof record};
}

// A text block that shows raw text number rawText.
EDTTextBlock2004 Block(twobyte rawText) {
    EDTTextBlock2004 block{};
    block.textNumber = rawText;
    block.textKind = 'bl';
    return block;
}

// A page text on page 1 only, showing text block block, at yOffset.
EDTPageText PageText(twobyte block, twobyte yOffset) {
    EDTPageText text{};
    text.textNumber = block;
    text.startPage = 1;
    text.endPage = 1;
    text.yOffset = yOffset;
    return text;
}

// Raw texts 1 "Title" and 2 "New title", text block 1 showing the first and 2 the second, and a page text on
// page 1 showing block 1, marked; then the page text as given.
void PageTextBecomes(utwobyte document, const EDTPageText& text) {
    SaveBytes('txbl', 1, RawText(u"Title"));
    SaveBytes('txbl', 2, RawText(u"New title"));
    SaveBytes(EDTTextBlock2004_TAG, 1, BytesOf(Block(1)));
    SaveBytes(EDTTextBlock2004_TAG, 2, BytesOf(Block(2)));
    SaveBytes(EDTPageText_TAG, 1, BytesOf(PageText(1, -72)));
    FXSim_MarkDocument(document);
    SaveBytes(EDTPageText_TAG, 1, BytesOf(text));
}

// Uses ScoreChangesTest's SetUp, so each case changes the marked triplet document.
class ScoreChangesListTest : public ScoreChangesTest, public ::testing::WithParamInterface<ListedCase> {};

// The newline appended to the expected line stops a listing line that only begins with that text
// from passing.
TEST_P(ScoreChangesListTest, ListsTheChangeAsScoreFilesNameIt) {
    GetParam().change(m_doc);
    const std::string listed = Listed();
    EXPECT_NE(listed.find(std::string(GetParam().line) + "\n"), std::string::npos) << listed;
}

// The last argument, CaseLabel, names each instance after its label.
INSTANTIATE_TEST_SUITE_P(
    Changes, ScoreChangesListTest,
    ::testing::Values(
        ListedCase{"RecordWithoutStruct",
                   [](utwobyte) {
                       // A tag with no known struct is listed under "Records" by its id words
                       // alone.
                       SaveBytes('zzTT', 5, {1, 2});
                   },
                   "Records\n  zzTT {\"cmper1\":5,\"inci\":0} added"},
        ListedCase{"BytesOfARecordWithoutStruct",
                   [](utwobyte document) {
                       SaveBytes('zzTT', 5, {1, 2});
                       FXSim_MarkDocument(document);
                       // A record without a struct compares its bytes, shown in hex before and
                       // after.
                       SaveBytes('zzTT', 5, {1, 3});
                   },
                   "  zzTT {\"cmper1\":5,\"inci\":0}: hex \"0102\" -> \"0103\""},
        ListedCase{"RawText",
                   [](utwobyte document) {
                       SaveBytes('txTT', 3, RawText(u"Oboe"));
                       FXSim_MarkDocument(document);
                       // The new text holds a non-ASCII letter and quotes. The listing writes it
                       // in UTF-8 and escapes the quotes with backslashes.
                       SaveBytes('txTT', 3, RawText(u"Fl\u00fbte \"1\""));
                   },
                   "  txTT {\"number\":3}: text \"Oboe\" -> \"Fl\xc3\xbbte \\\"1\\\"\""},
        ListedCase{"PageTextShowingAnotherText",
                   [](utwobyte document) { PageTextBecomes(document, PageText(2, -72)); },
                   "  O\\x02pT {\"cmper1\":1,\"inci\":0} (EDTPageText): \"Title\" -> \"New title\""},
        ListedCase{"PageTextShowingAnotherTextElsewhere",
                   [](utwobyte document) { PageTextBecomes(document, PageText(2, -70)); },
                   "  O\\x02pT {\"cmper1\":1,\"inci\":0} (EDTPageText): \"Title\" -> \"New "
                   "title\" (also yOffset)"},
        ListedCase{"PageTextWithoutText",
                   [](utwobyte document) { PageTextBecomes(document, PageText(0, -72)); },
                   "  O\\x02pT {\"cmper1\":1,\"inci\":0} (EDTPageText): \"Title\" -> no text"},
        ListedCase{"PageTextMovedOnly",
                   [](utwobyte document) { PageTextBecomes(document, PageText(1, -70)); },
                   "  O\\x02pT {\"cmper1\":1,\"inci\":0} (EDTPageText): yOffset -72 -> -70"},
        ListedCase{"TextBlockShowingAnotherText",
                   [](utwobyte document) {
                       // Pointing block 1 at raw text 2 puts the change on the text block's line,
                       // as the texts it shows.
                       PageTextBecomes(document, PageText(1, -72));
                       SaveBytes(EDTTextBlock2004_TAG, 1, BytesOf(Block(2)));
                   },
                   "  SOTX {\"cmper1\":1,\"inci\":0} (EDTTextBlock2004): \"Title\" -> \"New "
                   "title\""},
        ListedCase{"RemovedRecord",
                   [](utwobyte) {
                       // Deletes SetUp's tuplet, so the listing names the removed record by its
                       // id.
                       EDataID id{};
                       id.entryDetail.entryNumber = 1;
                       ASSERT_NE(FX_DeleteEData(EDTTuplet2005_TAG, &id, FX_INTERFACE_VERSION), 0);
                   },
                   "  E\\x03TP {\"entryNumber\":1,\"inci\":0} removed"},
        ListedCase{"ChordGrown",
                   [](utwobyte document) {
                       std::vector<EXENTRY> entries(5);
                       ASSERT_EQ(FXSim_GetFrame(document, 1, 1, 0, entries.data(), 5), 5);
                       // The second note copies the first and then changes harmLevel and noteID.
                       // The notes list is shown whole as JSON, before and after.
                       entries[4].noteCount = 2;
                       entries[4].notes[1] = entries[4].notes[0];
                       entries[4].notes[1].harmLevel = 6;
                       entries[4].notes[1].noteID = 2;
                       ASSERT_NE(FXSim_SetFrame(document, 1, 1, 0, entries.data(), 5), 0);
                   },
                   "  staff 1, layer 1, entry 5: notes [{\"harmLevel\":4,\"noteID\":1}] -> "
                   "[{\"harmLevel\":4,\"noteID\":1},{\"harmLevel\":6,\"noteID\":2}]"},
        ListedCase{"Keys", [](utwobyte document) { ASSERT_NE(FXSim_SetKeySig(document, 1, 0x102), 0); },
                   "Score\n  keys [] -> [{\"measure\":1,\"minor\":true,\"sharps\":2}]"},
        ListedCase{"Selection",
                   [](utwobyte document) {
                       // Only the end's last word changes (0 to 512), and it is listed as the path
                       // selection.end.position.
                       const EREGION selection{{0, 1, 1, 0}, {0, 1, 1, 512}};
                       FXSim_SetSelection(document, &selection);
                   },
                   "  selection.end.position 0 -> 512"}),
    CaseLabel);

// Records of tags whose ids have other words, changed together: each line names its own record's id words.
TEST_F(ScoreChangesTest, RecordsOfTagsWithOtherIdWordsEachNameTheirOwn) {
    // Four record kinds with different id words change after one mark, and each line names only
    // its own record's words.
    SaveBytes('zzTT', 5, {1, 2});
    SaveBytes('txTT', 3, RawText(u"Oboe"));
    SaveBytes('zzTU', 7, {4});
    EditTuplet([](EDTTuplet2005& tuplet) { tuplet.slope = 8; });
    const std::string listed = Listed();
    for (const char* line :
         {"  zzTT {\"cmper1\":5,\"inci\":0} added\n", "  txTT {\"number\":3} added \"Oboe\"\n",
          "  zzTU {\"cmper1\":7,\"inci\":0} added\n",
          "  E\\x03TP {\"entryNumber\":1,\"inci\":0} (EDTTuplet2005): slope 0 -> 8\n"}) {
        EXPECT_NE(listed.find(line), std::string::npos) << line << "\n" << listed;
    }
}

// An entry changed in several fields at once, its flags in several bits: a line for each field, in the order
// of their names, and each bit by name, the highest first.
TEST_F(ScoreChangesTest, AnEntryChangedInSeveralFieldsListsEachFieldAndEachBit) {
    std::vector<EXENTRY> entries(5);
    ASSERT_EQ(FXSim_GetFrame(m_doc, 1, 1, 0, entries.data(), 5), 5);
    // Two flag bits change on the quarter (slot 4), and so does posOffset. Each field gets its own
    // line, flags before posOffset by name, and the bits are named highest first.
    entries[3].flags |= FX_ENTRY_HIDDEN | FX_ENTRY_SPECIAL_ALTS;
    entries[3].posOffset = 12;
    ASSERT_NE(FXSim_SetFrame(m_doc, 1, 1, 0, entries.data(), 5), 0) << FXSim_LastError();
    const std::string listed = Listed();
    const std::string flags =
        "  staff 1, layer 1, entry 4: flags 0x40000000 -> 0x40009000 (hidden set, tie or dot "
        "alterations set)\n";
    const std::string offset = "  staff 1, layer 1, entry 4: posOffset 0 -> 12\n";
    const auto flagsAt = listed.find(flags);
    const auto offsetAt = listed.find(offset);
    ASSERT_NE(flagsAt, std::string::npos) << listed;
    ASSERT_NE(offsetAt, std::string::npos) << listed;
    EXPECT_LT(flagsAt, offsetAt) << listed;
    // The untouched entry in slot 3 gets no line.
    EXPECT_EQ(listed.find("entry 3"), std::string::npos) << listed;
}

// A staff name: raw text `number` ('txbl') shown by text block `number`.
void PutNameText(CMPER number, const std::u16string& text) {
    // The terminating unit goes inside the string, so the saved size (units times two bytes)
    // includes it.
    const std::u16string terminated = text + u'\0';
    EDataID id{};
    id.other.cmper1 = number;
    ASSERT_NE(FX_SaveEData('txbl', &id, terminated.data(),
                           static_cast<ufourbyte>(terminated.size() * sizeof(char16_t)), 0x11000000),
              0);
    EDTTextBlock2004 block{};
    // The text block takes the same number as the raw text it shows.
    block.textNumber = static_cast<twobyte>(number);
    block.textKind = ('b' << 8) | 'l';
    ASSERT_NE(FX_SaveEData(EDTTextBlock2004_TAG, &id, &block, sizeof block, EDTTextBlock2004_VERSION), 0);
}

// Names of the staff's record: the full name at +30, the abbreviated one at +32.
void NameStaff(CMPER staff, twobyte full, twobyte abbreviated) {
    EDataID id{};
    id.other.cmper1 = staff;
    EDTStaffSpec2012 spec{};
    ufourbyte size = sizeof spec;
    // Loads the staff's spec first, so the save changes only the two name fields.
    ASSERT_NE(FX_LoadEData(EDTStaffSpec2012_TAG, &id, &spec, &size, EDTStaffSpec2012_VERSION), 0);
    spec.fullNameText = full;
    spec.abbrNameText = abbreviated;
    ASSERT_NE(FX_SaveEData(EDTStaffSpec2012_TAG, &id, &spec, sizeof spec, EDTStaffSpec2012_VERSION), 0);
}

std::string StaffNameSection(const std::string& listed) {
    const auto at = listed.find("Staff names\n");
    // Runs from the heading to the end of the listing. The tests' expectations thus hold only when
    // "Staff names" is the last section present, and the result is empty without the heading.
    return at == std::string::npos ? "" : listed.substr(at);
}

TEST_F(ScoreChangesTest, StaffNamesAreListedAsTheirTextsWithTheirFonts) {
    PutNameText(5, u"Flute");
    PutNameText(6, u"Fl.");
    NameStaff(1, 5, 6);
    ASSERT_NE(FXSim_MarkDocument(m_doc), 0);
    // The full name's text changes its font; the abbreviated name goes, a new one comes.
    PutNameText(5, u"^font(Times)Flute");
    PutNameText(7, u"Fl. 1");
    NameStaff(1, 5, 7);
    EXPECT_EQ(StaffNameSection(Listed()),
              "Staff names\n"
              "  staff 1 full name \"Flute\" -> \"^font(Times)Flute\"\n"
              "  staff 1 abbreviated name \"Fl.\" -> \"Fl. 1\"\n");
}

TEST_F(ScoreChangesTest, StaffStylesAreListedByName) {
    PutNameText(8, u"Solo");
    EDTStaffStyle2012 style{};
    const std::u16string name = u"Soloist";
    // The name is copied without a terminator into the zeroed array of a value-initialised style.
    std::copy(name.begin(), name.end(), style.name);
    style.fullNameText = 8;
    style.useMask2 = 0x0001;
    EDataID id{};
    id.other.cmper1 = 2;
    ASSERT_NE(FX_SaveEData(EDTStaffStyle2012_TAG, &id, &style, sizeof style, EDTStaffStyle2012_VERSION), 0);
    // The style and its full name each get an "added" line, both naming the style by its number
    // and name.
    EXPECT_EQ(StaffNameSection(Listed()),
              "Staff names\n"
              "  style 2 \"Soloist\" added\n"
              "  style 2 \"Soloist\" full name \"Solo\" added\n");
}

TEST_F(ScoreChangesTest, WithoutNameChangesThereIsNoStaffNameSection) {
    // A tuplet change alone gives no "Staff names" heading.
    EditTuplet([](EDTTuplet2005& tuplet) { tuplet.slope = 4; });
    EXPECT_EQ(StaffNameSection(Listed()), "");
}

void PutGroup(CMPER list, CMPER number, const EDTGroupSpec& group) {
    EDataID id{};
    // Group ids take the list in cmper1 and the group's number in cmper2.
    id.detail.cmper1 = list;
    id.detail.cmper2 = number;
    ASSERT_NE(FX_SaveEData(EDTGroupSpec_TAG, &id, &group, sizeof group, EDTGroupSpec_VERSION), 0);
}

TEST_F(ScoreChangesTest, GroupsAndTheNamesOfGroupsAndStavesAreListedByName) {
    PutNameText(5, u"Winds");
    PutNameText(6, u"Flute");
    EDTGroupSpec winds{};
    winds.startStaff = 1;
    winds.endStaff = 1;
    winds.fullNameText = 5;
    PutGroup(0, 1, winds);
    // An empty group 3 in list 2 exists before the mark, so deleting it later lists it as removed.
    PutGroup(2, 3, EDTGroupSpec{});
    EDataID staff{};
    staff.other.cmper1 = 1;
    EDTStaffSpec2012 spec{};
    ufourbyte size = sizeof spec;
    ASSERT_NE(FX_LoadEData(EDTStaffSpec2012_TAG, &staff, &spec, &size, EDTStaffSpec2012_VERSION), 0);
    spec.abbrNameText = 6;
    ASSERT_NE(FX_SaveEData(EDTStaffSpec2012_TAG, &staff, &spec, sizeof spec, EDTStaffSpec2012_VERSION), 0);
    ASSERT_NE(FXSim_MarkDocument(m_doc), 0);

    PutNameText(5, u"^font(Times)^size(14)^nfx(1)Winds");
    PutNameText(6, u"Fl.");
    // Group 1 is widened to end at staff 2 and also saved as a new group 2. The new group's set
    // fields are listed in name order.
    winds.endStaff = 2;
    PutGroup(0, 1, winds);
    PutGroup(0, 2, winds);
    EDataID removed{};
    removed.detail.cmper1 = 2;
    removed.detail.cmper2 = 3;
    ASSERT_NE(FX_DeleteEData(EDTGroupSpec_TAG, &removed, EDTGroupSpec_VERSION), 0);

    const std::string listed = Listed();
    const auto groups = listed.find("Staff groups\n");
    ASSERT_NE(groups, std::string::npos) << listed;
    // Slices from "Staff groups" to "Records", so in this listing the groups section comes just
    // before Records.
    EXPECT_EQ(listed.substr(groups, listed.find("Records\n") - groups),
              "Staff groups\n"
              "  group 1 of list 0: endStaff 1 -> 2\n"
              "  group 2 of list 0 added: endStaff 2, fullNameText 5, startStaff 1\n"
              "  group 3 of list 2 removed\n");
    // Name lines for staves come before those for groups. Group 2's name is listed as added with
    // the text it shows, which already has the new font commands.
    EXPECT_EQ(StaffNameSection(listed),
              "Staff names\n"
              "  staff 1 abbreviated name \"Flute\" -> \"Fl.\"\n"
              "  group 1 of list 0 full name \"Winds\" -> \"^font(Times)^size(14)^nfx(1)Winds\"\n"
              "  group 2 of list 0 full name \"^font(Times)^size(14)^nfx(1)Winds\" added\n");
}

std::string StaffStyleSection(const std::string& listed) {
    const auto at = listed.find("Staff styles\n");
    return at == std::string::npos ? "" : listed.substr(at);
}

TEST_F(ScoreChangesTest, StyleAssignmentsAreListedWithTheNamesOfTheirStylesAndTheMeasuresTheyCover) {
    PutStyle(1, NamedStyle(u"Solo"));
    PutStyleAssignment(1, 0, StyleAssignment(1, 5, 0, 8, kEndOfMeasure));
    std::string listed = Listed();
    // The test sets no mark of its own, so the style and its assignment are new. The assignment
    // line names the style and the measures it covers.
    EXPECT_EQ(StaffStyleSection(listed),
              "Staff styles\n"
              "  style 1 \"Solo\" on staff 1, measures 5 to 8 added\n");
    // The raw tag text searched for appears nowhere, so the assignment is listed only in the
    // "Staff styles" section.
    EXPECT_EQ(listed.find("O\\x02Sy"), std::string::npos) << listed;

    ASSERT_NE(FXSim_MarkDocument(m_doc), 0);
    // The style is renamed and the assignment narrowed; another one names a style that is not defined.
    PutStyle(1, NamedStyle(u"Soloist"));
    // Narrowed to start 512 EDU into measure 5 and end with measure 6. Its words2[0] is listed as
    // words2[1].
    EDTStaffStyleAssign narrowed = StyleAssignment(1, 5, 512, 6, kEndOfMeasure);
    narrowed.words2[0] = 3;
    PutStyleAssignment(1, 0, narrowed);
    // The assignment at inci 1 names style 3, which nothing defines, so it is listed "(not
    // defined)".
    PutStyleAssignment(1, 1, StyleAssignment(3, 2, 0, 2, kEndOfMeasure));
    EXPECT_EQ(
        StaffStyleSection(Listed()),
        "Staff styles\n"
        "  style 1 \"Solo\" on staff 1, measures 5 to 8 -> style 1 \"Soloist\" on staff 1, measure 5 at "
        "512 EDU to measure 6: words2[1] 0 -> 3\n"
        "  style 3 (not defined) on staff 1, measure 2 added\n");

    ASSERT_NE(FXSim_MarkDocument(m_doc), 0);
    // Removes the assignment at inci 1. Its line repeats the old description with "removed".
    EDataID last{};
    last.other.cmper1 = 1;
    last.other.inci = 1;
    ASSERT_NE(FX_DeleteEData(EDTStaffStyleAssign_TAG, &last, EDTStaffStyleAssign_VERSION), 0);
    EXPECT_EQ(StaffStyleSection(Listed()),
              "Staff styles\n"
              "  style 3 (not defined) on staff 1, measure 2 removed\n");
}

}  // namespace
