#include "ScoreRecordsWriter.h"

#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "FileTags.h"
#include "RawTexts.h"
#include "RecordTypes.h"
#include "ScoreFormat.h"
#include "StructJson.h"
#include "platform/HexText.h"

namespace fxengine {
namespace {

struct Listed {
    EXTAG tag;
    RecordKey key;  // the store hands out keys as values
    const RecordBytes* bytes;
    bool operator<(const Listed& other) const { return std::tie(tag, key) < std::tie(other.tag, other.key); }
};

std::vector<Listed> ListOf(const RecordStore& records) {
    std::vector<Listed> list;
    records.ForEach([&list](EXTAG tag, const RecordKey& key, const RecordBytes& bytes) {
        list.push_back({tag, key, &bytes});
    });
    return list;
}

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

Json Named(EXTAG tag, const RecordKey& key) {
    return Json{{"tag", TagFileText(tag)}, {"id", IdToJson(IdFormOf(tag), key)}};
}

// A raw text as UTF-8 when its bytes are a 0-terminated UTF-16 text that reads back to the same bytes;
// nothing for any other record.
std::optional<std::string> FileTextOf(EXTAG tag, const RecordBytes& bytes) {
    if (IdFormOf(tag) != IdForm::RawText) {
        return std::nullopt;
    }
    return RawTextUtf8(bytes);
}

// The record as what differs from before (nullptr: a record before lacks).
Json ChangedRecord(EXTAG tag, const RecordKey& key, const RecordBytes& bytes, const RecordBytes* before) {
    Json record = Named(tag, key);
    if (auto text = FileTextOf(tag, bytes)) {
        record["text"] = std::move(*text);
        return record;
    }
    if (const StructLayout* layout = LayoutForRecord(tag, bytes.size())) {
        const RecordBytes zero(bytes.size());
        Json fields =
            StructChangesToJson(*layout, bytes, before && before->size() == bytes.size() ? *before : zero);
        // A new record of zeros names no field; so would bytes the struct's fields do not cover.
        if (!fields.empty() || !before) {
            record["struct"] = layout->name;
            record["fields"] = std::move(fields);
            return record;
        }
    }
    record["hex"] = platform::hex_text::digits(bytes);
    return record;
}

}  // namespace

void PutRecordChanges(const RecordStore& document, const RecordStore& before,
                      const std::function<bool(const Json&)>& put) {
    const std::vector<Listed> own = ListOf(document);
    const std::vector<Listed> read = ListOf(before);
    auto at = own.begin();
    auto was = read.begin();
    bool putting = true;
    while (putting && (at != own.end() || was != read.end())) {
        if (was == read.end() || (at != own.end() && *at < *was)) {
            putting = put(ChangedRecord(at->tag, at->key, *at->bytes, nullptr));
            ++at;
        } else if (at == own.end() || *was < *at) {
            Json deleted = Named(was->tag, was->key);
            deleted["deleted"] = true;
            putting = put(deleted);
            ++was;
        } else {
            if (*at->bytes != *was->bytes) {
                putting = put(ChangedRecord(at->tag, at->key, *at->bytes, was->bytes));
            }
            ++at;
            ++was;
        }
    }
}

}  // namespace fxengine
