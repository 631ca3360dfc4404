/*
 * Wraps one bundle's life for a benchmark. The constructor resets the engine, Start loads, starts
 * and opens the bundle, Ready decides whether the timed loop may run, and the destructor drops any
 * queued actions before it terminates the bundle.
 */
#include "BundleRun.h"

#include "FXSim.h"
#include "FXSimDialogs.h"

#ifndef FX_BUNDLE_DIR
#error "FX_BUNDLE_DIR names the folder of the built bundles"
#endif

namespace {

// The engine and the bundle's Start are given this same value.
constexpr ufourbyte kHostVersion = 0x11000000;

}  // namespace

BundleRun::BundleRun(twobyte window) : m_window(window) {
    FXSim_Reset();
    FXSim_SetHostVersion(kHostVersion);
}

BundleRun::~BundleRun() {
    // Pending clicks for this window are dropped before the bundle goes, so none is left queued
    // after it.
    FXSim_ClearActions();
    if (m_bundle) {
        m_bundle->Terminate();
    }
}

void BundleRun::Start(const char* name) {
    m_bundle = LoadedBundle::Load(ResolveBundle(name, FX_BUNDLE_DIR), m_error);
    // A failed load or a failed Start both leave m_bundle empty, with m_error holding the message
    // that Ready reports.
    if (m_bundle && !m_bundle->Start(kHostVersion, m_error)) {
        m_bundle.reset();
    }
    if (m_bundle) {
        // Nothing is invoked when loading or starting failed.
        m_bundle->Invoke(0, 0);
    }
}

bool BundleRun::Ready(benchmark::State& state, bool needsWindow) const {
    if (!m_bundle || (needsWindow && !WindowOpen())) {
        // When a bundle is loaded, the only failure left is the missing window.
        state.SkipWithError(m_bundle ? "no window" : m_error.c_str());
        return false;
    }
    return true;
}

bool BundleRun::WindowOpen() const {
    return FXSim_FindDialog(m_window) != 0;
}

void BundleRun::Click(fourbyte item) const {
    FXSimAction action{};
    action.kind = FXSIM_CLICK;
    action.dialog = m_window;
    action.item = item;
    FXSim_QueueAction(&action);
}
