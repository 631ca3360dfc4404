#include "ScoreChangeValues.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <numeric>

namespace {

using Kind = ChangeValue::Kind;

// "0x" and the value's hex digits, upper case, without leading zeros.
std::string Hex(std::uint32_t value) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text = "0x";
    int shift = 28;
    while (shift > 0 && (value >> shift) == 0) {
        shift -= 4;
    }
    for (; shift >= 0; shift -= 4) {
        text += kDigits[(value >> shift) & 0xF];
    }
    return text;
}

// A bit without a name, as score files list it.
std::string BitHex(std::uint32_t bit) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", bit);
    return text;
}

void DumpText(const std::string& text, std::string& out) {
    out += '"';
    for (const char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
                    out += escaped;
                } else {
                    out += c;
                }
        }
    }
    out += '"';
}

void Dump(const ChangeValue& value, std::string& out) {
    switch (value.kind) {
        case Kind::Number:
            out += std::to_string(value.number);
            return;
        case Kind::Boolean:
            out += value.number ? "true" : "false";
            return;
        case Kind::Text:
            DumpText(value.text, out);
            return;
        case Kind::Flags: {
            out += '[';
            bool first = true;
            for (int bit = 31; bit >= 0; --bit) {
                const std::uint32_t mask = std::uint32_t{1} << bit;
                if (value.number & mask) {
                    out += first ? "" : ",";
                    const char* name = value.names(mask);
                    DumpText(name ? std::string(name) : BitHex(mask), out);
                    first = false;
                }
            }
            out += ']';
            return;
        }
        case Kind::List:
            out += '[';
            for (std::size_t i = 0; i < value.elements.size(); ++i) {
                out += i == 0 ? "" : ",";
                Dump(value.elements[i], out);
            }
            out += ']';
            return;
        case Kind::Object:
            out += '{';
            for (std::size_t i = 0; i < value.members.size(); ++i) {
                out += i == 0 ? "" : ",";
                DumpText(value.members[i].first, out);
                out += ':';
                Dump(value.members[i].second, out);
            }
            out += '}';
            return;
    }
}

bool IsZero(const unsigned char* at, std::size_t size) {
    return std::all_of(at, at + size, [](unsigned char byte) { return byte == 0; });
}

ChangeValue ScalarValue(const FXSimField& field, const unsigned char* at) {
    switch (field.elementSize) {
        case 1:
            return ChangeValue::Number(field.isSigned ? std::int64_t{static_cast<std::int8_t>(*at)} : *at);
        case 2: {
            std::uint16_t value;
            std::memcpy(&value, at, sizeof value);
            return ChangeValue::Number(field.isSigned ? std::int64_t{static_cast<std::int16_t>(value)}
                                                      : value);
        }
        default: {
            std::uint32_t value;
            std::memcpy(&value, at, sizeof value);
            return ChangeValue::Number(field.isSigned ? std::int64_t{static_cast<std::int32_t>(value)}
                                                      : value);
        }
    }
}

ChangeValue ElementValue(const FXSimField& field, const unsigned char* at) {
    return field.nested ? StructValue(*field.nested, at) : ScalarValue(field, at);
}

// What a field a score file leaves out (because it is zero or empty) stands for, beside a value.
ChangeValue Omitted(const ChangeValue& beside) {
    switch (beside.kind) {
        case Kind::List:
        case Kind::Object:
        case Kind::Text:
            return ChangeValue::Of(beside.kind);
        case Kind::Flags:
            return ChangeValue::Flags(0, beside.names);
        default:
            return ChangeValue::Number(0);
    }
}

bool IsListOfObjects(const ChangeValue& value) {
    return value.kind == Kind::List && !value.elements.empty() && value.elements.front().IsObject();
}

// A list of numbers (an array field of a struct), which score files write without its trailing zeros.
bool IsListOfNumbers(const ChangeValue& value) {
    return value.kind == Kind::List &&
           std::all_of(value.elements.begin(), value.elements.end(),
                       [](const ChangeValue& x) { return x.kind == Kind::Number; });
}

// The bits of flags; a list of anything else names none.
std::uint32_t FlagBits(const ChangeValue& value) {
    return value.kind == Kind::Flags ? static_cast<std::uint32_t>(value.number) : 0;
}

std::string DescribeFlags(std::uint32_t before, std::uint32_t after, FlagNamer nameOf) {
    std::string text = Hex(before) + " -> " + Hex(after);
    std::string named;
    for (int bit = 31; bit >= 0; --bit) {
        const std::uint32_t value = std::uint32_t{1} << bit;
        if ((before ^ after) & value) {
            const char* name = nameOf(value);
            named += std::string(named.empty() ? "" : ", ") + (name ? std::string(name) : Hex(value)) +
                     ((after & value) ? " set" : " cleared");
        }
    }
    return named.empty() ? text : text + " (" + named + ")";
}

// An element of a list: the change list counts from 1, as it counts measures, layers and entries
// ("hooks[1]" is the first hook).
std::string Element(const std::string& path, std::size_t index) {
    return path + "[" + std::to_string(index + 1) + "]";
}

bool NameBefore(const std::pair<std::string, ChangeValue>& member, const std::string& name) {
    return member.first < name;
}

// The change of one member, given or standing in for one left out.
void MemberChange(const std::string& name, const std::string& prefix, const ChangeValue& was,
                  const ChangeValue& is, std::vector<std::string>& out, FlagNamer flagNames) {
    if (was == is) {
        return;
    }
    const std::string path = prefix.empty() ? name : prefix + "." + name;
    if (is.IsObject() && was.IsObject()) {
        FieldChanges(was, is, path, out, flagNames);
    } else if (IsListOfObjects(is) && IsListOfObjects(was) && is.elements.size() == was.elements.size()) {
        const FlagNamer inner = name == "notes" ? FXSim_NoteFlagName : flagNames;
        for (std::size_t i = 0; i < is.elements.size(); ++i) {
            FieldChanges(was.elements[i], is.elements[i], Element(path, i), out, inner);
        }
    } else if (name == "flags" && is.IsList() && was.IsList()) {
        out.push_back(path + " " + DescribeFlags(FlagBits(was), FlagBits(is), flagNames));
    } else if (IsListOfNumbers(is) && IsListOfNumbers(was)) {
        // Element by element, as added records show them ("offsets[2] 12").
        const std::size_t count = std::max(was.elements.size(), is.elements.size());
        for (std::size_t i = 0; i < count; ++i) {
            const ChangeValue a = i < was.elements.size() ? was.elements[i] : ChangeValue::Number(0);
            const ChangeValue b = i < is.elements.size() ? is.elements[i] : ChangeValue::Number(0);
            if (!(a == b)) {
                out.push_back(Element(path, i) + " " + a.Dump() + " -> " + b.Dump());
            }
        }
    } else {
        out.push_back(path + " " + was.Dump() + " -> " + is.Dump());
    }
}

// The value a struct's field is written as.
ChangeValue FieldValue(const FXSimField& field, const unsigned char* bytes) {
    const unsigned char* first = bytes + field.offset;
    if (field.bitName) {
        std::uint32_t bits;
        std::memcpy(&bits, first, sizeof bits);
        return ChangeValue::Flags(bits, field.bitName);
    }
    if (!field.isArray) {
        return ElementValue(field, first);
    }
    std::size_t used = field.count;
    while (used > 0 && IsZero(first + (used - 1) * field.elementSize, field.elementSize)) {
        --used;
    }
    ChangeValue list = ChangeValue::List();
    list.elements.reserve(used);
    for (std::size_t element = 0; element < used; ++element) {
        list.elements.push_back(ElementValue(field, first + element * field.elementSize));
    }
    return list;
}

// The layout's fields in the order of their names, worked out once per layout.
const std::vector<std::size_t>& FieldsByName(const FXSimStructLayout& layout) {
    static std::map<const FXSimStructLayout*, std::vector<std::size_t>> orders;
    std::vector<std::size_t>& order = orders[&layout];
    if (order.size() != layout.fieldCount) {
        order.resize(layout.fieldCount);
        std::iota(order.begin(), order.end(), std::size_t{0});
        std::sort(order.begin(), order.end(), [&layout](std::size_t a, std::size_t b) {
            return std::strcmp(layout.fields[a].name, layout.fields[b].name) < 0;
        });
    }
    return order;
}

bool Written(const FXSimStructLayout& layout, const StructSide& side, std::size_t field) {
    const signed char given = field < side.written.size() ? side.written[field] : 0;
    const FXSimField& f = layout.fields[field];
    return given != 0 ? given > 0 : !IsZero(side.bytes + f.offset, f.count * f.elementSize);
}

bool SameBytes(const FXSimField& field, const StructSide& a, const StructSide& b) {
    return std::memcmp(a.bytes + field.offset, b.bytes + field.offset, field.count * field.elementSize) == 0;
}

}  // namespace

ChangeValue::ChangeValue() = default;
ChangeValue::ChangeValue(const ChangeValue&) = default;
ChangeValue::ChangeValue(ChangeValue&&) noexcept = default;
ChangeValue& ChangeValue::operator=(const ChangeValue&) = default;
ChangeValue& ChangeValue::operator=(ChangeValue&&) noexcept = default;
ChangeValue::~ChangeValue() = default;

const ChangeValue* ChangeValue::Find(const std::string& name) const {
    const auto at = std::lower_bound(members.begin(), members.end(), name, NameBefore);
    return at != members.end() && at->first == name ? &at->second : nullptr;
}

void ChangeValue::Set(const std::string& name, ChangeValue value) {
    const auto at = std::lower_bound(members.begin(), members.end(), name, NameBefore);
    if (at != members.end() && at->first == name) {
        at->second = std::move(value);
    } else {
        members.emplace(at, name, std::move(value));
    }
}

void ChangeValue::Erase(const std::string& name) {
    const auto at = std::lower_bound(members.begin(), members.end(), name, NameBefore);
    if (at != members.end() && at->first == name) {
        members.erase(at);
    }
}

std::string ChangeValue::Dump() const {
    std::string out;
    ::Dump(*this, out);
    return out;
}

bool ChangeValue::operator==(const ChangeValue& other) const {
    if (kind != other.kind) {
        // Numbers compare by value whatever their type in a file, but never equal anything else.
        return false;
    }
    switch (kind) {
        case Kind::Text:
            return text == other.text;
        case Kind::List:
            return elements == other.elements;
        case Kind::Object:
            return members == other.members;
        default:
            return number == other.number;
    }
}

ChangeValue StructValue(const FXSimStructLayout& layout, const unsigned char* bytes) {
    ChangeValue object = ChangeValue::Object();
    const StructSide side{.bytes = bytes};
    for (const std::size_t index : FieldsByName(layout)) {
        if (Written(layout, side, index)) {
            object.members.emplace_back(layout.fields[index].name, FieldValue(layout.fields[index], bytes));
        }
    }
    return object;
}

void FieldChanges(const ChangeValue& before, const ChangeValue& after, const std::string& prefix,
                  std::vector<std::string>& out, FlagNamer flagNames) {
    for (const auto& [name, is] : after.members) {
        const ChangeValue* was = before.Find(name);
        MemberChange(name, prefix, was ? *was : Omitted(is), is, out, flagNames);
    }
    for (const auto& [name, was] : before.members) {
        if (!after.Find(name)) {
            MemberChange(name, prefix, was, Omitted(was), out, flagNames);
        }
    }
}

bool SameStruct(const FXSimStructLayout& layout, const StructSide& before, const StructSide& after) {
    for (std::size_t index = 0; index < layout.fieldCount; ++index) {
        const bool was = Written(layout, before, index);
        if (was != Written(layout, after, index)) {
            return false;
        }
        const FXSimField& field = layout.fields[index];
        if (was && !SameBytes(field, before, after) &&
            !(FieldValue(field, before.bytes) == FieldValue(field, after.bytes))) {
            return false;
        }
    }
    return true;
}

void StructChanges(const FXSimStructLayout& layout, const StructSide& before, const StructSide& after,
                   const std::string& prefix, std::vector<std::string>& out, FlagNamer flagNames) {
    const std::vector<std::size_t>& order = FieldsByName(layout);
    const auto change = [&](std::size_t index, bool was, bool is) {
        const FXSimField& field = layout.fields[index];
        if (was && is && SameBytes(field, before, after)) {
            return;
        }
        const ChangeValue wasValue = was ? FieldValue(field, before.bytes) : ChangeValue();
        const ChangeValue isValue = is ? FieldValue(field, after.bytes) : Omitted(wasValue);
        MemberChange(field.name, prefix, was ? wasValue : Omitted(isValue), isValue, out, flagNames);
    };
    for (const std::size_t index : order) {
        if (Written(layout, after, index)) {
            change(index, Written(layout, before, index), true);
        }
    }
    for (const std::size_t index : order) {
        if (!Written(layout, after, index) && Written(layout, before, index)) {
            change(index, true, false);
        }
    }
}

void FieldValues(const ChangeValue& value, const std::string& path, std::vector<std::string>& out) {
    if (value.IsObject()) {
        for (const auto& [name, field] : value.members) {
            FieldValues(field, path.empty() ? name : path + "." + name, out);
        }
    } else if (value.kind == Kind::List && !value.elements.empty() &&
               value.elements.front().kind != Kind::Text) {
        for (std::size_t i = 0; i < value.elements.size(); ++i) {
            FieldValues(value.elements[i], Element(path, i), out);
        }
    } else {
        out.push_back(path + " " + value.Dump());
    }
}
