/*
 * Builds the measure, staff and instrument list records of a new document. AddNewDocumentRecords
 * writes one measure record per measure and, for each staff, a staff record and a row in list 0,
 * each record built by the New* functions, which callers can also use for single new records.
 */
#include "NewDocumentRecords.h"

#include <cstdint>

#include "FXRecords.h"
#include "RecordFields.h"
#include "StaffRecordLayouts.h"

namespace fxengine {
namespace {

// 4 beats of 1024 EDU give a 4/4 measure of 4096 EDU.
constexpr std::uint16_t kQuarter = 1024;

// A standard staff: five lines from the top line (position 0) down to -8, its middle line at -4.
constexpr utwobyte kStaffLines = 5;
constexpr twobyte kMiddleLine = -4;
// Rests of every duration sit on the middle line.
constexpr std::int8_t kRestPosition = kMiddleLine;
// Rest positions are one byte each, for four rest classes at consecutive offsets.
constexpr std::size_t kRestClasses = 4;

void Add(RecordStore& records, EXTAG tag, RecordKey key, RecordBytes bytes) {
    records.Save(tag, key, std::move(bytes));
}

}  // namespace

RecordBytes NewMeasureSpec() {
    EDTMeasureSpec2005 spec{};
    spec.beats = 4;
    spec.beatLength = kQuarter;
    return RecordBytesOf(spec);
}

RecordBytes NewStaffSpec() {
    EDTStaffSpec2012 spec{};
    spec.lineCount = kStaffLines;
    spec.middleLine = kMiddleLine;
    spec.flags3 = FX_STAFF3_BEAMS_ACROSS_BARLINES;
    RecordBytes bytes = RecordBytesOf(spec);
    // Writes all four rest classes on the middle line, position -4.
    for (std::size_t rest = 0; rest < kRestClasses; ++rest) {
        WriteField(bytes, staffnotation::kRestPositions + rest, kRestPosition);
    }
    return bytes;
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

void AddNewDocumentRecords(RecordStore& records, twobyte staves, twobyte measures) {
    // Nothing is made for a count of 0 or below; numbers start at 1.
    for (int measure = 1; measure <= measures; ++measure) {
        Add(records, EDTMeasureSpec2005_TAG, {.number = static_cast<std::uint32_t>(measure)},
            NewMeasureSpec());
    }
    for (int staff = 1; staff <= staves; ++staff) {
        Add(records, EDTStaffSpec2012_TAG, {.number = static_cast<std::uint32_t>(staff)}, NewStaffSpec());
        // Staff n goes into inci n - 1, so staff 1 is inci 0 and staff 3 is inci 2.
        Add(records, EDTInstrumentUsed_TAG, {.number = 0, .inci = static_cast<std::uint16_t>(staff - 1)},
            NewListRow(static_cast<twobyte>(staff)));
    }
}

}  // namespace fxengine
