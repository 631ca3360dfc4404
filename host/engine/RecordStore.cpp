#include "RecordStore.h"

#include <iterator>

#include "IdForm.h"

namespace fxengine {
namespace {

using Records = std::map<RecordKey, RecordBytes>;

// Record numbers the store never hands out: 0xFFFE names the document's own 'ot..' records and
// 0xFFFF asks for a fresh number.
constexpr std::uint32_t kFirstReservedNumber = 0xFFFE;
// The last instance the store hands out or shifts to; 0xFFFF asks for an appended one.
constexpr std::uint16_t kLastInci = 0xFFFE;

std::optional<FoundRecord> Found(Records::const_iterator it) {
    return FoundRecord{it->first, &it->second};
}

// The last instance of the key's numbers, nothing when there is none.
std::optional<std::uint16_t> LastInci(const Records& records, const RecordKey& key) {
    auto after = records.upper_bound({key.number, key.second, 0xFFFF});
    if (after == records.begin()) {
        return std::nullopt;
    }
    const auto last = std::prev(after);
    if (!last->first.SameNumbers(key)) {
        return std::nullopt;
    }
    return last->first.inci;
}

// The instance after the last one of the key's numbers (0 when none), nothing when none is left.
std::optional<std::uint16_t> AppendedInci(const Records& records, const RecordKey& key) {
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
std::optional<std::uint32_t> FreshNumber(const Records& records) {
    auto below = records.lower_bound({kFirstReservedNumber, 0, 0});
    if (below == records.begin()) {
        return 1;
    }
    const std::uint32_t next = std::prev(below)->first.number + 1;
    return next < kFirstReservedNumber ? std::optional(next) : std::nullopt;
}

// Highest second number in use under number below the reserved ones, plus one; 1 when none.
std::optional<std::uint16_t> FreshSecond(const Records& records, std::uint32_t number) {
    auto below = records.lower_bound({number, kFirstReservedNumber, 0});
    if (below == records.begin() || std::prev(below)->first.number != number) {
        return 1;
    }
    const std::uint32_t next = std::prev(below)->first.second + 1u;
    return next < kFirstReservedNumber ? std::optional(static_cast<std::uint16_t>(next)) : std::nullopt;
}

// Moves the instances from the given one on (same numbers as key) by delta.
void ShiftIncis(Records& records, const RecordKey& from, int delta) {
    std::vector<Records::node_type> moved;
    for (auto it = records.lower_bound(from); it != records.end() && it->first.SameNumbers(from);) {
        moved.push_back(records.extract(it++));
    }
    for (auto& node : moved) {
        node.key().inci = static_cast<std::uint16_t>(node.key().inci + delta);
        records.insert(std::move(node));
    }
}

}  // namespace

const RecordStore::Records& RecordStore::RecordsOf(EXTAG tag) const {
    static const Records kNone;
    const auto found = m_tags.find(tag);
    return found == m_tags.end() ? kNone : found->second;
}

const RecordBytes* RecordStore::Find(EXTAG tag, const RecordKey& key) const {
    const Records& records = RecordsOf(tag);
    const auto found = records.find(key);
    return found == records.end() ? nullptr : &found->second;
}

std::optional<FoundRecord> RecordStore::After(EXTAG tag, const RecordKey& key) const {
    const Records& records = RecordsOf(tag);
    const auto next = records.upper_bound(key);
    return next == records.end() ? std::nullopt : Found(next);
}

std::optional<FoundRecord> RecordStore::Before(EXTAG tag, const RecordKey& key) const {
    const Records& records = RecordsOf(tag);
    const auto at = records.lower_bound(key);
    return at == records.begin() ? std::nullopt : Found(std::prev(at));
}

bool RecordStore::Save(EXTAG tag, RecordKey& key, RecordBytes bytes) {
    RecordKey target = key;
    if (TraitsOf(IdFormOf(tag)).hasInci && target.inci == kUnassigned) {
        const auto inci = AppendedInci(RecordsOf(tag), target);
        if (!inci) {
            return false;
        }
        target.inci = *inci;
    }
    m_tags[tag][target] = std::move(bytes);
    key = target;
    return true;
}

std::optional<std::uint32_t> RecordStore::NextFreshNumber(EXTAG tag) const {
    return FreshNumber(RecordsOf(tag));
}

bool RecordStore::Create(EXTAG tag, RecordKey& key, RecordBytes bytes) {
    const IdFormTraits traits = TraitsOf(IdFormOf(tag));
    const Records& existing = RecordsOf(tag);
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
    } else if (existing.contains(target)) {
        // Without instances there is no room to make; with them the later ones must have room to move.
        const auto last = LastInci(existing, target);
        if (!traits.hasInci || *last >= kLastInci) {
            return false;
        }
        makeRoom = true;
    }
    Records& records = m_tags[tag];
    if (makeRoom) {
        ShiftIncis(records, target, +1);
    }
    records.emplace(target, std::move(bytes));
    key = target;
    return true;
}

bool RecordStore::Remove(EXTAG tag, const RecordKey& key) {
    if (!Erase(tag, key)) {
        return false;
    }
    const auto records = m_tags.find(tag);
    if (records != m_tags.end() && TraitsOf(IdFormOf(tag)).hasInci) {
        ShiftIncis(records->second, key, -1);
    }
    return true;
}

bool RecordStore::Erase(EXTAG tag, const RecordKey& key) {
    const auto records = m_tags.find(tag);
    if (records == m_tags.end() || records->second.erase(key) == 0) {
        return false;
    }
    if (records->second.empty()) {
        m_tags.erase(records);
    }
    return true;
}

}  // namespace fxengine
