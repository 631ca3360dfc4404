// Tosquel run through its bundle: its window (dialog 20900) driven by scripted user actions, its settings
// record read back from the preferences store word by word, and small scores whose frames are read back
// from the document after a run.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "BundleTest.h"
#include "FXSim.h"
#include "ScriptedDialogs.h"

namespace tosquel_test {

constexpr twobyte kWindow = 20900;
constexpr twobyte kCheckAgain = 20001;  // an alert with "don't show again"

// The modes of the record's word at byte 6.
struct TosquelConfigMode {
    static constexpr twobyte kJoin = 0;
    static constexpr twobyte kRemoveOnly = 1;
    static constexpr twobyte kRebuild = 2;
    static constexpr twobyte kRebuildKeepingExpressions = 3;
};

using dialogscript::TextAtOpen;
constexpr std::size_t kRecordBytes = 30;

// The settings record as 15 words; Word(offset) is the word at that byte offset.
struct Record {
    std::array<twobyte, kRecordBytes / 2> words{};

    twobyte& Word(std::size_t offset) { return words.at(offset / 2); }
    twobyte Word(std::size_t offset) const { return words.at(offset / 2); }
    bool operator==(const Record&) const = default;
};

void PrintTo(const Record& record, std::ostream* os);

// The record a window stores when nothing was stored before and nothing was changed.
Record DefaultRecord();

// The document's dump with the entries' numbers left out: a copy made again gets a new number.
std::string WithoutEntryNumbers(const std::string& dump);

class TosquelTest : public BundleTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Chooses Tosquel's menu item; its window opens.
    void OpenWindow();
    // Clicks Close (item 2), which copies the window into the record; the record is stored at close.
    static void CloseWindow();
    // Clicks Go and plays the actions queued so far.
    static void Go();
    // The record as stored, nothing when none is.
    static std::optional<Record> Stored();
    // Stores the first length bytes of a record.
    static void Store(const Record& record, std::size_t length = kRecordBytes);

    // ---- The open window, read directly ----
    static OpaqueWindowPtr* Window();
    static fourbyte Value(fourbyte item);
    static bool Enabled(fourbyte item);
    static bool Shown(fourbyte item);
    static std::u16string Text(fourbyte item);

    // ---- Scores ----
    // A document of one staff and the measures given, current, with one line of music per measure of
    // layer 0; nothing is selected.
    static utwobyte Score(const std::vector<std::string>& measures);
    static void Select(utwobyte document, twobyte firstMeasure, twobyte lastMeasure);
    // Lets staff 1's entries join beams (a new document's staves keep every entry apart).
    static void BeamingStaff();
    // Opens the window with this record stored, clicks Go and closes the window.
    void Run(const Record& record);
    // The saved entries of staff 1's frame in a measure, layer 0.
    static std::vector<EXENTRY> Entries(utwobyte document, twobyte measure);

    std::unique_ptr<LoadedBundle> m_bundle;
    // The host version the bundle starts at; a fixture for older hosts sets it before SetUp.
    ufourbyte m_hostVersion = 0x11000000;
};

}  // namespace tosquel_test
