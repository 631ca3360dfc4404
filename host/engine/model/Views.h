// The score and its linked parts as views of one document. Pages, staff systems, slot lists and staff
// reductions exist once per view: the score's are the document's records, each part's are its own store.
// Every other record is shared by all views, but for the hidden flag of a page text or a score expression,
// which each view keeps its own of: the score's is in the record, and each part keeps where its own is the
// other way round.
#pragma once

#include <cstddef>
#include <vector>

#include "Document.h"
#include "DocumentContent.h"
#include "FXSim.h"
#include "FXTypes.h"
#include "RecordStore.h"

namespace fxengine {

// Whether each view keeps its own records of the tag.
bool IsPerViewTag(EXTAG tag);

// The store through which record calls of the tag write in the document's current part: the part's own
// store for a per-view tag (made and laid out first when the part has none yet), the shared records for
// every other tag and in the score. Null for a per-view tag in a part that is not defined.
RecordStore* RecordsInView(Document& document, EXTAG tag);
// The same for reading; a part that has no view reads an empty store.
const RecordStore& RecordsInView(const Document& document, EXTAG tag);

// Whether records of the tag carry a hidden flag that each view keeps its own of.
bool HasHideFlagPerView(EXTAG tag);

// Gives the count bytes of the stored record at key that a read copied into buffer the hidden flag of the
// document's current view.
void ShowInCurrentView(const Document& document, EXTAG tag, const RecordKey& key, void* buffer,
                       std::size_t count);

// The hidden flags per view under a save or create of a record through the document's current view: the
// constructor works out what the write does to them before it (a save in a part puts the score's flag in
// the bytes to store), Kept keeps that once the write stored the record at key. A save in a part changes
// the part's flag alone, a save in the score the score's alone, and a new record has its flag in every view.
class HideFlagWrite {
public:
    HideFlagWrite(const Document& document, EXTAG tag, const RecordKey& key, RecordBytes& bytes, bool create);
    void Kept(Document& document, const RecordKey& key) const;

private:
    enum class Kind { None, PartOwn, ScoreOwn, Inserted };
    EXTAG m_tag;
    Kind m_kind = Kind::None;
    twobyte m_part = 0;
    bool m_flipped = false;
};

// After the record at key was removed and the later instances of its numbers moved down: its flags go, and
// theirs move with them.
void HideFlagsRemoved(Document& document, EXTAG tag, const RecordKey& key);
// The part's hidden flags of the tag, as the part shows them: the keys hidden there and the keys shown
// there, of the records whose flag the part has the other way round from the score.
struct PartHides {
    std::vector<RecordKey> hidden;
    std::vector<RecordKey> shown;
};
PartHides HidesOfPart(const DocumentContent& content, twobyte part, EXTAG tag);
// Gives the record at key of the tag the hidden flag in the part; false when the record does not exist or
// has no flag.
bool SetHideInPart(DocumentContent& content, twobyte part, EXTAG tag, const RecordKey& key, bool hidden);

// Makes the view of a defined part that has none yet, laid out; true when the part has a view.
bool EnsureView(DocumentContent& content, twobyte part, const FXSimLayoutParams& params);

// Makes a view for every part the part definitions list and drops the views of parts no longer listed; a
// new view starts with the score's staff order. Then lays every part's view out as the score's is.
void LayOutParts(DocumentContent& content, const FXSimLayoutParams& params);

}  // namespace fxengine
