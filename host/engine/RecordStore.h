// The records of one document: raw bytes keyed by tag and record key, in the order the host steps them.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "FXTypes.h"
#include "RecordKey.h"

namespace fxengine {

using RecordBytes = std::vector<std::uint8_t>;

struct FoundRecord {
    RecordKey key;
    const RecordBytes* bytes;
};

class RecordStore {
public:
    const RecordBytes* Find(EXTAG tag, const RecordKey& key) const;
    // The first record of the tag whose key is strictly greater than key, which need not exist.
    std::optional<FoundRecord> After(EXTAG tag, const RecordKey& key) const;
    // The last record of the tag whose key is strictly less than key, which need not exist.
    std::optional<FoundRecord> Before(EXTAG tag, const RecordKey& key) const;

    // Overwrites the record at key or creates it exactly there. An instance of 0xFFFF (in forms with
    // instances) appends after the last instance of the key's numbers; key receives the instance used.
    bool Save(EXTAG tag, RecordKey& key, RecordBytes bytes);
    // The number Create gives a record of the tag asked for with a fresh number; nothing when none is left.
    std::optional<std::uint32_t> NextFreshNumber(EXTAG tag) const;
    // Creates a record and writes the key assigned back. Record numbers of 0xFFFF get a fresh number,
    // an instance of 0xFFFF appends, and an explicit instance that exists moves it and the later ones up.
    bool Create(EXTAG tag, RecordKey& key, RecordBytes bytes);
    // Removes the record and moves the later instances of the same numbers down by one.
    bool Remove(EXTAG tag, const RecordKey& key);
    // Removes exactly this record; the later instances stay where they are.
    bool Erase(EXTAG tag, const RecordKey& key);

    // Visits the records of a tag in key order from the first whose key is not less than from, while
    // visit returns true.
    template <class Visit>
    void ForEachFrom(EXTAG tag, const RecordKey& from, Visit visit) const {
        const Records& records = RecordsOf(tag);
        for (auto at = records.lower_bound(from); at != records.end() && visit(at->first, at->second); ++at) {
        }
    }

    // Visits every record, tags in ascending order and each tag in key order.
    template <class Visit>
    void ForEach(Visit visit) const {
        for (const auto& [tag, records] : m_tags) {
            for (const auto& [key, bytes] : records) {
                visit(tag, key, bytes);
            }
        }
    }

    // A tag without records is not kept, so equal contents compare equal however they were reached.
    bool operator==(const RecordStore&) const = default;

private:
    using Records = std::map<RecordKey, RecordBytes>;
    const Records& RecordsOf(EXTAG tag) const;

    std::map<EXTAG, Records> m_tags;
};

}  // namespace fxengine
