/*
 * Builds the documents the Embrisk tests work on and reads them back. A page text is stored as
 * three chained records: a raw UTF-16 text, a text block holding that text's number and an
 * optional frame shape, and the page text holding the block's number. Texts gives each page text
 * as "page: start-end text", with " hidden" added when the hidden flag is set. Helpers that act on
 * a given document make it current for the host calls and then make the previous document current
 * again; AddText and PutFrame write to whichever document is current.
 */
#include "EmbriskTest.h"

#include <cstdint>
#include <cstring>

#include "RecordIds.h"
#include "platform/TextEncoding.h"

namespace embrisk_test {
namespace {

// Version passed with both the text block and raw text tags, on create and on load.
constexpr fourbyte kTextVersion = 0x11000000;
constexpr utwobyte kBlockKind = ('b' << 8) | 'l';
// Number passed in the id to create calls. AddText then reads the number back from the id after
// each create and links the next record to it.
constexpr CMPER kFresh = 0xFFFF;

// Two loads: the first, with no buffer, only fills in size; the second reads the text. The extra
// zero unit keeps c_str terminated even if the stored text ends without one. Failures come back as
// marker strings, so they show up inside the compared lines.
std::string RawText(CMPER number) {
    EDataID id = PrefsId(number);
    ufourbyte size = 0;
    if (!FX_LoadEData('txbl', &id, nullptr, &size, kTextVersion)) {
        return "<no raw text>";
    }
    std::u16string units(size / 2 + 1, u'\0');
    FX_LoadEData('txbl', &id, units.data(), &size, kTextVersion);
    return platform::text::toUtf8(units.c_str()).value_or("<not UTF-16>");
}

// Follows a text block to its raw text, as a page text's textNumber points at a block.
std::string BlockText(twobyte number) {
    EDTTextBlock2004 block{};
    EDataID id = OtherId(static_cast<CMPER>(number), 0);
    ufourbyte size = sizeof block;
    if (!FX_LoadEData(EDTTextBlock2004_TAG, &id, &block, &size, kTextVersion)) {
        return "<no text block>";
    }
    return RawText(static_cast<CMPER>(block.textNumber));
}

// id is taken by value, so each call walks from its own start. The buffer must be at least one
// record in size.
std::size_t CountRecords(EXTAG tag, EDataID id, std::size_t size) {
    std::vector<unsigned char> buffer(size);
    std::size_t count = 0;
    while (FX_NextEData(tag, &id, buffer.data(), static_cast<ufourbyte>(size), kTextVersion)) {
        ++count;
    }
    return count;
}

}  // namespace

// Base record of options: copies single-page texts from page 2 on, to the target's last page.
Record Defaults() {
    return Record{}.With({{kSize, 30},
                          {kKept1, 1},
                          {kCopySingle, 1},
                          {kFirstPage, 2},
                          {kToTargetPage, 1},
                          {kTargetIsLast, 1}});
}

// Turns on multi-page texts, starts at page 1 and turns off moving texts to a target page, so each
// text keeps its page.
Record CopyEverything() {
    return Defaults().With({{kCopyMulti, 1}, {kFirstPage, 1}, {kToTargetPage, 0}});
}

// The document gets pages times kMeasuresPerPage measures and becomes current, so AddText calls
// that follow write to it.
utwobyte Document(const char* name, twobyte pages) {
    const utwobyte document = FXSim_NewDocument(name, 1, static_cast<twobyte>(pages * kMeasuresPerPage));
    EXPECT_NE(document, 0);
    // In scroll view no page is shown, which the window would take as the source's pages.
    FXSim_SetPageView(document, 0);
    EXPECT_TRUE(FXSim_SetCurrentDocument(document));
    return document;
}

// Makes a part in view 1 and walks that view's page specs to find the last page.
void AddPartWithTwoBlankPages(utwobyte document) {
    EDTPartDefinition definition{};
    EDataID id = OtherId(1, 0);
    ASSERT_TRUE(
        FX_SaveEData(EDTPartDefinition_TAG, &id, &definition, sizeof definition, EDTPartDefinition_VERSION));
    ASSERT_TRUE(FXSim_UpdateLayout(document));
    ASSERT_TRUE(FXSim_SetCurrentView(document, 1));
    CMPER last = 0;
    EDTPageSpec spec{};
    for (EDataID page = OtherId(0, 0);
         FX_NextEData(EDTPageSpec_TAG, &page, &spec, sizeof spec, EDTPageSpec_VERSION);) {
        last = page.other.cmper1;
    }
    // Every page moves two pages on, and the first two become blank.
    for (CMPER page = last; page >= 1; --page) {
        EDataID from = OtherId(page, 0);
        ufourbyte size = sizeof spec;
        ASSERT_TRUE(FX_LoadEData(EDTPageSpec_TAG, &from, &spec, &size, EDTPageSpec_VERSION));
        EDataID to = OtherId(static_cast<CMPER>(page + 2), 0);
        ASSERT_TRUE(FX_SaveEData(EDTPageSpec_TAG, &to, &spec, sizeof spec, EDTPageSpec_VERSION));
        if (page <= 2) {
            spec.firstSystem = -1;
            ASSERT_TRUE(FX_SaveEData(EDTPageSpec_TAG, &from, &spec, sizeof spec, EDTPageSpec_VERSION));
        }
    }
    // Back to view 0 so the tests that follow start in the score.
    ASSERT_TRUE(FXSim_SetCurrentView(document, 0));
}

void AddText(CMPER page, twobyte start, twobyte end, const std::u16string& text, utwobyte flags,
             twobyte frame) {
    // A UTF-16 string with its terminating zero: "Title" is 6 units, so 12 bytes are stored.
    const std::u16string units = text + u'\0';
    EDataID raw = PrefsId(kFresh);
    ASSERT_TRUE(
        FX_CreateEData('txbl', &raw, units.data(), static_cast<ufourbyte>(units.size() * 2), kTextVersion));
    EDTTextBlock2004 block{};
    block.textNumber = static_cast<twobyte>(raw.prefs.number);
    block.textKind = kBlockKind;
    block.shape = frame;
    EDataID blockId = OtherId(kFresh, 0);
    ASSERT_TRUE(FX_CreateEData(EDTTextBlock2004_TAG, &blockId, &block, sizeof block, kTextVersion));
    EDTPageText record{};
    record.textNumber = static_cast<twobyte>(blockId.other.cmper1);
    record.startPage = start;
    record.endPage = end;
    record.flags = flags;
    record.yOffset = -72;
    // The instance is kFresh too, so texts added to the same page do not replace one another.
    EDataID id = OtherId(page, static_cast<twobyte>(kFresh));
    ASSERT_TRUE(FX_CreateEData(EDTPageText_TAG, &id, &record, sizeof record, EDTPageText_VERSION));
}

// Builds a shape record of a header, one 8-byte instruction and 12 bytes of path data. The bytes
// after the header keep the fill value, so two frames made with different fills differ byte for
// byte.
void PutFrame(CMPER number, unsigned char fill) {
    constexpr std::uint32_t kHeader = sizeof(EDTShape);
    constexpr std::uint32_t kInstruction = 8;
    std::vector<unsigned char> bytes(kHeader + kInstruction + 12, fill);
    EDTShape header{};
    header.instructionOffset = kHeader;
    header.pathDataOffset = kHeader + kInstruction;
    header.instructionCount = 1;
    header.pathDataCount = 1;
    std::memcpy(bytes.data(), &header, sizeof header);
    EDataID id = OtherId(number, 0);
    ASSERT_TRUE(FX_SaveEData(EDTShape_TAG, &id, bytes.data(), static_cast<ufourbyte>(bytes.size()),
                             EDTShape_VERSION));
}

namespace {

// The bytes of the shape framing the first page text under the page, in the current document.
std::vector<unsigned char> CurrentFrameOfText(CMPER page) {
    // Reads only instance 0 of the page. A missing page text, a missing block, a block with shape
    // 0, or a missing shape each give an empty vector.
    EDTPageText record{};
    EDataID id = OtherId(page, 0);
    ufourbyte size = sizeof record;
    if (!FX_LoadEData(EDTPageText_TAG, &id, &record, &size, EDTPageText_VERSION)) {
        return {};
    }
    EDTTextBlock2004 block{};
    id = OtherId(static_cast<CMPER>(record.textNumber), 0);
    size = sizeof block;
    if (!FX_LoadEData(EDTTextBlock2004_TAG, &id, &block, &size, kTextVersion) || block.shape == 0) {
        return {};
    }
    id = OtherId(static_cast<CMPER>(block.shape), 0);
    // Queries the shape's size first, then loads the full record into a buffer of that size.
    size = 0;
    if (!FX_LoadEData(EDTShape_TAG, &id, nullptr, &size, EDTShape_VERSION)) {
        return {};
    }
    std::vector<unsigned char> bytes(size);
    FX_LoadEData(EDTShape_TAG, &id, bytes.data(), &size, EDTShape_VERSION);
    return bytes;
}

}  // namespace

std::vector<unsigned char> FrameOfText(utwobyte document, CMPER page) {
    const utwobyte current = FX_GetCurrentViriziDocument(FX_INTERFACE_VERSION);
    EXPECT_TRUE(FXSim_SetCurrentDocument(document));
    std::vector<unsigned char> bytes = CurrentFrameOfText(page);
    FXSim_SetCurrentDocument(current);
    return bytes;
}

// For example, a hidden text on page 3 whose block holds "H3" gives "3: 3-3 H3 hidden".
std::vector<std::string> Texts(utwobyte document) {
    const utwobyte current = FX_GetCurrentViriziDocument(FX_INTERFACE_VERSION);
    EXPECT_TRUE(FXSim_SetCurrentDocument(document));
    std::vector<std::string> texts;
    EDTPageText record{};
    EDataID id = OtherId(0, 0);
    ufourbyte size = sizeof record;
    // The walk starts at page 0's first text: instances count unsigned, none comes before instance 0.
    bool found = FX_LoadEData(EDTPageText_TAG, &id, &record, &size, EDTPageText_VERSION) ||
                 FX_NextEData(EDTPageText_TAG, &id, &record, sizeof record, EDTPageText_VERSION);
    for (; found; found = FX_NextEData(EDTPageText_TAG, &id, &record, sizeof record, EDTPageText_VERSION)) {
        std::string line = std::to_string(id.other.cmper1) + ": " + std::to_string(record.startPage) + "-" +
                           std::to_string(record.endPage) + " " + BlockText(record.textNumber);
        if (record.flags & kHidden) {
            line += " hidden";
        }
        texts.push_back(line);
    }
    FXSim_SetCurrentDocument(current);
    return texts;
}

// Counts text blocks and raw texts together, so each text added with AddText adds 2. The raw text
// buffer is sized at 4096 bytes.
std::size_t TextBlockCount(utwobyte document) {
    const utwobyte current = FX_GetCurrentViriziDocument(FX_INTERFACE_VERSION);
    EXPECT_TRUE(FXSim_SetCurrentDocument(document));
    const std::size_t count = CountRecords(EDTTextBlock2004_TAG, OtherId(0, 0), sizeof(EDTTextBlock2004)) +
                              CountRecords('txbl', PrefsId(0), 4096);
    FXSim_SetCurrentDocument(current);
    return count;
}

// Requires an unchanged dump, no undo step and no open edit.
void ExpectAsBefore(utwobyte document, const std::string& before) {
    EXPECT_EQ(std::string(FXSim_DumpDocument(document)), before);
    EXPECT_EQ(FXSim_UndoStepCount(document), 0u);
    EXPECT_EQ(FXSim_OpenEditCount(document), 0u);
}

// Counts shown dialogs whose line starts with "dialog", the question's id and a space; the space
// keeps a longer id from being counted.
std::size_t EmbriskTest::QuestionsAsked() {
    std::size_t asked = 0;
    for (const std::string& shown : dialogscript::Shown()) {
        asked += shown.rfind("dialog " + std::to_string(kQuestion) + " ", 0) == 0 ? 1 : 0;
    }
    return asked;
}

}  // namespace embrisk_test
