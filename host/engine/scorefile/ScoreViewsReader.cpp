/*
 * Reads the views array. Each item names a defined part and may carry that part's pages, record
 * changes, and lists of page texts and expressions the part hides or shows otherwise than the
 * score. ReadViewChanges first lays the parts out from the shared records already read, so each
 * part has a view to change. Items then apply in order, and the first failure stops the read.
 */
#include "ScoreViewsReader.h"

#include <cstdint>
#include <iterator>
#include <set>
#include <string>

#include "FXRecords.h"
#include "IdForm.h"
#include "ModelSettings.h"
#include "ScoreFormat.h"
#include "ScorePagesReader.h"
#include "ScoreRecordsReader.h"
#include "ScoreViews.h"
#include "Views.h"

namespace fxengine {
namespace {

// The records of a kind a part shows hidden (or shown) where the score does not: each a record's compact id.
bool ReadHides(JsonValue value, const JsonPlace& place, JsonReader& reader, DocumentContent& content,
               twobyte part, const PerViewHides& kind, bool hidden, std::set<RecordKey>& listed) {
    if (!reader.IsArray(value, place, scorelimits::kRecords)) {
        return false;
    }
    // Ids are read in the compact form of the kind's tag.
    const IdForm form = IdFormOf(kind.tag);
    for (std::size_t index = 0; index < value.Size(); ++index) {
        const JsonPlace idPlace = ElementPlace(place, index);
        const auto key = ReadCompactId(value[index], idPlace, form, reader);
        if (!key) {
            return false;
        }
        // listed is shared by a kind's hidden and shown lists, so an id that appears in both is
        // refused as listed twice.
        if (!listed.insert(*key).second) {
            return reader.Fail(idPlace,
                               std::string(kind.what) + " " + KeyText(form, *key) + " is listed twice");
        }
        if (!SetHideInPart(content, part, kind.tag, *key, hidden)) {
            return reader.Fail(
                idPlace, "no " + std::string(kind.what) + " " + KeyText(form, *key) + " is in the document");
        }
    }
    return true;
}

bool ReadView(JsonValue value, const JsonPlace& place, JsonReader& reader, DocumentContent& content,
              std::size_t& blankPagesLeft) {
    // The member list below names each kind by index, so a new kind needs its members added there.
    static_assert(std::size(kPerViewHides) == 3, "every kind's members are listed below");
    if (!reader.IsObject(value, place) ||
        !reader.OnlyMembers(value, place,
                            {"part", "pages", "records", kPerViewHides[0].hidden, kPerViewHides[0].shown,
                             kPerViewHides[1].hidden, kPerViewHides[1].shown, kPerViewHides[2].hidden,
                             kPerViewHides[2].shown})) {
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
    const auto partId = static_cast<twobyte>(*id);
    // Pages are applied before record changes, and both before the hide lists. Each part is
    // optional.
    if (!(!pages || ReadPages(*pages, MemberPlace(place, "pages"), reader, found->second, content.records,
                              blankPagesLeft)) ||
        !(!records || ReadRecordChanges(*records, reader, found->second))) {
        return false;
    }
    for (const PerViewHides& kind : kPerViewHides) {
        // A fresh set for each kind, since ids of different kinds may share a key.
        std::set<RecordKey> listed;
        // Hidden lists are read before shown ones, so a duplicate is reported at the shown list.
        for (const bool hidden : {true, false}) {
            const char* name = hidden ? kind.hidden : kind.shown;
            const auto list = JsonReader::Optional(value, name);
            if (list &&
                !ReadHides(*list, MemberPlace(place, name), reader, content, partId, kind, hidden, listed)) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace

bool ReadViewChanges(JsonValue value, JsonReader& reader, DocumentContent& content,
                     std::size_t& blankPagesLeft) {
    if (!reader.IsArray(value, "views", scorelimits::kListed)) {
        return false;
    }
    // Layout must come before any view, because the part views looked up in ReadView are made here
    // from the records read so far.
    LayOutParts(content, TheModel().layout);
    for (std::size_t index = 0; index < value.Size(); ++index) {
        if (!ReadView(value[index], ElementPlace("views", index), reader, content, blankPagesLeft)) {
            return false;
        }
    }
    return true;
}

}  // namespace fxengine
