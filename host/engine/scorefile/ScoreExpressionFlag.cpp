/*
 * Sets the has-expressions bit of a measure's spec record. A record of another size is left alone,
 * and the record is saved only when the bit was clear.
 */
#include "FXRecords.h"
#include "RecordFields.h"
#include "ScoreExpressionMembers.h"

namespace fxengine {

void FlagMeasureHasExpressions(RecordStore& records, std::uint32_t measure) {
    constexpr utwobyte kHasExpressions = 0x4000;
    RecordKey key{.number = measure};
    const RecordBytes* spec = records.Find(EDTMeasureSpec2005_TAG, key);
    if (!spec || spec->size() != sizeof(EDTMeasureSpec2005)) {
        return;
    }
    auto flagged = ReadRecord<EDTMeasureSpec2005>(*spec);
    if ((flagged.flags2 & kHasExpressions) != 0) {
        return;
    }
    // Only this bit is added; the rest of flags2 stays as it was.
    flagged.flags2 = static_cast<utwobyte>(flagged.flags2 | kHasExpressions);
    records.Save(EDTMeasureSpec2005_TAG, key, RecordBytesOf(flagged));
}

}  // namespace fxengine
