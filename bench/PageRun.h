// A bundle started on a generated score of 20 staves and a number of pages, each page with a text of its
// own and a header on every page from the second to the last, its window driven by queued clicks. Each
// press of Go is timed, the undo of its edit between presses is not, and the cost is reported per page.
#pragma once

#include <benchmark/benchmark.h>

#include "BundleRun.h"
#include "FXTypes.h"

class PageRun : public BundleRun {
public:
    // The score is made; the caller starts its bundle and sets its window up.
    PageRun(twobyte window, twobyte pages);

    // Times Go (item 1) and reports the time per page; skipped when the bundle or its window is missing.
    void TimeGo(benchmark::State& state) const;

private:
    utwobyte m_document;
    twobyte m_pages;
};

// Runs the registered benchmarks with a summary of how the time per page grows from the fewest pages to
// the most, against the goal of at most 1.2 times.
int RunPageBenchmarks(int argc, char** argv);
