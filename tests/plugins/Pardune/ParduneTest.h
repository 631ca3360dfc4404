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
constexpr std::size_t kRecordBytes = 144;

// The settings record as 72 words.
using Record = WordRecord<kRecordBytes>;

// The record a run stores when nothing was stored before and nothing was changed.
Record DefaultRecord();

struct ParduneBundle {
    static constexpr const char* kName = "Pardune";
    static constexpr twobyte kWindow = pardune_test::kWindow;
    static constexpr const char* kSettingsKey = "QLCF20300 Pardune";
    static constexpr std::size_t kRecordBytes = pardune_test::kRecordBytes;
};

class ParduneTest : public WindowBundleTest<ParduneBundle> {
protected:
    // A document of staves x measures with nothing selected, current.
    static utwobyte NewDocument(twobyte staves = 2, twobyte measures = 4);
};

}  // namespace pardune_test
