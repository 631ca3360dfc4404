// Every group copied out of one document and pasted into another that differs in it: afterwards the
// target's records of the group equal the source's, and no other record of the target changed.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "CaseNames.h"
#include "FXFunctions.h"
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
#include "MirabecItemsTest.h"
#include "RecordIds.h"

namespace mirabec_items {
namespace {

using case_names::PrintTo;

// The record number that the SmartShapes and OtherDocumentOptions cases edit through ChangeByte.
// ChangeByte asserts that the load succeeds, so a new document must already hold each of those
// tags at this number.
constexpr CMPER kDocumentRecord = 0xFFFE;

// Changes one byte of a record of the current document.
void ChangeByte(EXTAG tag, EDataID id, std::size_t offset, unsigned char value,
                ufourbyte version = 0x09000000) {
    // A first load with no buffer returns only the record's length in size. The assertion fails
    // the test when the record is absent, so ChangeByte can only alter a record the document
    // already holds, never make one.
    ufourbyte size = 0;
    ASSERT_NE(FX_LoadEData(tag, &id, nullptr, &size, static_cast<fourbyte>(version)), 0) << TagText(tag);
    // The buffer is sized to the length just reported, so the second load fills it exactly; its
    // result goes unchecked because the first load already proved the record exists.
    Bytes bytes(size);
    FX_LoadEData(tag, &id, bytes.data(), &size, static_cast<fourbyte>(version));
    // The offset must fall inside the record. For example, ChangeByte('pfTX', PrefsId(0), 119, 9)
    // needs a record of at least 120 bytes.
    ASSERT_LT(offset, bytes.size());
    // Only this one byte changes. If it already holds value, the source does not differ from a new
    // target, and the "documents differ" assertion in the test fails.
    bytes[offset] = value;
    // The save reuses the loaded size, so the record keeps its length.
    ASSERT_NE(FX_SaveEData(tag, &id, bytes.data(), size, static_cast<fourbyte>(version)), 0) << TagText(tag);
}

// A record of size bytes, zero but for the little-endian words given at their offsets.
Bytes Words(std::size_t size, std::initializer_list<std::pair<std::size_t, utwobyte>> words) {
    Bytes bytes(size);
    for (const auto& [offset, word] : words) {
        // Each word is copied in the machine's byte order into its two bytes. For example,
        // Words(36, {{4, 6}}) sets bytes 4 and 5 and leaves the other 34 as made. An offset must
        // leave room for both bytes.
        std::memcpy(bytes.data() + offset, &word, sizeof word);
    }
    return bytes;
}

// A raw text: UTF-16 and its terminator.
Bytes Text(std::u16string_view text) {
    // There is one code unit more than the text. u"Coda" gives (4 + 1) * 2 = 10 bytes, the copy
    // fills the first 8, and the last two are the terminator.
    Bytes bytes((text.size() + 1) * sizeof(char16_t));
    std::memcpy(bytes.data(), text.data(), text.size() * sizeof(char16_t));
    return bytes;
}

// Add saves a new record, or replaces one, under the given id and version. A fatal assertion here
// returns only from Add, so the case's setup goes on, but the test is already failed.
void Add(EXTAG tag, EDataID id, const Bytes& bytes, ufourbyte version = 0x09000000) {
    ASSERT_NE(FX_SaveEData(tag, &id, bytes.data(), static_cast<ufourbyte>(bytes.size()),
                           static_cast<fourbyte>(version)),
              0)
        << TagText(tag);
}

// Changes the first word of a settings category's values (or a preference read through one class) and
// commits it.
template <class C, class T>
void ChangeCategory() {
    // The category is loaded from the current document before its values are touched; a failed
    // Load stops the helper.
    C category;
    ASSERT_TRUE(category.Load());
    // The category is viewed through its class T, and the first two bytes of that view are taken
    // as the word to change.
    T& values = category;
    utwobyte word = 0;
    std::memcpy(&word, &values, sizeof word);
    // Flipping the low bit always changes the word, whatever its value: 0 becomes 1 and 1 becomes
    // 0. The source therefore always differs from a new target.
    word = static_cast<utwobyte>(word ^ 0x0001);
    std::memcpy(&values, &word, sizeof word);
    // Commit writes the changed values back. This is why the cases built on this helper compare
    // kShared rather than a tag of their own.
    ASSERT_TRUE(category.Commit());
}

// The shared preference records the categories keep their values in.
const std::set<EXTAG> kShared{'pfDP', 'pfSI', 'pfMS', 'pfmc'};

// One group's test. Source and target are both new documents under host, changed by the two
// functions, and records names the tags that must match after the paste.
struct GroupCase {
    const char* label;
    short group;
    // This is passed to UseHostVersion before either document is made, so both documents are
    // created under this host version.
    ufourbyte host;
    void (*source)();          // makes the source differ from a new document in the group
    void (*target)();          // what the target holds of the group before the paste
    std::set<EXTAG> records;   // the group's records, equal after the paste
    std::set<EXTAG> alsoMade;  // records the paste may make besides (names, texts)
};

// This is the target setup for every case but SpacingOptions: a new document as made is the
// target.
void Nothing() {}

class MirabecGroupTest : public MirabecItemsTest, public ::testing::WithParamInterface<GroupCase> {};

// The test copies the group out of the source and pastes it into the target. It then checks that
// the group's records now equal the source's and that every other record of the target is
// unchanged.
TEST_P(MirabecGroupTest, PasteMakesTheTargetsRecordsTheSources) {
    const GroupCase& c = GetParam();
    UseHostVersion(c.host);
    const utwobyte source = NewDoc("Source");
    c.source();
    const utwobyte target = NewDoc("Target");
    c.target();
    // The source's lines are taken before the copy. They are the expected result for the target.
    const std::vector<std::string> sourceRecords = RecordLines(source, c.records);
    // This guards against a case that tests nothing. If the source setup left the compared tags as
    // in a new document, the test fails here rather than passing trivially.
    ASSERT_NE(RecordLines(target, c.records), sourceRecords) << "the documents differ in the group";
    std::set<EXTAG> touched = c.records;
    touched.insert(c.alsoMade.begin(), c.alsoMade.end());
    // These are the lines of every target record outside the group and outside alsoMade, taken
    // before the paste. Any record the paste touches by mistake then shows up as a difference.
    const std::vector<std::string> targetOthers = LinesBut(target, touched);

    // CopyGroup and PasteGroup act on the current document, so the source is made current for the
    // copy and the target for the paste.
    MakeCurrent(source);
    ASSERT_TRUE(CopyGroup(c.group));
    MakeCurrent(target);
    ASSERT_TRUE(PasteGroup(c.group));

    // The paste must reproduce the source's records of the group exactly. Extra target records of
    // those tags count as a difference, as do missing ones.
    EXPECT_EQ(RecordLines(target, c.records), sourceRecords);
    EXPECT_EQ(LinesBut(target, touched), targetOthers);
    // Nothing may be left pending after the paste. On failure, the pending code, function and text
    // are printed.
    EXPECT_EQ(Pending(), nullptr) << PendingCode() << " " << PendingFunction() << " " << PendingText();
}

// This is the host for the groups that need no particular version.
constexpr ufourbyte kHost = kCurrentHost;
constexpr ufourbyte kHost12 = 0x0C000000;  // file information, the 'otOC' group, staff options
constexpr ufourbyte kHost13 = 0x0D000000;  // expressions and their metatools, staff styles
constexpr ufourbyte kHost14 = 0x0E000000;  // staves and staff groups
constexpr ufourbyte kHost15 = 0x0F000000;  // custom lines, fretted instruments

// Cases are named by CaseLabel from their label. They are not in group order: group 5 comes after
// group 8, and group 47 comes before group 46.
INSTANTIATE_TEST_SUITE_P(
    Groups, MirabecGroupTest,
    ::testing::Values(
        GroupCase{"ClefDefinitions",
                  0,
                  kHost,
                  [] { ChangeByte('gbcf', PrefsId(3), 0, 9, 0x11000000); },
                  Nothing,
                  {'ot95'},
                  {}},
        GroupCase{"Chords", 1, kHost, [] { ChangeByte('pfcp', PrefsId(0), 0, 7); }, Nothing, {'pfcp'}, {}},
        GroupCase{"Tuplets",
                  2,
                  kHost,
                  [] { ChangeByte('pfTP', PrefsId(0), 0, 3, 0x0A000000); },
                  Nothing,
                  {'pfTP', 'ot56'},
                  {}},
        GroupCase{
            "DocumentFonts", 3, kHost, [] { ChangeByte('pfdf', PrefsId(5), 2, 20); }, Nothing, {'ot24'}, {}},
        GroupCase{"Layers", 4, kHost, [] { ChangeByte('pfLA', PrefsId(2), 0, 44); }, Nothing, {'pfLA'}, {}},
        GroupCase{"ToolOptions",
                  6,
                  kHost,
                  [] {
                      // Two records at different numbers, each with a different word set, so the
                      // paste must carry more than the first record of the tag.
                      Add('O\003&u', OtherId(1, 0), Words(36, {{0, 5}}));
                      Add('O\003&u', OtherId(7, 0), Words(36, {{4, 6}}));
                  },
                  Nothing,
                  {'O\003&u'},
                  {}},
        GroupCase{
            "MeasureNumbers",
            7,
            kHost,
            [] {
                // The set words run from offset 140 to 346 of a 350-byte record. A paste that kept
                // only part of the record would not match.
                Add('SOMN', OtherId(1, 0), Words(350, {{140, 1}, {142, 5}, {150, 9}, {346, 1}}), 0x11000000);
            },
            Nothing,
            {'SOMN'},
            {}},
        GroupCase{"Bookmarks",
                  8,
                  kHost,
                  [] {
                      // Two text records and two 'SOBK' records are made, and both tags are
                      // compared, so the texts must come along with the records.
                      Add('txbm', PrefsId(1), Text(u"Intro"), 0x11000000);
                      Add('txbm', PrefsId(2), Text(u"Coda"), 0x11000000);
                      Add('SOBK', OtherId(0x8001, 0), Words(24, {{0, 3}, {2, 40}, {6, 1}}), 0x11000000);
                      Add('SOBK', OtherId(0x9000, 0), Words(24, {{0, 4}, {4, 2}, {6, 2}}), 0x11000000);
                  },
                  Nothing,
                  {'SOBK', 'txbm'},
                  {}},
        GroupCase{"MusicCharacters",
                  5,
                  kHost,
                  &ChangeCategory<FinPIMusicCharsPrefs, FinPIPseudoMusicCharsPrefs>,
                  Nothing,
                  kShared,
                  {}},
        GroupCase{"FileInfo",
                  9,
                  kHost12,
                  [] { ChangeByte('otHE', OtherId(1, 17), 10, 'T'); },
                  Nothing,
                  {'otHE'},
                  {}},
        GroupCase{"ScoreOptions",
                  10,
                  kHost12,
                  [] {
                      // There are two 'otOC' numbers, and two 'otoc' numbers with two incis each.
                      // The paste must carry every inci of every number, not just the first.
                      Add('otOC', OtherId(1, 0), Words(12, {{0, 1}}));
                      Add('otOC', OtherId(2, 0), Words(12, {{2, 2}}));
                      Add('otoc', OtherId(1, 0), Words(12, {{0, 3}}));
                      Add('otoc', OtherId(1, 1), Words(12, {{0, 4}}));
                      Add('otoc', OtherId(3, 0), Words(12, {{4, 5}}));
                      Add('otoc', OtherId(3, 1), Words(12, {{6, 6}}));
                  },
                  Nothing,
                  {'otOC', 'otoc'},
                  {}},
        GroupCase{"Staves",
                  11,
                  kHost14,
                  [] {
                      // Both records are edited in place, so a new document made under kHost14
                      // must already hold 'SOIS' at number 2 and 'SOIu' at number 0, inci 1.
                      ChangeByte('SOIS', OtherId(2, 0), 24, 9, 0x11000000);
                      ChangeByte('SOIu', OtherId(0, 1), 8, 0x30);
                  },
                  Nothing,
                  {'SOIS', 'SOIu'},
                  {}},
        GroupCase{"StaffGroups",
                  12,
                  kHost14,
                  [] {
                      // This group's record is saved under a detail id rather than an other id.
                      Add('SDNG', DetailId(0, 1, 0),
                          Words(36, {{0, 1}, {2, 2}, {20, 0x0008}, {32, 1}, {34, 32767}}));
                  },
                  Nothing,
                  {'SDNG'},
                  {}},
        GroupCase{"StaffOptions",
                  13,
                  kHost12,
                  [] {
                      // The second record sets only its last word, at offset 46 of 48 bytes.
                      Add('O\004PL', OtherId(1, 0), Words(48, {{0, 7}}));
                      Add('O\004PL', OtherId(2, 0), Words(48, {{46, 8}}));
                  },
                  Nothing,
                  {'O\004PL'},
                  {}},
        GroupCase{"Text",
                  14,
                  kHost,
                  [] {
                      // The category change covers the shared records, and the byte at offset 119
                      // covers 'pfTX'. The case therefore compares kShared plus 'pfTX'.
                      ChangeCategory<FinPITextPrefs, FinPIPseudoTextPrefs>();
                      ChangeByte('pfTX', PrefsId(0), 119, 9);
                  },
                  Nothing,
                  {'pfDP', 'pfSI', 'pfMS', 'pfmc', 'pfTX'},
                  {}},
        GroupCase{"StaffNameOptions",
                  15,
                  kHost,
                  [] { ChangeByte('pfSN', PrefsId(5), 1, 9); },
                  Nothing,
                  {'pfSN'},
                  {}},
        GroupCase{
            "ScoreSettings", 16, kHost, [] { ChangeByte('pfSC', PrefsId(0), 23, 9); }, Nothing, {'pfSC'}, {}},
        GroupCase{"PlaybackOptions",
                  17,
                  kHost,
                  [] { ChangeByte('pfPB', PrefsId(0), 0, 9); },
                  Nothing,
                  {'pfPB'},
                  {}},
        GroupCase{
            "RepeatOptions", 18, kHost, [] { ChangeByte('pfRP', PrefsId(0), 39, 9); }, Nothing, {'pfRP'}, {}},
        GroupCase{"GridsAndGuides",
                  19,
                  kHost,
                  [] { ChangeByte('pfGG', PrefsId(0), 0, 9, 0x11000000); },
                  Nothing,
                  {'pfGG'},
                  {}},
        GroupCase{"PartPageFormat",
                  20,
                  kHost,
                  [] { ChangeByte('pfPF', PrefsId(1), 8, 90); },
                  Nothing,
                  {'pfPF'},
                  {}},
        GroupCase{"ScorePageFormat",
                  21,
                  kHost,
                  [] { ChangeByte('pfPF', PrefsId(0), 8, 85); },
                  Nothing,
                  {'pfPF'},
                  {}},
        GroupCase{"SpacingOptions",
                  22,
                  kHost,
                  [] {
                      // The source changes the preference and holds 'otDA' records at numbers 3
                      // and 4.
                      ChangeByte('pfSP', PrefsId(0), 0, 9);
                      Add('otDA', OtherId(3, 0), Words(12, {{0, 3}}));
                      Add('otDA', OtherId(4, 0), Words(12, {{0, 4}}));
                  },
                  [] {
                      // The target alone holds 'otDA' number 9. Equality with the source then
                      // requires the paste to delete that record, not only to write numbers 3 and
                      // 4.
                      Add('otDA', OtherId(9, 0), Words(12, {{0, 9}}));
                  },
                  {'pfSP', 'otDA'},
                  {}},
        GroupCase{"Ties",
                  23,
                  kHost,
                  [] { ChangeByte('pfTI', PrefsId(0), 16, 9); },
                  Nothing,
                  {'pfTI', 'pfTp', 'pfTC'},
                  {}},
        GroupCase{"MultimeasureRests",
                  24,
                  kHost,
                  [] { ChangeByte('pfMM', PrefsId(0), 0, 9); },
                  Nothing,
                  {'pfMM'},
                  {}},
        GroupCase{"SmartShapes",
                  25,
                  kHost,
                  [] {
                      // Each edit is to a record at kDocumentRecord and at a different offset, so
                      // each of the five compared tags differs from a new target.
                      ChangeByte('pfSS', PrefsId(0), 10, 9);
                      ChangeByte('O\01726', OtherId(kDocumentRecord, 0), 179, 1);
                      ChangeByte('O\01190', OtherId(kDocumentRecord, 0), 0, 2);
                      ChangeByte('ot91', OtherId(kDocumentRecord, 0), 11, 3);
                      ChangeByte('O\00498', OtherId(kDocumentRecord, 0), 47, 4);
                  },
                  Nothing,
                  {'pfSS', 'O\01726', 'O\01190', 'ot91', 'O\00498'},
                  {}},
        GroupCase{"Accidentals",
                  26,
                  kHost,
                  &ChangeCategory<FinPIAcciPrefs, FinPIPseudoAcciPrefs>,
                  Nothing,
                  kShared,
                  {}},
        GroupCase{"AugmentationDots",
                  27,
                  kHost,
                  &ChangeCategory<FinPIDotPrefs, FinPIPseudoDotPrefs>,
                  Nothing,
                  kShared,
                  {}},
        GroupCase{"Barlines",
                  28,
                  kHost,
                  &ChangeCategory<FinPIBarlinePrefs, FinPIPseudoBarlinePrefs>,
                  Nothing,
                  kShared,
                  {}},
        GroupCase{
            "Beams", 29, kHost, &ChangeCategory<FinPIBeamPrefs, FinPIPseudoBeamPrefs>, Nothing, kShared, {}},
        GroupCase{
            "Clefs", 30, kHost, &ChangeCategory<FinPIClefPrefs, FinPIPseudoClefPrefs>, Nothing, kShared, {}},
        GroupCase{"GraceNotes",
                  31,
                  kHost,
                  &ChangeCategory<FinPIGraceNotePrefs, FinPIPseudoGraceNotePrefs>,
                  Nothing,
                  kShared,
                  {}},
        GroupCase{"KeySignatures",
                  32,
                  kHost,
                  &ChangeCategory<FinPIKeySigPrefs, FinPIPseudoKeySigPrefs>,
                  Nothing,
                  kShared,
                  {}},
        GroupCase{"Lines",
                  33,
                  kHost,
                  &ChangeCategory<FinPILinesPrefs, FinPIPseudoLinesPrefs>,
                  Nothing,
                  kShared,
                  {}},
        GroupCase{"NotesAndRests",
                  34,
                  kHost,
                  [] {
                      // The category change covers the shared records. The two detail records, set
                      // at their first and last words, add 'D\025HI' to the compared tags.
                      ChangeCategory<FinPINotesRestsPrefs, FinPIPseudoNotesRestsPrefs>();
                      Add('D\025HI', DetailId(0, 0, 0), Words(410, {{0, 1}}), 0x11000000);
                      Add('D\025HI', DetailId(0, 1, 0), Words(410, {{408, 2}}), 0x11000000);
                  },
                  Nothing,
                  {'pfDP', 'pfSI', 'pfMS', 'pfmc', 'D\025HI'},
                  {}},
        GroupCase{"Stems",
                  35,
                  kHost,
                  &ChangeCategory<FinPIStemsPrefs, FinPIPseudoStemsPrefs>,
                  Nothing,
                  kShared,
                  {}},
        GroupCase{"TimeSignatures",
                  36,
                  kHost,
                  &ChangeCategory<FinPITimeSigPrefs, FinPIPseudoTimeSigPrefs>,
                  Nothing,
                  kShared,
                  {}},
        GroupCase{"CustomLines",
                  37,
                  kHost15,
                  [] {
                      // A single 72-byte record with its first two words set.
                      Add('SOls', OtherId(1, 0), Words(72, {{0, 2}, {2, 30}}));
                  },
                  Nothing,
                  {'SOls'},
                  {}},
        GroupCase{"FontOptions",
                  38,
                  kHost,
                  [] {
                      // This makes nine incis at each of numbers 1 and 4, 18 records in all. They
                      // are marked with words 1 to 9 at offset 0 and words 40 to 48 at offset 10,
                      // the last word of each 12-byte record.
                      for (twobyte inci = 0; inci < 9; ++inci) {
                          Add('otFN', OtherId(1, inci), Words(12, {{0, static_cast<utwobyte>(inci + 1)}}));
                          Add('otFN', OtherId(4, inci), Words(12, {{10, static_cast<utwobyte>(inci + 40)}}));
                      }
                  },
                  Nothing,
                  {'otFN'},
                  {}},
        GroupCase{"Articulations",
                  39,
                  kHost,
                  [] {
                      // The character 'A' is stored as a two-byte word at offset 0.
                      Add('O\004IX', OtherId(1, 0), Words(60, {{0, 'A'}, {24, 0x0002}}), 0x11000000);
                  },
                  Nothing,
                  {'O\004IX'},
                  {}},
        GroupCase{"TextExpressions",
                  40,
                  kHost13,
                  [] {
                      // A text record and two other records are made, and all three tags are
                      // compared, so the paste must carry the texts as well as the records.
                      Add('txxp', PrefsId(1), Text(u"dolce"), 0x11000000);
                      Add('SOTX', OtherId(1, 0), Words(26, {{0, 1}, {24, 0x7870}}), 0x11000000);
                      Add('SODT', OtherId(1, 0), Words(38, {{0, 1}, {18, 1}, {24, 2}, {28, 3}}), 0x11000000);
                  },
                  Nothing,
                  {'SODT', 'SOTX', 'txxp'},
                  {}},
        GroupCase{"ShapeExpressions",
                  41,
                  kHost13,
                  [] {
                      Add('O\003DO', OtherId(1, 0), Words(34, {{4, 7}, {10, 0x0800}}));
                  },
                  Nothing,
                  {'O\003DO'},
                  {}},
        GroupCase{"ArticulationMetatools",
                  42,
                  kHost,
                  [] {
                      // Only the word at offset 2 is set, in a record at number 3, with no records
                      // at the lower numbers.
                      Add('ot&a', OtherId(3, 0), Words(12, {{2, 5}}));
                  },
                  Nothing,
                  {'ot&a'},
                  {}},
        GroupCase{"ExpressionMetatools",
                  43,
                  kHost13,
                  [] {
                      Add('ot&d', OtherId(2, 0), Words(12, {{4, 5}}));
                  },
                  Nothing,
                  {'ot&d'},
                  {}},
        GroupCase{"OtherDocumentOptions",
                  44,
                  kHost,
                  [] {
                      // Four document records are edited in place at different offsets, one for
                      // each compared tag.
                      ChangeByte('ot04', OtherId(kDocumentRecord, 0), 0, 1);
                      ChangeByte('ot66', OtherId(kDocumentRecord, 0), 5, 2);
                      ChangeByte('ot79', OtherId(kDocumentRecord, 0), 7, 3);
                      ChangeByte('ot80', OtherId(kDocumentRecord, 0), 11, 4);
                  },
                  Nothing,
                  {'ot04', 'ot66', 'ot79', 'ot80'},
                  {}},
        GroupCase{"StaffStyles",
                  47,
                  kHost13,
                  [] {
                      // Each of the four characters takes its own two-byte word, at offsets 82,
                      // 84, 86 and 88 of a 292-byte record.
                      Add('SOSY', OtherId(1, 0), Words(292, {{82, 'S'}, {84, 'o'}, {86, 'l'}, {88, 'o'}}),
                          0x11000000);
                  },
                  Nothing,
                  {'SOSY'},
                  {}},
        GroupCase{"FretboardInstruments",
                  46,
                  kHost15,
                  [] {
                      // This is the only case with alsoMade. Any 'otfI' records the paste makes
                      // are left out of the check that all other records are unchanged.
                      Add('SOfI', OtherId(1, 0), Words(252, {{0, 6}, {2, 12}}), 0x11000000);
                  },
                  Nothing,
                  {'SOfI'},
                  {'otfI'}}),
    CaseLabel);

}  // namespace
}  // namespace mirabec_items
