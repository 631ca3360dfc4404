/*
 * Names and numbers shared by score file reading and writing: the member name of an id's number
 * word, parsing a decimal member name as a number, and the instance a record appended under a
 * number receives.
 */
#include "ScoreFormat.h"

#include <algorithm>
#include <cstdint>

namespace fxengine {
namespace {

// The last instance that can still be followed by one more.
constexpr std::uint16_t kLastInci = 0xFFFE;

}  // namespace

const char* IdNumberName(IdForm form) {
    switch (form) {
        case IdForm::Entry:
            return "entryNumber";
        case IdForm::Preference:
        case IdForm::RawText:
            return "number";
        case IdForm::Other:
        case IdForm::Detail:
            break;
    }
    // Other and Detail ids fall through to cmper1.
    return "cmper1";
}

std::optional<twobyte> NumberOfName(std::string_view name) {
    // Refuses "007", "12a" and names of six or more digits; "32768" passes this check but exceeds
    // INT16_MAX below.
    if (name.empty() || name.size() > 5 || name[0] == '0' ||
        !std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    int number = 0;
    for (const char digit : name) {
        number = number * 10 + (digit - '0');
    }
    return number <= INT16_MAX ? std::optional(static_cast<twobyte>(number)) : std::nullopt;
}

std::optional<std::uint16_t> AppendedInci(const RecordStore& records, EXTAG tag, std::uint32_t number) {
    // Takes the record just before number + 1; when it is not under number, the number has no
    // record and gets instance 0.
    const auto last = records.Before(tag, {.number = number + 1u});
    if (!last || last->key.number != number) {
        return std::uint16_t{0};
    }
    // A last instance of 3 gives 4; 0xFFFE gives nothing.
    return last->key.inci < kLastInci ? std::optional(static_cast<std::uint16_t>(last->key.inci + 1))
                                      : std::nullopt;
}

}  // namespace fxengine
