/*
 * Holds a document's fonts in a map from number to name; lookup by name scans linearly, and Add
 * reuses a name's existing number.
 */
#include "FontTable.h"

#include <algorithm>
#include <cstdint>

namespace fxengine {

twobyte FontTable::NumberOf(std::string_view name) const {
    const auto found = std::find_if(m_fonts.begin(), m_fonts.end(),
                                    [name](const auto& font) { return font.second == name; });
    return found == m_fonts.end() ? 0 : found->first;
}

const std::string* FontTable::NameOf(twobyte number) const {
    const auto found = m_fonts.find(number);
    return found == m_fonts.end() ? nullptr : &found->second;
}

twobyte FontTable::Add(std::string name) {
    if (const twobyte existing = NumberOf(name)) {
        return existing;
    }
    // New numbers go one above the highest, never into gaps: with 1 and 5 held, the next is 6; int
    // keeps 0x7FFF + 1 from wrapping before the check.
    const int next = m_fonts.empty() ? 1 : m_fonts.rbegin()->first + 1;
    if (next > INT16_MAX || !Set(static_cast<twobyte>(next), std::move(name))) {
        return 0;
    }
    return static_cast<twobyte>(next);
}

bool FontTable::Set(twobyte number, std::string name) {
    if (number < 1 || name.empty()) {
        return false;
    }
    m_fonts[number] = std::move(name);
    return true;
}

}  // namespace fxengine
