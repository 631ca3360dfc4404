/*
 * Drives the host's mass-edit progress display: the constructor opens it and fixes the batch size,
 * the header's inline Show fills batches and calls Report, and End closes it.
 */
#include "FinPIMassEditProgress.h"

#include <algorithm>

#include "FXBinding.h"

namespace {
constexpr ufourbyte kThresholdBase = 11;
}

FinPIMassEditProgress::FinPIMassEditProgress(const EREGION* region, long count)
    : m_thresholdBase(kThresholdBase), m_accumulated(0), m_handle(0), m_threshold(0), m_userCancelled(0) {
    // The host is given the caller's count; only the threshold below uses the region's cell count.
    m_handle = FXBinding::StartMassEdit(region, static_cast<fourbyte>(count));
    if (region) {
        const long measures = region->end.measure + 1 - region->start.measure;
        const long slots = region->end.slot + 1 - region->start.slot;
        count = measures * slots * FXBinding::GetMaxLayers();
    }
    // Two more units per full 600 cells on top of the base 11. For example, 1200 cells give 2 * 2
    // + 11 = 15, and a negative count gives 11.
    m_threshold = static_cast<ufourbyte>((std::max(count, 0L) / 600) * 2) + m_thresholdBase;
}

void FinPIMassEditProgress::Report(short instrument, short measure, short layer) {
    const twobyte reported = m_accumulated;
    // The batch is cleared before the host call, so the next batch starts from zero whatever the
    // host answers.
    m_accumulated = 0;
    if (m_handle && !FXBinding::MassEditProgress(m_handle, reported, instrument, measure, layer)) {
        m_userCancelled = 1;
    }
}

void FinPIMassEditProgress::End(tbool cancelled) const {
    if (m_handle) {
        FXBinding::EndMassEdit(m_handle, cancelled);
    }
}
