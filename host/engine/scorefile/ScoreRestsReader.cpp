/*
 * Reads the "rests" array of a score file into multimeasure rest records, one record per element,
 * keyed by the rest's first measure. ReadRests checks that the section is an array and walks it in
 * order. It hands each element to ReadRest together with one set of first measures shared across
 * the whole list. ReadRest checks the object, parses its span, lays any named settings over zeroed
 * bytes, derives the end from the span and saves the record. The first failure stops reading, and
 * records saved for earlier elements stay in place.
 */
#include "ScoreRestsReader.h"

#include <cstring>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "FXRecords.h"
#include "MeasureSpanText.h"
#include "ScoreFormat.h"
#include "ScoreRests.h"
#include "StructJson.h"

namespace fxengine {
namespace {

using namespace scorerests;

bool ReadRest(JsonValue value, const JsonPlace& place, JsonReader& reader, std::set<std::int64_t>& firsts,
              RecordStore& records) {
    if (!reader.IsObject(value, place) || !reader.OnlyMembers(value, place, {kMeasures, kSettings})) {
        return false;
    }
    const auto measures = reader.Required(value, place, kMeasures);
    const JsonPlace measuresPlace = MemberPlace(place, kMeasures);
    // A missing "measures" member also leaves text empty, so the single check below covers both
    // failures.
    const auto text = measures ? reader.String(*measures, measuresPlace, scorelimits::kName) : std::nullopt;
    if (!text) {
        return false;
    }
    const auto span = ParseMeasureSpan(*text);
    // "5-7" passes, while "0-3", "7-5" and any last measure past kLastMeasure are refused, because
    // the stored end is last + 1 and must still fit the field.
    if (!span || span->first < 1 || span->last < span->first || span->last > kLastMeasure) {
        return reader.Fail(measuresPlace, "expected \"first-last\" with 1 <= first <= last <= " +
                                              std::to_string(kLastMeasure));
    }
    // The first measure is the record key, so a second rest starting at the same measure would
    // overwrite the first one; insert answering false catches that.
    if (!firsts.insert(span->first).second) {
        return reader.Fail(measuresPlace,
                           "a rest starts at measure " + std::to_string(span->first) + " already");
    }
    // Bytes start at the rest's size in zeros, so any field the settings leave out stays 0, which
    // matches the zero baseline the writer compares against.
    RecordBytes bytes(sizeof(EDTMultimeasureRest));
    if (const auto settings = JsonReader::Optional(value, kSettings)) {
        const JsonPlace settingsPlace = MemberPlace(place, kSettings);
        if (!reader.IsObject(*settings, settingsPlace)) {
            return false;
        }
        // The end always comes from "measures", so a second source in settings that could
        // contradict it is refused.
        if (JsonReader::Optional(*settings, kEndField)) {
            return reader.Fail(settingsPlace, "the end is given by \"measures\"");
        }
        if (!StructChangesFromJson(LayoutOf<EDTMultimeasureRest>(), *settings, settingsPlace, reader,
                                   bytes)) {
            return false;
        }
    }
    // endMeasure holds the measure after the last one, so "5-7" stores 8; it is set after the
    // settings so that nothing can override it.
    EDTMultimeasureRest rest{};
    std::memcpy(&rest, bytes.data(), sizeof rest);
    rest.endMeasure = static_cast<utwobyte>(span->last + 1);
    std::memcpy(bytes.data(), &rest, sizeof rest);
    RecordKey key{static_cast<std::uint32_t>(span->first), 0, 0};
    records.Save(EDTMultimeasureRest_TAG, key, std::move(bytes));
    return true;
}

}  // namespace

bool ReadRests(JsonValue value, JsonReader& reader, DocumentContent& content) {
    if (!reader.IsArray(value, kSection, scorelimits::kListed)) {
        return false;
    }
    std::set<std::int64_t> firsts;
    for (std::size_t index = 0; index < value.Size(); ++index) {
        if (!ReadRest(value[index], ElementPlace(kSection, index), reader, firsts, content.records)) {
            return false;
        }
    }
    return true;
}

}  // namespace fxengine
