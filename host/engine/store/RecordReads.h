// The records a computation looked up, each with what it found, so that its result can be kept exactly as
// long as looking them up again would find the same: a change to any other record leaves it standing.
#pragma once

#include <cstdint>
#include <memory_resource>
#include <vector>

#include "RecordStore.h"

namespace fxengine {

class RecordReads {
public:
    // Reads of the store, which must outlive this object, as must the memory the notes are made in.
    explicit RecordReads(const RecordStore& records,
                         std::pmr::memory_resource* memory = std::pmr::get_default_resource());

    // records.Find(tag, key); the first look-up of each record notes its bytes, or that there is none.
    const RecordBytes* Find(EXTAG tag, const RecordKey& key);

    // Notes that what is worked out depends on every record of the tag as it is now, and returns them:
    // any change to them then counts as a change, whether or not a record looked up changed.
    const TagRecords& NoteAll(EXTAG tag);

    // The store read.
    const RecordStore& Records() const { return m_records; }

    // Whether every noted look-up finds the same again: the same bytes, or again no record, and whether
    // each tag noted whole kept its stamp. A store that kept its stamp, and the records of a tag that kept
    // theirs, are not looked at.
    bool Unchanged();

private:
    struct Read {
        EXTAG tag = 0;
        RecordKey key;
        bool found = false;
        std::uint32_t offset = 0;  // of its bytes in m_bytes
        std::uint32_t size = 0;
    };
    struct TagStamp {
        EXTAG tag = 0;
        std::uint64_t stamp = 0;  // of the tag's records, for which every read of the tag holds
        bool whole = false;       // every record of the tag was read: any other stamp is a change
    };

    // Each record has one of 64 bits, set in m_noted once a read of it is noted: the reads need not be
    // searched for a record whose bit is clear.
    static std::uint64_t BitOf(EXTAG tag, const RecordKey& key) {
        return std::uint64_t{1} << ((key.Ordinal() ^ tag) * 0x9E3779B97F4A7C15ull >> 58);
    }
    bool Noted(EXTAG tag, const RecordKey& key) const;
    bool Holds(const Read& read, const RecordBytes* now) const;

    const RecordStore& m_records;
    std::uint64_t m_storeStamp = 0;  // of the store, for which every read holds
    std::uint64_t m_noted = 0;       // the bits of the records read
    std::pmr::vector<Read> m_reads;
    std::pmr::vector<TagStamp> m_stamps;
    std::pmr::vector<std::uint8_t> m_bytes;  // the bytes found, one read after the other
};

}  // namespace fxengine
