// Embrisk run through its bundle: its window (dialog 21500) driven by scripted user actions over several
// open documents, its settings record, and the page texts a copy or a delete leaves in each document.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FXFunctions.h"
#include "FXRecords.h"
#include "FXSim.h"
#include "ScriptedDialogs.h"
#include "WindowBundleTest.h"

namespace embrisk_test {

constexpr twobyte kWindow = 21500;
constexpr twobyte kQuestion = 20001;  // a yes/no question with "don't ask again"
constexpr twobyte kMeasuresPerPage = 8;
constexpr utwobyte kHidden = 0x0080;

using EmbriskBundle = WindowPlugIn<"Embrisk", kWindow, "QLCF21500 Embrisk", 30>;
using Record = EmbriskBundle::Record;

// Record offsets.
enum Offset : std::size_t {
    kSize = 0,
    kCloseAfterGo = 2,
    kAllDocuments = 4,
    kKept1 = 6,
    kKept2 = 8,
    kCopyMulti = 10,
    kCopySingle = 12,
    kFirstPage = 14,
    kLastPage = 16,
    kToTargetPage = 18,
    kTargetPage = 20,
    kPutEvery = 22,
    kCollapsed = 24,
    kTargetIsLast = 26,
    kSkipHidden = 28,
};

// The record of a user who stored nothing.
Record Defaults();
// Copies every page text, single-page ones from page 1 on, each to its own page.
Record CopyEverything();

// A document of pages pages of music (one staff), current, in scroll view.
utwobyte Document(const char* name, twobyte pages);
// Makes linked part 1 of the current document, whose music starts after two blank pages; the current view
// stays the score.
void AddPartWithTwoBlankPages(utwobyte document);

// A page text of the current document with a new text block and raw text: under stored page page (0: a
// range from start to end, end 0 for the last page), with flags, its block framed by shape frame (0: none).
void AddText(CMPER page, twobyte start, twobyte end, const std::u16string& text, utwobyte flags = 0,
             twobyte frame = 0);
// Shape number of the current document: a drawing of one instruction and one path datum, its bytes after
// the header all fill.
void PutFrame(CMPER number, unsigned char fill);
// The bytes of the shape that frames the text block of the document's first page text under stored page
// page; empty when there is none.
std::vector<unsigned char> FrameOfText(utwobyte document, CMPER page);
// Every page text of the current view's document in record order, each "page: start-end text", with
// " hidden" for a hidden one: "0: 1-0 Header", "2: 2-2 Title".
std::vector<std::string> Texts(utwobyte document);
// The number of text blocks and raw texts of a document.
std::size_t TextBlockCount(utwobyte document);

// The document is as it was, and no undo step was made.
void ExpectAsBefore(utwobyte document, const std::string& before);

class EmbriskTest : public WindowBundleTest<EmbriskBundle> {
protected:
    utwobyte WindowDocument() override { return Document("target", 3); }

    // The questions shown so far.
    static std::size_t QuestionsAsked();
    // Makes a document current as the user does by bringing its window forward.
    static void MakeCurrent(utwobyte document) { ASSERT_TRUE(FXSim_SetCurrentDocument(document)); }

    // Opens the window with the record stored over the source, which becomes the window's source, and
    // makes the target current.
    void OpenOver(const Record& record, utwobyte source, utwobyte target) {
        Store(record);
        MakeCurrent(source);
        OpenWindow();
        MakeCurrent(target);
    }
    static void Copy() {
        dialogscript::Click(kWindow, 1);
        Play();
    }
    static void Delete() {
        dialogscript::Click(kWindow, 3);
        Play();
    }
};

}  // namespace embrisk_test
