/*
 * Keeps one tag's records sorted in shared chunks of at most kChunkSize records, with each chunk's
 * first key mirrored in m_firstKeys. Reads go through Place: ChunkFor searches the first keys,
 * Position searches inside one chunk, and Next and Previous step across chunk borders. A write
 * goes through PlaceToSet (which skips the search for in-order sets), then WritableChunk for
 * copy-on-write, then Store, and finally Inserted or Erased, which maintain m_firstKeys and m_size
 * and split or drop chunks. Every change takes a fresh stamp and updates m_index alongside the
 * chunks.
 */
#include "TagRecords.h"

#include <atomic>
#include <span>
#include <utility>

#include "SortedSearch.h"

namespace fxengine {
namespace {

// Records per chunk at most: a change copies at most this many, and a lookup searches no more.
constexpr std::size_t kChunkSize = 64;

// Where key is, or would go, among the ordinals: the first not below it, or (After) the first above it.
template <bool After>
std::size_t PositionIn(const std::vector<std::uint64_t>& ordinals, const RecordKey& key) {
    return SortedPosition<After>(std::span<const std::uint64_t>(ordinals), key.Ordinal(),
                                 [](std::uint64_t ordinal) { return ordinal; });
}

template <class Value>
void EraseFrom(std::vector<Value>& values, std::size_t index) {
    values.erase(values.begin() + static_cast<std::ptrdiff_t>(index));
}

}  // namespace

std::size_t TagRecords::ChunkFor(const RecordKey& key) const {
    // Example: with first keys {10, 80}, key 50 gives upper position 1 and so chunk 0, and key 5
    // gives 0, so a key below every first key also lands in chunk 0.
    const std::size_t after = PositionIn<true>(m_firstKeys, key);
    return after == 0 ? 0 : after - 1;
}

TagRecords::Place TagRecords::Next(Place at) const {
    // Past a chunk's last record this moves to index 0 of the next chunk; from the last chunk it
    // yields {chunk count, 0}, the end place that loops test with chunk < m_chunks.size().
    if (++at.index == m_chunks[at.chunk]->keys.size()) {
        return {at.chunk + 1, 0};
    }
    return at;
}

TagRecords::Place TagRecords::Previous(Place at) const {
    if (at.index == 0) {
        // Chunks are never empty, so size() - 1 of the previous chunk is a valid index; at.chunk
        // must be above 0 here.
        return {at.chunk - 1, m_chunks[at.chunk - 1]->keys.size() - 1};
    }
    return {at.chunk, at.index - 1};
}

TagRecords::Place TagRecords::Position(const RecordKey& key, bool after) const {
    if (m_chunks.empty()) {
        return {};
    }
    const std::size_t chunk = ChunkFor(key);
    const std::vector<std::uint64_t>& keys = m_chunks[chunk]->keys;
    const std::size_t index = after ? PositionIn<true>(keys, key) : PositionIn<false>(keys, key);
    // An index at a chunk's end becomes the start of the next chunk, so a Place whose chunk is in
    // range always names a record and the only end place is {chunk count, 0}.
    return index == keys.size() ? Place{chunk + 1, 0} : Place{chunk, index};
}

TagRecords::Place TagRecords::LowerBound(const RecordKey& key) const {
    return Position(key, false);
}

TagRecords::Place TagRecords::UpperBound(const RecordKey& key) const {
    return Position(key, true);
}

std::optional<FoundRecord> TagRecords::FirstAfter(const RecordKey& key) const {
    const Place at = UpperBound(key);
    return at.chunk == m_chunks.size() ? std::nullopt : FoundAt(at);
}

std::optional<FoundRecord> TagRecords::LastBefore(const RecordKey& key) const {
    const Place at = LowerBound(key);
    // The record before the first key not below key is the last one below it; when that place is
    // the very first record there is none.
    return at.chunk == 0 && at.index == 0 ? std::nullopt : FoundAt(Previous(at));
}

std::optional<FoundRecord> TagRecords::LastNotAfter(const RecordKey& key) const {
    const Place at = UpperBound(key);
    // With UpperBound the record before is the last one not above key.
    return at.chunk == 0 && at.index == 0 ? std::nullopt : FoundAt(Previous(at));
}

std::shared_ptr<TagRecords::Chunk> TagRecords::NewChunk() {
    auto chunk = std::make_shared<Chunk>();
    // One more than kChunkSize because a chunk briefly holds 65 records before Inserted splits it.
    chunk->keys.reserve(kChunkSize + 1);
    chunk->bytes.reserve(kChunkSize + 1);
    return chunk;
}

TagRecords::Chunk& TagRecords::WritableChunk(std::size_t chunk) {
    std::shared_ptr<Chunk>& records = m_chunks[chunk];
    // Copying the Chunk copies only the byte pointers, so the records' bytes stay shared with the
    // other store.
    if (records.use_count() > 1) {
        records = std::make_shared<Chunk>(*records);
    }
    return *records;
}

TagRecords::Place TagRecords::Inserted(std::size_t chunk, std::size_t index) {
    ++m_size;
    Chunk& records = *m_chunks[chunk];
    if (index == 0) {
        m_firstKeys[chunk] = records.keys.front();
    }
    const std::size_t size = records.keys.size();
    if (size <= kChunkSize) {
        return {chunk, index};
    }
    // Example: a 65-record chunk after an append at index 64 splits at 64, so the tail holds only
    // the new record at {chunk+1, 0}; after an insert at index 10 it splits at 32, leaving 32 and
    // 33 records, and the place stays {chunk, 10}.
    const std::size_t split = index == size - 1 ? index : size / 2;
    const auto from = static_cast<std::ptrdiff_t>(split);
    auto tail = NewChunk();
    tail->keys.assign(records.keys.begin() + from, records.keys.end());
    tail->bytes.assign(std::make_move_iterator(records.bytes.begin() + from),
                       std::make_move_iterator(records.bytes.end()));
    records.keys.erase(records.keys.begin() + from, records.keys.end());
    records.bytes.erase(records.bytes.begin() + from, records.bytes.end());
    const auto after = static_cast<std::ptrdiff_t>(chunk + 1);
    m_firstKeys.insert(m_firstKeys.begin() + after, tail->keys.front());
    m_chunks.insert(m_chunks.begin() + after, std::move(tail));
    return index < split ? Place{chunk, index} : Place{chunk + 1, index - split};
}

void TagRecords::Erased(std::size_t chunk) {
    --m_size;
    // Removing an emptied chunk keeps the rule that every chunk has a front key, which Previous,
    // ChunkFor and the first keys rely on.
    if (m_chunks[chunk]->keys.empty()) {
        EraseFrom(m_chunks, chunk);
        EraseFrom(m_firstKeys, chunk);
    } else {
        m_firstKeys[chunk] = m_chunks[chunk]->keys.front();
    }
}

void TagRecords::Changed() {
    // One counter serves every TagRecords, so a stamp is never reused across stores, and a changed
    // store never has stamp 0.
    static std::atomic<std::uint64_t> s_lastStamp{0};
    m_stamp = ++s_lastStamp;
}

TagRecords::Place TagRecords::PlaceToSet(std::uint64_t ordinal) {
    if (m_chunks.empty()) {
        // The first key is recorded before the chunk has a record; Store then inserts the record
        // at {0, 0}.
        m_chunks.push_back(NewChunk());
        m_firstKeys.push_back(ordinal);
        return {};
    }
    const std::vector<std::uint64_t>& lastKeys = m_chunks.back()->keys;
    // A key past the last record appends to the last chunk, and Inserted splits that chunk if it
    // grows too long.
    if (lastKeys.back() < ordinal) {
        return {m_chunks.size() - 1, lastKeys.size()};
    }
    // Records set in key order go over or before the record after the one set last. One that would go
    // before the first record of the next chunk goes at the end of the last one's chunk, where the search
    // puts it.
    if (m_lastSet.chunk < m_chunks.size()) {
        const std::vector<std::uint64_t>& keys = m_chunks[m_lastSet.chunk]->keys;
        // Next cannot reach the end here: had the last-set record been the final one, the append
        // test above would already have taken ordinal.
        if (keys[m_lastSet.index] < ordinal) {
            const Place next = Next(m_lastSet);
            const std::uint64_t nextKey = m_chunks[next.chunk]->keys[next.index];
            if (ordinal <= nextKey) {
                // Example: chunk 0 ends with 40, chunk 1 starts with 50, and 40 was set last;
                // ordinal 45 goes to {0, end of chunk 0}, and ordinal 50 goes to {1, 0}, over the
                // record there.
                return next.index == 0 && ordinal < nextKey ? Place{m_lastSet.chunk, keys.size()} : next;
            }
        }
    }
    const std::size_t chunk = ChunkFor(RecordKey::FromOrdinal(ordinal));
    return {chunk, PositionIn<false>(m_chunks[chunk]->keys, RecordKey::FromOrdinal(ordinal))};
}

void TagRecords::Store(Place at, std::uint64_t ordinal, std::shared_ptr<RecordBytes> bytes) {
    Chunk& records = WritableChunk(at.chunk);
    // The index takes the raw pointer before the shared_ptr moves into the chunk; the object
    // pointed to stays the same.
    m_index.Put(ordinal, bytes.get());
    if (at.index < records.keys.size() && records.keys[at.index] == ordinal) {
        records.bytes[at.index] = std::move(bytes);
        m_lastSet = at;
        return;
    }
    const auto index = static_cast<std::ptrdiff_t>(at.index);
    records.keys.insert(records.keys.begin() + index, ordinal);
    records.bytes.insert(records.bytes.begin() + index, std::move(bytes));
    // Inserted may split the chunk, so the place of the record set last comes from its result.
    m_lastSet = Inserted(at.chunk, at.index);
}

void TagRecords::Set(const RecordKey& key, RecordBytes bytes) {
    Changed();
    const std::uint64_t ordinal = key.Ordinal();
    const Place at = PlaceToSet(ordinal);
    // The chunk is made writable first: if it was copied, each of its byte pointers is then
    // shared, so the use_count test fails and the other store keeps its bytes.
    Chunk& records = WritableChunk(at.chunk);
    // Bytes that no other store or record shares are overwritten where they are.
    if (at.index < records.keys.size() && records.keys[at.index] == ordinal &&
        records.bytes[at.index].use_count() == 1) {
        *records.bytes[at.index] = std::move(bytes);
        // Overwriting in place keeps the same bytes object, so neither the index nor the size
        // changes.
        m_lastSet = at;
        return;
    }
    Store(at, ordinal, std::make_shared<RecordBytes>(std::move(bytes)));
}

void TagRecords::Set(const RecordKey& key, const SharedRecordBytes& bytes) {
    Changed();
    const std::uint64_t ordinal = key.Ordinal();
    // The bytes are shared from here on, so a later Set with plain bytes sees a use_count above 1
    // and allocates anew.
    Store(PlaceToSet(ordinal), ordinal, bytes.m_bytes);
}

bool TagRecords::Erase(const RecordKey& key) {
    const Place at = LowerBound(key);
    // A missing key returns before Changed, so the stamp stays as it was.
    if (at.chunk == m_chunks.size() || KeyAt(at) != key) {
        return false;
    }
    Changed();
    Chunk& records = WritableChunk(at.chunk);
    EraseFrom(records.keys, at.index);
    EraseFrom(records.bytes, at.index);
    m_index.Remove(key.Ordinal());
    Erased(at.chunk);
    // Erasing may shift indexes or drop a chunk, so the remembered place is cleared; SIZE_MAX
    // fails the chunk < size test in PlaceToSet.
    m_lastSet = {.chunk = SIZE_MAX};
    return true;
}

// Changing instances in place keeps the order: the moved records stay between their neighbours. The
// index forgets every old key before it learns the new ones, which may be old keys of the others.
void TagRecords::ShiftIncis(const RecordKey& from, int delta) {
    Changed();
    std::vector<std::pair<std::uint64_t, const RecordBytes*>> moved;
    for (Place at = LowerBound(from); at.chunk < m_chunks.size() && KeyAt(at).SameNumbers(from);
         at = Next(at)) {
        RecordKey key = KeyAt(at);
        m_index.Remove(key.Ordinal());
        // The sum is cast back to 16 bits, so it wraps if the caller's guarantee is broken.
        key.inci = static_cast<std::uint16_t>(key.inci + delta);
        // Only the first write to a shared chunk copies it; later writes in the same chunk find it
        // unshared.
        WritableChunk(at.chunk).keys[at.index] = key.Ordinal();
        if (at.index == 0) {
            m_firstKeys[at.chunk] = key.Ordinal();
        }
        moved.emplace_back(key.Ordinal(), BytesAt(at).get());
    }
    for (const auto& [key, bytes] : moved) {
        m_index.Put(key, bytes);
    }
}

bool TagRecords::operator==(const TagRecords& other) const {
    // With equal sizes, walking this store's records to its end also covers every record of other.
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
        const auto& a = BytesAt(mine);
        const auto& b = other.BytesAt(theirs);
        // Identical byte pointers are equal without comparing their contents.
        if (KeyAt(mine) != other.KeyAt(theirs) || (a != b && *a != *b)) {
            return false;
        }
        mine = Next(mine);
        theirs = other.Next(theirs);
    }
    return true;
}

}  // namespace fxengine
