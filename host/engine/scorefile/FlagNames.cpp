/*
 * Maps entry and note flag bits to the names score files use and back. Both tables are scanned
 * linearly; FlagNamed tries a name before the hex form, and FlagHex always writes eight uppercase
 * digits.
 */
#include "FlagNames.h"

#include <algorithm>
#include <cstdio>

#include "FXFrames.h"
#include "platform/HexText.h"

namespace fxengine {
namespace {

constexpr FlagName kEntryFlags[] = {
    {FX_ENTRY_NOTE, "note"},
    {FX_ENTRY_LAUNCHES_VOICE2, "launches voice 2"},
    {FX_ENTRY_VOICE2, "voice 2"},
    {FX_ENTRY_REST_WITHOUT_NOTE, "rest without note"},
    {FX_ENTRY_GRACE, "grace"},
    {FX_ENTRY_NOTE_DETAILS, "note details"},
    {FX_ENTRY_TUPLET_START, "tuplet start"},
    {FX_ENTRY_HIDDEN, "hidden"},
    {FX_ENTRY_BEAM_EXTENSION, "beam extension"},
    {FX_ENTRY_SPECIAL_ALTS, "tie or dot alterations"},
    {FX_ENTRY_BEAM_START, "beam start"},
    {FX_ENTRY_STEM_FROZEN, "frozen stem"},
    {FX_ENTRY_STEM_DETAILS, "stem details"},
    {FX_ENTRY_CROSS_STAFF, "cross staff"},
    {FX_ENTRY_STEM_UP, "stem up"},
};

constexpr FlagName kNoteFlags[] = {
    {FX_NOTE_TIE_START, "tie start"},
    {FX_NOTE_TIE_END, "tie end"},
    {FX_NOTE_CROSS_STAFF, "cross staff"},
    {FX_NOTE_ACCIDENTAL_SHOWN, "accidental shown"},
    {FX_NOTE_ACCIDENTAL_PARENTHESIZED, "accidental parenthesized"},
    {FX_NOTE_ACCIDENTAL_FROZEN, "accidental frozen"},
};

// Eight hex digits are 32 bits, so the value built in FlagNamed cannot overflow its uint32_t.
constexpr std::size_t kMaxHexDigits = 8;

}  // namespace

std::span<const FlagName> EntryFlagNames() {
    return kEntryFlags;
}

std::span<const FlagName> NoteFlagNames() {
    return kNoteFlags;
}

// Returns the first entry with exactly that bit; a value with several bits set matches none.
const char* FlagNameOf(std::span<const FlagName> names, std::uint32_t bit) {
    const auto found =
        std::find_if(names.begin(), names.end(), [bit](const FlagName& flag) { return flag.bit == bit; });
    return found == names.end() ? nullptr : found->name;
}

std::optional<std::uint32_t> FlagNamed(std::span<const FlagName> names, std::string_view text) {
    const auto found =
        std::find_if(names.begin(), names.end(), [text](const FlagName& flag) { return flag.name == text; });
    if (found != names.end()) {
        return found->bit;
    }
    // Needs a lowercase "0x" and at least one digit: "0x" alone is too short and "0x123456789" too
    // long.
    if (text.size() < 3 || text.size() > 2 + kMaxHexDigits || text.substr(0, 2) != "0x") {
        return std::nullopt;
    }
    std::uint32_t value = 0;
    for (const char c : text.substr(2)) {
        const auto digit = platform::hex_text::digitValue(c);
        if (!digit) {
            return std::nullopt;
        }
        // For "0x1F": 0 * 16 + 1 = 1, then 1 * 16 + 15 = 31.
        value = value * 16 + static_cast<std::uint32_t>(*digit);
    }
    return value;
}

std::string FlagHex(std::uint32_t bits) {
    // "0x", eight digits and the terminator take 11 bytes.
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", bits);
    return text;
}

}  // namespace fxengine
