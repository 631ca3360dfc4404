#include "ScoreWriter.h"

#include <optional>
#include <string>

#include "FileTags.h"
#include "HexDigits.h"
#include "RawTexts.h"
#include "RecordTypes.h"
#include "ScoreFormat.h"
#include "StructJson.h"
#include "platform/TextEncoding.h"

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
    const std::u16string units = RawTextUnits(bytes);
    if (RawTextBytes(units) != bytes) {
        return std::nullopt;
    }
    // A lone surrogate has no UTF-8 form.
    return platform::text::toUtf8(units);
}

Json RecordToJson(EXTAG tag, const RecordKey& key, const RecordBytes& bytes) {
    Json record = Json::object();
    record["tag"] = TagFileText(tag);
    record["id"] = IdToJson(IdFormOf(tag), key);
    if (auto text = FileTextOf(tag, bytes)) {
        record["text"] = std::move(*text);
    } else if (const StructLayout* layout = LayoutForRecord(tag, bytes.size())) {
        record["struct"] = layout->name;
        record["fields"] = StructToJson(*layout, bytes);
    } else {
        record["hex"] = HexDigits(bytes);
    }
    return record;
}

// Packed fields are copied, never bound by reference.
Json PointToJson(const EMUSICPOINT& point) {
    return Json{{"instrumentList", point.instrumentList},
                {"slot", point.slot},
                {"measure", point.measure},
                {"position", TimeEdu32{point.position}}};
}

Json FramesToJson(const FrameStore& frames) {
    Json list = Json::array();
    const StructLayout& entryLayout = LayoutOf<EXENTRY>();
    frames.ForEach([&](const FrameKey& key, const Frame& frame) {
        Json entries = Json::array();
        for (const EXENTRY& entry : frame.entries) {
            entries.push_back(
                StructToJson(entryLayout, {reinterpret_cast<const std::uint8_t*>(&entry), sizeof entry}));
        }
        list.push_back(Json{{"staff", key.staff},
                            {"measure", key.measure},
                            {"layer", key.layer},
                            {"number", frame.number},
                            {"entries", std::move(entries)}});
    });
    return list;
}

}  // namespace

Json ScoreToJson(const Document& document) {
    const DocumentContent& content = document.Content();
    Json file = Json::object();
    file["format"] = kScoreFormat;
    file["version"] = kScoreVersion;
    file["name"] = document.Name();
    if (const auto& selection = document.Selection()) {
        file["selection"] =
            Json{{"start", PointToJson(selection->start)}, {"end", PointToJson(selection->end)}};
    }
    file["window"] = Json{{"pageView", content.window.pageView},
                          {"zoomPercent", content.window.zoomPercent},
                          {"pageShown", content.window.pageShown},
                          {"partShown", content.window.partShown}};
    Json fonts = Json::array();
    content.fonts.ForEach([&fonts](twobyte number, const std::string& name) {
        fonts.push_back(Json{{"number", number}, {"name", name}});
    });
    file["fonts"] = std::move(fonts);
    Json keys = Json::array();
    content.facts.ForEachKey([&keys](twobyte measure, twobyte key) {
        keys.push_back(Json{{"measure", measure},
                            {"sharps", static_cast<std::int8_t>(key & 0xFF)},
                            {"minor", (key >> 8) == 1}});
    });
    file["keys"] = std::move(keys);
    Json times = Json::array();
    content.facts.ForEachStaffTime([&times](twobyte staff, twobyte measure, const TimeSignature& time) {
        times.push_back(Json{
            {"staff", staff}, {"measure", measure}, {"beats", time.beats}, {"beatLength", time.beatLength}});
    });
    file["staffTimes"] = std::move(times);
    Json records = Json::array();
    content.records.ForEach([&records](EXTAG tag, const RecordKey& key, const RecordBytes& bytes) {
        records.push_back(RecordToJson(tag, key, bytes));
    });
    file["records"] = std::move(records);
    file["frames"] = FramesToJson(content.frames);
    return file;
}

}  // namespace fxengine
