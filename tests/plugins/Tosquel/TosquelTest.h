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

#include "DumpComparison.h"
#include "FXFunctions.h"
#include "FXSim.h"
#include "RecordIds.h"
#include "ScriptedDialogs.h"
#include "WindowBundleTest.h"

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

using TosquelBundle = WindowPlugIn<"Tosquel", kWindow, "QLCF20900 Tosquel", 30>;
// The settings record as 15 words.
using Record = TosquelBundle::Record;

// The record a window stores when nothing was stored before and nothing was changed.
Record DefaultRecord();

// The entries' durations, in order.
std::vector<twobyte> Durations(const std::vector<EXENTRY>& entries);

// The entry's record of a detail tag, as saved; none when the entry has none.
template <class Detail>
std::optional<Detail> LoadedDetail(EXTAG tag, const EXENTRY& entry, ufourbyte version) {
    EDataID id = EntryId(entry.entryNumber, 0);
    Detail record{};
    ufourbyte size = sizeof record;
    if (!FX_LoadEData(tag, &id, &record, &size, version)) {
        return std::nullopt;
    }
    return record;
}

// The records of a list from incidence 0 on, in order, up to the first that does not load; empty when the
// list has none.
template <class Item>
std::vector<Item> ListItems(EXTAG tag, CMPER list, ufourbyte version) {
    std::vector<Item> items;
    for (twobyte inci = 0;; ++inci) {
        EDataID id = OtherId(list, inci);
        Item item{};
        ufourbyte size = sizeof item;
        if (!FX_LoadEData(tag, &id, &item, &size, version)) {
            return items;
        }
        items.push_back(item);
    }
}

class TosquelTest : public WindowBundleTest<TosquelBundle> {
protected:
    // Clicks Go and plays the actions queued so far.
    static void Go() { PressFirstButton(); }
    // One measure of four quarter notes, nothing selected.
    utwobyte WindowDocument() override { return Score({"q0 q1 q2 q3"}); }

    // ---- Scores ----
    // A document of one staff and the measures given, current, with one line of music per measure of
    // layer 0; nothing is selected.
    static utwobyte Score(const std::vector<std::string>& measures);
    // The same with one list of measures per staff, all of one length; an empty line leaves its measure
    // without a frame.
    static utwobyte ScoreOfStaves(const std::vector<std::vector<std::string>>& staves);
    // Selects the measures on the first staves.
    static void Select(utwobyte document, twobyte firstMeasure, twobyte lastMeasure, twobyte staves = 1);
    // Makes the staff a standard five-line staff (middle line -4) whose entries join beams or, without
    // joinsBeams, keep every entry apart, whatever a new document's staves are.
    static void ShapeStaff(twobyte staff, bool joinsBeams);
    static void BeamingStaff(twobyte staff = 1) { ShapeStaff(staff, true); }
    // Opens the window with this record stored, clicks Go and closes the window.
    void Run(const Record& record);
    // The saved entries of a staff's frame in a measure, layer 0.
    static std::vector<EXENTRY> Entries(utwobyte document, twobyte measure, twobyte staff = 1);
};

}  // namespace tosquel_test
