#include "NewDocumentRecords.h"

#include <cstdint>

#include "RecordFields.h"
#include "RecordLayouts.h"

namespace fxengine {
namespace {

constexpr std::uint16_t kQuarter = 1024;

void Add(RecordStore& records, EXTAG tag, RecordKey key, RecordBytes bytes) {
    records.Save(tag, key, std::move(bytes));
}

RecordBytes MeasureSpec() {
    RecordBytes bytes(measurespec::kSize);
    WriteField<std::uint16_t>(bytes, measurespec::kBeats, 4);
    WriteField<std::uint16_t>(bytes, measurespec::kBeatLength, kQuarter);
    return bytes;
}

RecordBytes ListRow(twobyte staff) {
    RecordBytes bytes(instrumentused::kSize);
    WriteField<twobyte>(bytes, instrumentused::kStaff, staff);
    WriteField<std::uint16_t>(bytes, instrumentused::kWord12, 1);
    WriteField<std::uint16_t>(bytes, instrumentused::kWord14, 0);
    WriteField<std::uint16_t>(bytes, instrumentused::kWord18, 32767);
    WriteField<std::int32_t>(bytes, instrumentused::kLong20, 0x7FFFFFFF);
    return bytes;
}

}  // namespace

void AddNewDocumentRecords(RecordStore& records, twobyte staves, twobyte measures) {
    for (int measure = 1; measure <= measures; ++measure) {
        Add(records, measurespec::kTag, {.number = static_cast<std::uint32_t>(measure)}, MeasureSpec());
    }
    for (int staff = 1; staff <= staves; ++staff) {
        Add(records, staffspec::kTag, {.number = static_cast<std::uint32_t>(staff)},
            RecordBytes(staffspec::kSize));
        Add(records, instrumentused::kTag, {.number = 0, .inci = static_cast<std::uint16_t>(staff - 1)},
            ListRow(static_cast<twobyte>(staff)));
    }
}

}  // namespace fxengine
