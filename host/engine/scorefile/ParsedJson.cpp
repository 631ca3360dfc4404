/*
 * Turns a JSON text into a ParsedJson and answers reads of it. JsonBuilder receives the parser's
 * events and appends every value to the node array as it arrives. It keeps the children of each
 * open container on a stack and, when the container closes, copies them into the element or member
 * array, so each container's children lie together. Each member name is entered in an
 * open-addressed hash index as its key arrives, which is where a repeated name is caught.
 * JsonValue and the member iterator then read those arrays by node number, and Find probes the
 * index.
 */
#include "ParsedJson.h"

#include <algorithm>
#include <utility>

#include "platform/JsonInput.h"

namespace fxengine {

// Builds the arrays of a ParsedJson from the parser's events. A container's elements or members are
// gathered on one stack while it is open and moved side by side when it closes, so that containers
// nested in it do not split them.
class JsonBuilder : public platform::json_input::JsonEvents {
public:
    // Node, string and slot positions are taken from the current sizes of the document's arrays,
    // so each read builds into a fresh document.
    explicit JsonBuilder(ParsedJson& document) : m_document(document) {}

    bool null() override { return Put(Make(Kind::Null, 0)); }
    // Booleans and integers keep their value in the node's integer field, with true stored as 1.
    bool boolean(bool value) override { return Put(Make(Kind::Boolean, value ? 1 : 0)); }
    bool number_integer(number_integer_t value) override { return Put(Make(Kind::Integer, value)); }
    bool number_unsigned(number_unsigned_t value) override {
        // The unsigned value is kept bit for bit in the signed field; the Unsigned kind tells
        // IntegerIn to read it back as unsigned.
        return Put(Make(Kind::Unsigned, static_cast<std::int64_t>(value)));
    }
    // Only the kind of a number with a fraction or exponent is kept, not its value, so IsInteger
    // is false for it and IntegerIn gives nothing.
    bool number_float(number_float_t, const string_t&) override { return Put(Make(Kind::Real, 0)); }
    // A binary value becomes a node of kind Null.
    bool binary(binary_t&) override { return Put(Make(Kind::Null, 0)); }
    bool string(string_t& value) override {
        // A string's bytes go into the shared text; first and size locate them there.
        Node node = Make(Kind::String, 0);
        node.first = Store(value);
        node.size = static_cast<std::uint32_t>(value.size());
        return Put(node);
    }

    // Open first puts the container as a child of the enclosing level, then makes it the open
    // level.
    bool start_object(std::size_t) override { return Open(Kind::Object); }
    bool start_array(std::size_t) override { return Open(Kind::Array); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }

    // The ordinal passed is the level's current count, which is the member's place among its
    // object's members once its value is put. A repeated name fails the whole read with a message
    // naming the member.
    bool key(string_t& name) override {
        Level& level = m_levels.back();
        const std::uint32_t start = Store(name);
        const auto size = static_cast<std::uint32_t>(name.size());
        if (!m_document.Index(level.node, start, size, level.count)) {
            std::string reason = "not JSON: the member \"";
            reason += name;
            reason += '"';
            if (m_levels.size() > 1) {
                reason += " of ";
                // Place covers the enclosing levels only, not the object being filled. Example: in
                // {"list":[1,{"x":1,"x":2}]} the second "x" arrives with three levels open;
                // Place(2) gives "list" then "[1]", so the reason reads: the member "x" of list[1]
                // appears twice.
                reason += Place(m_levels.size() - 1);
            }
            reason += " appears twice";
            return refuse(std::move(reason));
        }
        // Kept so the value that follows is pushed under this name, and so Place can name this
        // member.
        level.nameStart = start;
        level.nameSize = size;
        return true;
    }

private:
    using Kind = ParsedJson::Kind;
    using Node = ParsedJson::Node;

    // An array or object being filled: its node, where its children start on the stack, how many it has,
    // and in an object the member last named.
    struct Level {
        std::uint32_t node;
        // The size of the child stack when the level opened; everything above it belongs to this
        // level.
        std::size_t firstChild;
        // Close writes this as the node's size, and Place uses count - 1 as the index of the array
        // element now open.
        std::uint32_t count = 0;
        std::uint32_t nameStart = 0;
        std::uint32_t nameSize = 0;
    };

    // A child on the stack: its name in an object, and its node.
    struct Child {
        // Unused for an array's children; Close drops them there.
        std::uint32_t nameStart;
        std::uint32_t nameSize;
        std::uint32_t node;
    };

    static Node Make(Kind kind, std::int64_t integer) {
        Node node;
        node.kind = kind;
        node.integer = integer;
        return node;
    }

    // Appends the text and returns the offset where it starts.
    std::uint32_t Store(const std::string& text) {
        const auto start = static_cast<std::uint32_t>(m_document.m_strings.size());
        m_document.m_strings += text;
        return start;
    }

    // With no level open the value is the root; a document whose root is a scalar is that single
    // node. Otherwise the value is pushed under the level's last key.
    bool Put(const Node& node) {
        const auto index = static_cast<std::uint32_t>(m_document.m_nodes.size());
        m_document.m_nodes.push_back(node);
        if (m_levels.empty()) {
            m_document.m_root = index;
            return true;
        }
        Level& level = m_levels.back();
        m_children.push_back({level.nameStart, level.nameSize, index});
        ++level.count;
        return true;
    }

    bool Open(Kind kind) {
        Put(Make(kind, 0));
        // The container's node is the one Put has just appended.
        m_levels.push_back({.node = static_cast<std::uint32_t>(m_document.m_nodes.size() - 1),
                            .firstChild = m_children.size()});
        return true;
    }

    // Each nested container erased its own children when it closed, so the stack from firstChild
    // up holds exactly this level's children, in order. Arrays keep only node numbers. Objects
    // keep name and node in the order the members appeared, which is the order the ordinals from
    // key count in.
    bool Close() {
        const Level& level = m_levels.back();
        Node& node = m_document.m_nodes[level.node];
        node.size = level.count;
        const auto first = m_children.begin() + static_cast<std::ptrdiff_t>(level.firstChild);
        if (node.kind == Kind::Array) {
            node.first = static_cast<std::uint32_t>(m_document.m_elements.size());
            for (auto child = first; child != m_children.end(); ++child) {
                m_document.m_elements.push_back(child->node);
            }
        } else {
            node.first = static_cast<std::uint32_t>(m_document.m_members.size());
            for (auto child = first; child != m_children.end(); ++child) {
                m_document.m_members.push_back({child->nameStart, child->nameSize, child->node});
            }
        }
        // Dropping these children restores the stack to the enclosing level's state.
        m_children.erase(first, m_children.end());
        m_levels.pop_back();
        return true;
    }

    // Where the value of the first levels lies: "music[0].measures".
    std::string Place(std::size_t levels) const {
        std::string text;
        for (std::size_t at = 0; at < levels; ++at) {
            const Level& level = m_levels[at];
            // An array level is named by its last element's index and an object level by its last
            // key, with dots between names except at the start.
            if (m_document.m_nodes[level.node].kind == Kind::Array) {
                text += '[';
                text += std::to_string(level.count - 1);
                text += ']';
            } else {
                text += (text.empty() ? "" : ".");
                text += m_document.Name(level.nameStart, level.nameSize);
            }
        }
        return text;
    }

    ParsedJson& m_document;
    std::vector<Level> m_levels;
    std::vector<Child> m_children;
};

std::optional<ParsedJson> ParsedJson::Read(std::istream& stream, std::string& error) {
    // Plain text is read the quick way; any other, or a fault, is read again from where it started by the
    // library's parser, which gives its verdict and its words.
    if (std::streambuf* source = stream.rdbuf()) {
        // A buffer that cannot report its position (-1) skips the quick way, since it could not be
        // rewound.
        const auto start = source->pubseekoff(0, std::ios::cur, std::ios::in);
        if (start != std::streambuf::pos_type(std::streambuf::off_type(-1))) {
            ParsedJson document;
            JsonBuilder builder(document);
            // On failure this document is discarded, and a new one is built below from the rewound
            // text.
            if (platform::json_input::scanPlainEvents(*source, builder)) {
                return document;
            }
            // Rewinding must land exactly on the saved position; otherwise the parser would see
            // only the rest of the text.
            if (source->pubseekpos(start, std::ios::in) != start) {
                error = "not JSON: the text cannot be read again";
                return std::nullopt;
            }
        }
    }
    ParsedJson document;
    JsonBuilder builder(document);
    if (!platform::json_input::parseEvents(stream, builder, error)) {
        return std::nullopt;
    }
    return document;
}

// The object's node number is folded into the starting value, so one name in two objects lands in
// different slots. Each byte is XORed in and then multiplied. The closing shifts and multiply mix
// the high bits into the low bits that the slot mask keeps.
std::uint32_t ParsedJson::HashOf(std::uint32_t object, std::string_view name) {
    std::uint32_t hash = 2166136261u ^ (object * 0x9E3779B9u);
    for (const char c : name) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    }
    hash ^= hash >> 16;
    hash *= 0x85EBCA6Bu;
    hash ^= hash >> 13;
    return hash;
}

// Linear probing from hash & mask; the mask works because the slot count is a power of two. The
// loop ends because Index keeps at most half the slots used, so an empty slot is always reached.
// The stored hash is compared first, so names are compared only on a full hash match. At least one
// slot must exist.
std::size_t ParsedJson::SlotOf(std::uint32_t object, std::string_view name, std::uint32_t hash) const {
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
        const Slot& slot = m_slots[at];
        if (slot.object == kNoObject ||
            (slot.hash == hash && slot.object == object && Name(slot.nameStart, slot.nameSize) == name)) {
            return at;
        }
    }
}

bool ParsedJson::Index(std::uint32_t object, std::uint32_t nameStart, std::uint32_t nameSize,
                       std::uint32_t ordinal) {
    // After this member is added, at most half the slots may be used. The first call finds no
    // slots and makes 64. With 64 slots, the 32nd member fits (2 × 32 = 64) and the 33rd doubles
    // the table to 128.
    if (2 * (m_indexed + 1) > m_slots.size()) {
        std::vector<Slot> old(std::max<std::size_t>(64, 2 * m_slots.size()));
        // Now old holds the previous slots and m_slots the empty larger table. Each used slot is
        // placed again by its stored hash, which does not depend on the table size.
        old.swap(m_slots);
        for (const Slot& slot : old) {
            if (slot.object != kNoObject) {
                m_slots[SlotOf(slot.object, Name(slot.nameStart, slot.nameSize), slot.hash)] = slot;
            }
        }
    }
    const std::string_view name = Name(nameStart, nameSize);
    const std::uint32_t hash = HashOf(object, name);
    Slot& slot = m_slots[SlotOf(object, name, hash)];
    // An occupied slot here holds a member of the same object and name, so the index is left
    // unchanged.
    if (slot.object != kNoObject) {
        return false;
    }
    slot = {.hash = hash, .object = object, .nameStart = nameStart, .nameSize = nameSize, .ordinal = ordinal};
    ++m_indexed;
    return true;
}

bool JsonValue::IsNull() const {
    return m_document->m_nodes[m_node].kind == ParsedJson::Kind::Null;
}

bool JsonValue::IsObject() const {
    return m_document->m_nodes[m_node].kind == ParsedJson::Kind::Object;
}

bool JsonValue::IsArray() const {
    return m_document->m_nodes[m_node].kind == ParsedJson::Kind::Array;
}

bool JsonValue::IsString() const {
    return m_document->m_nodes[m_node].kind == ParsedJson::Kind::String;
}

bool JsonValue::IsBoolean() const {
    return m_document->m_nodes[m_node].kind == ParsedJson::Kind::Boolean;
}

bool JsonValue::IsTrue() const {
    // False for any value that is not a boolean.
    return IsBoolean() && m_document->m_nodes[m_node].integer != 0;
}

bool JsonValue::IsInteger() const {
    const ParsedJson::Kind kind = m_document->m_nodes[m_node].kind;
    // Both signed and unsigned integers count.
    return kind == ParsedJson::Kind::Integer || kind == ParsedJson::Kind::Unsigned;
}

std::size_t JsonValue::Size() const {
    return IsObject() || IsArray() ? m_document->m_nodes[m_node].size : 0;
}

JsonValue JsonValue::operator[](std::size_t index) const {
    // Not bounds-checked: the value must be an array and index below Size. first is the array's
    // start in m_elements.
    return {*m_document, m_document->m_elements[m_document->m_nodes[m_node].first + index]};
}

JsonMembers JsonValue::Members() const {
    const ParsedJson::Node& node = m_document->m_nodes[m_node];
    // Any value other than an object gives an empty range.
    return IsObject() ? JsonMembers(*m_document, node.first, node.size) : JsonMembers(*m_document, 0, 0);
}

std::optional<JsonValue> JsonValue::Find(std::string_view name) const {
    // No slots exist until some member has been indexed, and SlotOf needs at least one.
    if (!IsObject() || m_document->m_slots.empty()) {
        return std::nullopt;
    }
    const ParsedJson::Slot& slot =
        m_document->m_slots[m_document->SlotOf(m_node, name, ParsedJson::HashOf(m_node, name))];
    // Probing stopped at an empty slot, so the object has no member of that name.
    if (slot.object == ParsedJson::kNoObject) {
        return std::nullopt;
    }
    // The ordinal is the member's place among its object's members, so adding it to the object's
    // first index gives its Member record.
    return JsonValue(*m_document,
                     m_document->m_members[m_document->m_nodes[m_node].first + slot.ordinal].value);
}

std::string_view JsonValue::Text() const {
    const ParsedJson::Node& node = m_document->m_nodes[m_node];
    return IsString() ? m_document->Name(node.first, node.size) : std::string_view();
}

std::optional<std::int64_t> JsonValue::IntegerIn(std::int64_t min, std::int64_t max) const {
    const ParsedJson::Node& node = m_document->m_nodes[m_node];
    // Compared as unsigned against max. With a non-negative max, a value above INT64_MAX, whose
    // stored bits read as negative, is refused. Reals and any non-integer kind give nothing.
    if (node.kind == ParsedJson::Kind::Unsigned) {
        const auto value = static_cast<std::uint64_t>(node.integer);
        const bool inRange =
            value <= static_cast<std::uint64_t>(max) && static_cast<std::int64_t>(value) >= min;
        return inRange ? std::optional(static_cast<std::int64_t>(value)) : std::nullopt;
    }
    const bool inRange = node.kind == ParsedJson::Kind::Integer && node.integer >= min && node.integer <= max;
    return inRange ? std::optional(node.integer) : std::nullopt;
}

JsonMember JsonMembers::Iterator::operator*() const {
    const ParsedJson::Member& member = m_document->m_members[m_at];
    // The name is a view into the document's shared text.
    return {m_document->Name(member.nameStart, member.nameSize), JsonValue(*m_document, member.value)};
}

}  // namespace fxengine
