/*
 * Reads and writes metatools, records under one tag keyed by a number from 1 to kLastKey. The
 * reader takes an array of objects: a key, exactly one of "text" or "shape" holding the
 * definition, and optional settings for the record's other fields. The writer lists each record in
 * that form and saves it in the base unchanged. Settings hold only the fields that differ from
 * what key and definition alone produce, so reading the list back rebuilds the same bytes.
 */
#include <optional>
#include <set>
#include <string>

#include "FXRecords.h"
#include "RecordFields.h"
#include "ScoreExpressionMembers.h"
#include "ScoreFormat.h"
#include "StructJson.h"

namespace fxengine {
namespace {

constexpr const char* kKey = "key";
constexpr const char* kText = "text";
constexpr const char* kShape = "shape";
constexpr const char* kSettings = "settings";
constexpr EXTAG kMetatoolTag = 'ot&d';
// Keys a file names: the record numbers the host hands out.
constexpr std::int64_t kLastKey = 0xFFFD;

bool ReadOne(JsonValue value, const JsonPlace& place, JsonReader& reader, std::set<std::int64_t>& seen,
             RecordStore& records) {
    if (!reader.IsObject(value, place) ||
        !reader.OnlyMembers(value, place, {kKey, kText, kShape, kSettings})) {
        return false;
    }
    const auto keyValue = reader.Required(value, place, kKey);
    // The key must lie in 1 through kLastKey; a missing or out-of-range key has already been
    // reported.
    const auto number =
        keyValue ? reader.Integer(*keyValue, MemberPlace(place, kKey), 1, kLastKey) : std::nullopt;
    if (!number) {
        return false;
    }
    RecordKey key{.number = static_cast<std::uint32_t>(*number)};
    // A key is refused when it repeats within the array or when the records already hold a
    // metatool with it.
    if (!seen.insert(*number).second || records.Find(kMetatoolTag, key)) {
        return reader.Fail(MemberPlace(place, kKey),
                           "metatool " + std::to_string(*number) + " is given already");
    }
    const auto text = JsonReader::Optional(value, kText);
    const auto shape = JsonReader::Optional(value, kShape);
    // Having both members or neither fails, so exactly one of them sets the definition and the
    // kind.
    if (text.has_value() == shape.has_value()) {
        return reader.Fail(place, "expected either \"text\" or \"shape\"");
    }
    const auto definition = reader.Integer(text ? *text : *shape, MemberPlace(place, text ? kText : kShape),
                                           INT16_MIN, INT16_MAX);
    if (!definition) {
        return false;
    }
    EDTMetaTool tool{};
    tool.definition = static_cast<twobyte>(*definition);
    tool.textOrShape = text ? 1 : 0;
    // Settings are applied as changes over these bytes, so fields they leave out stay zero and
    // definition and kind stay as given.
    RecordBytes bytes = RecordBytesOf(tool);
    if (const auto settings = JsonReader::Optional(value, kSettings)) {
        const JsonPlace settingsPlace = MemberPlace(place, kSettings);
        if (!reader.IsObject(*settings, settingsPlace)) {
            return false;
        }
        // The definition comes only from "text" or "shape", so giving it again in the settings is
        // refused.
        if (JsonReader::Optional(*settings, "definition")) {
            return reader.Fail(settingsPlace, "\"definition\" is given outside the settings");
        }
        if (!StructChangesFromJson(LayoutOf<EDTMetaTool>(), *settings, settingsPlace, reader, bytes)) {
            return false;
        }
        // Settings may set textOrShape to another value, but it must still agree with the member
        // given: for example 2 passes for a text metatool, 0 does not.
        if ((ReadRecord<EDTMetaTool>(bytes).textOrShape != 0) != text.has_value()) {
            return reader.Fail(settingsPlace, text ? "a text metatool's \"textOrShape\" is not 0"
                                                   : "a shape metatool's \"textOrShape\" is 0");
        }
    }
    // The result of saving is the result of reading this metatool.
    return records.Save(kMetatoolTag, key, std::move(bytes));
}

}  // namespace

bool ReadMetatools(JsonValue value, const JsonPlace& place, JsonReader& reader, RecordStore& records) {
    if (!reader.IsArray(value, place, scorelimits::kListed)) {
        return false;
    }
    std::set<std::int64_t> seen;
    for (std::size_t index = 0; index < value.Size(); ++index) {
        if (!ReadOne(value[index], ElementPlace(place, index), reader, seen, records)) {
            return false;
        }
    }
    return true;
}

Json MetatoolsToWrite(const RecordStore& records, RecordStore& base) {
    Json listed = Json::array();
    records.ForEachFrom(kMetatoolTag, {}, [&](const RecordKey& key, const RecordBytes& bytes) {
        // Records not keyed by number alone, out of the key range, or not the size of EDTMetaTool
        // are skipped, and they are neither listed nor saved in the base.
        if (key.inci != 0 || key.second != 0 || key.number < 1 || key.number > kLastKey ||
            bytes.size() != sizeof(EDTMetaTool)) {
            return true;
        }
        const auto tool = ReadRecord<EDTMetaTool>(bytes);
        const bool text = tool.textOrShape != 0;
        // This is the record the reader builds from key and definition alone; a textOrShape of 2
        // differs from the 1 here, so it goes into the settings and is read back unchanged.
        EDTMetaTool made{};
        made.definition = tool.definition;
        made.textOrShape = text ? 1 : 0;
        Json element = Json::object();
        element[kKey] = key.number;
        element[text ? kText : kShape] = tool.definition;
        if (Json settings = StructChangesToJson(LayoutOf<EDTMetaTool>(), bytes, RecordBytesOf(made));
            !settings.empty()) {
            element[kSettings] = std::move(settings);
        }
        listed.push_back(std::move(element));
        RecordKey same = key;
        // The base gets the record's own bytes, so it matches what reading the element gives.
        base.Save(kMetatoolTag, same, bytes);
        return true;
    });
    return listed;
}

}  // namespace fxengine
