/*
 * Moves bookmarks between the older form, which carries its name inline as Mac Roman bytes, and
 * the stored form, which points at a separate raw-text name record. StoredBookmark writes the
 * name's text record into the store and returns the stored bytes; OldFormOfBookmark reads that
 * record back into the inline name. StructOf and BytesOf pass between record bytes and the structs
 * by plain byte copies.
 */
#include "BookmarkLayouts.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "FXRecords.h"
#include "RawTexts.h"
#include "platform/TextEncoding.h"

namespace fxengine {
namespace {

constexpr ufourbyte kStoredFormVersion = 0x11000000;

// A record's bytes as the struct, zero where the record is shorter.
template <class T>
T StructOf(const RecordBytes& bytes) {
    T value{};
    // A longer record is cut to the struct's size and a shorter one leaves the rest zero.
    std::memcpy(&value, bytes.data(), std::min(bytes.size(), sizeof value));
    return value;
}

template <class T>
RecordBytes BytesOf(const T& value) {
    const auto* first = reinterpret_cast<const std::uint8_t*>(&value);
    return RecordBytes(first, first + sizeof value);
}

}  // namespace

bool IsOldBookmarkForm(EXTAG tag, fourbyte version) {
    return tag == EDTBookmark2012_TAG && static_cast<ufourbyte>(version) < kStoredFormVersion;
}

std::optional<RecordBytes> StoredBookmark(RecordStore& records, const RecordKey& key,
                                          const RecordBytes& old) {
    const auto given = StructOf<EDTBookmarkPre2012>(old);
    EDTBookmark2012 stored{};
    // Starting from the bookmark already stored at key keeps its text number, so an existing name
    // record is overwritten instead of a new one being made.
    if (const RecordBytes* existing = records.Find(EDTBookmark2012_TAG, key)) {
        stored = StructOf<EDTBookmark2012>(*existing);
    }
    // The name ends at its first zero byte, or fills the whole field when it has none.
    const std::string name(given.name, strnlen(given.name, sizeof given.name));
    RecordKey text{static_cast<std::uint16_t>(stored.textNumber), 0, 0};
    // A fresh text number is taken when the stored number is not positive or names no existing
    // record. It must not exceed 0x7FFF so that it stays positive once cast to twobyte below.
    if (stored.textNumber <= 0 || !records.Find(kBookmarkNameTag, text)) {
        const auto fresh = records.NextFreshNumber(kBookmarkNameTag);
        if (!fresh || *fresh > 0x7FFF) {
            return std::nullopt;
        }
        text.number = *fresh;
    }
    // The name text is saved whether its number was reused or fresh.
    records.Save(kBookmarkNameTag, text, RawTextBytes(platform::text::fromMacRoman(name)));
    std::copy(std::begin(given.values), std::end(given.values), std::begin(stored.values));
    std::copy(std::begin(given.bytes60), std::end(given.bytes60), std::begin(stored.bytes12));
    stored.textNumber = static_cast<twobyte>(text.number);
    return BytesOf(stored);
}

RecordBytes OldFormOfBookmark(const RecordStore& records, const RecordBytes& stored) {
    const auto bookmark = StructOf<EDTBookmark2012>(stored);
    EDTBookmarkPre2012 old{};
    const RecordKey text{static_cast<std::uint16_t>(bookmark.textNumber), 0, 0};
    if (const RecordBytes* name = bookmark.textNumber > 0 ? records.Find(kBookmarkNameTag, text) : nullptr) {
        const std::string bytes = platform::text::toMacRoman(RawTextUnits(*name));
        // At most sizeof old.name minus 1 bytes are copied, so the last byte keeps the zero from
        // value-initialisation. A missing name record leaves the name empty.
        std::memcpy(old.name, bytes.data(), std::min(bytes.size(), sizeof old.name - 1));
    }
    std::copy(std::begin(bookmark.values), std::end(bookmark.values), std::begin(old.values));
    std::copy(std::begin(bookmark.bytes12), std::end(bookmark.bytes12), std::begin(old.bytes60));
    return BytesOf(old);
}

}  // namespace fxengine
