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

    // Adds units; reports them once a batch is full. False once the user has cancelled.
    tbool Show(utwobyte units, short instrument, short measure, short layer);
    // Closes the display, telling the host whether the walk was cancelled.
    void End(tbool cancelled) const;

    ufourbyte Handle() const { return m_handle; }
    ufourbyte Threshold() const { return m_threshold; }
    utwobyte UserCancelled() const { return m_userCancelled; }

private:
    ufourbyte m_thresholdBase;
    twobyte m_accumulated;
    ufourbyte m_handle;
    ufourbyte m_threshold;
    utwobyte m_userCancelled;
};
