#include "ScoreRecordsWriter.h"

#include <algorithm>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "FileTags.h"
#include "RawTexts.h"
#include "RecordTypes.h"
#include "ScoreFormat.h"
#include "StructJson.h"
#include "platform/HexText.h"

namespace fxengine {
namespace {

Json IdToJson(IdForm form, const RecordKey& key) {
    const IdFormTraits traits = TraitsOf(form);
    Json id = Json::object();
    id[IdNumberName(form)] = key.number;
    if (traits.hasSecondNumber) {
        id[kIdSecondName] = key.second;
    }
    if (traits.hasInci) {
        id[kIdInciName] = key.inci;
    }
    return id;
}

// A raw text as UTF-8 when its bytes are a 0-terminated UTF-16 text that reads back to the same bytes;
// nothing for any other record.
std::optional<std::string> FileTextOf(EXTAG tag, const RecordBytes& bytes) {
    if (IdFormOf(tag) != IdForm::RawText) {
        return std::nullopt;
    }
    return RawTextUtf8(bytes);
}

// What the record holds as what differs from before (nullptr: a record before lacks): the members after
// its tag and id.
Json ChangeOf(EXTAG tag, const RecordBytes& bytes, const RecordBytes* before) {
    Json change = Json::object();
    if (auto text = FileTextOf(tag, bytes)) {
        change["text"] = std::move(*text);
        return change;
    }
    if (const StructLayout* layout = LayoutForRecord(tag, bytes.size())) {
        const RecordBytes zero(bytes.size());
        Json fields =
            StructChangesToJson(*layout, bytes, before && before->size() == bytes.size() ? *before : zero);
        // A new record of zeros names no field; so would bytes the struct's fields do not cover.
        if (!fields.empty() || !before) {
            change["struct"] = layout->name;
            change["fields"] = std::move(fields);
            return change;
        }
    }
    change["hex"] = platform::hex_text::digits(bytes);
    return change;
}

Json Deleted() {
    return Json{{"deleted", true}};
}

// A record alone: its tag, its id, its change.
Json SingleLine(EXTAG tag, const RecordKey& key, const Json& change) {
    Json record{{"tag", TagFileText(tag)}, {"id", IdToJson(IdFormOf(tag), key)}};
    record.update(change);
    return record;
}

// Records of one tag with the same change: the tag, the change, the ids.
Json SharedLine(EXTAG tag, const Json& change, std::span<const RecordKey> keys) {
    Json record{{"tag", TagFileText(tag)}};
    record.update(change);
    Json ids = Json::array();
    for (const RecordKey& key : keys) {
        ids.push_back(CompactId(IdFormOf(tag), key));
    }
    record["ids"] = std::move(ids);
    return record;
}

// The changes of one tag, gathered so that those written the same share lines.
class TagChanges {
public:
    explicit TagChanges(const std::function<bool(const Json&)>& put) : m_put(put) {}

    // The record's change (bytes null: deleted; was null: new). Hands on the changes gathered once the tag
    // is another; false once put answered false.
    bool Add(EXTAG tag, const RecordKey& key, const RecordBytes* bytes, const RecordBytes* was) {
        if (tag != m_tag && !Flush()) {
            return false;
        }
        m_tag = tag;
        // The same bytes over the same bytes make the same change, which is then not made again.
        const auto [same, fresh] = m_groupOfBytes.try_emplace(BytesPair{bytes, was}, m_groups.size());
        if (fresh) {
            Json change = bytes ? ChangeOf(tag, *bytes, was) : Deleted();
            const auto [found, added] = m_groupOf.try_emplace(change.dump(), m_groups.size());
            if (added) {
                m_groups.push_back({std::move(change), {}});
            }
            same->second = found->second;
        }
        m_groups[same->second].keys.push_back(key);
        return true;
    }

    // Hands on the changes gathered, each group in the place of its first record.
    bool Flush() {
        bool putting = true;
        for (auto group = m_groups.begin(); putting && group != m_groups.end(); ++group) {
            const std::span<const RecordKey> keys = group->keys;
            if (keys.size() == 1) {
                putting = m_put(SingleLine(m_tag, keys.front(), group->change));
            }
            for (std::size_t first = 0; putting && keys.size() > 1 && first < keys.size();
                 first += kIdsPerSharedLine) {
                putting = m_put(
                    SharedLine(m_tag, group->change,
                               keys.subspan(first).first(std::min(kIdsPerSharedLine, keys.size() - first))));
            }
        }
        m_groups.clear();
        m_groupOf.clear();
        m_groupOfBytes.clear();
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
        Json change;
        std::vector<RecordKey> keys;
    };

    const std::function<bool(const Json&)>& m_put;
    EXTAG m_tag = 0;
    std::vector<Group> m_groups;
    std::unordered_map<std::string, std::size_t> m_groupOf;  // by the change's text
    std::unordered_map<BytesPair, std::size_t, BytesPairHash> m_groupOfBytes;
};

}  // namespace

Json CompactId(IdForm form, const RecordKey& key) {
    const IdFormTraits traits = TraitsOf(form);
    if (!traits.hasSecondNumber && !(traits.hasInci && key.inci != 0)) {
        return key.number;
    }
    Json words = Json::array({key.number});
    if (traits.hasSecondNumber) {
        words.push_back(key.second);
    }
    if (traits.hasInci && key.inci != 0) {
        words.push_back(key.inci);
    }
    return words;
}

void PutRecordChanges(const RecordStore& document, const RecordStore& before, RecordLines lines,
                      const std::function<bool(const Json&)>& put) {
    TagChanges shared(put);
    bool putting = true;
    // Records the two stores share are skipped unread.
    document.ForEachDifference(
        before, [&](EXTAG tag, const RecordKey& key, const RecordBytes* bytes, const RecordBytes* was) {
            if (!putting) {
                return;
            }
            putting = lines == RecordLines::Shared
                          ? shared.Add(tag, key, bytes, was)
                          : put(SingleLine(tag, key, bytes ? ChangeOf(tag, *bytes, was) : Deleted()));
        });
    if (putting && lines == RecordLines::Shared) {
        shared.Flush();
    }
}

}  // namespace fxengine
