// Everything an edit snapshots and an undo restores: the records, the frames, the measure facts, the fonts
// and the window's view state.
#pragma once

#include <map>
#include <set>
#include <utility>

#include "FXTypes.h"
#include "FontTable.h"
#include "FrameStore.h"
#include "MeasureFacts.h"
#include "RecordStore.h"

namespace fxengine {

// What the document window shows.
struct WindowState {
    twobyte pageView = 1;  // 0 = scroll view
    twobyte zoomPercent = 100;
    twobyte pageShown = 1;
    twobyte partShown = 0;  // 0 = the score
    twobyte staffSet = 0;   // the set of staves scroll view shows: 0 = all staves, 1..8 = set n
    bool operator==(const WindowState&) const = default;
};

struct DocumentContent {
    RecordStore records;
    // Each linked part's own copy of the records kept per view (pages, systems, slot lists, staff
    // reductions), by part id; the score's are in records.
    std::map<twobyte, RecordStore> views;
    // By linked part, the records whose hidden flag that part has the other way round from the score (whose
    // own flag is the record's); a part that has none is not listed.
    std::map<twobyte, std::set<std::pair<EXTAG, RecordKey>>> flippedHides;
    FrameStore frames;
    MeasureFacts facts;
    FontTable fonts;
    WindowState window;
    bool operator==(const DocumentContent&) const = default;
};

}  // namespace fxengine
