#include "StructJson.h"

#include <algorithm>
#include <cstring>

namespace fxengine {
namespace {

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

Json ElementToJson(const FieldLayout& field, const std::uint8_t* at) {
    return field.nested ? StructToJson(*field.nested, {at, field.elementSize}) : ScalarToJson(field, at);
}

bool ScalarFromJson(const FieldLayout& field, const Json& value, const std::string& place, JsonReader& reader,
                    std::uint8_t* at) {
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

bool ElementFromJson(const FieldLayout& field, const Json& value, const std::string& place,
                     JsonReader& reader, std::uint8_t* at) {
    return field.nested ? StructFromJson(*field.nested, value, place, reader, {at, field.elementSize})
                        : ScalarFromJson(field, value, place, reader, at);
}

bool IsZero(const std::uint8_t* at, std::size_t size) {
    return std::all_of(at, at + size, [](std::uint8_t byte) { return byte == 0; });
}

}  // namespace

Json StructToJson(const StructLayout& layout, std::span<const std::uint8_t> bytes) {
    Json object = Json::object();
    for (const FieldLayout& field : layout.fields) {
        const std::uint8_t* first = bytes.data() + field.offset;
        if (!field.isArray) {
            object[field.name] = ElementToJson(field, first);
            continue;
        }
        std::size_t used = field.count;
        while (used > 0 && IsZero(first + (used - 1) * field.elementSize, field.elementSize)) {
            --used;
        }
        Json elements = Json::array();
        for (std::size_t index = 0; index < used; ++index) {
            elements.push_back(ElementToJson(field, first + index * field.elementSize));
        }
        object[field.name] = std::move(elements);
    }
    return object;
}

bool StructFromJson(const StructLayout& layout, const Json& value, const std::string& place,
                    JsonReader& reader, std::span<std::uint8_t> out) {
    if (!reader.IsObject(value, place)) {
        return false;
    }
    for (const auto& member : value.items()) {
        const bool known =
            std::any_of(layout.fields.begin(), layout.fields.end(),
                        [&member](const FieldLayout& field) { return member.key() == field.name; });
        if (!known) {
            return reader.Fail(place, "unknown field \"" + member.key() + "\" for " + layout.name);
        }
    }
    std::fill(out.begin(), out.end(), 0);
    for (const FieldLayout& field : layout.fields) {
        const Json* fieldValue = reader.Required(value, place, field.name);
        if (!fieldValue) {
            return false;
        }
        const std::string fieldPlace = MemberPlace(place, field.name);
        std::uint8_t* first = out.data() + field.offset;
        if (!field.isArray) {
            if (!ElementFromJson(field, *fieldValue, fieldPlace, reader, first)) {
                return false;
            }
            continue;
        }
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
