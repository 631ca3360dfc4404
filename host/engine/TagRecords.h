// The records of one tag: raw bytes in key order, with an index that finds a record by its key without
// searching through the order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <unordered_map>
#include <vector>

#include "RecordKey.h"

namespace fxengine {

using RecordBytes = std::vector<std::uint8_t>;

class TagRecords {
public:
    using Ordered = std::map<RecordKey, RecordBytes>;

    TagRecords() = default;
    TagRecords(const TagRecords& other);
    TagRecords& operator=(const TagRecords&) = delete;

    const Ordered& InOrder() const { return m_records; }
    bool Empty() const { return m_records.empty(); }
    const RecordBytes* Find(const RecordKey& key) const;
    // Overwrites the record at key or creates it there.
    void Set(const RecordKey& key, RecordBytes bytes);
    // False when there is no record at key.
    bool Erase(const RecordKey& key);
    // Moves the instances from the given one on (same numbers as from) by delta.
    void ShiftIncis(const RecordKey& from, int delta);

    bool operator==(const TagRecords& other) const { return m_records == other.m_records; }

private:
    struct KeyHash {
        std::size_t operator()(const RecordKey& key) const;
    };

    Ordered m_records;
    std::unordered_map<RecordKey, const RecordBytes*, KeyHash>
        m_index;  // into m_records, whose nodes stay put
};

}  // namespace fxengine
