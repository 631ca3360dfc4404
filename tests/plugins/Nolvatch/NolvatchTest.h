// Nolvatch run through its bundle: its dialog (20700) driven by scripted user actions, its settings
// record stored and read back as bytes, and the sets it writes read back from the host's instrument lists.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "BundleTest.h"
#include "FXTypes.h"
#include "LoadedBundle.h"

namespace nolvatch_test {

constexpr twobyte kDialog = 20700;
constexpr twobyte kMissingStaves = 20701;  // asked in the alert with "don't show again" (20001)
constexpr twobyte kCheckAgain = 20001;
constexpr twobyte kSaveSettings = 20003;
constexpr short kSettingsNumber = 21600;
constexpr short kFormerSettingsNumber = 20700;

// Items of the dialog.
constexpr fourbyte kOK = 1;
constexpr fourbyte kCancel = 2;
constexpr fourbyte kName = 4;
constexpr fourbyte kWithNotesSource = 5;
constexpr fourbyte kSelectionSource = 6;
constexpr fourbyte kListSource = 7;
constexpr fourbyte kSelectWithNotes = 8;
constexpr fourbyte kSelectInView = 9;
constexpr fourbyte kSelectAll = 10;
constexpr fourbyte kSelectNone = 11;
constexpr fourbyte kStaffList = 12;
constexpr fourbyte kSetNumber = 14;
constexpr fourbyte kZoomOn = 15;
constexpr fourbyte kZoom = 17;
constexpr fourbyte kSave = 18;

// A staff of a set: its staff number and its offset (stored) or distance (written), EVPU.
using StaffRow = std::pair<twobyte, fourbyte>;
using StaffRows = std::vector<StaffRow>;

// A settings record of either layout.
struct RecordSpec {
    std::u16string name;
    twobyte set = 8;
    twobyte zoomOn = 0;
    twobyte zoomChoice = 2;
    twobyte source = 3;
    StaffRows staves;

    bool operator==(const RecordSpec&) const = default;
};
void PrintTo(const RecordSpec& spec, std::ostream* out);
// The record as the current layout stores it (name in UTF-16).
std::vector<unsigned char> CurrentRecord(const RecordSpec& spec);
// The record as the older layout stored it, with its name as these 8-bit bytes.
std::vector<unsigned char> OlderRecord(const RecordSpec& spec, const std::string& name8);
// A stored record of the current layout read back: header fields and staves; nothing for another layout.
std::optional<RecordSpec> ReadRecord(const std::vector<unsigned char>& bytes);

// Where the staves of a test's document lie in the score's list: the first staff's top line, and the step
// from one staff to the next.
constexpr fourbyte kTop = -60;
constexpr fourbyte kStaffSpacing = -200;

class NolvatchTest : public BundleTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A document of staves x measures, current, in scroll view; staff s has its top line at
    // kTop - 200 x (s - 1) and notes in the measures given for it.
    static utwobyte NewDocument(twobyte staves, twobyte measures,
                                const std::vector<std::pair<twobyte, twobyte>>& notes);

    static void Select(utwobyte document, twobyte firstSlot, twobyte firstMeasure, twobyte lastSlot,
                       twobyte lastMeasure);
    // The rows of set n (instrument list 65499 + n): staff and distance.
    static StaffRows SetRows(twobyte set);
    // The set the current document's scroll view shows, from the list its whole-document region is in: 0
    // for all staves.
    static twobyte ShownSet();
    // The host menu commands asked since the logs were last cleared, as the engine logs their ids.
    static std::vector<std::string> MenuCommands();

    // Chooses the menu item (0 the plug-in's own, n saved setting n) with the scripted actions queued so
    // far; every action must have been taken.
    fourbyte Run(int item = 0);

    // The record under the current settings number, as stored bytes; empty when none.
    static std::vector<unsigned char> StoredBytes();
    // The record of saved setting n, as stored bytes after the saved setting's header.
    static std::vector<unsigned char> SavedRecordBytes(short n);
    static void StoreBytes(short settingsNumber, const std::vector<unsigned char>& bytes);

    // Clicks a row of the staff list (0-based) with the modifier word given.
    static void ClickRow(int row, ufourbyte modifiers = 0);

    std::unique_ptr<LoadedBundle> m_bundle;
};

}  // namespace nolvatch_test
