// The stored layout of a settings record: its fields in order, as runs of 16-bit words, 32-bit words or
// bytes, so that one function reverses the byte order of any record by its layout. A record may end in
// a run of equal trailing records (a staff list), and one of its words may tell the byte order it was
// written in.
#pragma once

#include <span>

#include "FXTypes.h"

struct FinPIFieldRun {
    enum Kind : unsigned char { kBytes, kU16, kU32 };

    Kind kind;
    ufourbyte count;  // fields of the run; for bytes, the run's length (one field)

    constexpr ufourbyte Size() const { return kind == kU16 ? 2 * count : kind == kU32 ? 4 * count : count; }
};

// A word of the record, read in the byte order the record was written in, that tells that order: a
// record whose word does not read as it must was not written in that order (or is not that record).
struct FinPIOrderTell {
    enum Rule : unsigned char {
        kNone,         // the record cannot tell; its domain tells
        kAtLeast,      // the word reads value or more
        kEquals,       // the word reads value
        kEqualsLength  // the word reads the stored length
    };

    Rule rule = kNone;
    ufourbyte offset = 0;  // of a 16-bit word
    utwobyte value = 0;
};

class FinPIConfigLayout {
public:
    constexpr FinPIConfigLayout(const char* name, std::span<const FinPIFieldRun> fields,
                                std::span<const FinPIFieldRun> trailing = {}, FinPIOrderTell tell = {})
        : m_name(name), m_fields(fields), m_trailing(trailing), m_tell(tell) {}

    const char* Name() const { return m_name; }
    // The size of the fixed part: the known size of a record without trailing records, the least size
    // of one with them.
    constexpr ufourbyte Size() const { return SizeOf(m_fields); }
    // The size of one trailing record; 0 when the record has none.
    constexpr ufourbyte TrailingSize() const { return SizeOf(m_trailing); }

    // Reverses the byte order of each field of a record of length bytes written in the other byte
    // order. Bytes beyond the known size of a record without trailing records stay as they are; a
    // shorter record is swapped as far as it goes. Returns false, changing nothing, when the record
    // cannot be swapped (Refusal).
    tbool EndianSwap(void* record, ufourbyte length) const;
    // Why a record of length bytes written in the other byte order is not swapped; null when it is.
    const char* Refusal(const void* record, ufourbyte length) const;

private:
    static constexpr ufourbyte SizeOf(std::span<const FinPIFieldRun> runs) {
        ufourbyte size = 0;
        for (const FinPIFieldRun& run : runs) {
            size += run.Size();
        }
        return size;
    }

    const char* m_name;
    std::span<const FinPIFieldRun> m_fields;
    std::span<const FinPIFieldRun> m_trailing;
    FinPIOrderTell m_tell;
};
