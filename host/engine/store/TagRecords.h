// The records of one tag in key order, kept in chunks: short sorted runs of records, found through the
// sorted first keys of the chunks. Stepping and ranges search two short arrays instead of a tree; a
// record is found by its key through an index, without a search.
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

#include "RecordBytes.h"
#include "RecordIndex.h"
#include "RecordKey.h"

namespace fxengine {

struct FoundRecord {
    RecordKey key;
    const RecordBytes* bytes;
};

class TagRecords {
public:
    bool Empty() const { return m_size == 0; }
    // Renewed by every change, unique to the content it was given for: records with the same stamp hold
    // the same records (a copy keeps its original's stamp until either changes).
    std::uint64_t Stamp() const { return m_stamp; }
    std::size_t Size() const { return m_size; }
    const RecordBytes* Find(const RecordKey& key) const { return m_index.Find(key.Ordinal()); }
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
            if (!visit(KeyAt(at), static_cast<const RecordBytes&>(*BytesAt(at)))) {
                return;
            }
        }
    }

    // Visits the records that differ from other's in key order, as visit(key, mine, theirs), either null
    // where only one holds the record. Chunks both share are skipped unread, and bytes both share are
    // not compared.
    template <class Visit>
    void ForEachDifference(const TagRecords& other, Visit visit) const {
        Place mine;
        Place theirs;
        while (mine.chunk < m_chunks.size() || theirs.chunk < other.m_chunks.size()) {
            const bool hereLeft = mine.chunk < m_chunks.size();
            const bool thereLeft = theirs.chunk < other.m_chunks.size();
            if (hereLeft && thereLeft && mine.index == 0 && theirs.index == 0 &&
                m_chunks[mine.chunk] == other.m_chunks[theirs.chunk]) {
                ++mine.chunk;
                ++theirs.chunk;
                continue;
            }
            const auto here = hereLeft ? m_chunks[mine.chunk]->keys[mine.index] : 0;
            const auto there = thereLeft ? other.m_chunks[theirs.chunk]->keys[theirs.index] : 0;
            if (!thereLeft || (hereLeft && here < there)) {
                visit(KeyAt(mine), BytesAt(mine).get(), static_cast<const RecordBytes*>(nullptr));
                mine = Next(mine);
            } else if (!hereLeft || there < here) {
                visit(other.KeyAt(theirs), static_cast<const RecordBytes*>(nullptr),
                      other.BytesAt(theirs).get());
                theirs = other.Next(theirs);
            } else {
                const auto& a = BytesAt(mine);
                const auto& b = other.BytesAt(theirs);
                if (a != b && *a != *b) {
                    visit(KeyAt(mine), a.get(), b.get());
                }
                mine = Next(mine);
                theirs = other.Next(theirs);
            }
        }
    }

    // Overwrites the record at key or creates it there. Records set in key order, one after the other,
    // each find their place without a search.
    void Set(const RecordKey& key, RecordBytes bytes);
    // As Set, the record holding the shared bytes rather than a copy of them.
    void Set(const RecordKey& key, const SharedRecordBytes& bytes);
    // False when there is no record at key.
    bool Erase(const RecordKey& key);
    // Moves the instances from the given one on (same numbers as from) by delta. The caller makes sure
    // that no instance passes another or leaves the range of instances.
    void ShiftIncis(const RecordKey& from, int delta);

    bool operator==(const TagRecords& other) const;

private:
    // Records in key order: their keys, as ordinals that a search reads on their own, and their bytes.
    struct Chunk {
        std::vector<std::uint64_t> keys;
        std::vector<std::shared_ptr<RecordBytes>> bytes;
    };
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
    RecordKey KeyAt(Place at) const { return RecordKey::FromOrdinal(m_chunks[at.chunk]->keys[at.index]); }
    const std::shared_ptr<RecordBytes>& BytesAt(Place at) const {
        return m_chunks[at.chunk]->bytes[at.index];
    }
    std::optional<FoundRecord> FoundAt(Place at) const { return FoundRecord{KeyAt(at), BytesAt(at).get()}; }
    // An empty chunk with room for the most records it holds before it splits, so that filling it does not
    // move its records.
    static std::shared_ptr<Chunk> NewChunk();
    // The chunk to change, copied first when another store shares it.
    Chunk& WritableChunk(std::size_t chunk);
    // The place of the record at ordinal, or of the first record after it where it would go: after the
    // last record, or next to the one set last, without a search. Makes the first chunk of empty records.
    Place PlaceToSet(std::uint64_t ordinal);
    // Puts bytes at the place PlaceToSet gave for ordinal: over the record there, or in a new one.
    void Store(Place at, std::uint64_t ordinal, std::shared_ptr<RecordBytes> bytes);
    // Keeps the chunk's first key after a record went in at index, and splits the chunk when it grew too
    // long: after a record appended at its end the new chunk starts with that record, so that records
    // added in key order fill their chunks. Returns the record's place after the split.
    Place Inserted(std::size_t chunk, std::size_t index);
    // Keeps the chunk's first key after a record was removed, and removes the chunk when it is empty.
    void Erased(std::size_t chunk);
    // Gives the records a fresh stamp.
    void Changed();

    std::vector<std::shared_ptr<Chunk>> m_chunks;  // none empty
    std::vector<std::uint64_t> m_firstKeys;        // the first key of each chunk, as its ordinal
    std::size_t m_size = 0;
    // The place of the record set last, kept while no record is erased; a chunk past the end when none.
    Place m_lastSet{.chunk = SIZE_MAX};
    RecordIndex m_index;
    std::uint64_t m_stamp = 0;  // 0: never changed, so empty
};

}  // namespace fxengine
