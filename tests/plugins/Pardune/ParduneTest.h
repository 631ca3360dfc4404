// Pardune run through its bundle: its window (dialog 20300) and sub-dialogs (20301 system breaks, 20302
// slurs) driven by scripted user actions, and its settings record read back from the preferences store
// word by word, by byte offset.
#pragma once

#include <gtest/gtest.h>

#include "FXSim.h"
#include "ScriptedDialogs.h"
#include "WindowBundleTest.h"

namespace pardune_test {

// Scripted actions, played by the fixture's Play().
using dialogscript::Choose;
using dialogscript::Click;
using dialogscript::CloseBox;
using dialogscript::Type;
// A dialog as it looked when it opened, from the engine's dialog log.
using dialogscript::EnabledAtOpen;
using dialogscript::TextAtOpen;
using dialogscript::ValueAtOpen;

constexpr twobyte kWindow = 20300;
constexpr twobyte kBreaks = 20301;
constexpr twobyte kSlurs = 20302;
constexpr twobyte kQuestion = 20001;  // yes/no with "don't ask again"
constexpr twobyte kSaveSettings = 20003;

using ParduneBundle = WindowPlugIn<"Pardune", kWindow, "QLCF20300 Pardune", 144>;
// The settings record as 72 words.
using Record = ParduneBundle::Record;
// The record a run stores when nothing was stored before and nothing was changed.
Record DefaultRecord();

class ParduneTest : public WindowBundleTest<ParduneBundle> {
protected:
    // A document of staves x measures with nothing selected, current.
    static utwobyte NewDocument(twobyte staves = 2, twobyte measures = 4);
    utwobyte WindowDocument() override { return NewDocument(); }
};

}  // namespace pardune_test
