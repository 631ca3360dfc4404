// The part of a record id that names a record within its tag, ordered as the host orders records.
#pragma once

#include <compare>
#include <cstdint>
#include <string>

#include "FXTypes.h"
#include "IdForm.h"

namespace fxengine {

// A record number or instance of 0xFFFF asks for one the store chooses.
inline constexpr std::uint16_t kUnassigned = 0xFFFF;

struct RecordKey {
    std::uint32_t number = 0;  // cmper1, or the entry number of entry-attached records
    std::uint16_t second = 0;  // cmper2 of detail records, else 0
    std::uint16_t inci = 0;    // 0 for forms without an instance

    // Unsigned, number first: the order in which the host steps through a tag.
    auto operator<=>(const RecordKey&) const = default;

    // The key as one number, ordered as the keys are, and back.
    std::uint64_t Ordinal() const { return std::uint64_t{number} << 32 | std::uint64_t{second} << 16 | inci; }
    static RecordKey FromOrdinal(std::uint64_t ordinal) {
        return {static_cast<std::uint32_t>(ordinal >> 32), static_cast<std::uint16_t>(ordinal >> 16),
                static_cast<std::uint16_t>(ordinal)};
    }

    // Records with the same numbers, which differ only by instance.
    bool SameNumbers(const RecordKey& other) const {
        return number == other.number && second == other.second;
    }
};

// The key named by the id's words in the given form; the other words are ignored.
RecordKey KeyFromId(IdForm form, const EDataID& id);
// Writes the key into the words of the form and leaves the other words as they are.
void WriteKeyToId(IdForm form, const RecordKey& key, EDataID& id);
// The key as the form's words in decimal, separated by blanks ("3 1 0").
std::string KeyText(IdForm form, const RecordKey& key);

}  // namespace fxengine
