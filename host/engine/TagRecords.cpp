/*
 * Implements TagRecords as shared chunks of sorted records, with m_firstKeys holding each chunk's
 * first key ordinal at the same index. A lookup searches m_firstKeys to pick a chunk, then
 * searches inside that chunk to get a Place, and Next and Previous step across chunk borders.
 * Every change goes through WritableChunk, which copies a chunk that another store shares.
 * Inserted or Erased then keep m_firstKeys, m_size, the 64-record limit and the rule that no chunk
 * is empty.
 */
#include "TagRecords.h"

#include <iterator>
#include <span>
#include <utility>

#include "SortedSearch.h"

namespace fxengine {
namespace {

// Records per chunk at most: a change copies at most this many, and a lookup searches no more.
constexpr std::size_t kChunkSize = 64;

// Keys are compared as ordinals: one comparison of two numbers each.
std::uint64_t OrdinalOf(std::uint64_t ordinal) {
    // m_firstKeys entries are already ordinals, so this overload lets one PositionIn search both
    // the first keys and a chunk's records.
    return ordinal;
}

std::uint64_t OrdinalOf(const auto& record) {
    return record.key.Ordinal();
}

// Where key is, or would go, among the values: the first not below it, or (After) the first above it.
template <bool After, class Value>
std::size_t PositionIn(const std::vector<Value>& values, const RecordKey& key) {
    return SortedPosition<After>(std::span<const Value>(values), key.Ordinal(),
                                 [](const Value& value) { return OrdinalOf(value); });
}

}  // namespace

std::size_t TagRecords::ChunkFor(const RecordKey& key) const {
    const std::size_t after = PositionIn<true>(m_firstKeys, key);
    // after counts the chunks whose first key is not above key, and the chunk before that count is
    // where key falls. With first keys 10, 50 and 90, key 60 gives after 2 and chunk 1. A key
    // below every first key gives 0 and falls in chunk 0.
    return after == 0 ? 0 : after - 1;
}

TagRecords::Place TagRecords::Next(Place at) const {
    // Stepping past a chunk's last record gives index 0 of the next chunk; past the last chunk
    // this is the end place, the chunk count with index 0.
    if (++at.index == m_chunks[at.chunk]->size()) {
        return {at.chunk + 1, 0};
    }
    return at;
}

TagRecords::Place TagRecords::Previous(Place at) const {
    if (at.index == 0) {
        return {at.chunk - 1, m_chunks[at.chunk - 1]->size() - 1};
    }
    return {at.chunk, at.index - 1};
}

TagRecords::Place TagRecords::Position(const RecordKey& key, bool after) const {
    if (m_chunks.empty()) {
        return {};
    }
    const std::size_t chunk = ChunkFor(key);
    const Chunk& records = *m_chunks[chunk];
    const std::size_t index = after ? PositionIn<true>(records, key) : PositionIn<false>(records, key);
    // A key past every record of its chunk is placed at the start of the next chunk. Because
    // ChunkFor picked the last chunk whose first key is not above key, that next record's key is
    // above key.
    return index == records.size() ? Place{chunk + 1, 0} : Place{chunk, index};
}

TagRecords::Place TagRecords::LowerBound(const RecordKey& key) const {
    return Position(key, false);
}

TagRecords::Place TagRecords::UpperBound(const RecordKey& key) const {
    return Position(key, true);
}

const RecordBytes* TagRecords::Find(const RecordKey& key) const {
    const Place at = LowerBound(key);
    // A chunk equal to the chunk count is the end place, where no record is.
    if (at.chunk == m_chunks.size() || RecordAt(at).key != key) {
        return nullptr;
    }
    return RecordAt(at).bytes.get();
}

std::optional<FoundRecord> TagRecords::FirstAfter(const RecordKey& key) const {
    const Place at = UpperBound(key);
    if (at.chunk == m_chunks.size()) {
        return std::nullopt;
    }
    return FoundRecord{RecordAt(at).key, RecordAt(at).bytes.get()};
}

std::optional<FoundRecord> TagRecords::LastBefore(const RecordKey& key) const {
    const Place at = LowerBound(key);
    // LowerBound makes this the last key strictly below key. Nothing comes before the very first
    // place; otherwise Previous steps back, across a chunk border when the index is 0.
    if (at.chunk == 0 && at.index == 0) {
        return std::nullopt;
    }
    const Record& record = RecordAt(Previous(at));
    return FoundRecord{record.key, record.bytes.get()};
}

std::optional<FoundRecord> TagRecords::LastNotAfter(const RecordKey& key) const {
    const Place at = UpperBound(key);
    // UpperBound instead of LowerBound makes a record equal to key count here.
    if (at.chunk == 0 && at.index == 0) {
        return std::nullopt;
    }
    const Record& record = RecordAt(Previous(at));
    return FoundRecord{record.key, record.bytes.get()};
}

TagRecords::Chunk& TagRecords::WritableChunk(std::size_t chunk) {
    std::shared_ptr<Chunk>& records = m_chunks[chunk];
    // A use count above 1 means another store holds this chunk, and copying it leaves that store's
    // records unchanged. The copy still shares each record's bytes.
    if (records.use_count() > 1) {
        records = std::make_shared<Chunk>(*records);
    }
    return *records;
}

void TagRecords::Inserted(std::size_t chunk, std::size_t index) {
    ++m_size;
    Chunk& records = *m_chunks[chunk];
    if (index == 0) {
        // A record placed at index 0 becomes the chunk's first key, as when a key below every
        // stored key goes into chunk 0.
        m_firstKeys[chunk] = records.front().key.Ordinal();
    }
    if (records.size() <= kChunkSize) {
        return;
    }
    // The split comes on the 65th record. A record appended at index 64 starts the new chunk alone
    // and leaves 64 behind; otherwise the halves hold 32 and 33.
    const std::size_t split = index == records.size() - 1 ? index : records.size() / 2;
    auto tail =
        std::make_shared<Chunk>(std::make_move_iterator(records.begin() + static_cast<std::ptrdiff_t>(split)),
                                std::make_move_iterator(records.end()));
    records.erase(records.begin() + static_cast<std::ptrdiff_t>(split), records.end());
    const auto after = static_cast<std::ptrdiff_t>(chunk + 1);
    // The first key is inserted at the same index as the new chunk, so the two vectors stay in
    // step.
    m_firstKeys.insert(m_firstKeys.begin() + after, tail->front().key.Ordinal());
    m_chunks.insert(m_chunks.begin() + after, std::move(tail));
}

void TagRecords::Erased(std::size_t chunk) {
    --m_size;
    const auto at = static_cast<std::ptrdiff_t>(chunk);
    // An emptied chunk is removed with its first key, keeping every chunk non-empty for RecordAt
    // and Previous.
    if (m_chunks[chunk]->empty()) {
        m_chunks.erase(m_chunks.begin() + at);
        m_firstKeys.erase(m_firstKeys.begin() + at);
    } else {
        m_firstKeys[chunk] = m_chunks[chunk]->front().key.Ordinal();
    }
}

void TagRecords::Set(const RecordKey& key, RecordBytes bytes) {
    // An empty store gets one empty chunk with the new key as its first key, so ChunkFor has a
    // chunk to choose.
    if (m_chunks.empty()) {
        m_chunks.push_back(std::make_shared<Chunk>());
        m_firstKeys.push_back(key.Ordinal());
    }
    const std::size_t chunk = ChunkFor(key);
    Chunk& records = WritableChunk(chunk);
    const auto at = records.begin() + static_cast<std::ptrdiff_t>(PositionIn<false>(records, key));
    if (at != records.end() && at->key == key) {
        // Bytes that no other store shares are overwritten where they are.
        if (at->bytes.use_count() == 1) {
            *at->bytes = std::move(bytes);
        } else {
            // Bytes still shared with another store get a new buffer, so that store keeps its old
            // bytes.
            at->bytes = std::make_shared<RecordBytes>(std::move(bytes));
        }
        return;
    }
    const auto index = static_cast<std::size_t>(at - records.begin());
    // Inserted then updates the first key and size, and splits the chunk if it grew past 64.
    records.insert(at, Record{key, std::make_shared<RecordBytes>(std::move(bytes))});
    Inserted(chunk, index);
}

bool TagRecords::Erase(const RecordKey& key) {
    const Place at = LowerBound(key);
    if (at.chunk == m_chunks.size() || RecordAt(at).key != key) {
        return false;
    }
    Chunk& records = WritableChunk(at.chunk);
    records.erase(records.begin() + static_cast<std::ptrdiff_t>(at.index));
    Erased(at.chunk);
    return true;
}

// Changing instances in place keeps the order: the moved records stay between their neighbours.
void TagRecords::ShiftIncis(const RecordKey& from, int delta) {
    // The walk goes from the first instance at or after from while the numbers match. Each record
    // is moved by delta: incis 3, 4, 5 with delta -1 become 2, 3, 4. A chunk is copied at most
    // once, because after the copy its use count is 1.
    for (Place at = LowerBound(from); at.chunk < m_chunks.size() && RecordAt(at).key.SameNumbers(from);
         at = Next(at)) {
        Record& record = WritableChunk(at.chunk)[at.index];
        record.key.inci = static_cast<std::uint16_t>(record.key.inci + delta);
        if (at.index == 0) {
            m_firstKeys[at.chunk] = record.key.Ordinal();
        }
    }
}

bool TagRecords::operator==(const TagRecords& other) const {
    // Stores of different sizes differ; with equal sizes, both walks end together when mine
    // reaches the end.
    if (m_size != other.m_size) {
        return false;
    }
    Place mine;
    Place theirs;
    while (mine.chunk < m_chunks.size()) {
        // Shared chunks are equal without a look inside.
        if (mine.index == 0 && theirs.index == 0 && m_chunks[mine.chunk] == other.m_chunks[theirs.chunk]) {
            ++mine.chunk;
            ++theirs.chunk;
            continue;
        }
        const Record& a = RecordAt(mine);
        const Record& b = other.RecordAt(theirs);
        // Keys must match, and the bytes must either be the same shared buffer or compare equal.
        if (a.key != b.key || (a.bytes != b.bytes && *a.bytes != *b.bytes)) {
            return false;
        }
        mine = Next(mine);
        theirs = other.Next(theirs);
    }
    return true;
}

}  // namespace fxengine
