/*
 * Builds the records of a blank document: one measure spec per measure and, per staff, a staff
 * spec and an instrument-list row.
 */
#include "NewDocumentRecords.h"

#include <cstdint>

#include "FXRecords.h"
#include "RecordFields.h"

namespace fxengine {
namespace {

constexpr std::uint16_t kQuarter = 1024;

void Add(RecordStore& records, EXTAG tag, RecordKey key, RecordBytes bytes) {
    records.Save(tag, key, std::move(bytes));
}

}  // namespace

// Four beats of 1024 EDU each, the quarter length that also appears in the music parser's duration
// letters.
RecordBytes NewMeasureSpec() {
    EDTMeasureSpec2005 spec{};
    spec.beats = 4;
    spec.beatLength = kQuarter;
    return RecordBytesOf(spec);
}

RecordBytes NewListRow(twobyte staff) {
    EDTInstrumentUsed row{};
    row.staff = staff;
    row.word12 = 1;
    row.word14 = 0;
    row.word18 = 32767;
    row.long20 = 0x7FFFFFFF;
    return RecordBytesOf(row);
}

// Measures and staves are numbered from 1, and a count of zero or less adds nothing. Staff specs
// are all-zero bytes of the record's size. The list rows all share number 0 and use inci staff-1,
// so staff 3 is stored at inci 2.
void AddNewDocumentRecords(RecordStore& records, twobyte staves, twobyte measures) {
    for (int measure = 1; measure <= measures; ++measure) {
        Add(records, EDTMeasureSpec2005_TAG, {.number = static_cast<std::uint32_t>(measure)},
            NewMeasureSpec());
    }
    for (int staff = 1; staff <= staves; ++staff) {
        Add(records, EDTStaffSpec2012_TAG, {.number = static_cast<std::uint32_t>(staff)},
            RecordBytes(sizeof(EDTStaffSpec2012)));
        Add(records, EDTInstrumentUsed_TAG, {.number = 0, .inci = static_cast<std::uint16_t>(staff - 1)},
            NewListRow(static_cast<twobyte>(staff)));
    }
}

}  // namespace fxengine
