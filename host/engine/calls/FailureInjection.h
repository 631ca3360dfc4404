// Host calls made to fail on purpose: the nth matching call (or every one) of a function returns failure.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "FXTypes.h"

namespace fxengine {

class FailureInjection {
public:
    // False for a function that cannot be made to fail or a negative nth; nth 0 = every matching call.
    bool Add(std::string_view call, utwobyte document, EXTAG tag, int nth);
    // Counts the call against every matching injection; true when one of them makes it fail. Inline for the
    // common case of no injections, asked on every record and frame call.
    bool ShouldFail(std::string_view call, utwobyte document, EXTAG tag = 0) {
        return !m_injections.empty() && Counted(call, document, tag);
    }
    void Clear() { m_injections.clear(); }

private:
    bool Counted(std::string_view call, utwobyte document, EXTAG tag);

    struct Injection {
        std::string call;
        utwobyte document;  // 0 = any
        EXTAG tag;          // 0 = any
        int nth;
        int seen = 0;
    };
    std::vector<Injection> m_injections;
};

}  // namespace fxengine
