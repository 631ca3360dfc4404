/*
 * Maps an identifier form to the member name its number takes in a score file, and parses a member
 * name as a positive twobyte.
 */
#include "ScoreFormat.h"

#include <algorithm>
#include <cstdint>

namespace fxengine {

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
    return "cmper1";
}

std::optional<twobyte> NumberOfName(std::string_view name) {
    // Only 1 to 5 digits without a leading zero pass, so "0", "007" and "-1" are refused. After
    // the digit check, "32767" gives 32767 and "32768" is refused as above INT16_MAX.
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

}  // namespace fxengine
