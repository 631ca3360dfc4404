// Where the values of a settings category live in the shared preference records (distances 'pfDP', sizes
// 'pfSI', document switches 'pfMS', music characters 'pfmc'), and the one way of loading the values from
// them and committing them back.
#pragma once

#include <cstddef>
#include <span>

#include "FXRecords.h"
#include "FXTypes.h"

// The shared preference records, all preference number 0.
enum class FinPICategoryRecord : unsigned char { kDistances, kSizes, kMisc, kMusicChars };

// One value of T and where it lives in a record.
struct FinPICategoryValue {
    enum Kind : unsigned char {
        kWords,          // count 16-bit words, copied both ways
        kLong,           // a 32-bit value, copied both ways
        kBit,            // one bit of a word, held in T as 0 or 1
        kWordBesideBit,  // a word without one bit, which stays as the document has it
        kCharacter,      // the low 16 bits of a 32-bit character, written back zero-extended
    };
    Kind kind;
    FinPICategoryRecord record;
    std::size_t recordOffset;
    std::size_t valueOffset;
    // kWords: the number of words; kBit and kWordBesideBit: the bit.
    utwobyte countOrBit = 1;
};

struct FinPICategoryTable {
    std::span<const FinPICategoryRecord> records;  // in load order (and commit order)
    std::span<const FinPICategoryValue> values;

    // Loads the table's records from the current document in order and fills the values from them; 0
    // with the values unchanged when a record does not load.
    tbool Load(void* target, std::size_t size) const;
    // Loads the table's records from the current document, writes the values into them and commits them
    // in load order. Nothing is written unless every record loads; the first failed commit ends with 0.
    tbool Commit(const void* source, std::size_t size) const;

    // The bytes of a record's struct, for checking tables where they are made.
    static constexpr std::size_t RecordSize(FinPICategoryRecord record) {
        switch (record) {
            case FinPICategoryRecord::kDistances:
                return sizeof(EDTDistancePrefs);
            case FinPICategoryRecord::kSizes:
                return sizeof(EDTSizePrefs);
            case FinPICategoryRecord::kMisc:
                return sizeof(EDTMiscDocPrefs);
            case FinPICategoryRecord::kMusicChars:
                return sizeof(EDTMusicCharsPrefs2012);
        }
        return 0;
    }

    // Whether every value lies inside T and inside its record, and its record is loaded.
    constexpr bool Fits(std::size_t size) const {
        for (const FinPICategoryValue& value : values) {
            bool loaded = false;
            for (const FinPICategoryRecord record : records) {
                loaded = loaded || record == value.record;
            }
            const std::size_t inT = value.kind == FinPICategoryValue::kWords  ? 2u * value.countOrBit
                                    : value.kind == FinPICategoryValue::kLong ? 4u
                                                                              : 2u;
            const std::size_t inRecord =
                value.kind == FinPICategoryValue::kWords ? inT
                : value.kind == FinPICategoryValue::kLong || value.kind == FinPICategoryValue::kCharacter
                    ? 4u
                    : 2u;
            if (!loaded || value.valueOffset + inT > size ||
                value.recordOffset + inRecord > RecordSize(value.record)) {
                return false;
            }
        }
        return true;
    }
};
