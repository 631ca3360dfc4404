/*
 * Converts the raw bytes of a host struct to and from JSON, driven by its StructLayout's fields
 * (offset, element size, count, signedness, array flag, nested layout). Whole reading requires
 * every field and zero-fills the output first. Change writing emits only the fields whose bytes
 * differ from a base, recursing into nested layouts, and change reading overlays the given fields
 * onto bytes that already hold the base. A field named "flags" in the EXENTRY or EXNOTE layout
 * goes as a list of bit names instead of a number. Each reader reports its error through
 * JsonReader and returns false at the first failure.
 */
#include "StructJson.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "FlagNames.h"

namespace fxengine {
namespace {

// Element sizes 1 and 2 are read as such, and any other size is read as 4 bytes. Signedness only
// changes how the same bits are cast.
Json ScalarToJson(const FieldLayout& field, const std::uint8_t* at) {
    switch (field.elementSize) {
        case 1:
            return field.isSigned ? Json(static_cast<std::int8_t>(*at)) : Json(*at);
        case 2: {
            std::uint16_t value;
            std::memcpy(&value, at, sizeof value);
            return field.isSigned ? Json(static_cast<std::int16_t>(value)) : Json(value);
        }
        default: {
            std::uint32_t value;
            std::memcpy(&value, at, sizeof value);
            return field.isSigned ? Json(static_cast<std::int32_t>(value)) : Json(value);
        }
    }
}

bool ScalarFromJson(const FieldLayout& field, JsonValue value, const JsonPlace& place, JsonReader& reader,
                    std::uint8_t* at) {
    // The accepted range follows from the size. A signed 2-byte field gives bits 16, min -32768
    // and max 32767; an unsigned 1-byte field gives 0..255. For 4 bytes unsigned, max is
    // 4294967295, which still fits in int64.
    const int bits = static_cast<int>(field.elementSize * 8);
    const std::int64_t min = field.isSigned ? -(std::int64_t{1} << (bits - 1)) : 0;
    const std::int64_t max =
        field.isSigned ? (std::int64_t{1} << (bits - 1)) - 1 : (std::int64_t{1} << bits) - 1;
    const auto number = reader.Integer(value, place, min, max);
    if (!number) {
        return false;
    }
    // Two's complement: the low bytes of the value are the field's bytes.
    const auto bitsOfValue = static_cast<std::uint32_t>(*number);
    std::memcpy(at, &bitsOfValue, field.elementSize);
    return true;
}

bool ElementFromJson(const FieldLayout& field, JsonValue value, const JsonPlace& place, JsonReader& reader,
                     std::uint8_t* at) {
    // A nested element is read whole over its own span, so all of its fields are required too.
    return field.nested ? StructFromJson(*field.nested, value, place, reader, {at, field.elementSize})
                        : ScalarFromJson(field, value, place, reader, at);
}

bool IsZero(const std::uint8_t* at, std::size_t size) {
    return std::all_of(at, at + size, [](std::uint8_t byte) { return byte == 0; });
}

// The names of the field's bits when it is the flags of an entry or a note; empty otherwise.
std::span<const FlagName> FlagNamesOf(const StructLayout& layout, const FieldLayout& field) {
    // The layout is matched by address, so only the layout objects that LayoutOf returns for
    // EXENTRY and EXNOTE get bit names.
    if (std::string_view(field.name) != "flags") {
        return {};
    }
    if (&layout == &LayoutOf<EXENTRY>()) {
        return EntryFlagNames();
    }
    return &layout == &LayoutOf<EXNOTE>() ? NoteFlagNames() : std::span<const FlagName>{};
}

Json FlagsToJson(std::span<const FlagName> names, std::uint32_t flags) {
    Json list = Json::array();
    // Bits go from 31 down, so the list starts with the highest set bit. A bit with no name is
    // written as FlagHex of its value.
    for (int bit = 31; bit >= 0; --bit) {
        const std::uint32_t value = std::uint32_t{1} << bit;
        if (flags & value) {
            const char* name = FlagNameOf(names, value);
            list.push_back(name ? std::string(name) : FlagHex(value));
        }
    }
    return list;
}

bool FlagsFromJson(std::span<const FlagName> names, JsonValue value, const JsonPlace& place,
                   JsonReader& reader, std::uint8_t* at) {
    constexpr std::size_t kMaxNameBytes = 32;
    // At most 32 names are accepted, each at most 32 bytes. A repeated name sets the same bit
    // again and changes nothing.
    if (!reader.IsArray(value, place, 32)) {
        return false;
    }
    std::uint32_t flags = 0;
    for (std::size_t index = 0; index < value.Size(); ++index) {
        const JsonPlace elementPlace = ElementPlace(place, index);
        const auto text = reader.String(value[index], elementPlace, kMaxNameBytes);
        if (!text) {
            return false;
        }
        const auto bits = FlagNamed(names, *text);
        if (!bits) {
            return reader.Fail(elementPlace, "unknown flag " + Quoted(*text));
        }
        flags |= *bits;
    }
    // The result replaces the whole flags value, so any bit not named in the list is cleared
    // rather than kept from the base.
    std::memcpy(at, &flags, sizeof flags);
    return true;
}

Json ElementChangesToJson(const FieldLayout& field, const std::uint8_t* at) {
    if (!field.nested) {
        return ScalarToJson(field, at);
    }
    // Elements of a nested array are written as their changes from an all-zero element of the same
    // size.
    const std::vector<std::uint8_t> zero(field.elementSize);
    return StructChangesToJson(*field.nested, {at, field.elementSize}, zero);
}

bool ElementChangesFromJson(const FieldLayout& field, JsonValue value, const JsonPlace& place,
                            JsonReader& reader, std::uint8_t* at) {
    return field.nested ? StructChangesFromJson(*field.nested, value, place, reader, {at, field.elementSize})
                        : ScalarFromJson(field, value, place, reader, at);
}

bool UnknownField(const StructLayout& layout, std::string_view name, const JsonPlace& place,
                  JsonReader& reader) {
    return reader.Fail(place, "unknown field " + Quoted(name) + " for " + layout.name);
}

}  // namespace

bool StructFromJson(const StructLayout& layout, JsonValue value, const JsonPlace& place, JsonReader& reader,
                    std::span<std::uint8_t> out) {
    if (!reader.IsObject(value, place)) {
        return false;
    }
    // Every member is checked against the layout before out is touched, so an unknown member fails
    // before anything is written.
    for (const JsonMember member : value.Members()) {
        if (!layout.FieldNamed(member.name)) {
            return UnknownField(layout, member.name, place, reader);
        }
    }
    // Zeroing first means array elements beyond those given stay zero, matching how arrays are
    // written without their trailing zeros.
    std::fill(out.begin(), out.end(), 0);
    for (const FieldLayout& field : layout.fields) {
        const auto fieldValue = reader.Required(value, place, field.name);
        if (!fieldValue) {
            return false;
        }
        const JsonPlace fieldPlace = MemberPlace(place, field.name);
        std::uint8_t* first = out.data() + field.offset;
        if (!field.isArray) {
            if (!ElementFromJson(field, *fieldValue, fieldPlace, reader, first)) {
                return false;
            }
            continue;
        }
        // An array may be shorter than field.count but not longer.
        if (!reader.IsArray(*fieldValue, fieldPlace, field.count)) {
            return false;
        }
        for (std::size_t index = 0; index < fieldValue->Size(); ++index) {
            if (!ElementFromJson(field, (*fieldValue)[index], ElementPlace(fieldPlace, index), reader,
                                 first + index * field.elementSize)) {
                return false;
            }
        }
    }
    return true;
}

Json StructChangesToJson(const StructLayout& layout, std::span<const std::uint8_t> bytes,
                         std::span<const std::uint8_t> base) {
    Json object = Json::object();
    for (const FieldLayout& field : layout.fields) {
        const std::size_t size = field.count * field.elementSize;
        const std::uint8_t* first = bytes.data() + field.offset;
        const std::uint8_t* baseFirst = base.data() + field.offset;
        // Each field is compared as all of its bytes (count times elementSize), and an unchanged
        // field is left out entirely.
        if (std::memcmp(first, baseFirst, size) == 0) {
            continue;
        }
        // The flags check comes before the nested and array cases, so a flags field always goes as
        // names.
        if (const auto names = FlagNamesOf(layout, field); !names.empty()) {
            std::uint32_t flags;
            std::memcpy(&flags, first, sizeof flags);
            object[field.name] = FlagsToJson(names, flags);
        } else if (!field.isArray && field.nested) {
            object[field.name] = StructChangesToJson(*field.nested, {first, size}, {baseFirst, size});
        } else if (!field.isArray) {
            object[field.name] = ScalarToJson(field, first);
        } else {
            // Trailing zero elements are dropped. For example, count 4 holding [3, 0, 5, 0] writes
            // [3, 0, 5]. An array that differs from base only by becoming all zero writes [].
            std::size_t used = field.count;
            while (used > 0 && IsZero(first + (used - 1) * field.elementSize, field.elementSize)) {
                --used;
            }
            Json elements = Json::array();
            for (std::size_t index = 0; index < used; ++index) {
                elements.push_back(ElementChangesToJson(field, first + index * field.elementSize));
            }
            object[field.name] = std::move(elements);
        }
    }
    return object;
}

bool StructChangesFromJson(const StructLayout& layout, JsonValue value, const JsonPlace& place,
                           JsonReader& reader, std::span<std::uint8_t> out) {
    if (!reader.IsObject(value, place)) {
        return false;
    }
    // Members are applied in the order they appear. A failure returns at once, leaving the fields
    // already applied written into out.
    for (const JsonMember member : value.Members()) {
        const FieldLayout* field = layout.FieldNamed(member.name);
        if (!field) {
            return UnknownField(layout, member.name, place, reader);
        }
        const JsonPlace fieldPlace = MemberPlace(place, field->name);
        std::uint8_t* first = out.data() + field->offset;
        JsonValue fieldValue = member.value;
        bool read = true;
        if (const auto names = FlagNamesOf(layout, *field); !names.empty()) {
            read = FlagsFromJson(names, fieldValue, fieldPlace, reader, first);
        } else if (!field->isArray) {
            read = ElementChangesFromJson(*field, fieldValue, fieldPlace, reader, first);
        } else if (reader.IsArray(fieldValue, fieldPlace, field->count)) {
            // A given array replaces the whole array: it is zeroed first, so the elements left off
            // become zero rather than keeping the base's values.
            std::fill(first, first + field->count * field->elementSize, 0);
            for (std::size_t index = 0; read && index < fieldValue.Size(); ++index) {
                read = ElementChangesFromJson(*field, fieldValue[index], ElementPlace(fieldPlace, index),
                                              reader, first + index * field->elementSize);
            }
        } else {
            // IsArray has already reported the failure through the reader, so this only stops the
            // read.
            read = false;
        }
        if (!read) {
            return false;
        }
    }
    return true;
}

}  // namespace fxengine
