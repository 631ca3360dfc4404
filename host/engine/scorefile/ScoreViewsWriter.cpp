/*
 * Writes each linked part's view as a views item that holds only what differs from the view a
 * reader would lay out from the shared records. PutViewChanges lays the parts out on a copy of the
 * records, then compares each part's own records with that laid-out base. Pages are written only
 * in the compact form. Items are handed to put in the laid-out parts' order, and writing stops
 * when put returns false.
 */
#include "ScoreViewsWriter.h"

#include <utility>
#include <vector>

#include "FXRecords.h"
#include "IdForm.h"
#include "ModelSettings.h"
#include "ScorePagesWriter.h"
#include "ScoreRecordsWriter.h"
#include "ScoreViews.h"
#include "Views.h"

namespace fxengine {

void PutViewChanges(const DocumentContent& content, ScoreForm form, std::size_t& blankPagesLeft,
                    const std::function<bool(const Json&)>& put) {
    // What a reader has once it laid the parts out from the shared records it read.
    DocumentContent laidOut;
    laidOut.records = content.records;
    LayOutParts(laidOut, TheModel().layout);
    // Parts come from the laid-out views. A part the document has no view for is compared as an
    // empty store.
    for (auto& [part, base] : laidOut.views) {
        const auto own = content.views.find(part);
        static const RecordStore kNone;
        const RecordStore& records = own != content.views.end() ? own->second : kNone;
        Json view{{"part", part}};
        if (form == ScoreForm::Compact) {
            if (Json pages = PagesToWrite(records, base, laidOut.records, blankPagesLeft); !pages.empty()) {
                view["pages"] = std::move(pages);
            }
        }
        Json changes = Json::array();
        // Each change line is collected, and the callback always returns true so no line is
        // dropped.
        PutRecordChangeValues(records, base, RecordLines::Shared, [&changes](Json line) {
            changes.push_back(std::move(line));
            return true;
        });
        if (!changes.empty()) {
            view["records"] = std::move(changes);
        }
        // The records this part shows otherwise than the score.
        for (const PerViewHides& kind : kPerViewHides) {
            const auto ids = [&kind](const std::vector<RecordKey>& keys) {
                Json list = Json::array();
                for (const RecordKey& key : keys) {
                    list.push_back(CompactId(IdFormOf(kind.tag), key));
                }
                return list;
            };
            const PartHides hides = HidesOfPart(content, part, kind.tag);
            if (!hides.hidden.empty()) {
                view[kind.hidden] = ids(hides.hidden);
            }
            if (!hides.shown.empty()) {
                view[kind.shown] = ids(hides.shown);
            }
        }
        // A view that holds only its part member says nothing and is left out.
        if (view.size() > 1 && !put(view)) {
            return;
        }
    }
}

void PutViewChanges(const DocumentContent& content, std::size_t& blankPagesLeft, JsonStream& stream) {
    bool listed = false;
    // The list opens only with its first item, so a document without view changes writes no views
    // member.
    PutViewChanges(content, ScoreForm::Compact, blankPagesLeft, [&](const Json& view) {
        if (!listed) {
            stream.OpenListOfLines("views");
            listed = true;
        }
        stream.Put({}, view);
        // A false result here stops the remaining parts.
        return stream.Going();
    });
    if (listed) {
        stream.Close();
    }
}

}  // namespace fxengine
