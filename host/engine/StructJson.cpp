/*
 * Converts a struct's bytes to a JSON object and back, guided by a StructLayout. The layout gives
 * each field's offset, element size, signedness, count and an optional nested layout. Scalar
 * elements are copied with memcpy, and nested elements recurse through StructToJson and
 * StructFromJson on their own bytes. Writing drops trailing all-zero array elements. Reading
 * zeroes the output first, so any omitted tail comes back as zero.
 */
#include "StructJson.h"

#include <algorithm>
#include <cstring>

namespace fxengine {
namespace {

Json ScalarToJson(const FieldLayout& field, const std::uint8_t* at) {
    // Any element size other than 1 or 2 is read as 4 bytes.
    switch (field.elementSize) {
        case 1:
            // Signedness decides the number written: the byte 0xFF gives -1 when signed and 255
            // when not.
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

Json ElementToJson(const FieldLayout& field, const std::uint8_t* at) {
    return field.nested ? StructToJson(*field.nested, {at, field.elementSize}) : ScalarToJson(field, at);
}

bool ScalarFromJson(const FieldLayout& field, const Json& value, const JsonPlace& place, JsonReader& reader,
                    std::uint8_t* at) {
    // For a 2-byte field bits is 16, giving -32768..32767 when signed and 0..65535 when not.
    // reader.Integer refuses any value outside that range.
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
    // Only elementSize bytes of the 32-bit value are copied; -1 into a 2-byte field stores 0xFF
    // 0xFF.
    std::memcpy(at, &bitsOfValue, field.elementSize);
    return true;
}

bool ElementFromJson(const FieldLayout& field, const Json& value, const JsonPlace& place, JsonReader& reader,
                     std::uint8_t* at) {
    return field.nested ? StructFromJson(*field.nested, value, place, reader, {at, field.elementSize})
                        : ScalarFromJson(field, value, place, reader, at);
}

bool IsZero(const std::uint8_t* at, std::size_t size) {
    return std::all_of(at, at + size, [](std::uint8_t byte) { return byte == 0; });
}

// Whether the object's members are exactly the layout's fields in their order, as the engine writes them:
// then each field's member is the next one and nothing needs looking up by name.
bool InLayoutOrder(const StructLayout& layout, const Json& object) {
    // A different member count cannot match, so StructFromJson falls back to checking and looking
    // up members by name.
    if (object.size() != layout.fields.size()) {
        return false;
    }
    auto member = object.begin();
    for (const FieldLayout& field : layout.fields) {
        if (member.key() != field.name) {
            return false;
        }
        ++member;
    }
    return true;
}

}  // namespace

Json StructToJson(const StructLayout& layout, std::span<const std::uint8_t> bytes) {
    Json object = Json::object();
    // Field names are distinct, so members are appended without looking for one of the same name.
    auto& members = object.get_ref<Json::object_t&>();
    members.reserve(layout.fields.size());
    for (const FieldLayout& field : layout.fields) {
        const std::uint8_t* first = bytes.data() + field.offset;
        if (!field.isArray) {
            members.emplace_back(field.name, ElementToJson(field, first));
            continue;
        }
        std::size_t used = field.count;
        // Trailing elements whose bytes are all zero are dropped, so a 4-element array holding 3,
        // 0, 5, 0 is written as [3, 0, 5]. Inner zeros stay because they keep the indexes of later
        // elements.
        while (used > 0 && IsZero(first + (used - 1) * field.elementSize, field.elementSize)) {
            --used;
        }
        Json elements = Json::array();
        auto& list = elements.get_ref<Json::array_t&>();
        list.reserve(used);
        for (std::size_t index = 0; index < used; ++index) {
            list.push_back(ElementToJson(field, first + index * field.elementSize));
        }
        members.emplace_back(field.name, std::move(elements));
    }
    return object;
}

bool StructFromJson(const StructLayout& layout, const Json& value, const JsonPlace& place, JsonReader& reader,
                    std::span<std::uint8_t> out) {
    if (!reader.IsObject(value, place)) {
        return false;
    }
    const bool inOrder = InLayoutOrder(layout, value);
    // Out of layout order, every member is checked against the field names first, so an unknown
    // member fails before any byte of out is written.
    for (auto member = value.begin(); !inOrder && member != value.end(); ++member) {
        const bool known =
            std::any_of(layout.fields.begin(), layout.fields.end(),
                        [&member](const FieldLayout& field) { return member.key() == field.name; });
        if (!known) {
            return reader.Fail(place, "unknown field \"" + member.key() + "\" for " + layout.name);
        }
    }
    // Zeroing first makes the unlisted tail of a short array zero. If a later field fails, out
    // holds the fields read so far and zeros elsewhere.
    std::fill(out.begin(), out.end(), 0);
    auto next = value.begin();
    for (const FieldLayout& field : layout.fields) {
        // In layout order the members are taken one after another. Otherwise each field is looked
        // up by name, and a missing one fails.
        const Json* fieldValue = inOrder ? &(next++).value() : reader.Required(value, place, field.name);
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
        // field.count is passed to IsArray as the limit on the array's length.
        if (!reader.IsArray(*fieldValue, fieldPlace, field.count)) {
            return false;
        }
        for (std::size_t index = 0; index < fieldValue->size(); ++index) {
            if (!ElementFromJson(field, (*fieldValue)[index], ElementPlace(fieldPlace, index), reader,
                                 first + index * field.elementSize)) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace fxengine
