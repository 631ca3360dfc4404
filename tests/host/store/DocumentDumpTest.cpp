/*
 * Checks the text dump of a document: a window line, then one line per record giving its tag, its
 * keys in decimal and its bytes in lowercase hex, in tag order. A new document already holds
 * default records, so tests keep only the lines whose prefixes they name. The tests also check
 * that window state changes the dump, while the selection and an unknown document do not.
 */
#include <sstream>
#include <string>
#include <vector>

#include "EngineTest.h"
#include "FXFunctions.h"
#include "FXRecords.h"
#include "RecordTestHelpers.h"

namespace {

// The lines of the dump that start with one of the prefixes, in the dump's order: a new document holds
// default records that these tests leave aside.
std::string LinesStartingWith(const std::string& dump, const std::vector<std::string>& prefixes) {
    std::istringstream lines(dump);
    std::string kept;
    // A line is added once even when several prefixes match, because the inner loop breaks on the
    // first match.
    for (std::string line; std::getline(lines, line);) {
        for (const std::string& prefix : prefixes) {
            // rfind with start position 0 can only match at the very beginning, so this is a
            // prefix test.
            if (line.rfind(prefix, 0) == 0) {
                kept += line + "\n";
                break;
            }
        }
    }
    return kept;
}

class DocumentDumpTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        document = FXSim_NewDocument("dump", 0, 0);
    }
    utwobyte document = 0;
};

TEST_F(DocumentDumpTest, ListsWindowThenRecordsInTagAndKeyOrder) {
    ASSERT_TRUE(Save('zzTT', OtherId(2, 1), {0xAB, 0x01}));
    // This tag holds an unprintable byte, and the one saved below holds a quote and a backslash,
    // so the expected lines show how the dump escapes both.
    ASSERT_TRUE(Save('O\x05Zz', OtherId(1, 0), {0x00}));
    ASSERT_TRUE(Save(EDTMeasureText_TAG, DetailId(3, 4, 5), {}));
    ASSERT_TRUE(Save(EDTArticulation_TAG, EntryId(70000, 2), {0xFF}));
    ASSERT_TRUE(Save(EDTLayerPrefs_TAG, PrefsId(3), {0x10, 0x20}));
    ASSERT_TRUE(Save('ot\'\\', OtherId(0xFFFE, 0), {0x7F}));
    // The expected order compares tags byte by byte, which puts the upper-case 'O' before every
    // lower-case tag. The empty 'dtmt' record ends right at its colon.
    EXPECT_EQ(LinesStartingWith(FXSim_DumpDocument(document),
                                {"window", "'O\\x05Zz' 1 0:", "'dtmt' 3 4 5:", "'edIM' 70000 2:",
                                 "'ot\\'\\\\' 65534 0:", "'pfLA' 3:", "'zzTT' 2 1:"}),
              "window page-view 1 zoom 100 page 1 part 0 staff-set 0\n"
              "'O\\x05Zz' 1 0: 00\n"
              "'dtmt' 3 4 5:\n"
              "'edIM' 70000 2: ff\n"
              "'ot\\'\\\\' 65534 0: 7f\n"
              "'pfLA' 3: 10 20\n"
              "'zzTT' 2 1: ab 01\n");
}

TEST_F(DocumentDumpTest, WindowStateIsPartOfTheDump) {
    const std::string before = FXSim_DumpDocument(document);
    ASSERT_TRUE(FXSim_SetPageView(document, 0));
    EXPECT_NE(std::string(FXSim_DumpDocument(document)), before);
}

TEST_F(DocumentDumpTest, SelectionIsNotPartOfTheDump) {
    const std::string before = FXSim_DumpDocument(document);
    const EREGION selection{};
    ASSERT_TRUE(FXSim_SetSelection(document, &selection));
    EXPECT_EQ(std::string(FXSim_DumpDocument(document)), before);
}

TEST_F(DocumentDumpTest, UnknownDocumentDumpsNothing) {
    // An id that names no open document dumps as an empty string.
    EXPECT_STREQ(FXSim_DumpDocument(60000), "");
}

}  // namespace
