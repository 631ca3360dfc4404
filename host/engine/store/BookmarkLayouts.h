// The two forms in which bookmarks ('SOBK') pass: the stored form (24 bytes) names its name's raw text
// ('txbm'); the older form (72 bytes) carries the name inside as 8-bit (Mac Roman) text.
#pragma once

#include "FXTypes.h"
#include "RecordStore.h"

namespace fxengine {

inline constexpr EXTAG kBookmarkNameTag = 'txbm';

// Whether a caller passing this layout version means the older form.
bool IsOldBookmarkForm(EXTAG tag, fourbyte version);
// The stored form of a bookmark handed in the older form: its values, with its name written as a raw
// text (the one the bookmark at key names already, else a new one). Nothing when no raw text number is
// left.
std::optional<RecordBytes> StoredBookmark(RecordStore& records, const RecordKey& key, const RecordBytes& old);
// The older form of a stored bookmark: its values and as much of its name as fits, 0-terminated.
RecordBytes OldFormOfBookmark(const RecordStore& records, const RecordBytes& stored);

}  // namespace fxengine
