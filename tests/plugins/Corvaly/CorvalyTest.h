// Corvaly run through its bundle: its window (dialog 21000) driven by scripted user actions, its settings
// record stored and read back from the preferences store, and the pages a Go leaves in the document.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "FXFunctions.h"
#include "FXRecords.h"
#include "FXSim.h"
#include "ScriptedDialogs.h"
#include "WindowBundleTest.h"
#include "platform/Windows.h"

namespace corvaly_test {

constexpr twobyte kWindow = 21000;
constexpr twobyte kQuestion = 20001;  // a yes/no question with "don't ask again"
// The engine's layout: 8 measures a page; new pages are 2448 x 3168 EVPU with margins of 144.
constexpr twobyte kMeasuresPerPage = 8;
constexpr fourbyte kWidth = 2448;
constexpr fourbyte kHeight = 3168;
constexpr twobyte kMargin = 144;

using CorvalyBundle = WindowPlugIn<"Corvaly", kWindow, "QLCF21000 Corvaly", 66>;
using Record = CorvalyBundle::Record;

// Record offsets.
enum Offset : std::size_t {
    kUseNewSize = 2,
    kNewWidth = 4,
    kNewHeight = 8,
    kLandscape = 12,
    kMode = 14,
    kSameMargins = 16,
    kHorizMargin = 18,
    kSetTop = 20,
    kTopMargin = 22,
    kScaleSystems = 24,
    kSystemPercent = 26,
    kScaleReduction = 28,
    kReductionPercent = 30,
    kScaleBottom = 32,
    kScaleReductionOnly = 34,
    kCreep = 36,
    kFirstCreep = 38,
    kCreepPerSheet = 40,
    kNoOutermost = 42,
    kRange = 44,
    kFrom = 46,
    kTo = 48,
    kCloseAfterGo = 50,
    kSignatureFromTo = 52,
    kOuterOnly = 54,
    kUpdateFormat = 56,
    kSystemFactor = 58,
    kReductionFactor = 62,
};

enum Range : twobyte { kCurrentPage = 0, kAllPages = 1, kAllParts = 2, kAllDocuments = 3, kFromTo = 4 };

inline void Put32(Record& record, std::size_t offset, fourbyte value) {
    std::memcpy(reinterpret_cast<char*>(record.words.data()) + offset, &value, sizeof value);
}
inline void PutFloat(Record& record, std::size_t offset, float value) {
    std::memcpy(reinterpret_cast<char*>(record.words.data()) + offset, &value, sizeof value);
}
inline fourbyte Get32(const Record& record, std::size_t offset) {
    fourbyte value = 0;
    std::memcpy(&value, reinterpret_cast<const char*>(record.words.data()) + offset, sizeof value);
    return value;
}
inline float GetFloat(const Record& record, std::size_t offset) {
    float value = 0;
    std::memcpy(&value, reinterpret_cast<const char*>(record.words.data()) + offset, sizeof value);
    return value;
}

// A record that shifts all pages onto the new size of letter, the size of the engine's pages, with the
// margins they have: it changes nothing until a test asks for more.
Record ShiftInPlace();

// The same with the new size legal: letter pages only grow in height, and their bottom margin with it.
Record ToLegal();

// The document is as it was, and no undo step was made.
void ExpectAsBefore(utwobyte document, const std::string& before);

// Records of the current document's current view.
EDTPageSpec Page(CMPER number);
void PutPage(CMPER number, const EDTPageSpec& page);
EDTStaffSystemSpec2005 System(CMPER number);
void PutSystem(CMPER number, const EDTStaffSystemSpec2005& system);
// A page text under page (0: a range), numbered by its text block.
void PutText(CMPER page, twobyte inci, twobyte text, twobyte start, twobyte end, twobyte yOffset);
EDTPageText PageText(CMPER page, twobyte inci);

class CorvalyTest : public WindowBundleTest<CorvalyBundle> {
protected:
    utwobyte WindowDocument() override { return Pages(5); }

    // A current document of pages pages of music, in page view.
    static utwobyte Pages(twobyte pages);
    // The pages of a linked part, read through its view.
    static EDTPageSpec PartPage(utwobyte document, twobyte part, CMPER number);
    static void AddPart(utwobyte document, twobyte part);
    // The text of an entry of the page-size pop-up.
    static std::string PopUpEntry(fourbyte entry) {
        const auto text = platform::windows::popupEntryText(Window(), 3, entry);
        return text ? Utf8(*text) : std::string("(none)");
    }
    // The questions shown so far.
    static std::size_t QuestionsAsked();

    void Go() {
        dialogscript::Click(kWindow, 1);
        Play();
    }
    // Presses Go and answers the question it asks with button (1 Yes, 2 No).
    void GoAnswering(twobyte button) {
        dialogscript::Click(kWindow, 1);
        dialogscript::Click(kQuestion, button);
        Play();
    }
    // Stores the record, opens the window over a document of pages pages and presses Go; the document.
    utwobyte RunOn(const Record& record, twobyte pages) {
        Store(record);
        const utwobyte document = Pages(pages);
        OpenWindow();
        Go();
        return document;
    }
};

}  // namespace corvaly_test
