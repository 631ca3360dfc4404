#include "DocumentChanges.h"

namespace fxengine {
namespace {

bool SamePoint(const EMUSICPOINT& a, const EMUSICPOINT& b) {
    return a.instrumentList == b.instrumentList && a.slot == b.slot && a.measure == b.measure &&
           a.position == b.position;
}

bool SameSelection(const std::optional<EREGION>& a, const std::optional<EREGION>& b) {
    return a.has_value() == b.has_value() &&
           (!a || (SamePoint(a->start, b->start) && SamePoint(a->end, b->end)));
}

}  // namespace

bool ChangedSinceMark(const Document& document) {
    const auto& mark = document.Mark();
    return mark &&
           (mark->content != document.Content() || !SameSelection(mark->selection, document.Selection()));
}

DocumentContent DifferingContent(const DocumentContent& content, const DocumentContent& other) {
    DocumentContent differing;
    differing.facts = content.facts;
    differing.fonts = content.fonts;
    differing.window = content.window;
    content.records.ForEach([&](EXTAG tag, const RecordKey& key, const RecordBytes& bytes) {
        const RecordBytes* there = other.records.Find(tag, key);
        if (!there || *there != bytes) {
            RecordKey stored = key;
            differing.records.Save(tag, stored, bytes);
        }
    });
    content.frames.ForEach([&](const FrameKey& key, const Frame& frame) {
        const Frame* there = other.frames.Find(key);
        if (!there || *there != frame) {
            differing.frames.Declare(key) = frame;
        }
    });
    return differing;
}

}  // namespace fxengine
