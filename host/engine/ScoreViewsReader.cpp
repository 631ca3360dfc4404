#include "ScoreViewsReader.h"

#include <cstdint>

#include "Engine.h"
#include "ScoreFormat.h"
#include "ScoreRecordsReader.h"
#include "Views.h"

namespace fxengine {
namespace {

constexpr std::int64_t kLastPart = 0x7FFF;

bool ReadView(JsonValue value, const JsonPlace& place, JsonReader& reader, DocumentContent& content) {
    if (!reader.IsObject(value, place) || !reader.OnlyMembers(value, place, {"part", "records"})) {
        return false;
    }
    const auto part = reader.Required(value, place, "part");
    const auto id = part ? reader.Integer(*part, MemberPlace(place, "part"), 1, kLastPart) : std::nullopt;
    const auto records = id ? reader.Required(value, place, "records") : std::nullopt;
    if (!records) {
        return false;
    }
    const auto found = content.views.find(static_cast<twobyte>(*id));
    if (found == content.views.end()) {
        return reader.Fail(MemberPlace(place, "part"), "no part " + std::to_string(*id) + " is defined");
    }
    return ReadRecordChanges(*records, reader, found->second);
}

}  // namespace

bool ReadViewChanges(JsonValue value, JsonReader& reader, DocumentContent& content) {
    if (!reader.IsArray(value, "views", scorelimits::kListed)) {
        return false;
    }
    LayOutParts(content, TheEngine().layout);
    for (std::size_t index = 0; index < value.Size(); ++index) {
        if (!ReadView(value[index], ElementPlace("views", index), reader, content)) {
            return false;
        }
    }
    return true;
}

}  // namespace fxengine
