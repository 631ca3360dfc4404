// A group serialized: its record, its two name texts serialized whole, and its slots.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "FinPIException.h"
#include "FinPIStaffGroup.h"

namespace {

// Field numbers of serialization version 1.
constexpr short kRecordField = 1;
constexpr short kFullNameField = 2;
constexpr short kAbrvNameField = 3;
constexpr short kFirstSlotField = 4;
constexpr short kLastSlotField = 5;
// The size of a field that stands for no text.
constexpr long kNoText = 1;
// A serialized text is longer than this; a shorter field empties the name.
constexpr long kShortestText = 11;

bool IsNameField(short field) {
    return field == kFullNameField || field == kAbrvNameField;
}

// A name that is stored, or that holds text still to be stored.
bool HasText(const FinPIText& text) {
    // Also true for a new name whose text has not yet been written.
    return text.IsLoaded() || text.RawText().RawTextLen() > 0;
}

// The buffer is zeroed first, so a value shorter than the buffer leaves the tail zero. For
// example, a 4-byte buffer given a 2-byte slot ends with two zero bytes.
void CopyOut(void* buf, long size, const void* value, long valueSize) {
    if (buf && size > 0) {
        std::memset(buf, 0, static_cast<std::size_t>(size));
        std::memcpy(buf, value, static_cast<std::size_t>(std::min(size, valueSize)));
    }
}

}  // namespace

long FinPIStaffGroup::GetFieldSize(short field, utwobyte) const {
    switch (field) {
        case kRecordField:
            return DataSize();
        case kFullNameField:
        case kAbrvNameField:
            // A name without text reports a one-byte field instead of a serialized block.
            return HasText(NameOfField(field)) ? NameOfField(field).GetSerializedSize() : kNoText;
        case kFirstSlotField:
        case kLastSlotField:
            return sizeof(twobyte);
        default:
            return 0;
    }
}

tbool FinPIStaffGroup::GetField(short field, utwobyte, void* buf, long size) const {
    if (IsNameField(field)) {
        const FinPIText& text = NameOfField(field);
        if (!HasText(text)) {
            // An absent name comes out as an all-zero buffer.
            CopyOut(buf, size, "", 0);
            return 1;
        }
        if (!text.GetSerialized(buf, size)) {
            char message[64];
            std::snprintf(message, sizeof message, "GetSerialized failed for fieldID %d", field);
            return Raise(FinPIAppError("FinPIStaffGroup::GetField", message));
        }
        return 1;
    }
    switch (field) {
        case kRecordField:
            CopyOut(buf, size, DataBuffer(), DataSize());
            return 1;
        case kFirstSlotField:
            CopyOut(buf, size, &m_firstSlot, sizeof m_firstSlot);
            return 1;
        case kLastSlotField:
            CopyOut(buf, size, &m_lastSlot, sizeof m_lastSlot);
            return 1;
        default:
            return 0;
    }
}

tbool FinPIStaffGroup::PutField(short field, utwobyte, const void* data, long size) {
    if (IsNameField(field)) {
        FinPIText& text = NameOfField(field);
        // Any field of 11 bytes or fewer, null data included, empties the name instead of being
        // parsed.
        if (size > kShortestText) {
            return text.PutSerialized(data, size);
        }
        return text.RawText().SetRawText(nullptr);
    }
    if (field > kLastSlotField || field < kRecordField) {
        return 0;
    }
    // An empty or null field is ignored and succeeds.
    if (size < 1 || !data) {
        return 1;
    }
    if (field == kRecordField) {
        return CopyButSaveIDs(data, size);
    }
    twobyte slot = 0;
    // At most two bytes are copied into a zeroed slot, so a one-byte field fills only the first
    // byte in memory.
    std::memcpy(&slot, data, static_cast<std::size_t>(std::min<long>(size, sizeof slot)));
    (field == kFirstSlotField ? m_firstSlot : m_lastSlot) = slot;
    return 1;
}
