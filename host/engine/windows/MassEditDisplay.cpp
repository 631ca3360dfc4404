/*
 * Hands out nonzero progress-display handles, records which are open, and counts progress calls
 * toward a scripted cancel.
 */
#include "MassEditDisplay.h"

namespace fxengine {

void MassEditDisplay::CancelAt(int call) {
    m_cancelAt = call;
    // Counting restarts here, so CancelAt(2) cancels the second progress call after it.
    m_progressCalls = 0;
}

ufourbyte MassEditDisplay::Start() {
    if (m_refused) {
        return 0;
    }
    // Handles are never 0, which means "refused".
    m_lastHandle = m_lastHandle + 1 == 0 ? 1 : m_lastHandle + 1;
    m_open.insert(m_lastHandle);
    return m_lastHandle;
}

bool MassEditDisplay::Progress() {
    ++m_progressCalls;
    return m_cancelAt <= 0 || m_progressCalls != m_cancelAt;
}

}  // namespace fxengine
