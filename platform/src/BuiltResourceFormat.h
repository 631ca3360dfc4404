// The built form of a bundle's resource file: the resources of the JSON file a person edits, written by
// the build in a compact binary layout that opening reads without parsing text. All numbers are
// little-endian; ids within a section rise strictly, so each file has exactly one form.
//
//   header     magic "\x89FXR", u16 version (1), u16 flags (0), u32 size of the whole file
//   strings    u32 count; each: i16 id, u8 length, that many Mac Roman bytes
//   dialogs    u32 count; each: i16 id, text title, i16 width, i16 height (0..32767), i16 h, i16 v
//   itemLists  u32 count; each: i16 id, u32 items; each item: u8 kind, u8 flags (1 enabled, 2 visible,
//              4 tri-state), i16 left, top, right, bottom, i32 minimum, maximum, value, text,
//              u32 entries, each a text
//   text       u32 length in UTF-16 units, then the units
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/DialogSpecs.h"

namespace platform::resources::built {

constexpr std::string_view kMagic{
    "\x89"
    "FXR",
    4};
constexpr std::uint16_t kVersion = 1;
constexpr std::size_t kHeaderBytes = 12;

constexpr std::uint8_t kEnabled = 1;
constexpr std::uint8_t kVisible = 2;
constexpr std::uint8_t kTriState = 4;
constexpr std::uint8_t kKnownItemFlags = kEnabled | kVisible | kTriState;

// Item kinds by their number in the file.
constexpr std::array<ItemKind, 8> kKinds{ItemKind::PushButton, ItemKind::CheckBox, ItemKind::RadioButton,
                                         ItemKind::StaticText, ItemKind::EditText, ItemKind::PopUp,
                                         ItemKind::UserItem,   ItemKind::GroupBox};

// Whether bytes begin as a built resource file does.
inline bool isBuilt(std::string_view bytes) {
    return bytes.substr(0, kMagic.size()) == kMagic;
}

}  // namespace platform::resources::built
