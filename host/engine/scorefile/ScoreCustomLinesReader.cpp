/*
 * Reads the custom line list of a smart-shape section into records, one definition per element,
 * and stops at the first element that fails. Each definition starts as a zeroed struct. Its texts
 * become new raw text records, whose numbers fill textNumbers in the listed places. The settings
 * then change the other fields over those bytes before the record is saved under its number.
 */
#include "ScoreCustomLinesReader.h"

#include <string>

#include "FXRecords.h"
#include "RawTexts.h"
#include "RecordFields.h"
#include "ScoreFormat.h"
#include "ScoreSmartShapes.h"
#include "StructJson.h"
#include "platform/TextEncoding.h"

namespace fxengine {
namespace {

using namespace scoresmartshapes;

// textNumbers has five places, so the texts array may hold at most five elements.
constexpr std::size_t kTextCount = 5;

bool ReadTexts(JsonValue value, const JsonPlace& place, JsonReader& reader, RecordStore& records,
               EDTCustomLineDefinition2012& line) {
    if (!reader.IsArray(value, place, kTextCount)) {
        return false;
    }
    for (std::size_t index = 0; index < value.Size(); ++index) {
        const JsonPlace textPlace = ElementPlace(place, index);
        // A null leaves its place at 0, meaning no text.
        if (value[index].IsNull()) {
            continue;
        }
        const auto text = reader.String(value[index], textPlace, scorelimits::kTextBytes);
        if (!text) {
            return false;
        }
        // The UTF-8 string becomes the UTF-16 units a raw text stores.
        const auto units = platform::text::fromUtf8(*text);
        if (!units) {
            return reader.Fail(textPlace, "expected UTF-8 text");
        }
        RecordKey raw{.number = kUnassigned};
        // Create picks the next free raw text number. A number above kLastNumber would not fit the
        // signed 16-bit place, so that fails too.
        if (!records.Create(kLineTextTag, raw, RawTextBytes(*units)) || raw.number > kLastNumber) {
            return reader.Fail(textPlace, "no raw text number is left");
        }
        line.textNumbers[index] = static_cast<twobyte>(raw.number);
    }
    return true;
}

bool ReadLine(JsonValue value, const JsonPlace& place, JsonReader& reader, RecordStore& records) {
    if (!reader.IsObject(value, place) || !reader.OnlyMembers(value, place, {kNumber, kTexts, kSettings})) {
        return false;
    }
    const auto numberValue = reader.Required(value, place, kNumber);
    // A missing or out-of-range number has already been reported by Required or Integer.
    const auto number = numberValue
                            ? reader.Integer(*numberValue, MemberPlace(place, kNumber), 1, kLastNumber)
                            : std::nullopt;
    if (!number) {
        return false;
    }
    RecordKey key{.number = static_cast<std::uint32_t>(*number)};
    // A second element with the same number fails instead of overwriting the first.
    if (records.Find(EDTCustomLineDefinition2012_TAG, key)) {
        return reader.Fail(MemberPlace(place, kNumber),
                           "custom line " + std::to_string(*number) + " is given already");
    }
    EDTCustomLineDefinition2012 line{};
    if (const auto texts = JsonReader::Optional(value, kTexts);
        texts && !ReadTexts(*texts, MemberPlace(place, kTexts), reader, records, line)) {
        return false;
    }
    RecordBytes bytes = RecordBytesOf(line);
    if (const auto settings = JsonReader::Optional(value, kSettings)) {
        const JsonPlace settingsPlace = MemberPlace(place, kSettings);
        if (!reader.IsObject(*settings, settingsPlace)) {
            return false;
        }
        // Text numbers come only from "texts", so settings that name them are refused.
        if (JsonReader::Optional(*settings, "textNumbers")) {
            return reader.Fail(settingsPlace, "\"textNumbers\" is given outside the settings");
        }
        if (!StructChangesFromJson(LayoutOf<EDTCustomLineDefinition2012>(), *settings, settingsPlace, reader,
                                   bytes)) {
            return false;
        }
    }
    return records.Save(EDTCustomLineDefinition2012_TAG, key, std::move(bytes));
}

}  // namespace

bool ReadCustomLines(JsonValue value, const JsonPlace& place, JsonReader& reader, RecordStore& records) {
    // Elements are read in order, so raw texts are numbered in the order the file lists them.
    if (!reader.IsArray(value, place, scorelimits::kListed)) {
        return false;
    }
    for (std::size_t index = 0; index < value.Size(); ++index) {
        if (!ReadLine(value[index], ElementPlace(place, index), reader, records)) {
            return false;
        }
    }
    return true;
}

}  // namespace fxengine
