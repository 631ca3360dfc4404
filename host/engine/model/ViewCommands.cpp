/*
 * Maps the host's four-character view command codes onto changes to the document's WindowState, or
 * onto a layout pass. RunViewCommand tries page view, then the zoom table, then the staff-set
 * range, then the layout update. ShownList reports which instrument list the resulting window
 * state shows.
 */
#include "ViewCommands.h"

#include <array>
#include <utility>

#include "Layout.h"
#include "SlotList.h"

namespace fxengine {
namespace {

// Packs the four characters with the first in the high byte, so the codes compare as 32-bit
// values.
constexpr EXTAG Code(const char (&text)[5]) {
    return (static_cast<EXTAG>(static_cast<unsigned char>(text[0])) << 24) |
           (static_cast<EXTAG>(static_cast<unsigned char>(text[1])) << 16) |
           (static_cast<EXTAG>(static_cast<unsigned char>(text[2])) << 8) |
           static_cast<EXTAG>(static_cast<unsigned char>(text[3]));
}

constexpr std::array<std::pair<EXTAG, twobyte>, 8> kZooms = {{
    {Code("V400"), 400},
    {Code("V200"), 200},
    {Code("V100"), 100},
    {Code("V75 "), 75},
    {Code("V50 "), 50},
    {Code("VZm1"), kZoomCommandPercents[0]},
    {Code("VZm2"), kZoomCommandPercents[1]},
    {Code("VZm3"), kZoomCommandPercents[2]},
}};

constexpr EXTAG kPageView = Code("VwPg");
constexpr EXTAG kAllStaves = Code("StS0");
constexpr EXTAG kUpdateLayout = Code("UpLa");

// Set n of 'StS0' + n; a set of staves is chosen in scroll view only, and only when it has staves.
bool ShowStaffSet(Document& document, twobyte set) {
    WindowState& window = document.Window();
    if (window.pageView != 0) {
        return false;
    }
    // Set 0 shows all staves and is always accepted in scroll view. Set n uses list
    // kFirstStaffSetList + n - 1 and needs at least one slot in it.
    if (set != 0 && SlotCount(document.Records(), static_cast<utwobyte>(kFirstStaffSetList + set - 1)) == 0) {
        return false;
    }
    window.staffSet = set;
    return true;
}

}  // namespace

utwobyte ShownList(const WindowState& window) {
    // Page view and any set outside 1..kStaffSets fall back to list 0.
    if (window.pageView != 0 || window.staffSet < 1 || window.staffSet > kStaffSets) {
        return 0;
    }
    return static_cast<utwobyte>(kFirstStaffSetList + window.staffSet - 1);
}

std::optional<EXTAG> ZoomCommand(twobyte percent) {
    for (const auto& [command, zoom] : kZooms) {
        if (zoom == percent) {
            return command;
        }
    }
    return std::nullopt;
}

bool RunViewCommand(Document& document, EXTAG command) {
    WindowState& window = document.Window();
    if (command == kPageView) {
        window.pageView = window.pageView != 0 ? 0 : 1;
        return true;
    }
    for (const auto& [zoomCommand, percent] : kZooms) {
        if (command == zoomCommand) {
            window.zoomPercent = percent;
            return true;
        }
    }
    // The set codes are consecutive from 'StS0', so the offset is the set number, 0..kStaffSets.
    if (command >= kAllStaves && command <= kAllStaves + kStaffSets) {
        return ShowStaffSet(document, static_cast<twobyte>(command - kAllStaves));
    }
    if (command == kUpdateLayout) {
        LayOut(document);
        return true;
    }
    return false;
}

}  // namespace fxengine
