#include "ScoreChangeValues.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "StructFieldOrder.h"

namespace {

using Kind = ChangeValue::Kind;

// The characters of the longest number: a sign and 19 digits.
constexpr std::size_t kLongestNumber = 20;

// Writes the number in decimal just before end, where it has room for kLongestNumber characters;
// returns its first character. Texts are written from their end, so that a number's digits need no count.
char* WriteNumberBefore(char* end, std::int64_t value) {
    // Two digits at a time from the last.
    static constexpr char kPairs[] =
        "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
        "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
        "8081828384858687888990919293949596979899";
    char* first = end;
    std::uint64_t rest =
        value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    while (rest >= 100) {
        first -= 2;
        std::memcpy(first, kPairs + (rest % 100) * 2, 2);
        rest /= 100;
    }
    if (rest >= 10) {
        first -= 2;
        std::memcpy(first, kPairs + rest * 2, 2);
    } else {
        *--first = static_cast<char>('0' + rest);
    }
    if (value < 0) {
        *--first = '-';
    }
    return first;
}

// Writes "0x" and the value's hex digits, upper case, without leading zeros, at out; returns their length
// (at most 10).
std::size_t WriteHex(char* out, std::uint32_t value) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    // From the highest digit that is not zero; 0 has one digit.
    const std::size_t digits = value == 0 ? 1 : static_cast<std::size_t>(35 - std::countl_zero(value)) / 4;
    out[0] = '0';
    out[1] = 'x';
    for (std::size_t at = digits + 1; at >= 2; --at) {
        out[at] = kDigits[value & 0xF];
        value >>= 4;
    }
    return digits + 2;
}

void AppendHex(std::string& text, std::uint32_t value) {
    char digits[10];
    text.append(digits, WriteHex(digits, value));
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
            AppendNumber(out, value.number);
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
    // Most fields are a single word, read as one.
    if (size == 2) {
        std::uint16_t word;
        std::memcpy(&word, at, sizeof word);
        return word == 0;
    }
    if (size == 4) {
        std::uint32_t word;
        std::memcpy(&word, at, sizeof word);
        return word == 0;
    }
    // A word at a time, the few bytes after the last whole word one by one.
    std::uint64_t any = 0;
    std::size_t offset = 0;
    for (; offset + sizeof any <= size; offset += sizeof any) {
        std::uint64_t word;
        std::memcpy(&word, at + offset, sizeof word);
        any |= word;
    }
    for (; offset < size; ++offset) {
        any |= at[offset];
    }
    return any == 0;
}

// The number at a scalar element.
std::int64_t ScalarAt(const FXSimField& field, const unsigned char* at) {
    switch (field.elementSize) {
        case 1:
            return field.isSigned ? std::int64_t{static_cast<std::int8_t>(*at)} : *at;
        case 2: {
            std::uint16_t value;
            std::memcpy(&value, at, sizeof value);
            return field.isSigned ? std::int64_t{static_cast<std::int16_t>(value)} : value;
        }
        default: {
            std::uint32_t value;
            std::memcpy(&value, at, sizeof value);
            return field.isSigned ? std::int64_t{static_cast<std::int32_t>(value)} : value;
        }
    }
}

ChangeValue ScalarValue(const FXSimField& field, const unsigned char* at) {
    return ChangeValue::Number(ScalarAt(field, at));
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

// Appends " 0x1 -> 0x101 (name set, ...)" to text: the flags before and after, and each bit that changed by
// name.
void WorkOutFlagsChange(std::string& text, std::uint32_t before, std::uint32_t after, FlagNamer nameOf) {
    // " <before> -> <after>" written in one piece.
    char both[26] = {' '};
    std::size_t length = 1 + WriteHex(both + 1, before);
    std::memcpy(both + length, " -> ", 4);
    length += 4;
    length += WriteHex(both + length, after);
    text.append(both, length);
    // The bits that changed, highest first.
    std::string_view separator = " (";
    for (std::uint32_t changed = before ^ after; changed != 0;) {
        const std::uint32_t value = std::uint32_t{1} << (31 - std::countl_zero(changed));
        changed &= ~value;
        text += separator;
        separator = ", ";
        if (const char* name = nameOf(value)) {
            text += name;
        } else {
            AppendHex(text, value);
        }
        text += (after & value) ? std::string_view(" set") : std::string_view(" cleared");
    }
    if (before != after) {
        text += ')';
    }
}

// Appends the change of flags to text, which holds the path, as WorkOutFlagsChange writes it. The same change
// comes back entry after entry: the text of each change is kept in one of a few slots, by its flags, until
// another change takes the slot.
void DescribeFlags(std::string& text, std::uint32_t before, std::uint32_t after, FlagNamer nameOf) {
    struct Kept {
        std::uint32_t before = 0;
        std::uint32_t after = 0;
        FlagNamer names = nullptr;
        std::string text;
    };
    constexpr unsigned kSlotBits = 6;
    static std::array<Kept, std::size_t{1} << kSlotBits> kept;
    Kept& slot = kept[((before ^ (after * 0x9E3779B1U)) * 0x85EBCA6BU) >> (32 - kSlotBits)];
    if (slot.text.empty() || slot.names != nameOf || slot.before != before || slot.after != after) {
        slot.before = before;
        slot.after = after;
        slot.names = nameOf;
        slot.text.clear();
        WorkOutFlagsChange(slot.text, before, after, nameOf);
    }
    text += slot.text;
}

// Writes "[index + 1]", an element of a list, just before end; returns where it starts.
char* WriteElementBefore(char* end, std::size_t index) {
    *--end = ']';
    char* first = WriteNumberBefore(end, static_cast<std::int64_t>(index + 1));
    *--first = '[';
    return first;
}

// An element of a list: the change list counts from 1, as it counts measures, layers and entries
// ("hooks[1]" is the first hook).
std::string Element(const std::string& path, std::size_t index) {
    char element[kLongestNumber + 2];
    char* const end = element + sizeof element;
    std::string text = path;
    text.append(WriteElementBefore(end, index), end);
    return text;
}

// The changes of a list of fields, added to a vector.
class ChangeList final : public FieldChangeSink {
public:
    explicit ChangeList(std::vector<std::string>& out) : m_out(out) {}
    void Add(std::string_view change) override { m_out.emplace_back(change); }

private:
    std::vector<std::string>& m_out;
};

void ValueChanges(const ChangeValue& before, const ChangeValue& after, const std::string& prefix,
                  FieldChangeSink& out, FlagNamer flagNames);

bool NameBefore(const std::pair<std::string, ChangeValue>& member, const std::string& name) {
    return member.first < name;
}

// The change of one member, given or standing in for one left out.
void MemberChange(const std::string& name, const std::string& prefix, const ChangeValue& was,
                  const ChangeValue& is, FieldChangeSink& out, FlagNamer flagNames) {
    if (was == is) {
        return;
    }
    const std::string path = prefix.empty() ? name : prefix + "." + name;
    if (is.IsObject() && was.IsObject()) {
        ValueChanges(was, is, path, out, flagNames);
    } else if (IsListOfObjects(is) && IsListOfObjects(was) && is.elements.size() == was.elements.size()) {
        const FlagNamer inner = name == "notes" ? FXSim_NoteFlagName : flagNames;
        for (std::size_t i = 0; i < is.elements.size(); ++i) {
            ValueChanges(was.elements[i], is.elements[i], Element(path, i), out, inner);
        }
    } else if (name == "flags" && is.IsList() && was.IsList()) {
        std::string& text = out.StartChange();
        text += path;
        DescribeFlags(text, FlagBits(was), FlagBits(is), flagNames);
        out.FinishChange();
    } else if (IsListOfNumbers(is) && IsListOfNumbers(was)) {
        // Element by element, as added records show them ("offsets[2] 12").
        const std::size_t count = std::max(was.elements.size(), is.elements.size());
        for (std::size_t i = 0; i < count; ++i) {
            const ChangeValue a = i < was.elements.size() ? was.elements[i] : ChangeValue::Number(0);
            const ChangeValue b = i < is.elements.size() ? is.elements[i] : ChangeValue::Number(0);
            if (!(a == b)) {
                out.Add(Element(path, i) + " " + a.Dump() + " -> " + b.Dump());
            }
        }
    } else {
        out.Add(path + " " + was.Dump() + " -> " + is.Dump());
    }
}

// The elements of an array field that a score file writes: up to the last one that is not zero.
std::size_t UsedElements(const FXSimField& field, const unsigned char* first) {
    std::size_t used = field.count;
    while (used > 0 && IsZero(first + (used - 1) * field.elementSize, field.elementSize)) {
        --used;
    }
    return used;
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
    const std::size_t used = UsedElements(field, first);
    ChangeValue list = ChangeValue::List();
    list.elements.reserve(used);
    for (std::size_t element = 0; element < used; ++element) {
        list.elements.push_back(ElementValue(field, first + element * field.elementSize));
    }
    return list;
}

// Whether the side says the field is written (> 0) or not (< 0) whatever its bytes; 0 when it leaves it to
// them.
signed char Given(const StructSide& side, std::size_t field) {
    return field < side.written.size() ? side.written[field] : 0;
}

bool Written(const FXSimStructLayout& layout, const StructSide& side, std::size_t field) {
    const signed char given = Given(side, field);
    const FXSimField& f = layout.fields[field];
    return given != 0 ? given > 0 : !IsZero(side.bytes + f.offset, f.count * f.elementSize);
}

template <typename Word>
bool SameWord(const unsigned char* x, const unsigned char* y) {
    Word p;
    Word q;
    std::memcpy(&p, x, sizeof p);
    std::memcpy(&q, y, sizeof q);
    return p == q;
}

bool SameBytes(const FXSimField& field, const StructSide& a, const StructSide& b) {
    const unsigned char* x = a.bytes + field.offset;
    const unsigned char* y = b.bytes + field.offset;
    // Most fields are a single word, compared without a call.
    switch (field.count * field.elementSize) {
        case 2:
            return SameWord<std::uint16_t>(x, y);
        case 4:
            return SameWord<std::uint32_t>(x, y);
        default:
            return std::memcmp(x, y, field.count * field.elementSize) == 0;
    }
}

// A field whose bytes and what the sides say of it are the same is written the same on both sides.
bool Unchanged(const FXSimStructLayout& layout, const StructSide& a, const StructSide& b, std::size_t field) {
    return Given(a, field) == Given(b, field) && SameBytes(layout.fields[field], a, b);
}

// The places, as bits, of the marked fields the sides say differently whether to write.
std::uint64_t GivenDiffering(const StructFieldOrder& order, const StructSide& a, const StructSide& b) {
    if (a.written.data() == b.written.data() && a.written.size() == b.written.size()) {
        return 0;
    }
    std::uint64_t places = 0;
    const std::vector<std::size_t>& fields = order.Fields();
    for (std::size_t place = 0; place < std::min(fields.size(), StructFieldOrder::kMarked); ++place) {
        if (Given(a, fields[place]) != Given(b, fields[place])) {
            places |= std::uint64_t{1} << place;
        }
    }
    return places;
}

// The fields of a struct that score files write, by name under path, as FieldValues lists them: a list
// element by element, a nested struct field by field, flags as the names of their bits.
void WrittenFieldValues(const FXSimStructLayout& layout, const unsigned char* bytes, const std::string& path,
                        FieldChangeSink& out) {
    const StructSide side{.bytes = bytes};
    // Only a field with a byte that is not zero can be written.
    const StructFieldOrder& order = StructFieldOrder::Of(layout);
    order.ForEach(order.NotZero(bytes), [&](std::size_t index, std::size_t) {
        if (!Written(layout, side, index)) {
            return;
        }
        const FXSimField& field = layout.fields[index];
        const unsigned char* first = bytes + field.offset;
        if (!field.nested && !field.bitName && !field.isArray) {
            // A number: "<path>.<name> <value>", the most common field, written straight.
            std::string& text = out.StartChange();
            if (!path.empty()) {
                text += path;
                text += '.';
            }
            text += field.name;
            text += ' ';
            AppendNumber(text, ScalarAt(field, first));
            out.FinishChange();
            return;
        }
        std::string fieldPath = path;
        if (!fieldPath.empty()) {
            fieldPath += '.';
        }
        fieldPath += field.name;
        const auto element = [&](const std::string& elementPath, const unsigned char* at) {
            if (field.nested) {
                WrittenFieldValues(*field.nested, at, elementPath, out);
            } else {
                std::string& text = out.StartChange();
                text += elementPath;
                text += ' ';
                AppendNumber(text, ScalarAt(field, at));
                out.FinishChange();
            }
        };
        if (field.bitName) {
            const std::string value = FieldValue(field, bytes).Dump();
            std::string& text = out.StartChange();
            text += fieldPath;
            text += ' ';
            text += value;
            out.FinishChange();
        } else if (!field.isArray) {
            element(fieldPath, first);
        } else {
            const std::size_t used = UsedElements(field, first);
            for (std::size_t at = 0; at < used; ++at) {
                element(Element(fieldPath, at), first + at * field.elementSize);
            }
        }
    });
}

// A struct's bytes on one side of a change, and whether the field asked for is written there.
struct WrittenField {
    const unsigned char* bytes;
    bool written;
};

// The change of one field that differs between two structs or is written on one side only, as
// MemberChange gives it for the values the field is written as. Numbers, lists of numbers, entry and note
// flags, and lists of structs as long on both sides are read straight from the bytes; the rest through
// their values.
void ChangedField(const FXSimField& field, WrittenField before, WrittenField after, const std::string& prefix,
                  FieldChangeSink& out, FlagNamer flagNames) {
    const std::string_view name = field.name;
    const unsigned char* was = before.bytes + field.offset;
    const unsigned char* is = after.bytes + field.offset;
    // Starts a change's text with the field's path.
    const auto startPath = [&](std::string& text) -> std::string& {
        if (!prefix.empty()) {
            text += prefix;
            text += '.';
        }
        text += name;
        return text;
    };
    if (!field.nested && !field.bitName && !(field.isArray && name == "flags")) {
        // A number, or a list of numbers element by element; a side that is not written is zero.
        const std::size_t count = field.isArray ? field.count : 1;
        for (std::size_t element = 0; element < count; ++element) {
            const std::size_t at = element * field.elementSize;
            const std::int64_t a = before.written ? ScalarAt(field, was + at) : 0;
            const std::int64_t b = after.written ? ScalarAt(field, is + at) : 0;
            if (a != b) {
                // "[element + 1] a -> b" after the path, written in one piece from its end.
                char change[3 * kLongestNumber + 8];
                char* const end = change + sizeof change;
                char* first = WriteNumberBefore(end, b) - 4;
                std::memcpy(first, " -> ", 4);
                first = WriteNumberBefore(first, a);
                *--first = ' ';
                if (field.isArray) {
                    first = WriteElementBefore(first, element);
                }
                startPath(out.StartChange()).append(first, end);
                out.FinishChange();
            }
        }
        return;
    }
    if (field.bitName && name == "flags") {
        std::uint32_t a = 0;
        std::uint32_t b = 0;
        if (before.written) {
            std::memcpy(&a, was, sizeof a);
        }
        if (after.written) {
            std::memcpy(&b, is, sizeof b);
        }
        if (a != b) {
            DescribeFlags(startPath(out.StartChange()), a, b, flagNames);
            out.FinishChange();
        }
        return;
    }
    std::string path;
    startPath(path);
    const std::size_t used =
        field.isArray && field.nested && before.written && after.written ? UsedElements(field, was) : 0;
    if (used > 0 && used == UsedElements(field, is)) {
        // Structs element by element; the notes of an entry name their flags as notes.
        const FlagNamer inner = name == "notes" ? FXSim_NoteFlagName : flagNames;
        for (std::size_t element = 0; element < used; ++element) {
            const std::size_t at = element * field.elementSize;
            StructChanges(*field.nested, {.bytes = was + at}, {.bytes = is + at}, Element(path, element), out,
                          inner);
        }
        return;
    }
    const ChangeValue wasValue = before.written ? FieldValue(field, before.bytes) : ChangeValue();
    const ChangeValue isValue = after.written ? FieldValue(field, after.bytes) : Omitted(wasValue);
    MemberChange(field.name, prefix, before.written ? wasValue : Omitted(isValue), isValue, out, flagNames);
}

}  // namespace

void AppendNumber(std::string& text, std::int64_t value) {
    // Most numbers listed (element indices, zeros before a change) are one digit.
    if (value >= 0 && value < 10) {
        text += static_cast<char>('0' + value);
        return;
    }
    char digits[kLongestNumber];
    char* const end = digits + kLongestNumber;
    text.append(WriteNumberBefore(end, value), end);
}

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
    for (const std::size_t index : StructFieldOrder::Of(layout).Fields()) {
        if (Written(layout, side, index)) {
            object.members.emplace_back(layout.fields[index].name, FieldValue(layout.fields[index], bytes));
        }
    }
    return object;
}

namespace {

void ValueChanges(const ChangeValue& before, const ChangeValue& after, const std::string& prefix,
                  FieldChangeSink& out, FlagNamer flagNames) {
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

}  // namespace

void FieldChanges(const ChangeValue& before, const ChangeValue& after, const std::string& prefix,
                  std::vector<std::string>& out, FlagNamer flagNames) {
    ChangeList list(out);
    ValueChanges(before, after, prefix, list, flagNames);
}

void StructChanges(const FXSimStructLayout& layout, const StructSide& before, const StructSide& after,
                   const std::string& prefix, std::vector<std::string>& out, FlagNamer flagNames) {
    ChangeList list(out);
    StructChanges(layout, before, after, prefix, list, flagNames);
}

void StructChanges(const FXSimStructLayout& layout, const StructSide& before, const StructSide& after,
                   const std::string& prefix, FieldChangeSink& out, FlagNamer flagNames) {
    const StructFieldOrder& order = StructFieldOrder::Of(layout);
    const auto change = [&](std::size_t index, bool was, bool is) {
        const FXSimField& field = layout.fields[index];
        if (!(was && is && SameBytes(field, before, after))) {
            ChangedField(field, {before.bytes, was}, {after.bytes, is}, prefix, out, flagNames);
        }
    };
    // Only a field whose bytes differ, or that the sides say differently whether to write, can change.
    // Those written after are listed first, in one walk; those written only before are noted by their
    // place in the order and listed after them.
    const std::uint64_t candidates =
        order.Differing(before.bytes, after.bytes) | GivenDiffering(order, before, after);
    std::uint64_t onlyBefore = 0;
    order.ForEach(candidates, [&](std::size_t index, std::size_t place) {
        if (Unchanged(layout, before, after, index)) {
            return;
        }
        const bool was = Written(layout, before, index);
        if (Written(layout, after, index)) {
            change(index, was, true);
        } else if (was && place < StructFieldOrder::kMarked) {
            onlyBefore |= std::uint64_t{1} << place;
        }
    });
    order.ForEach(onlyBefore, [&](std::size_t index, std::size_t place) {
        if (place < StructFieldOrder::kMarked ||
            (!Unchanged(layout, before, after, index) && !Written(layout, after, index) &&
             Written(layout, before, index))) {
            change(index, true, false);
        }
    });
}

void FieldValues(const FXSimStructLayout& layout, const unsigned char* bytes, std::vector<std::string>& out) {
    ChangeList list(out);
    FieldValues(layout, bytes, list);
}

void FieldValues(const FXSimStructLayout& layout, const unsigned char* bytes, FieldChangeSink& out) {
    WrittenFieldValues(layout, bytes, "", out);
}
