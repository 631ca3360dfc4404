#include "ScoreViewsReader.h"

#include <cstdint>
#include <set>
#include <string>

#include "FXRecords.h"
#include "IdForm.h"
#include "ModelSettings.h"
#include "ScoreFormat.h"
#include "ScorePagesReader.h"
#include "ScoreRecordsReader.h"
#include "Views.h"

namespace fxengine {
namespace {

// The page texts a part shows hidden (or shown) where the score does not: each a page text's compact id.
bool ReadHides(JsonValue value, const JsonPlace& place, JsonReader& reader, DocumentContent& content,
               twobyte part, bool hidden, std::set<RecordKey>& listed) {
    if (!reader.IsArray(value, place, scorelimits::kRecords)) {
        return false;
    }
    const IdForm form = IdFormOf(EDTPageText_TAG);
    for (std::size_t index = 0; index < value.Size(); ++index) {
        const JsonPlace idPlace = ElementPlace(place, index);
        const auto key = ReadCompactId(value[index], idPlace, form, reader);
        if (!key) {
            return false;
        }
        if (!listed.insert(*key).second) {
            return reader.Fail(idPlace, "page text " + KeyText(form, *key) + " is listed twice");
        }
        if (!SetHideInPart(content, part, EDTPageText_TAG, *key, hidden)) {
            return reader.Fail(idPlace, "no page text " + KeyText(form, *key) + " is in the document");
        }
    }
    return true;
}

bool ReadView(JsonValue value, const JsonPlace& place, JsonReader& reader, DocumentContent& content,
              std::size_t& blankPagesLeft) {
    if (!reader.IsObject(value, place) ||
        !reader.OnlyMembers(value, place,
                            {"part", "pages", "records", "hiddenPageTexts", "shownPageTexts"})) {
        return false;
    }
    const auto part = reader.Required(value, place, "part");
    const auto id = part ? reader.Integer(*part, MemberPlace(place, "part"), 1, kLastPart) : std::nullopt;
    if (!id) {
        return false;
    }
    const auto found = content.views.find(static_cast<twobyte>(*id));
    if (found == content.views.end()) {
        return reader.Fail(MemberPlace(place, "part"), "no part " + std::to_string(*id) + " is defined");
    }
    const auto pages = JsonReader::Optional(value, "pages");
    const auto records = JsonReader::Optional(value, "records");
    const auto hidden = JsonReader::Optional(value, "hiddenPageTexts");
    const auto shown = JsonReader::Optional(value, "shownPageTexts");
    const auto partId = static_cast<twobyte>(*id);
    std::set<RecordKey> listed;
    return (!pages || ReadPages(*pages, MemberPlace(place, "pages"), reader, found->second, content.records,
                                blankPagesLeft)) &&
           (!records || ReadRecordChanges(*records, reader, found->second)) &&
           (!hidden || ReadHides(*hidden, MemberPlace(place, "hiddenPageTexts"), reader, content, partId,
                                 true, listed)) &&
           (!shown ||
            ReadHides(*shown, MemberPlace(place, "shownPageTexts"), reader, content, partId, false, listed));
}

}  // namespace

bool ReadViewChanges(JsonValue value, JsonReader& reader, DocumentContent& content,
                     std::size_t& blankPagesLeft) {
    if (!reader.IsArray(value, "views", scorelimits::kListed)) {
        return false;
    }
    LayOutParts(content, TheModel().layout);
    for (std::size_t index = 0; index < value.Size(); ++index) {
        if (!ReadView(value[index], ElementPlace("views", index), reader, content, blankPagesLeft)) {
            return false;
        }
    }
    return true;
}

}  // namespace fxengine
