/*
 * Prints, for each bundle path, the bundle's name, its init flags and every menu item with its
 * help text, enable state, form values and flags. Each bundle is loaded, started and enumerated in
 * turn. The bundle is destroyed at the end of its loop pass, which terminates it before the next
 * bundle is loaded. With timings, the time from before loading to after enumeration is printed per
 * bundle.
 */
#include "MenuListing.h"

#include <cstdio>

#include "LoadedBundle.h"
#include "RunTimings.h"
#include "platform/TextEncoding.h"

namespace {

std::string Utf8(const std::u16string& text) {
    return platform::text::toUtf8(text).value_or("?");
}

}  // namespace

bool ListMenuItems(const std::vector<std::string>& bundlePaths, ufourbyte hostVersion, std::ostream& out,
                   std::ostream& err, bool timings) {
    bool allLoaded = true;
    for (const std::string& path : bundlePaths) {
        std::string error;
        // What a user waits for before the bundle's items are in the menu: nothing printed is counted.
        RunTimings started;
        auto bundle = LoadedBundle::Load(path, error);
        // A failure is reported and the listing goes on with the next bundle. Its effect is the
        // false return.
        if (!bundle || !bundle->Start(hostVersion, error)) {
            err << "fxhost: " << error << "\n";
            allLoaded = false;
            continue;
        }
        const auto items = bundle->Enumerate();
        started.Lap("start");
        char flags[32];
        std::snprintf(flags, sizeof flags, "0x%X", bundle->InitFlags());
        out << bundle->Name() << " (init flags " << flags << ")\n";
        for (std::size_t index = 0; index < items.size(); ++index) {
            const MenuItem& item = items[index];
            std::snprintf(flags, sizeof flags, "0x%X", item.flags);
            out << "  [" << index << "] " << Utf8(item.menuText) << "\n"
                << "      help: " << Utf8(item.helpText) << "\n"
                << "      " << (bundle->IsEnabled(static_cast<int>(index)) ? "enabled" : "disabled")
                << ", form " << item.formA << "/" << item.formB << ", flags " << flags << "\n";
        }
        if (timings) {
            // "start" is the only lap taken, so front() is that lap.
            const StepTime& step = started.Steps().front();
            char figures[96];
            std::snprintf(figures, sizeof figures, "%.2f ms of CPU time, %.2f ms on the clock",
                          step.cpuSeconds * 1e3, step.seconds * 1e3);
            out << "  load, init and enumerate: " << figures << "\n";
        }
    }
    return allLoaded;
}
