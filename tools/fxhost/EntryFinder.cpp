/*
 * Maps entry numbers to their staff, measure, layer and index by reading every frame of the
 * current document the first time an entry is asked for. Find fills the map lazily, and Describe
 * and FrameOf turn a place into the change list's wording.
 */
#include "EntryFinder.h"

#include <vector>

#include "FXFrames.h"
#include "FXFunctions.h"
#include "FXRecords.h"
#include "FXSim.h"

namespace {

constexpr twobyte kLayers = 4;

// The numbers of a tag's records {number, 0} in the current document.
std::vector<twobyte> Numbers(EXTAG tag) {
    std::vector<twobyte> numbers;
    EDataID id{};
    // Gathers the records' first numbers in the order FX_NextEData gives them, until it reports no
    // more.
    while (FX_NextEData(tag, &id, nullptr, 0, 0)) {
        numbers.push_back(static_cast<twobyte>(id.other.cmper1));
    }
    return numbers;
}

}  // namespace

std::optional<EntryFinder::Place> EntryFinder::Find(ufourbyte entryNumber) {
    auto found = m_places.find(entryNumber);
    if (found == m_places.end()) {
        // WalkDocument runs only once, so an entry not found after it gives nothing without a
        // second walk.
        WalkDocument();
        found = m_places.find(entryNumber);
    }
    if (found == m_places.end()) {
        return std::nullopt;
    }
    return found->second;
}

std::string EntryFinder::FrameOf(const Place& place) {
    std::string text =
        "of staff " + std::to_string(place.staff) + ", measure " + std::to_string(place.measure);
    if (place.layer != 0) {
        // Layers are stored from 0 but shown from 1, and layer 0 is left unsaid: layer 1 reads ",
        // layer 2".
        text += ", layer " + std::to_string(place.layer + 1);
    }
    return text;
}

std::string EntryFinder::Describe(ufourbyte entryNumber) {
    const auto place = Find(entryNumber);
    if (!place) {
        return "entry number " + std::to_string(entryNumber);
    }
    return "entry " + std::to_string(place->index + 1) + " " + FrameOf(*place);
}

void EntryFinder::WalkDocument() {
    if (m_walked) {
        return;
    }
    m_walked = true;
    const utwobyte document = FX_GetCurrentViriziDocument(FX_INTERFACE_VERSION);
    std::vector<EXENTRY> entries;
    for (const twobyte staff : Numbers(EDTStaffSpec2012_TAG)) {
        for (const twobyte measure : Numbers(EDTMeasureSpec2005_TAG)) {
            for (twobyte layer = 0; layer < kLayers; ++layer) {
                // A first call with no buffer gives the frame's entry count; an empty or failing
                // frame is skipped before a second call fills the entries.
                const fourbyte count = FXSim_GetFrame(document, staff, measure, layer, nullptr, 0);
                if (count <= 0) {
                    continue;
                }
                entries.resize(static_cast<std::size_t>(count));
                FXSim_GetFrame(document, staff, measure, layer, entries.data(), static_cast<twobyte>(count));
                for (std::size_t index = 0; index < entries.size(); ++index) {
                    // Packed fields are copied, never bound by reference.
                    const ufourbyte number = entries[index].entryNumber;
                    // try_emplace keeps the first place found if an entry number appears in more
                    // than one frame.
                    m_places.try_emplace(number, Place{staff, measure, layer, index});
                }
            }
        }
    }
}
