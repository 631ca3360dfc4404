// The host's mass-edit progress bar during a document walk. Progress is reported in batches, so that a
// large region does not call the host for every frame.
#pragma once

#include "FXTypes.h"

class FinPIMassEditProgress {
public:
    // Opens the display; with a region, the batch size follows the region's staff-layer cells.
    FinPIMassEditProgress(const EREGION* region, long count);
    FinPIMassEditProgress(const FinPIMassEditProgress&) = delete;
    FinPIMassEditProgress& operator=(const FinPIMassEditProgress&) = delete;

    // Adds units; reports them once a batch is full. False once the user has cancelled. Inline: the
    // document walk adds a unit for every frame.
    tbool Show(utwobyte units, short instrument, short measure, short layer) {
        m_accumulated = static_cast<twobyte>(m_accumulated + units);
        if (m_accumulated >= 0 && static_cast<ufourbyte>(m_accumulated) >= m_threshold) {
            Report(instrument, measure, layer);
        }
        return m_userCancelled ? 0 : 1;
    }
    // Closes the display, telling the host whether the walk was cancelled.
    void End(tbool cancelled) const;

    ufourbyte Handle() const { return m_handle; }
    ufourbyte Threshold() const { return m_threshold; }
    utwobyte UserCancelled() const { return m_userCancelled; }

private:
    // Reports the full batch to the host and starts the next.
    void Report(short instrument, short measure, short layer);

    ufourbyte m_thresholdBase;
    twobyte m_accumulated;
    ufourbyte m_handle;
    ufourbyte m_threshold;
    utwobyte m_userCancelled;
};
