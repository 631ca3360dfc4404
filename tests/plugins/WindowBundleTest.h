// A modeless plug-in run through its bundle: its window driven by scripted user actions, and its settings
// record, stored in and read back from the preferences store word by word. Plugin is a description with
// kName (the bundle), kWindow (the window's dialog), kSettingsKey and kRecordBytes. Whenever the scripted
// actions have played, and after each test, the document the plug-in left current must survive a score
// file: saved and opened again, it is the same.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "BundleTest.h"
#include "FXDialogFunctions.h"
#include "FXFunctions.h"
#include "FXRecords.h"
#include "FXSim.h"
#include "FinPIUtil.h"
#include "ScoreRoundTrip.h"
#include "ScriptedDialogs.h"
#include "StaffStyle.h"
#include "platform/Preferences.h"
#include "platform/Windows.h"

// A settings record of so many bytes as words; Word(offset) is the word at that byte offset.
template <std::size_t Bytes>
struct WordRecord {
    std::array<twobyte, Bytes / 2> words{};

    twobyte& Word(std::size_t offset) { return words.at(offset / 2); }
    twobyte Word(std::size_t offset) const { return words.at(offset / 2); }
    bool operator==(const WordRecord&) const = default;

    friend void PrintTo(const WordRecord& record, std::ostream* os) {
        for (std::size_t offset = 0; offset < Bytes; offset += 2) {
            *os << (offset ? " " : "") << offset << ":" << record.Word(offset);
        }
    }
};

template <class Plugin>
class WindowBundleTest : public BundleTest {
protected:
    using Record = WordRecord<Plugin::kRecordBytes>;

    void SetUp() override {
        BundleTest::SetUp();
        m_bundle = Start(Plugin::kName, m_hostVersion);
        ASSERT_NE(m_bundle, nullptr);
    }

    void TearDown() override {
        EXPECT_EQ(FXSim_PendingActions(), 0u);
        FXSim_ClearActions();
        if (OpaqueWindowPtr* window = Window()) {
            FXSim_Deliver(window, FX_MSG_CLOSE, 0, 0);
        }
        ExpectCurrentDocumentRoundTrips();
    }
    static void ExpectCurrentDocumentRoundTrips() {
        if (const utwobyte document = FX_GetCurrentViriziDocument(FX_INTERFACE_VERSION)) {
            ExpectScoreRoundTrips(document);
        }
    }

    // Chooses the plug-in's menu item; its window opens.
    void OpenWindow() {
        ASSERT_EQ(m_bundle->Invoke(0, 0), 0);
        ASSERT_NE(Window(), nullptr);
    }
    // Plays the actions queued so far; the document they leave current must survive a score file.
    static void Play() {
        dialogscript::Play();
        ExpectCurrentDocumentRoundTrips();
    }
    // Clicks Close (item 2), which copies the window into the record; the record is stored at close.
    static void CloseWindow() {
        dialogscript::Click(Plugin::kWindow, 2);
        Play();
        EXPECT_EQ(Window(), nullptr);
    }
    // Clicks the window's first button (Apply or Go) and plays the actions queued so far.
    static void PressFirstButton() {
        dialogscript::Click(Plugin::kWindow, 1);
        Play();
    }
    // The record as stored, nothing when none is.
    static std::optional<Record> Stored() {
        const auto value = platform::prefs::copyValue(FinPIUtil::PrefsDomain(), Plugin::kSettingsKey);
        if (!value) {
            return std::nullopt;
        }
        EXPECT_EQ(value->data.size(), Plugin::kRecordBytes);
        Record record;
        std::memcpy(record.words.data(), value->data.data(),
                    std::min(value->data.size(), Plugin::kRecordBytes));
        return record;
    }
    // Stores the first length bytes of a record.
    static void Store(const Record& record, std::size_t length = Plugin::kRecordBytes) {
        std::vector<unsigned char> bytes(length, 0);
        std::memcpy(bytes.data(), record.words.data(), std::min(length, Plugin::kRecordBytes));
        StoreBytes(bytes);
    }
    // Stores these bytes as the record, whatever their length.
    static void StoreBytes(const std::vector<unsigned char>& bytes) {
        ASSERT_TRUE(platform::prefs::setData(FinPIUtil::PrefsDomain(), Plugin::kSettingsKey, bytes.data(),
                                             bytes.size()));
    }

    // Selects from a slot and measure to a slot and measure of a document, each measure whole.
    static void Select(utwobyte document, twobyte firstSlot, twobyte firstMeasure, twobyte lastSlot,
                       twobyte lastMeasure) {
        EREGION selection{};
        selection.start = {0, firstSlot, firstMeasure, 0};
        selection.end = {0, lastSlot, lastMeasure, 0x7FFFFFFF};
        ASSERT_TRUE(FXSim_SetSelection(document, &selection));
    }

    // ---- The open window, read directly ----
    static OpaqueWindowPtr* Window() { return FXSim_FindDialog(Plugin::kWindow); }
    static fourbyte Value(fourbyte item) { return platform::windows::controlValue(Window(), item); }
    static bool Enabled(fourbyte item) { return platform::windows::isItemEnabled(Window(), item); }
    static bool Shown(fourbyte item) { return platform::windows::isItemVisible(Window(), item); }
    static std::u16string Text(fourbyte item) { return platform::windows::itemText(Window(), item); }

    std::unique_ptr<LoadedBundle> m_bundle;
    // The host version the bundle starts at; a fixture for older hosts sets it before SetUp.
    ufourbyte m_hostVersion = 0x11000000;
};
