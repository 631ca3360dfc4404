/*
 * Lets the two raw staff tags stand for the staff record: raw writes are merged over the stored
 * staff's bytes, and loads report at most the raw size.
 */
#include "RawStaff.h"

#include <algorithm>

#include "FXRecords.h"

namespace fxengine {
namespace {

constexpr EXTAG kRawTag = 'O\006IS';
constexpr EXTAG kOldRawTag = 'O\003IS';

}  // namespace

bool IsRawStaffTag(EXTAG tag) {
    return tag == kRawTag || tag == kOldRawTag;
}

EXTAG StoredTagOf(EXTAG tag) {
    return IsRawStaffTag(tag) ? EDTStaffSpec2012_TAG : tag;
}

RecordBytes StaffFromRaw(const RecordStore& records, const RecordKey& key, const RecordBytes& raw,
                         bool create) {
    // Zero-filled to the full staff size, so bytes the raw part does not reach stay zero unless a
    // stored staff supplies them.
    RecordBytes staff(sizeof(EDTStaffSpec2012));
    const RecordBytes* stored = create ? nullptr : records.Find(EDTStaffSpec2012_TAG, key);
    if (stored) {
        std::copy_n(stored->begin(), std::min(stored->size(), staff.size()), staff.begin());
    }
    std::copy_n(raw.begin(), std::min(raw.size(), sizeof(EDTStaffRaw)), staff.begin());
    return staff;
}

std::size_t ReportedRawSize(EXTAG tag, std::size_t size) {
    return IsRawStaffTag(tag) ? std::min(size, sizeof(EDTStaffRaw)) : size;
}

}  // namespace fxengine
