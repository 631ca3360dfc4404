// A bundle started on a freshly reset engine, as the host starts it, with its first menu item invoked and
// its window driven by queued clicks; terminated again when this goes.
#pragma once

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "FXTypes.h"
#include "LoadedBundle.h"

class BundleRun {
public:
    // Resets the engine; the caller builds its document before Start.
    explicit BundleRun(twobyte window);
    ~BundleRun();
    BundleRun(const BundleRun&) = delete;
    BundleRun& operator=(const BundleRun&) = delete;

    // Loads and starts the named bundle and invokes its first menu item.
    void Start(const char* name);
    // Whether the bundle started and, when asked, its window is open; the benchmark is skipped otherwise.
    bool Ready(benchmark::State& state, bool needsWindow) const;
    bool WindowOpen() const;
    // Queues a click on an item of the window.
    void Click(fourbyte item) const;

private:
    twobyte m_window;
    std::unique_ptr<LoadedBundle> m_bundle;
    std::string m_error;
};
