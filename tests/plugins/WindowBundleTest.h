// A modeless plug-in run through its bundle: its window driven by scripted user actions, and its settings
// record, stored in and read back from the preferences store word by word. Plugin is its WindowPlugIn
// description. Whenever the scripted actions have played, and after each test, the document the plug-in
// left current must survive a score file: saved and opened again, it is the same.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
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
#include "WindowPlugIn.h"
#include "WordRecord.h"
#include "platform/Preferences.h"
#include "platform/Windows.h"

// Text typed into an edit box of a window, and what the box shows once the document measures in inches
// (nullptr: not looked at).
struct TypedText {
    fourbyte item;
    const char* typed;
    const char16_t* inInches;
};

template <class Plugin>
class WindowBundleTest : public BundleTest {
protected:
    using Record = typename Plugin::Record;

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
    // The document the plug-in's window tests work on, made current; each plug-in's fixture makes its own.
    virtual utwobyte WindowDocument() = 0;
    // Stores the record when one is given, makes the window tests' document and opens the window over it;
    // the document.
    utwobyte OpenWindowOverDocument(const std::optional<Record>& stored = std::nullopt) {
        if (stored) {
            Store(*stored);
        }
        const utwobyte document = WindowDocument();
        OpenWindow();
        return document;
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
    // The stored record holds these words.
    static void ExpectStoredWords(const Words& words) {
        const std::optional<Record> stored = Stored();
        ASSERT_TRUE(stored.has_value());
        for (const auto& [offset, value] : words) {
            EXPECT_EQ(stored->Word(offset), value) << "word " << offset;
        }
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

    // Types the texts into the window's edit boxes, then switches the document to inches and back to EVPU,
    // the window following at its keep-alive ticks: the boxes show the texts in inches, then as typed.
    static void ExpectTypedTextsFollowTheUnit(const std::vector<TypedText>& texts) {
        for (const TypedText& text : texts) {
            dialogscript::Type(Plugin::kWindow, text.item, text.typed);
        }
        Play();
        SetMeasurementUnit(2);  // inches
        FXSim_AdvanceTime(100);
        for (const TypedText& text : texts) {
            if (text.inInches) {
                EXPECT_EQ(Text(text.item), text.inInches) << "item " << text.item;
            }
        }
        SetMeasurementUnit(1);  // EVPU
        FXSim_AdvanceTime(100);
        for (const TypedText& text : texts) {
            EXPECT_EQ(Utf8(Text(text.item)), text.typed) << "item " << text.item;
        }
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
