// Mirabec run through its bundle: its window (dialog 20200) and items-in-menu dialog (20201) driven by
// scripted user actions, its settings record, and the tie preferences of documents of the engine copied
// into the settings store and pasted back.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "FXFunctions.h"
#include "FXRecords.h"
#include "FXSim.h"
#include "ScriptedDialogs.h"
#include "WindowBundleTest.h"

namespace mirabec_test {

constexpr twobyte kWindow = 20200;
constexpr twobyte kMenuDialog = 20201;
constexpr twobyte kQuestion = 20001;  // the suite's alert with "don't show again"

using MirabecBundle = WindowPlugIn<"Mirabec", kWindow, "QLCF20200 Mirabec", 42>;
using Record = MirabecBundle::Record;

// Record offsets.
enum Offset : std::size_t { kCurrentGroup = 0, kSize = 2, kAllDocuments = 4, kFlags = 6, kMask = 26 };

// Window items.
enum Item : fourbyte {
    kClose = 1,
    kCopy = 3,
    kPaste = 4,
    kClear = 5,
    kGroups = 6,
    kSourceName = 8,
    kCurrentName = 10,
    kAllDocumentsBox = 11,
    kCopyAll = 12,
    kPasteAll = 13,
    kClearAll = 14,
};

// Groups by their index, and their menu items.
constexpr short kTieGroup = 23;
constexpr short kTieMenuItem = 45;
constexpr short kFontOptionsMenuItem = 14;  // its paste is followed by a note on every host
// The menu items whose groups a host of version 0x11000000 does not support.
constexpr short kUnsupportedMenuItems[] = {11, 15, 16, 17, 18, 19, 26, 27, 34, 39, 40, 41};
constexpr int kSupportedGroups = 48 - 12;

inline bool Supported(short m) {
    return std::find(std::begin(kUnsupportedMenuItems), std::end(kUnsupportedMenuItems), m) ==
           std::end(kUnsupportedMenuItems);
}

// The pop-up entry of menu item m while every supported group is shown: after the items-in-menu command
// and the separator, one entry per supported group in menu-item order.
inline fourbyte EntryOf(short m) {
    fourbyte entry = 2;
    for (short other = 1; other <= m; ++other) {
        entry += Supported(other) ? 1 : 0;
    }
    return entry;
}

// A record with the current group, the all-documents word and the mask's words, migrated.
inline Record MakeRecord(short currentGroup, bool allDocuments = false, utwobyte maskWord = 0xFFFF) {
    Record record;
    record.Word(kCurrentGroup) = currentGroup;
    record.Word(kSize) = 42;
    record.Word(kAllDocuments) = allDocuments ? 1 : 0;
    record.Word(kFlags) = 1;
    for (std::size_t word = 0; word < 8; ++word) {
        record.Word(kMask + 2 * word) = static_cast<twobyte>(maskWord);
    }
    return record;
}

inline void SetMaskBit(Record& record, short group, bool shown) {
    auto word = static_cast<utwobyte>(record.Word(kMask + 2 * (group / 16)));
    const auto bit = static_cast<utwobyte>(1u << (group % 16));
    word = shown ? static_cast<utwobyte>(word | bit) : static_cast<utwobyte>(word & ~bit);
    record.Word(kMask + 2 * (group / 16)) = static_cast<twobyte>(word);
}

inline bool MaskBit(const Record& record, short group) {
    return (static_cast<utwobyte>(record.Word(kMask + 2 * (group / 16))) & (1u << (group % 16))) != 0;
}

class MirabecTest : public WindowBundleTest<MirabecBundle> {
protected:
    utwobyte WindowDocument() override { return TieDocument("Target", 0); }

    // A document of two staves and four measures, current, whose tie preferences' first word is word.
    static utwobyte TieDocument(const char* name, twobyte word) {
        const utwobyte document = FXSim_NewDocument(name, 2, 4);
        EXPECT_NE(document, 0);
        SetTieWord(word);
        return document;
    }
    static void SetTieWord(twobyte word) {
        EDTTiePrefs prefs{};
        EDataID id{};
        ufourbyte size = sizeof prefs;
        FX_LoadEData(EDTTiePrefs_TAG, &id, &prefs, &size, EDTTiePrefs_VERSION);
        prefs.words0[0] = word;
        ASSERT_NE(FX_SaveEData(EDTTiePrefs_TAG, &id, &prefs, sizeof prefs, EDTTiePrefs_VERSION), 0);
    }
    // The first word of a document's tie preferences; the current document stays current.
    static twobyte TieWord(utwobyte document) {
        const utwobyte current = FX_GetCurrentViriziDocument(FX_INTERFACE_VERSION);
        MakeCurrent(document);
        EDTTiePrefs prefs{};
        EDataID id{};
        ufourbyte size = sizeof prefs;
        const bool loaded = FX_LoadEData(EDTTiePrefs_TAG, &id, &prefs, &size, EDTTiePrefs_VERSION) != 0;
        MakeCurrent(current);
        return loaded ? prefs.words0[0] : twobyte{-1};
    }
    // Font options (a run of 'otFN' records, which a new document lacks) in the current document; their
    // paste is followed by a note on every host.
    static void AddFontOptions() {
        for (twobyte inci = 0; inci < 9; ++inci) {
            EDataID id{};
            id.other.cmper1 = 1;
            id.other.inci = inci;
            const twobyte record[6] = {static_cast<twobyte>(inci + 1), 0, 0, 0, 0, 0};
            ASSERT_NE(FX_SaveEData('otFN', &id, record, sizeof record, 0x09000000), 0);
        }
    }
    static void MakeCurrent(utwobyte document) { ASSERT_TRUE(FXSim_SetCurrentDocument(document)); }
    static utwobyte Current() { return FX_GetCurrentViriziDocument(FX_INTERFACE_VERSION); }

    // Opens the window over the current document with the record stored and the group of menu item m
    // chosen.
    void OpenWithGroup(short m, bool allDocuments = false) {
        Store(MakeRecord(0, allDocuments));
        OpenWindow();
        Choose(m);
    }
    static void Choose(short m) {
        dialogscript::Choose(kWindow, kGroups, EntryOf(m));
        Play();
    }
    // Close (item 1; item 2 is hidden) stores the record.
    static void Close() {
        dialogscript::Click(kWindow, kClose);
        Play();
        EXPECT_EQ(Window(), nullptr);
    }
    static void Press(fourbyte item) {
        dialogscript::Click(kWindow, item);
        Play();
    }
    // The pop-up's entries, and whether an entry shows the bullet of a group that can be pasted.
    static int EntryCount() { return platform::windows::popupEntryCount(Window(), kGroups); }
    static std::u16string EntryText(fourbyte entry) {
        return platform::windows::popupEntryText(Window(), kGroups, entry).value_or(u"");
    }
    static bool Bulleted(short m) { return EntryText(EntryOf(m)).rfind(u"\u2022", 0) == 0; }
};

}  // namespace mirabec_test
