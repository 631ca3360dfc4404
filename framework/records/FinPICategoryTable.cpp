/*
 * Moves a settings category's values between its packed struct and the shared preference records,
 * driven by the table's record list and value list. Each Load or Commit loads the listed records
 * afresh into a local CategoryRecords. It then copies each value according to its kind. Commit
 * overwrites only the bytes the values name, so the rest of each record keeps the document's
 * contents when it is committed back.
 */
#include "FinPICategoryTable.h"

#include <cstdint>
#include <cstring>

#include "FinPIMiscDocPrefs.h"
#include "FinPIPrefRecords.h"

namespace {

// One wrapper of each shared record on the current document; only those a table names are loaded.
class CategoryRecords {
public:
    // kMusicChars leaves the switch and gets m_chars.
    FinPIViriziData& Of(FinPICategoryRecord record) {
        switch (record) {
            case FinPICategoryRecord::kDistances:
                return m_distances;
            case FinPICategoryRecord::kSizes:
                return m_sizes;
            case FinPICategoryRecord::kMisc:
                return m_misc;
            case FinPICategoryRecord::kMusicChars:
                break;
        }
        return m_chars;
    }
    unsigned char* Bytes(FinPICategoryRecord record) {
        return static_cast<unsigned char*>(Of(record).DataBuffer());
    }

    // Stops at the first record that fails to load, leaving the later ones unloaded.
    bool LoadAll(std::span<const FinPICategoryRecord> records) {
        for (const FinPICategoryRecord record : records) {
            if (!Of(record).Load()) {
                return false;
            }
        }
        return true;
    }

private:
    FinPIDistancePrefs m_distances;
    FinPISizePrefs m_sizes;
    FinPIMiscDocPrefs m_misc;
    FinPIMusicCharsPrefsRecord m_chars;
};

// memcpy reads and writes at byte offsets into packed records, which need not be aligned for
// Value.
template <class Value>
Value Read(const unsigned char* at) {
    Value value;
    std::memcpy(&value, at, sizeof value);
    return value;
}

template <class Value>
void Write(unsigned char* at, Value value) {
    std::memcpy(at, &value, sizeof value);
}

void LoadValue(const FinPICategoryValue& value, const unsigned char* record, unsigned char* values) {
    const unsigned char* from = record + value.recordOffset;
    unsigned char* to = values + value.valueOffset;
    switch (value.kind) {
        case FinPICategoryValue::kWords:
            std::memcpy(to, from, 2u * value.countOrBit);
            break;
        case FinPICategoryValue::kLong:
            std::memcpy(to, from, 4);
            break;
        case FinPICategoryValue::kBit:
            // For example, a stored word 0x0006 with bit 0x0004 gives 1, and 0x0002 gives 0.
            Write<utwobyte>(to, (Read<utwobyte>(from) & value.countOrBit) != 0 ? 1 : 0);
            break;
        case FinPICategoryValue::kWordBesideBit:
            // For example, 0x0006 with bit 0x0004 is held as 0x0002.
            Write<utwobyte>(to, static_cast<utwobyte>(Read<utwobyte>(from) & ~value.countOrBit));
            break;
        case FinPICategoryValue::kCharacter:
            // For example, a stored 0x0001E050 is held as 0xE050.
            Write<utwobyte>(to, static_cast<utwobyte>(Read<ufourbyte>(from) & 0xFFFFu));
            break;
    }
}

void CommitValue(const FinPICategoryValue& value, const unsigned char* values, unsigned char* record) {
    const unsigned char* from = values + value.valueOffset;
    unsigned char* to = record + value.recordOffset;
    // Read for every kind; only kBit, kWordBesideBit and kCharacter use them. Fits ensures both
    // spots have at least two bytes.
    const auto word = Read<utwobyte>(from);
    const auto kept = Read<utwobyte>(to);
    switch (value.kind) {
        case FinPICategoryValue::kWords:
            std::memcpy(to, from, 2u * value.countOrBit);
            break;
        case FinPICategoryValue::kLong:
            std::memcpy(to, from, 4);
            break;
        case FinPICategoryValue::kBit:
            // A nonzero value sets the bit and zero clears it; the other bits stay. For example,
            // kept 0x0002, bit 0x0004, value 1 gives 0x0006.
            Write<utwobyte>(
                to, static_cast<utwobyte>(word != 0 ? kept | value.countOrBit : kept & ~value.countOrBit));
            break;
        case FinPICategoryValue::kWordBesideBit:
            // The bit belongs to another category: a block that carries it set changes nothing of it.
            Write<utwobyte>(to,
                            static_cast<utwobyte>((word & ~value.countOrBit) | (kept & value.countOrBit)));
            break;
        case FinPICategoryValue::kCharacter:
            // Zero-extended: a character such as 0xE050 is no negative number.
            Write<ufourbyte>(to, ufourbyte{word});
            break;
    }
}

}  // namespace

tbool FinPICategoryTable::Load(void* target, std::size_t size) const {
    CategoryRecords loaded;
    // Fits runs before any record is read, so a table that points outside T or a record writes
    // nothing to target.
    if (!Fits(size) || !loaded.LoadAll(records)) {
        return 0;
    }
    for (const FinPICategoryValue& value : values) {
        LoadValue(value, loaded.Bytes(value.record), static_cast<unsigned char*>(target));
    }
    return 1;
}

tbool FinPICategoryTable::Commit(const void* source, std::size_t size) const {
    CategoryRecords loaded;
    if (!Fits(size) || !loaded.LoadAll(records)) {
        return 0;
    }
    for (const FinPICategoryValue& value : values) {
        CommitValue(value, static_cast<const unsigned char*>(source), loaded.Bytes(value.record));
    }
    // Commits run only after all values are written; records already committed stay committed when
    // a later one fails.
    for (const FinPICategoryRecord record : records) {
        if (!loaded.Of(record).Commit()) {
            return 0;
        }
    }
    return 1;
}
