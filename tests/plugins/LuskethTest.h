// Lusketh run through its bundle: its window (dialog 20400) and automatic-placement dialog (20401)
// driven by scripted user actions, its settings record read back from the preferences store word by
// word, and the tuplets of small scores read back from the document after a run.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "BundleTest.h"
#include "FXRecords.h"
#include "FXSim.h"
#include "ScriptedDialogs.h"

namespace lusketh_test {

// A dialog as it looked when it opened, from the engine's dialog log.
using dialogscript::EnabledAtOpen;
using dialogscript::TextAtOpen;
using dialogscript::ValueAtOpen;

constexpr twobyte kWindow = 20400;
constexpr twobyte kAutoPos = 20401;
constexpr twobyte kCheckAgain = 20001;  // an alert with "don't show again"
constexpr std::size_t kRecordBytes = 90;

// The settings record as 45 words; Word(offset) is the word at that byte offset.
struct Record {
    std::array<twobyte, kRecordBytes / 2> words{};

    twobyte& Word(std::size_t offset) { return words.at(offset / 2); }
    twobyte Word(std::size_t offset) const { return words.at(offset / 2); }
    bool operator==(const Record&) const = default;
};

void PrintTo(const Record& record, std::ostream* os);

// The record a window stores when nothing was stored before and nothing was changed.
Record DefaultRecord();

class LuskethTest : public BundleTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Chooses Lusketh's menu item; its window opens.
    void OpenWindow();
    // Clicks Close (item 2), which copies the window into the record; the record is stored at close.
    static void CloseWindow();
    // Clicks Apply and plays the actions queued so far.
    static void Apply();
    // The record as stored, nothing when none is.
    static std::optional<Record> Stored();
    // Stores the first length bytes of a record.
    static void Store(const Record& record, std::size_t length = kRecordBytes);

    // ---- The open window, read directly ----
    static OpaqueWindowPtr* Window();
    static fourbyte Value(fourbyte item);
    static bool Enabled(fourbyte item);
    static std::u16string Text(fourbyte item);

    // ---- Scores ----
    // A document of staves x measures, current, with the music of staff 1 (and staff 2) in measure 1,
    // layer 0, and the whole of it selected.
    static utwobyte Score(const std::string& staff1, const std::string& staff2 = "", twobyte measures = 2);
    static void SelectAll(utwobyte document, twobyte staves, twobyte measures);
    // Gives a staff five standard lines (a new document's staves have none): top line 0, bottom line -8.
    static void FiveLines(utwobyte document, twobyte staff);
    // The tuplet records of a staff's frame, by entry slot, in inci order.
    static std::vector<EDTTuplet2005> Tuplets(utwobyte document, twobyte staff, twobyte measure);
    // Changes every tuplet record of a staff's frame: change(index, tuplet), index counting from 0.
    template <class Change>
    static void ChangeTuplets(utwobyte document, twobyte staff, twobyte measure, Change change);

    std::unique_ptr<LoadedBundle> m_bundle;
    // The host version the bundle starts at; a fixture for older hosts sets it before SetUp.
    ufourbyte m_hostVersion = 0x11000000;

private:
    static std::vector<std::pair<EDataID, EDTTuplet2005>> TupletRecords(utwobyte document, twobyte staff,
                                                                        twobyte measure);
    static void SaveTuplet(const EDataID& id, const EDTTuplet2005& tuplet);
};

template <class Change>
void LuskethTest::ChangeTuplets(utwobyte document, twobyte staff, twobyte measure, Change change) {
    std::size_t index = 0;
    for (auto& [id, tuplet] : TupletRecords(document, staff, measure)) {
        change(index++, tuplet);
        SaveTuplet(id, tuplet);
    }
}

}  // namespace lusketh_test
