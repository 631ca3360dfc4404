// The fonts a document names by number: numbers from 1, each with its 8-bit name.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "FXTypes.h"

namespace fxengine {

class FontTable {
public:
    // The number of the font with exactly this name, 0 when the table has none.
    twobyte NumberOf(std::string_view name) const;
    // The name of the font, nullptr for a number the table does not hold.
    const std::string* NameOf(twobyte number) const;
    // The number of the font with this name, added under the next free number when it is new;
    // 0 when the name is empty or no number is left.
    twobyte Add(std::string name);
    // Names the font number; false (and nothing changes) for a number below 1 or an empty name.
    bool Set(twobyte number, std::string name);

    template <class Visit>
    void ForEach(Visit visit) const {
        for (const auto& [number, name] : m_fonts) {
            visit(number, name);
        }
    }

    bool operator==(const FontTable&) const = default;

private:
    std::map<twobyte, std::string> m_fonts;
};

}  // namespace fxengine
