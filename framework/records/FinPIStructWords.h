// Values of a host struct known only by their byte offset: 16-bit words and 32-bit values, read and
// written bytewise so that any offset inside the struct is safe to use. The struct itself is meant, not
// a record wrapper around it: pass the wrapper as its host struct (static_cast<EDTSizePrefs&>).
#pragma once

#include <cstddef>
#include <cstring>
#include <type_traits>

#include "FXTypes.h"

template <std::size_t kOffset, class Value, class EDT>
Value GetStructValue(const EDT& record) {
    static_assert(std::is_standard_layout_v<EDT>, "a host struct");
    static_assert(kOffset + sizeof(Value) <= sizeof(EDT), "the value lies inside the struct");
    Value value;
    std::memcpy(&value, reinterpret_cast<const unsigned char*>(&record) + kOffset, sizeof value);
    return value;
}

template <std::size_t kOffset, class Value, class EDT>
void SetStructValue(EDT& record, Value value) {
    static_assert(std::is_standard_layout_v<EDT>, "a host struct");
    static_assert(kOffset + sizeof(Value) <= sizeof(EDT), "the value lies inside the struct");
    std::memcpy(reinterpret_cast<unsigned char*>(&record) + kOffset, &value, sizeof value);
}

template <std::size_t kOffset, class EDT>
twobyte GetStructWord(const EDT& record) {
    return GetStructValue<kOffset, twobyte>(record);
}

template <std::size_t kOffset, class EDT>
void SetStructWord(EDT& record, twobyte value) {
    SetStructValue<kOffset, twobyte>(record, value);
}
