#include "RecordStore.h"

#include <algorithm>
#include <utility>

#include "IdForm.h"

namespace fxengine {
namespace {

// Record numbers the store never hands out: 0xFFFE names the document's own 'ot..' records and
// 0xFFFF asks for a fresh number.
constexpr std::uint32_t kFirstReservedNumber = 0xFFFE;
// The last instance the store hands out or shifts to; 0xFFFF asks for an appended one.
constexpr std::uint16_t kLastInci = 0xFFFE;

// The last instance of the key's numbers, nothing when there is none.
std::optional<std::uint16_t> LastInci(const TagRecords& records, const RecordKey& key) {
    const auto last = records.LastNotAfter({key.number, key.second, 0xFFFF});
    if (!last || !last->key.SameNumbers(key)) {
        return std::nullopt;
    }
    return last->key.inci;
}

// The instance after the last one of the key's numbers (0 when none), nothing when none is left.
std::optional<std::uint16_t> AppendedInci(const TagRecords& records, const RecordKey& key) {
    const auto last = LastInci(records, key);
    if (!last) {
        return 0;
    }
    if (*last >= kLastInci) {
        return std::nullopt;
    }
    return static_cast<std::uint16_t>(*last + 1);
}

// Highest record number in use below the reserved ones, plus one; 1 when none is in use.
std::optional<std::uint32_t> FreshNumber(const TagRecords& records) {
    const auto below = records.LastBefore({kFirstReservedNumber, 0, 0});
    if (!below) {
        return 1;
    }
    const std::uint32_t next = below->key.number + 1;
    return next < kFirstReservedNumber ? std::optional(next) : std::nullopt;
}

// Highest second number in use under number below the reserved ones, plus one; 1 when none.
std::optional<std::uint16_t> FreshSecond(const TagRecords& records, std::uint32_t number) {
    const auto below = records.LastBefore({number, kFirstReservedNumber, 0});
    if (!below || below->key.number != number) {
        return 1;
    }
    const std::uint32_t next = below->key.second + 1u;
    return next < kFirstReservedNumber ? std::optional(static_cast<std::uint16_t>(next)) : std::nullopt;
}

}  // namespace

RecordStore::RecordStore(RecordStore&& other) noexcept
    : m_tags(std::exchange(other.m_tags, {})),
      m_stamp(std::exchange(other.m_stamp, 0)),
      m_recent(std::exchange(other.m_recent, {})) {}

RecordStore& RecordStore::operator=(RecordStore&& other) noexcept {
    m_tags = std::exchange(other.m_tags, {});
    m_stamp = std::exchange(other.m_stamp, 0);
    m_recent = std::exchange(other.m_recent, {});
    return *this;
}

RecordStore::Tags::const_iterator RecordStore::TagAt(EXTAG tag) const {
    return std::ranges::lower_bound(m_tags, tag, {}, &Tags::value_type::first);
}

const TagRecords& RecordStore::Remembered(EXTAG tag) const {
    static const TagRecords kNone;
    const auto at = TagAt(tag);
    const TagRecords& records = at != m_tags.end() && at->first == tag ? *at->second : kNone;
    m_recent[RecentSlot(tag)] = {tag, &records};
    return records;
}

TagRecords& RecordStore::WritableRecordsOf(EXTAG tag) {
    const bool again = m_lastWritten < m_tags.size() && m_tags[m_lastWritten].first == tag;
    auto at = again ? m_tags.begin() + static_cast<std::ptrdiff_t>(m_lastWritten)
                    : m_tags.begin() + (TagAt(tag) - m_tags.cbegin());
    if (at == m_tags.end() || at->first != tag) {
        at = m_tags.emplace(at, tag, std::make_shared<TagRecords>());
        TagsChanged();
    } else if (at->second.use_count() > 1) {
        at->second = std::make_shared<TagRecords>(*at->second);
        if (RecentTag& recent = m_recent[RecentSlot(tag)]; recent.tag == tag) {
            recent.records = at->second.get();
        }
    }
    m_lastWritten = static_cast<std::size_t>(at - m_tags.begin());
    return *at->second;
}

bool RecordStore::operator==(const RecordStore& other) const {
    // Shared records are equal without a look inside.
    return std::ranges::equal(m_tags, other.m_tags, [](const auto& mine, const auto& theirs) {
        return mine.first == theirs.first && (mine.second == theirs.second || *mine.second == *theirs.second);
    });
}

std::optional<FoundRecord> RecordStore::After(EXTAG tag, const RecordKey& key) const {
    return RecordsOf(tag).FirstAfter(key);
}

std::optional<FoundRecord> RecordStore::Before(EXTAG tag, const RecordKey& key) const {
    return RecordsOf(tag).LastBefore(key);
}

template <class Bytes>
bool RecordStore::SaveBytes(EXTAG tag, RecordKey& key, Bytes&& bytes) {
    RecordKey target = key;
    // Only an instance of 0xFFFF needs the tag's form: most saves name their instance.
    if (target.inci == kUnassigned && TraitsOf(IdFormOf(tag)).hasInci) {
        const auto inci = AppendedInci(RecordsOf(tag), target);
        if (!inci) {
            return false;
        }
        target.inci = *inci;
    }
    TagRecords& records = WritableRecordsOf(tag);
    records.Set(target, std::forward<Bytes>(bytes));
    Changed(records);
    key = target;
    return true;
}

bool RecordStore::Save(EXTAG tag, RecordKey& key, RecordBytes bytes) {
    return SaveBytes(tag, key, std::move(bytes));
}

bool RecordStore::Save(EXTAG tag, RecordKey& key, const SharedRecordBytes& bytes) {
    return SaveBytes(tag, key, bytes);
}

std::optional<std::uint32_t> RecordStore::NextFreshNumber(EXTAG tag) const {
    return FreshNumber(RecordsOf(tag));
}

bool RecordStore::Create(EXTAG tag, RecordKey& key, RecordBytes bytes) {
    const IdFormTraits traits = TraitsOf(IdFormOf(tag));
    const TagRecords& existing = RecordsOf(tag);
    RecordKey target = key;
    if (traits.freshNumbers && target.number == kUnassigned) {
        const auto number = FreshNumber(existing);
        if (!number) {
            return false;
        }
        target.number = *number;
    }
    if (traits.freshNumbers && traits.hasSecondNumber && target.second == kUnassigned) {
        const auto second = FreshSecond(existing, target.number);
        if (!second) {
            return false;
        }
        target.second = *second;
    }
    bool makeRoom = false;
    if (traits.hasInci && target.inci == kUnassigned) {
        const auto inci = AppendedInci(existing, target);
        if (!inci) {
            return false;
        }
        target.inci = *inci;
    } else if (existing.Find(target)) {
        // Without instances there is no room to make; with them the later ones must have room to move.
        const auto last = LastInci(existing, target);
        if (!traits.hasInci || *last >= kLastInci) {
            return false;
        }
        makeRoom = true;
    }
    TagRecords& records = WritableRecordsOf(tag);
    if (makeRoom) {
        records.ShiftIncis(target, +1);
    }
    records.Set(target, std::move(bytes));
    Changed(records);
    key = target;
    return true;
}

bool RecordStore::Remove(EXTAG tag, const RecordKey& key) {
    if (!Erase(tag, key)) {
        return false;
    }
    if (TraitsOf(IdFormOf(tag)).hasInci && !RecordsOf(tag).Empty()) {
        TagRecords& records = WritableRecordsOf(tag);
        records.ShiftIncis(key, -1);
        Changed(records);
    }
    return true;
}

bool RecordStore::Erase(EXTAG tag, const RecordKey& key) {
    if (!Find(tag, key)) {
        return false;
    }
    TagRecords& records = WritableRecordsOf(tag);
    records.Erase(key);
    Changed(records);
    if (records.Empty()) {
        m_tags.erase(m_tags.begin() + (TagAt(tag) - m_tags.cbegin()));
        TagsChanged();
    }
    return true;
}

}  // namespace fxengine
