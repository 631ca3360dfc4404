// The mass-edit progress display: hands out handles, and answers cancel where the script says so.
#pragma once

#include <set>

#include "FXTypes.h"

namespace fxengine {

class MassEditDisplay {
public:
    void SetRefused(bool refused) { m_refused = refused; }
    // The call-th progress call from now on answers cancel; 0 turns the scripted cancel off.
    void CancelAt(int call);

    // 0 when the display is refused.
    ufourbyte Start();
    bool IsOpen(ufourbyte handle) const { return m_open.contains(handle); }
    // False exactly at the scripted call.
    bool Progress();
    void End(ufourbyte handle) { m_open.erase(handle); }

private:
    bool m_refused = false;
    int m_cancelAt = 0;
    int m_progressCalls = 0;
    ufourbyte m_lastHandle = 0;
    std::set<ufourbyte> m_open;
};

}  // namespace fxengine
