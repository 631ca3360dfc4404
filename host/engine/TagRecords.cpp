#include "TagRecords.h"

#include <functional>
#include <utility>

namespace fxengine {

std::size_t TagRecords::KeyHash::operator()(const RecordKey& key) const {
    return std::hash<std::uint64_t>{}(std::uint64_t{key.number} << 32 | std::uint64_t{key.second} << 16 |
                                      key.inci);
}

TagRecords::TagRecords(const TagRecords& other) : m_records(other.m_records) {
    m_index.reserve(m_records.size());
    for (const auto& [key, bytes] : m_records) {
        m_index.emplace(key, &bytes);
    }
}

const RecordBytes* TagRecords::Find(const RecordKey& key) const {
    const auto found = m_index.find(key);
    return found == m_index.end() ? nullptr : found->second;
}

void TagRecords::Set(const RecordKey& key, RecordBytes bytes) {
    const auto [at, created] = m_records.insert_or_assign(key, std::move(bytes));
    if (created) {
        m_index.emplace(key, &at->second);
    }
}

bool TagRecords::Erase(const RecordKey& key) {
    if (m_records.erase(key) == 0) {
        return false;
    }
    m_index.erase(key);
    return true;
}

void TagRecords::ShiftIncis(const RecordKey& from, int delta) {
    std::vector<Ordered::node_type> moved;
    for (auto it = m_records.lower_bound(from); it != m_records.end() && it->first.SameNumbers(from);) {
        m_index.erase(it->first);
        moved.push_back(m_records.extract(it++));
    }
    for (auto& node : moved) {
        node.key().inci = static_cast<std::uint16_t>(node.key().inci + delta);
        const auto inserted = m_records.insert(std::move(node));
        m_index.emplace(inserted.position->first, &inserted.position->second);
    }
}

}  // namespace fxengine
