#include "ScoreRecordsWriter.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "FileTags.h"
#include "Formatting.h"
#include "RawTexts.h"
#include "RecordTypes.h"
#include "ScoreFormat.h"
#include "StructJson.h"
#include "platform/HexText.h"

namespace fxengine {
namespace {

// The words of an id as a shared line lists it: the number, then cmper2 where the form has one and inci
// where it has one that is not 0.
struct IdWords {
    std::array<std::uint32_t, 3> words{};
    std::size_t count = 0;
};

IdWords CompactIdWords(IdForm form, const RecordKey& key) {
    const IdFormTraits traits = TraitsOf(form);
    IdWords id;
    id.words[id.count++] = key.number;
    if (traits.hasSecondNumber) {
        id.words[id.count++] = key.second;
    }
    if (traits.hasInci && key.inci != 0) {
        id.words[id.count++] = key.inci;
    }
    return id;
}

// The id as an object of its words by name: {"cmper": 1, "cmper2": 2, "inci": 0}.
void AppendId(IdForm form, const RecordKey& key, std::string& out) {
    const IdFormTraits traits = TraitsOf(form);
    out += '{';
    AppendMemberName(IdNumberName(form), out);
    AppendNumber(out, key.number);
    if (traits.hasSecondNumber) {
        out += ", ";
        AppendMemberName(kIdSecondName, out);
        AppendNumber(out, key.second);
    }
    if (traits.hasInci) {
        out += ", ";
        AppendMemberName(kIdInciName, out);
        AppendNumber(out, key.inci);
    }
    out += '}';
}

void AppendCompactId(IdForm form, const RecordKey& key, std::string& out) {
    const IdWords id = CompactIdWords(form, key);
    if (id.count == 1) {
        AppendNumber(out, id.words[0]);
        return;
    }
    out += '[';
    for (std::size_t word = 0; word < id.count; ++word) {
        if (word > 0) {
            out += ", ";
        }
        AppendNumber(out, id.words[word]);
    }
    out += ']';
}

// A raw text as UTF-8 when its bytes are a 0-terminated UTF-16 text that reads back to the same bytes;
// nothing for any other record.
std::optional<std::string> FileTextOf(EXTAG tag, const RecordBytes& bytes) {
    if (IdFormOf(tag) != IdForm::RawText) {
        return std::nullopt;
    }
    return RawTextUtf8(bytes);
}

// What the record holds as what differs from before (bytes null: deleted; was null: a record before
// lacks), as the members after its tag and id on one line, without the braces around them.
std::string ChangeText(EXTAG tag, const RecordBytes* bytes, const RecordBytes* was) {
    std::string text;
    if (!bytes) {
        AppendMemberName("deleted", text);
        text += "true";
        return text;
    }
    if (auto raw = FileTextOf(tag, *bytes)) {
        AppendMemberName("text", text);
        AppendStringText(*raw, text);
        return text;
    }
    if (const StructLayout* layout = LayoutForRecord(tag, bytes->size())) {
        const RecordBytes zero(bytes->size());
        const Json fields =
            StructChangesToJson(*layout, *bytes, was && was->size() == bytes->size() ? *was : zero);
        // A new record of zeros names no field; so would bytes the struct's fields do not cover.
        if (!fields.empty() || !was) {
            AppendMemberName("struct", text);
            AppendStringText(layout->name, text);
            text += ", ";
            AppendMemberName("fields", text);
            AppendLineText(fields, text);
            return text;
        }
    }
    AppendMemberName("hex", text);
    AppendStringText(platform::hex_text::digits(*bytes), text);
    return text;
}

// The start of each line of a tag: {"tag": "TAG",
std::string LineStart(EXTAG tag) {
    std::string start = "{";
    AppendMemberName("tag", start);
    AppendStringText(TagFileText(tag), start);
    start += ", ";
    return start;
}

// A record alone: its tag, its id, its change.
void SingleLine(EXTAG tag, std::string_view start, const RecordKey& key, std::string_view change,
                std::string& line) {
    line = start;
    AppendMemberName("id", line);
    AppendId(IdFormOf(tag), key, line);
    line += ", ";
    line += change;
    line += '}';
}

// Records of one tag with the same change: the tag, the change, the ids.
void SharedLine(EXTAG tag, std::string_view start, std::string_view change, std::span<const RecordKey> keys,
                std::string& line) {
    const IdForm form = IdFormOf(tag);
    line = start;
    line += change;
    line += ", ";
    AppendMemberName("ids", line);
    line += '[';
    for (const RecordKey& key : keys) {
        if (&key != keys.data()) {
            line += ", ";
        }
        AppendCompactId(form, key, line);
    }
    line += "]}";
}

// The changes of one tag, gathered so that those written the same share lines.
class TagChanges {
public:
    explicit TagChanges(const RecordLinePut& put) : m_put(put) {}

    // The record's change (bytes null: deleted; was null: new). Hands on the changes gathered once the tag
    // is another; false once put answered false.
    bool Add(EXTAG tag, const RecordKey& key, const RecordBytes* bytes, const RecordBytes* was) {
        if (tag != m_tag && !Flush()) {
            return false;
        }
        if (tag != m_tag || m_start.empty()) {
            m_tag = tag;
            m_start = LineStart(tag);
        }
        m_groups[RecentGroupOf(tag, BytesPair{bytes, was})].keys.push_back(key);
        return true;
    }

    // Hands on the changes gathered, each group in the place of its first record.
    bool Flush() {
        bool putting = true;
        for (auto group = m_groups.begin(); putting && group != m_groups.end(); ++group) {
            const std::span<const RecordKey> keys = group->keys;
            if (keys.size() == 1) {
                SingleLine(m_tag, m_start, keys.front(), group->change, m_line);
                putting = m_put(m_line);
            }
            for (std::size_t first = 0; putting && keys.size() > 1 && first < keys.size();
                 first += kIdsPerSharedLine) {
                SharedLine(m_tag, m_start, group->change,
                           keys.subspan(first).first(std::min(kIdsPerSharedLine, keys.size() - first)),
                           m_line);
                putting = m_put(m_line);
            }
        }
        m_groups.clear();
        m_groupOf.clear();
        m_groupOfBytes.clear();
        m_recentCount = 0;
        return putting;
    }

private:
    // The record's bytes and the bytes before, each there or not (null), compared by their contents; the
    // bytes are the stores', which outlive the gathering.
    struct BytesPair {
        const RecordBytes* bytes;
        const RecordBytes* was;

        static bool Same(const RecordBytes* one, const RecordBytes* other) {
            return one == other || (one && other && *one == *other);
        }
        bool operator==(const BytesPair& other) const {
            return Same(bytes, other.bytes) && Same(was, other.was);
        }
    };
    struct BytesPairHash {
        static std::size_t Of(const RecordBytes* part) {
            return part ? std::hash<std::string_view>()(
                              std::string_view(reinterpret_cast<const char*>(part->data()), part->size()))
                        : std::size_t{0x9E3779B97F4A7C15u};
        }
        std::size_t operator()(const BytesPair& pair) const { return Of(pair.bytes) * 31 + Of(pair.was); }
    };

    struct Group {
        std::string change;
        std::vector<RecordKey> keys;
    };
    struct RecentPair {
        BytesPair pair;
        std::size_t group;
    };

    // The group of the change the bytes make over the bytes before: the same bytes over the same bytes make
    // the same change, which is then not made again.
    std::size_t GroupOf(EXTAG tag, const BytesPair& pair) {
        const auto [same, fresh] = m_groupOfBytes.try_emplace(pair, m_groups.size());
        if (fresh) {
            std::string change = ChangeText(tag, pair.bytes, pair.was);
            const auto [found, added] = m_groupOf.try_emplace(change, m_groups.size());
            if (added) {
                m_groups.push_back({std::move(change), {}});
            }
            same->second = found->second;
        }
        return same->second;
    }

    // Records in key order often repeat the changes of the few before: those bytes are compared first, the
    // newest first, and only bytes not among them are hashed.
    std::size_t RecentGroupOf(EXTAG tag, const BytesPair& pair) {
        for (std::size_t back = 0; back < m_recentCount; ++back) {
            const RecentPair& known = m_recent[(m_newest + m_recent.size() - back) % m_recent.size()];
            if (known.pair == pair) {
                return known.group;
            }
        }
        m_newest = (m_newest + 1) % m_recent.size();
        m_recent[m_newest] = {pair, GroupOf(tag, pair)};
        m_recentCount = std::min(m_recentCount + 1, m_recent.size());
        return m_recent[m_newest].group;
    }

    const RecordLinePut& m_put;
    EXTAG m_tag = 0;
    std::string m_start;  // of the tag's lines
    std::string m_line;
    std::vector<Group> m_groups;
    std::unordered_map<std::string, std::size_t> m_groupOf;  // by the change's text
    std::unordered_map<BytesPair, std::size_t, BytesPairHash> m_groupOfBytes;
    std::array<RecentPair, 4> m_recent{};  // a ring, the newest at m_newest
    std::size_t m_newest = 0;
    std::size_t m_recentCount = 0;
};

}  // namespace

Json CompactId(IdForm form, const RecordKey& key) {
    const IdWords id = CompactIdWords(form, key);
    if (id.count == 1) {
        return id.words[0];
    }
    Json words = Json::array();
    for (std::size_t word = 0; word < id.count; ++word) {
        words.push_back(id.words[word]);
    }
    return words;
}

void PutRecordChanges(const RecordStore& document, const RecordStore& before, RecordLines lines,
                      const RecordLinePut& put) {
    TagChanges shared(put);
    bool putting = true;
    std::string line;
    // Records the two stores share are skipped unread.
    document.ForEachDifference(
        before, [&](EXTAG tag, const RecordKey& key, const RecordBytes* bytes, const RecordBytes* was) {
            if (!putting) {
                return;
            }
            if (lines == RecordLines::Shared) {
                putting = shared.Add(tag, key, bytes, was);
                return;
            }
            SingleLine(tag, LineStart(tag), key, ChangeText(tag, bytes, was), line);
            putting = put(line);
        });
    if (putting && lines == RecordLines::Shared) {
        shared.Flush();
    }
}

}  // namespace fxengine
