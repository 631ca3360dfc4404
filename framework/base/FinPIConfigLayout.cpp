#include "FinPIConfigLayout.h"

#include <algorithm>
#include <bit>

namespace {

constexpr ufourbyte Width(const FinPIFieldRun& run) {
    return run.kind == FinPIFieldRun::kU16 ? 2 : run.kind == FinPIFieldRun::kU32 ? 4 : run.count;
}

// Whether a record of length bytes ends between two fields of runs, or after all of them.
bool EndsBetweenFields(std::span<const FinPIFieldRun> runs, ufourbyte length) {
    ufourbyte offset = 0;
    for (const FinPIFieldRun& run : runs) {
        const ufourbyte end = offset + run.Size();
        if (length < end) {
            return length >= offset && (length - offset) % Width(run) == 0;
        }
        offset = end;
    }
    return true;
}

// Reverses each field of runs at bytes that lies within length bytes; returns the bytes the runs take.
ufourbyte SwapRuns(std::span<const FinPIFieldRun> runs, unsigned char* bytes, ufourbyte length) {
    ufourbyte offset = 0;
    for (const FinPIFieldRun& run : runs) {
        if (run.kind == FinPIFieldRun::kBytes) {
            offset += run.count;
            continue;
        }
        const ufourbyte width = Width(run);
        for (ufourbyte i = 0; i < run.count; ++i, offset += width) {
            if (offset + width <= length) {
                std::reverse(bytes + offset, bytes + offset + width);
            }
        }
    }
    return offset;
}

// The 16-bit word at bytes as the other byte order reads it.
utwobyte OtherOrderWord(const unsigned char* bytes) {
    const unsigned first = bytes[0];
    const unsigned second = bytes[1];
    return static_cast<utwobyte>(std::endian::native == std::endian::little ? (first << 8) | second
                                                                            : (second << 8) | first);
}

// Why the word that tells the record's byte order does not tell the other one; null when it does.
const char* TellRefusal(const FinPIOrderTell& tell, const unsigned char* bytes, ufourbyte length) {
    if (tell.rule == FinPIOrderTell::kNone) {
        return nullptr;
    }
    if (length < tell.offset + 2) {
        return "it is too short to tell its byte order";
    }
    const utwobyte word = OtherOrderWord(bytes + tell.offset);
    switch (tell.rule) {
        case FinPIOrderTell::kAtLeast:
            return word >= tell.value ? nullptr : "its version field reads below the first version it knows";
        case FinPIOrderTell::kEquals:
            return word == tell.value ? nullptr : "its size field does not read as its known size";
        case FinPIOrderTell::kEqualsLength:
            return word == length ? nullptr : "its size field does not read as its stored length";
        case FinPIOrderTell::kNone:
            break;
    }
    return nullptr;
}

}  // namespace

const char* FinPIConfigLayout::Refusal(const void* record, ufourbyte length) const {
    if (length > 0 && !record) {
        return "it has no bytes";
    }
    if (TrailingSize() > 0) {
        if (length < Size()) {
            return "it is shorter than the record's fixed part";
        }
        if ((length - Size()) % TrailingSize() != 0) {
            return "it ends inside one of its trailing records";
        }
    } else if (!EndsBetweenFields(m_fields, length)) {
        return "it ends inside a field";
    }
    return TellRefusal(m_tell, static_cast<const unsigned char*>(record), length);
}

tbool FinPIConfigLayout::EndianSwap(void* record, ufourbyte length) const {
    if (Refusal(record, length)) {
        return 0;
    }
    auto* bytes = static_cast<unsigned char*>(record);
    ufourbyte offset = SwapRuns(m_fields, bytes, length);
    for (const ufourbyte step = TrailingSize(); step > 0 && offset < length; offset += step) {
        SwapRuns(m_trailing, bytes + offset, step);
    }
    return 1;
}
