#include "RecordReads.h"

#include <algorithm>
#include <cstring>

namespace fxengine {
namespace {

// A frame's layout reads a dozen records of a few tags, and a few hundred bytes: room for that is made
// at once.
constexpr std::size_t kReadsExpected = 16;
constexpr std::size_t kTagsExpected = 8;
constexpr std::size_t kBytesExpected = 512;

}  // namespace

RecordReads::RecordReads(const RecordStore& records, std::pmr::memory_resource* memory)
    : m_records(records), m_storeStamp(records.Stamp()), m_reads(memory), m_stamps(memory), m_bytes(memory) {
    m_reads.reserve(kReadsExpected);
    m_stamps.reserve(kTagsExpected);
    m_bytes.reserve(kBytesExpected);
}

bool RecordReads::Noted(EXTAG tag, const RecordKey& key) const {
    // The same record is mostly read again soon after: the search starts at the last read.
    return std::any_of(m_reads.rbegin(), m_reads.rend(),
                       [&](const Read& read) { return read.tag == tag && read.key == key; });
}

const RecordBytes* RecordReads::Find(EXTAG tag, const RecordKey& key) {
    const RecordBytes* bytes = m_records.Find(tag, key);
    const std::uint64_t bit = BitOf(tag, key);
    if ((m_noted & bit) != 0 && Noted(tag, key)) {
        return bytes;
    }
    m_noted |= bit;
    if (std::ranges::find(m_stamps, tag, &TagStamp::tag) == m_stamps.end()) {
        m_stamps.push_back({.tag = tag, .stamp = m_records.RecordsOf(tag).Stamp(), .whole = false});
    }
    Read read{.tag = tag, .key = key, .found = bytes != nullptr, .offset = 0, .size = 0};
    if (bytes) {
        read.offset = static_cast<std::uint32_t>(m_bytes.size());
        read.size = static_cast<std::uint32_t>(bytes->size());
        m_bytes.insert(m_bytes.end(), bytes->begin(), bytes->end());
    }
    m_reads.push_back(read);
    return bytes;
}

const TagRecords& RecordReads::NoteAll(EXTAG tag) {
    const TagRecords& records = m_records.RecordsOf(tag);
    // A tag already noted keeps the stamp its reads were noted for: when the records have changed since,
    // Unchanged reports the change.
    const auto noted = std::ranges::find(m_stamps, tag, &TagStamp::tag);
    if (noted == m_stamps.end()) {
        m_stamps.push_back({.tag = tag, .stamp = records.Stamp(), .whole = true});
    } else {
        noted->whole = true;
    }
    return records;
}

bool RecordReads::Holds(const Read& read, const RecordBytes* now) const {
    if (!now || !read.found) {
        return !now && !read.found;
    }
    return now->size() == read.size &&
           (read.size == 0 || std::memcmp(now->data(), m_bytes.data() + read.offset, read.size) == 0);
}

bool RecordReads::Unchanged() {
    if (m_records.Stamp() == m_storeStamp) {
        return true;
    }
    for (TagStamp& stamp : m_stamps) {
        const TagRecords& records = m_records.RecordsOf(stamp.tag);
        if (records.Stamp() == stamp.stamp) {
            continue;
        }
        if (stamp.whole) {
            return false;
        }
        const bool same = std::ranges::all_of(m_reads, [&](const Read& read) {
            return read.tag != stamp.tag || Holds(read, records.Find(read.key));
        });
        if (!same) {
            return false;
        }
        // Every read of the tag holds for its records as they are now: later reads are noted against them.
        stamp.stamp = records.Stamp();
    }
    m_storeStamp = m_records.Stamp();
    return true;
}

}  // namespace fxengine
