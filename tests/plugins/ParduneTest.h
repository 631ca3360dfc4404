// Pardune run through its bundle: its window (dialog 20300) and sub-dialogs (20301 system breaks, 20302
// slurs) driven by scripted user actions, and its settings record read back from the preferences store
// word by word, by byte offset.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "BundleTest.h"
#include "FXSim.h"
#include "FXSimDialogs.h"
#include "ScriptedDialogs.h"

namespace pardune_test {

// A dialog as it looked when it opened, from the engine's dialog log.
using dialogscript::EnabledAtOpen;
using dialogscript::TextAtOpen;
using dialogscript::ValueAtOpen;

constexpr twobyte kWindow = 20300;
constexpr twobyte kBreaks = 20301;
constexpr twobyte kSlurs = 20302;
constexpr twobyte kQuestion = 20001;  // yes/no with "don't ask again"
constexpr twobyte kSaveSettings = 20003;
constexpr const char* kSettingsKey = "QLCF20300 Pardune";
constexpr std::size_t kRecordBytes = 144;

// The settings record as 72 words; Word(offset) is the word at that byte offset.
struct Record {
    std::array<twobyte, kRecordBytes / 2> words{};

    twobyte& Word(std::size_t offset) { return words.at(offset / 2); }
    twobyte Word(std::size_t offset) const { return words.at(offset / 2); }
    bool operator==(const Record&) const = default;
};

void PrintTo(const Record& record, std::ostream* os);

// The record a run stores when nothing was stored before and nothing was changed.
Record DefaultRecord();

// ---- Scripted actions, played by Play() ----
void Click(twobyte dialog, fourbyte item);
void Choose(twobyte dialog, fourbyte item, fourbyte entry);
void Type(twobyte dialog, fourbyte item, const char* text);
void CloseBox(twobyte dialog);
void Play();

class ParduneTest : public BundleTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A document of staves x measures with nothing selected, current.
    static utwobyte NewDocument(twobyte staves = 2, twobyte measures = 4);
    static void Select(utwobyte document, twobyte firstSlot, twobyte firstMeasure, twobyte lastSlot,
                       twobyte lastMeasure);

    // Chooses Pardune's menu item; its window opens.
    void OpenWindow();
    // Clicks Close (item 2), which copies the window into the record; the record is stored at close.
    static void CloseWindow();
    // The record as stored, nothing when none is.
    static std::optional<Record> Stored();
    // Stores the first length bytes of a record (or of garbage past its end).
    static void Store(const Record& record, std::size_t length = kRecordBytes);
    static void StoreBytes(const std::vector<unsigned char>& bytes);

    // ---- The open window, read directly ----
    static OpaqueWindowPtr* Window();
    static fourbyte Value(fourbyte item);
    static bool Enabled(fourbyte item);
    static std::u16string Text(fourbyte item);

    std::unique_ptr<LoadedBundle> m_bundle;
};

}  // namespace pardune_test
