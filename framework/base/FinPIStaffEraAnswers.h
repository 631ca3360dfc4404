// Answers worked out from records whose writes move the staff era (FinPIHostAnswers: staff, measure and
// frame-holder records, another document becoming current, an edit opened or ended), kept inside a step
// while that era stands. A table of fixed size: an answer that lands on a taken place replaces the one
// there. Outside a step nothing is kept.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "FinPIHostAnswers.h"

template <typename Key, typename T, std::size_t kPlaces>
class FinPIStaffEraAnswers {
public:
    // The answer kept for key at place hash, or null when none holds.
    const T* Find(std::size_t hash, const Key& key) const {
        const Place& place = m_places[hash % kPlaces];
        const bool holds = place.taken && FinPIHostAnswers::InStep() &&
                           place.era == FinPIHostAnswers::StaffEra() && place.key == key;
        return holds ? &place.answer : nullptr;
    }
    // Keeps answer, worked out while the era was era: when working it out moved the era (a read that
    // switched documents, say), it is not kept.
    void Keep(std::size_t hash, const Key& key, std::uint64_t era, T answer) {
        if (FinPIHostAnswers::InStep() && FinPIHostAnswers::StaffEra() == era) {
            m_places[hash % kPlaces] = Place{true, era, key, std::move(answer)};
        }
    }

private:
    struct Place {
        bool taken = false;
        std::uint64_t era = 0;
        Key key{};
        T answer{};
    };
    std::array<Place, kPlaces> m_places{};
};
