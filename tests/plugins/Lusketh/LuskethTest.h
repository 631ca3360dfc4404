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

#include "FXRecords.h"
#include "FXSim.h"
#include "ScriptedDialogs.h"
#include "WindowBundleTest.h"

namespace lusketh_test {

// A dialog as it looked when it opened, from the engine's dialog log.
using dialogscript::EnabledAtOpen;
using dialogscript::TextAtOpen;
using dialogscript::ValueAtOpen;

constexpr twobyte kWindow = 20400;
constexpr twobyte kAutoPos = 20401;
constexpr twobyte kCheckAgain = 20001;  // an alert with "don't show again"

using LuskethBundle = WindowPlugIn<"Lusketh", kWindow, "QLCF20400 Lusketh", 90>;
// The settings record as 45 words.
using Record = LuskethBundle::Record;
// The record a window stores when nothing was stored before and nothing was changed.
Record DefaultRecord();

class LuskethTest : public WindowBundleTest<LuskethBundle> {
protected:
    // Clicks Apply and plays the actions queued so far.
    static void Apply() { PressFirstButton(); }
    // One staff of four quarter notes, all selected.
    utwobyte WindowDocument() override { return Score("q0 q1 q2 q3"); }

    // ---- Scores ----
    // A document of staves x measures, current, with the music of staff 1 (and staff 2) in measure 1,
    // layer 0, and the whole of it selected.
    static utwobyte Score(const std::string& staff1, const std::string& staff2 = "", twobyte measures = 2);
    static void SelectAll(utwobyte document, twobyte staves, twobyte measures);
    // The tuplet records of a staff's frame, by entry slot, in inci order.
    static std::vector<EDTTuplet2005> Tuplets(utwobyte document, twobyte staff, twobyte measure,
                                              twobyte layer = 0);
    // Changes every tuplet record of a staff's frame: change(index, tuplet), index counting from 0.
    template <class Change>
    static void ChangeTuplets(utwobyte document, twobyte staff, twobyte measure, Change change,
                              twobyte layer = 0);

private:
    static std::vector<std::pair<EDataID, EDTTuplet2005>> TupletRecords(utwobyte document, twobyte staff,
                                                                        twobyte measure, twobyte layer);
    static void SaveTuplet(const EDataID& id, const EDTTuplet2005& tuplet);
};

template <class Change>
void LuskethTest::ChangeTuplets(utwobyte document, twobyte staff, twobyte measure, Change change,
                                twobyte layer) {
    std::size_t index = 0;
    for (auto& [id, tuplet] : TupletRecords(document, staff, measure, layer)) {
        change(index++, tuplet);
        SaveTuplet(id, tuplet);
    }
}

}  // namespace lusketh_test
