// The names of entry and note flag bits, as score files write them ("note", "beam start", "tie start") and
// as fxhost names the flags that changed. A bit without a name is written as its hex value.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace fxengine {

struct FlagName {
    std::uint32_t bit;
    const char* name;
};

// Bits of EXENTRY.flags and of EXNOTE.flags, highest first.
std::span<const FlagName> EntryFlagNames();
std::span<const FlagName> NoteFlagNames();

// nullptr for a bit the table does not name.
const char* FlagNameOf(std::span<const FlagName> names, std::uint32_t bit);
// The bit of a name, or of a hex value "0x00000002" (one to eight digits); nothing for any other text.
std::optional<std::uint32_t> FlagNamed(std::span<const FlagName> names, std::string_view text);
// "0x00000002".
std::string FlagHex(std::uint32_t bits);

}  // namespace fxengine
