/*
 * Reads the score file's "views" array into the document's part views. The parts are first laid
 * out from the shared records. Each element then names a part by number and may carry "pages" and
 * "records" changes for that part's view. Reading stops at the first element that fails, and views
 * read before it keep their changes.
 */
#include "ScoreViewsReader.h"

#include <cstdint>

#include "Engine.h"
#include "ScoreFormat.h"
#include "ScorePagesReader.h"
#include "ScoreRecordsReader.h"
#include "Views.h"

namespace fxengine {
namespace {

bool ReadView(JsonValue value, const JsonPlace& place, JsonReader& reader, DocumentContent& content,
              std::size_t& blankPagesLeft) {
    // An element with any member besides part, pages and records is refused before anything
    // changes.
    if (!reader.IsObject(value, place) || !reader.OnlyMembers(value, place, {"part", "pages", "records"})) {
        return false;
    }
    const auto part = reader.Required(value, place, "part");
    const auto id = part ? reader.Integer(*part, MemberPlace(place, "part"), 1, kLastPart) : std::nullopt;
    if (!id) {
        return false;
    }
    // A part number inside 1..kLastPart is still refused here when content.views holds no view for
    // it.
    const auto found = content.views.find(static_cast<twobyte>(*id));
    if (found == content.views.end()) {
        return reader.Fail(MemberPlace(place, "part"), "no part " + std::to_string(*id) + " is defined");
    }
    const auto pages = JsonReader::Optional(value, "pages");
    const auto records = JsonReader::Optional(value, "records");
    // Pages are read before records, and a failure in pages skips the record changes of that view.
    return (!pages || ReadPages(*pages, MemberPlace(place, "pages"), reader, found->second, content.records,
                                blankPagesLeft)) &&
           (!records || ReadRecordChanges(*records, reader, found->second));
}

}  // namespace

bool ReadViewChanges(JsonValue value, JsonReader& reader, DocumentContent& content,
                     std::size_t& blankPagesLeft) {
    if (!reader.IsArray(value, "views", scorelimits::kListed)) {
        return false;
    }
    // The layout runs once, before any view is read, so each view's changes apply on top of what
    // the layout made from the shared records.
    LayOutParts(content, TheEngine().layout);
    for (std::size_t index = 0; index < value.Size(); ++index) {
        if (!ReadView(value[index], ElementPlace("views", index), reader, content, blankPagesLeft)) {
            return false;
        }
    }
    return true;
}

}  // namespace fxengine
