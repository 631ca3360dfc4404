/*
 * Keeps a separate store of the per-view tags' records for each part, beside the document's shared
 * records. Record calls go through RecordsInView: it picks the shared records for the score or for
 * any other tag, and the part's own store otherwise. The writing overload makes and lays out a
 * missing view through EnsureView, while the reading one falls back to an empty store. LayOutParts
 * matches the view map to the part definitions and lays every view out again.
 */
#include "Views.h"

#include <cstdint>
#include <iterator>

#include "Engine.h"
#include "FXRecords.h"
#include "Layout.h"
#include "Parts.h"

namespace fxengine {
namespace {

// A new view copies the score's records in this list. The callback returns false at the first key
// of another number, and true after saving each key of list 0.
constexpr std::uint32_t kStaffOrderList = 0;

// A new view's staff order: the score's list 0.
RecordStore NewView(const RecordStore& score) {
    RecordStore view;
    score.ForEachFrom(EDTInstrumentUsed_TAG, {.number = kStaffOrderList},
                      [&view](const RecordKey& key, const RecordBytes& bytes) {
                          if (key.number != kStaffOrderList) {
                              return false;
                          }
                          RecordKey row = key;
                          view.Save(EDTInstrumentUsed_TAG, row, bytes);
                          return true;
                      });
    return view;
}

}  // namespace

bool IsPerViewTag(EXTAG tag) {
    return tag == EDTPageSpec_TAG || tag == EDTStaffSystemSpec2005_TAG || tag == EDTInstrumentUsed_TAG ||
           tag == EDTStaffEnduction_TAG;
}

RecordStore* RecordsInView(Document& document, EXTAG tag) {
    const twobyte part = document.CurrentPart();
    // A part number below 1 means the score, whose per-view records are the document's own.
    if (part < 1 || !IsPerViewTag(tag)) {
        return &document.Records();
    }
    DocumentContent& content = document.Content();
    // The current part is at least 1 here, so EnsureView fails only for a part the definitions
    // lack, and the caller then gets null.
    return EnsureView(content, part, TheEngine().layout) ? &content.views.at(part) : nullptr;
}

bool EnsureView(DocumentContent& content, twobyte part, const FXSimLayoutParams& params) {
    // An existing view is returned as is, even if its part has since gone; only LayOutParts drops
    // such views.
    if (content.views.contains(part)) {
        return true;
    }
    if (part < 1 || !PartExists(content.records, part)) {
        return false;
    }
    // The view is stored in the map first and then laid out in place against the shared records.
    RecordStore& view = content.views[part] = NewView(content.records);
    LayOutView(view, content.records, params);
    return true;
}

const RecordStore& RecordsInView(const Document& document, EXTAG tag) {
    // Static, so the returned reference outlives the call. Unlike the writing overload, reading
    // never creates a view.
    static const RecordStore kNoView;
    const twobyte part = document.CurrentPart();
    if (part < 1 || !IsPerViewTag(tag)) {
        return document.Records();
    }
    const auto& views = document.Content().views;
    const auto found = views.find(part);
    return found != views.end() ? found->second : kNoView;
}

void LayOutParts(DocumentContent& content, const FXSimLayoutParams& params) {
    auto& views = content.views;
    for (auto view = views.begin(); view != views.end();) {
        // erase returns the next iterator, so the loop moves on in both cases without touching an
        // erased entry.
        view = PartExists(content.records, view->first) ? std::next(view) : views.erase(view);
    }
    // Starting from 0 gives the first part id; the loop ends once NextPartId gives 0 or less.
    for (twobyte part = NextPartId(content.records, 0); part > 0; part = NextPartId(content.records, part)) {
        // try_emplace leaves an existing view untouched, so only new parts get the score's staff
        // order. Every view, old or new, is then laid out again.
        const auto [view, added] = views.try_emplace(part);
        if (added) {
            view->second = NewView(content.records);
        }
        LayOutView(view->second, content.records, params);
    }
}

}  // namespace fxengine
