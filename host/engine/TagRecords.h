// The records of one tag in key order, kept in chunks: short sorted runs of records, found through the
// sorted first keys of the chunks. A lookup searches two short arrays instead of a tree, and lookups
// that move through neighbouring keys (measure after measure, staff after staff) stay in memory they
// have just read.
//
// Copies share the chunks until one of them changes a chunk, which it then copies: a change made after
// an edit's snapshot copies one chunk of records, not the tag. A record's bytes stay where they are until
// the record is changed by a store that shares them, or removed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "RecordKey.h"

namespace fxengine {

using RecordBytes = std::vector<std::uint8_t>;

struct FoundRecord {
    RecordKey key;
    const RecordBytes* bytes;
};

class TagRecords {
public:
    bool Empty() const { return m_size == 0; }
    const RecordBytes* Find(const RecordKey& key) const;
    // The first record whose key is greater than key.
    std::optional<FoundRecord> FirstAfter(const RecordKey& key) const;
    // The last record whose key is less than key, or not greater than key.
    std::optional<FoundRecord> LastBefore(const RecordKey& key) const;
    std::optional<FoundRecord> LastNotAfter(const RecordKey& key) const;

    // Visits the records in key order from the first whose key is not less than from, while visit
    // returns true.
    template <class Visit>
    void ForEachFrom(const RecordKey& from, Visit visit) const {
        for (Place at = LowerBound(from); at.chunk < m_chunks.size(); at = Next(at)) {
            const Record& record = RecordAt(at);
            if (!visit(record.key, static_cast<const RecordBytes&>(*record.bytes))) {
                return;
            }
        }
    }

    // Overwrites the record at key or creates it there.
    void Set(const RecordKey& key, RecordBytes bytes);
    // False when there is no record at key.
    bool Erase(const RecordKey& key);
    // Moves the instances from the given one on (same numbers as from) by delta. The caller makes sure
    // that no instance passes another or leaves the range of instances.
    void ShiftIncis(const RecordKey& from, int delta);

    bool operator==(const TagRecords& other) const;

private:
    struct Record {
        RecordKey key;
        std::shared_ptr<RecordBytes> bytes;
    };
    using Chunk = std::vector<Record>;
    // A record's place: the chunk and the index in it; the chunk count for the end.
    struct Place {
        std::size_t chunk = 0;
        std::size_t index = 0;
    };

    // The first place whose key is not less (LowerBound) or greater (UpperBound, or Position with after)
    // than key.
    Place Position(const RecordKey& key, bool after) const;
    Place LowerBound(const RecordKey& key) const;
    Place UpperBound(const RecordKey& key) const;
    // The chunk whose keys key would fall among: the last one whose first key is not greater than key,
    // else the first.
    std::size_t ChunkFor(const RecordKey& key) const;
    // The place after at, moving on to the next chunk at the end of one.
    Place Next(Place at) const;
    // The place before at; at must not be the first.
    Place Previous(Place at) const;
    const Record& RecordAt(Place at) const { return (*m_chunks[at.chunk])[at.index]; }
    // The chunk to change, copied first when another store shares it.
    Chunk& WritableChunk(std::size_t chunk);
    // Keeps the chunk's first key after a record went in at index, and splits the chunk when it grew too
    // long: after a record appended at its end the new chunk starts with that record, so that records
    // added in key order fill their chunks.
    void Inserted(std::size_t chunk, std::size_t index);
    // Keeps the chunk's first key after a record was removed, and removes the chunk when it is empty.
    void Erased(std::size_t chunk);

    std::vector<std::shared_ptr<Chunk>> m_chunks;  // none empty
    std::vector<std::uint64_t> m_firstKeys;        // the first key of each chunk, as its ordinal
    std::size_t m_size = 0;
};

}  // namespace fxengine
