#include "EntryPlaces.h"

namespace fxengine {

EntryPlaces::EntryPlaces(const FrameStore& frames) {
    frames.ForEach([this](const FrameKey& key, const Frame& frame) {
        for (std::size_t index = 0; index < frame.entries.size(); ++index) {
            const auto [place, added] =
                m_places.try_emplace(frame.entries.EntryNumber(index), EntryPlace{key, index});
            if (!added) {
                place->second.reset();
            }
        }
    });
}

std::optional<EntryPlace> EntryPlaces::Find(std::uint32_t entryNumber) const {
    const auto found = m_places.find(entryNumber);
    return found == m_places.end() ? std::nullopt : found->second;
}

}  // namespace fxengine
