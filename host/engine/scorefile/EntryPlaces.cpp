/*
 * Answers where an entry sits by its number, gathering every frame's entries into rows on the
 * first Find only. Gather picks one of two lookups by how dense the numbers are, and RowOf follows
 * whichever was built: the direct table when it is non-empty, else a binary search of the rows
 * sorted by number. A number given by more than one entry is marked shared, and Find answers
 * nothing for it.
 */
#include "EntryPlaces.h"

#include <algorithm>

namespace fxengine {

void EntryPlaces::Gather() const {
    // Set before the walk, so a later Find never gathers a second time.
    m_gathered = true;
    std::uint32_t largest = 0;
    m_frames.ForEach([this, &largest](const FrameKey& key, const Frame& frame) {
        for (std::size_t index = 0; index < frame.entries.size(); ++index) {
            const std::uint32_t number = frame.entries.EntryNumber(index);
            largest = std::max(largest, number);
            m_rows.push_back(
                {.entryNumber = number, .index = static_cast<std::uint32_t>(index), .frame = key});
        }
    });
    // Entries are numbered one after another as they are made: a table by number is a few times the rows
    // at most. Numbers far apart (as a file may give them) are sorted instead.
    if (largest / 4 <= m_rows.size()) {
        // With 3 rows and largest number 12, 12 / 4 = 3 is not above 3, so a 13-slot table is
        // built; largest 16 gives 4 and the rows are sorted instead.
        m_rowOfNumber.assign(std::size_t{largest} + 1, kNoRow);
        for (std::size_t at = 0; at < m_rows.size(); ++at) {
            std::uint32_t& row = m_rowOfNumber[m_rows[at].entryNumber];
            if (row == kNoRow) {
                row = static_cast<std::uint32_t>(at);
            } else {
                // Only the first row with the number is marked, which is the row the table points
                // at and the only one RowOf returns.
                m_rows[row].shared = true;
            }
        }
        return;
    }
    std::sort(m_rows.begin(), m_rows.end());
    for (std::size_t at = 1; at < m_rows.size(); ++at) {
        if (m_rows[at].entryNumber == m_rows[at - 1].entryNumber) {
            m_rows[at].shared = true;
            m_rows[at - 1].shared = true;
        }
    }
}

const EntryPlaces::Row* EntryPlaces::RowOf(std::uint32_t entryNumber) const {
    if (!m_rowOfNumber.empty()) {
        const std::uint32_t row = entryNumber < m_rowOfNumber.size() ? m_rowOfNumber[entryNumber] : kNoRow;
        return row == kNoRow ? nullptr : &m_rows[row];
    }
    const auto found =
        std::lower_bound(m_rows.begin(), m_rows.end(), Row{.entryNumber = entryNumber, .frame = {}});
    return found == m_rows.end() || found->entryNumber != entryNumber ? nullptr : &*found;
}

std::optional<EntryPlace> EntryPlaces::Find(std::uint32_t entryNumber) const {
    if (!m_gathered) {
        Gather();
    }
    const Row* row = RowOf(entryNumber);
    if (!row || row->shared) {
        return std::nullopt;
    }
    return EntryPlace{row->frame, row->index};
}

}  // namespace fxengine
