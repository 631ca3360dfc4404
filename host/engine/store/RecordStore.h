// The records of one document: raw bytes keyed by tag and record key, in the order the host steps them.
// Copies of the store share each tag's records until one of them changes that tag (and then its records
// share their chunks, see TagRecords): the snapshot an edit takes copies no records.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "FXTypes.h"
#include "RecordKey.h"
#include "SortedMerge.h"
#include "TagRecords.h"

namespace fxengine {

class RecordStore {
public:
    RecordStore() = default;
    RecordStore(const RecordStore&) = default;
    RecordStore& operator=(const RecordStore&) = default;
    // The store moved from is left empty, with the stamp of a store never changed.
    RecordStore(RecordStore&& other) noexcept;
    RecordStore& operator=(RecordStore&& other) noexcept;
    ~RecordStore() = default;

    // Renewed by every change, unique to the content it was given for (as TagRecords::Stamp): a result
    // worked out from the store still holds while its stamp is the same, whichever store holds it then.
    // A copy keeps its original's stamp until either changes.
    std::uint64_t Stamp() const { return m_stamp; }

    // Inline, as RecordsOf: the host's record calls look records up millions of times.
    const RecordBytes* Find(EXTAG tag, const RecordKey& key) const { return RecordsOf(tag).Find(key); }
    // The records of one tag, for a caller that looks up many of them.
    const TagRecords& RecordsOf(EXTAG tag) const {
        const RecentTag& recent = m_recent[RecentSlot(tag)];
        return recent.tag == tag && recent.records ? *recent.records : Remembered(tag);
    }
    // The first record of the tag whose key is strictly greater than key, which need not exist.
    std::optional<FoundRecord> After(EXTAG tag, const RecordKey& key) const;
    // The last record of the tag whose key is strictly less than key, which need not exist.
    std::optional<FoundRecord> Before(EXTAG tag, const RecordKey& key) const;

    // Overwrites the record at key or creates it exactly there. An instance of 0xFFFF (in forms with
    // instances) appends after the last instance of the key's numbers; key receives the instance used.
    bool Save(EXTAG tag, RecordKey& key, RecordBytes bytes);
    // As Save, the record holding the shared bytes rather than a copy of them.
    bool Save(EXTAG tag, RecordKey& key, const SharedRecordBytes& bytes);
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
        RecordsOf(tag).ForEachFrom(from, visit);
    }

    // Visits every record, tags in ascending order and each tag in key order.
    template <class Visit>
    void ForEach(Visit visit) const {
        for (const auto& tagged : m_tags) {
            const EXTAG tag = tagged.first;
            tagged.second->ForEachFrom({}, [&](const RecordKey& key, const RecordBytes& bytes) {
                visit(tag, key, bytes);
                return true;
            });
        }
    }

    // Visits the records that differ from other's, tags in ascending order and each tag in key order, as
    // visit(tag, key, mine, theirs), either null where only one store holds the record. Records both
    // stores share are skipped unread.
    template <class Visit>
    void ForEachDifference(const RecordStore& other, Visit visit) const {
        static const TagRecords kNone;
        const auto tagOf = [](const auto& tagged) { return tagged.first; };
        ForEachByKey(m_tags, other.m_tags, tagOf, [&](const auto* mine, const auto* theirs) {
            const TagRecords& a = mine ? *mine->second : kNone;
            const TagRecords& b = theirs ? *theirs->second : kNone;
            if (&a != &b) {
                const EXTAG tag = mine ? mine->first : theirs->first;
                a.ForEachDifference(b, [&](const RecordKey& key, const RecordBytes* x, const RecordBytes* y) {
                    visit(tag, key, x, y);
                });
            }
        });
    }

    // A tag without records is not kept, so equal contents compare equal however they were reached.
    bool operator==(const RecordStore& other) const;

private:
    // The tags in ascending order, each with its records.
    using Tags = std::vector<std::pair<EXTAG, std::shared_ptr<TagRecords>>>;

    Tags::const_iterator TagAt(EXTAG tag) const;
    // Save with either kind of bytes.
    template <class Bytes>
    bool SaveBytes(EXTAG tag, RecordKey& key, Bytes&& bytes);
    // The tag's records to change, created when the tag has none and copied first when another store
    // shares them.
    TagRecords& WritableRecordsOf(EXTAG tag);

    // Takes the stamp the changed tag's records were just given.
    void Changed(const TagRecords& records) { m_stamp = records.Stamp(); }

    // The records of tags looked up lately (an empty set for a tag without records), by a few bits of the
    // tag: the layout asks for a handful of tags millions of times. A slot without records is free.
    // Every slot is freed whenever a tag comes or goes, and a tag's slot follows its records when they
    // are copied before a change; a copy of the store shares the records its slots point to.
    struct RecentTag {
        EXTAG tag = 0;
        const TagRecords* records = nullptr;
    };
    static constexpr std::size_t kRecentTags = 64;
    static std::size_t RecentSlot(EXTAG tag) { return (tag * 0x9E3779B1u) >> 26; }
    void TagsChanged() { m_recent = {}; }
    // The tag's records, found among m_tags and kept in the tag's slot.
    const TagRecords& Remembered(EXTAG tag) const;

    Tags m_tags;
    // Where in m_tags the tag last written stands, so that a run of saves of one tag finds its records
    // without a search; checked against the tag there before use.
    std::size_t m_lastWritten = 0;
    std::uint64_t m_stamp = 0;  // 0: never changed, so empty
    mutable std::array<RecentTag, kRecentTags> m_recent{};
};

}  // namespace fxengine
