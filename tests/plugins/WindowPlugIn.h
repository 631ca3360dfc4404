// What the window tests of a modeless plug-in need to know of it, given as template arguments:
//   using ParduneBundle = WindowPlugIn<"Pardune", 20300, "QLCF20300 Pardune", 144>;
#pragma once

#include <algorithm>
#include <cstddef>

#include "FXTypes.h"
#include "WordRecord.h"

// A text given as a template argument: a string literal converts to it.
template <std::size_t N>
struct FixedText {
    constexpr FixedText(const char (&text)[N]) { std::copy_n(text, N, value); }
    char value[N];
};

// A modeless plug-in as its window tests see it: the bundle's name, its window's dialog, and its settings
// record's key in the preferences store and length in bytes.
template <FixedText Name, twobyte Window, FixedText SettingsKey, std::size_t RecordBytes>
struct WindowPlugIn {
    static constexpr const char* kName = Name.value;
    static constexpr twobyte kWindow = Window;
    static constexpr const char* kSettingsKey = SettingsKey.value;
    static constexpr std::size_t kRecordBytes = RecordBytes;
    using Record = WordRecord<RecordBytes>;
};
