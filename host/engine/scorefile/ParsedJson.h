// A JSON text from outside held compactly for checked reading: every value once in one array, the elements
// and members of each container side by side in two more, every string in one text, and each member
// indexed by a hash of its object and its name. Reading it makes no value per member, and a member is found
// without comparing names one by one; an object that names a member twice is refused as the text is read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fxengine {

class ParsedJson;
class JsonMembers;

// One value of a parsed text; valid while the text's ParsedJson lives.
class JsonValue {
public:
    bool IsNull() const;
    bool IsObject() const;
    bool IsArray() const;
    bool IsString() const;
    bool IsBoolean() const;
    bool IsTrue() const;
    // An integer given without a fraction or exponent, within the range of 64 bits.
    bool IsInteger() const;

    // The elements of an array or the members of an object; 0 for any other value.
    std::size_t Size() const;
    // An element of an array, index below Size().
    JsonValue operator[](std::size_t index) const;
    // The members of an object in the order of the text.
    JsonMembers Members() const;
    // The member of an object, found by its hash; nothing when the object has none of that name.
    std::optional<JsonValue> Find(std::string_view name) const;
    bool Contains(std::string_view name) const { return Find(name).has_value(); }

    // The text of a string.
    std::string_view Text() const;
    // The value of an integer when it lies from min to max.
    std::optional<std::int64_t> IntegerIn(std::int64_t min, std::int64_t max) const;

private:
    friend class ParsedJson;
    friend class JsonMembers;
    JsonValue(const ParsedJson& document, std::uint32_t node) : m_document(&document), m_node(node) {}

    const ParsedJson* m_document;
    std::uint32_t m_node;
};

struct JsonMember {
    std::string_view name;
    JsonValue value;
};

// The members of an object, iterated in the order of the text.
class JsonMembers {
public:
    class Iterator {
    public:
        JsonMember operator*() const;
        Iterator& operator++() {
            ++m_at;
            return *this;
        }
        bool operator==(const Iterator&) const = default;

    private:
        friend class JsonMembers;
        Iterator(const ParsedJson& document, std::size_t at) : m_document(&document), m_at(at) {}
        const ParsedJson* m_document;
        std::size_t m_at;
    };

    Iterator begin() const { return {*m_document, m_first}; }
    Iterator end() const { return {*m_document, m_first + m_count}; }

private:
    friend class JsonValue;
    JsonMembers(const ParsedJson& document, std::size_t first, std::size_t count)
        : m_document(&document), m_first(first), m_count(count) {}
    const ParsedJson* m_document;
    std::size_t m_first;
    std::size_t m_count;
};

class ParsedJson {
public:
    // The text the stream holds, read as it is parsed; nothing, and the reason in error ("not JSON: ..."),
    // when it is not JSON, nests too deep or an object names a member twice ("not JSON: the member \"x\"
    // of list[2] appears twice").
    static std::optional<ParsedJson> Read(std::istream& stream, std::string& error);

    JsonValue Root() const { return {*this, m_root}; }

private:
    friend class JsonValue;
    friend class JsonMembers;
    friend class JsonBuilder;

    enum class Kind : std::uint8_t { Null, Boolean, Integer, Unsigned, Real, String, Array, Object };

    struct Node {
        Kind kind = Kind::Null;
        // Elements or members of a container (first: its first in m_elements or m_members); bytes of a
        // string (first: where it starts in m_strings).
        std::uint32_t size = 0;
        std::uint32_t first = 0;
        std::int64_t integer = 0;  // a boolean, an integer, or an unsigned integer's bits
    };

    struct Member {
        std::uint32_t nameStart;
        std::uint32_t nameSize;
        std::uint32_t value;
    };

    // A member in the hash index: its object's node, its name and its place among the object's members.
    struct Slot {
        std::uint32_t hash = 0;
        std::uint32_t object = kNoObject;
        std::uint32_t nameStart = 0;
        std::uint32_t nameSize = 0;
        std::uint32_t ordinal = 0;
    };
    static constexpr std::uint32_t kNoObject = UINT32_MAX;

    std::string_view Name(std::uint32_t start, std::uint32_t size) const {
        return {m_strings.data() + start, size};
    }
    static std::uint32_t HashOf(std::uint32_t object, std::string_view name);
    // The slot of the object's member of that name, or the empty slot where it would go.
    std::size_t SlotOf(std::uint32_t object, std::string_view name, std::uint32_t hash) const;
    // Adds the member to the index; false when the object has a member of that name already.
    bool Index(std::uint32_t object, std::uint32_t nameStart, std::uint32_t nameSize, std::uint32_t ordinal);

    std::vector<Node> m_nodes;
    std::vector<std::uint32_t> m_elements;
    std::vector<Member> m_members;
    std::string m_strings;
    std::vector<Slot> m_slots;  // a power of two of them, at most half used
    std::size_t m_indexed = 0;
    std::uint32_t m_root = 0;
};

}  // namespace fxengine
