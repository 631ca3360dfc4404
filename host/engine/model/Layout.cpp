#include "Layout.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "LayoutRecordLayouts.h"
#include "Measures.h"
#include "ModelSettings.h"
#include "NewDocumentDefaults.h"
#include "NewDocumentRecords.h"
#include "RecordFields.h"
#include "RecordLayouts.h"
#include "SlotList.h"
#include "Views.h"

namespace fxengine {
namespace {

// Each slot of a new system's list sits one inch below the one above it.
constexpr Evpu32 kSlotDistance = -288;

constexpr utwobyte kStaffOrderList = 0;

constexpr twobyte kFullSize = 100;

RecordKey NumberKey(int number) {
    return {.number = static_cast<std::uint32_t>(number)};
}

int CeilDiv(int value, int divisor) {
    return (value + divisor - 1) / divisor;
}

// Removes every record of the tag under the record number, whatever its other numbers.
void RemoveNumber(RecordStore& records, EXTAG tag, std::uint32_t number) {
    while (const auto last = records.Before(tag, {.number = number + 1})) {
        if (last->key.number != number) {
            break;
        }
        records.Remove(tag, last->key);
    }
}

// The staff order of list 0, one slot below the other from the system's top.
void CopyStaffOrder(RecordStore& records, std::uint32_t list) {
    RemoveNumber(records, instrumentused::kTag, list);
    const int slots = SlotCount(records, kStaffOrderList);
    for (int slot = 1; slot <= slots; ++slot) {
        RecordBytes row = NewListRow(StaffInSlot(records, kStaffOrderList, static_cast<twobyte>(slot)));
        WriteField<std::int32_t>(row, instrumentused::kDistance, kSlotDistance * (slot - 1));
        RecordKey key{.number = list, .inci = static_cast<std::uint16_t>(slot - 1)};
        records.Save(instrumentused::kTag, key, std::move(row));
    }
}

RecordBytes NewSystem() {
    RecordBytes system(staffsystem::kSize);
    WriteField<twobyte>(system, staffsystem::kStaffPercent, 100);
    WriteField<twobyte>(system, staffsystem::kStaffHeight, 6144);
    return system;
}

// Systems of measuresPerSystem measures; the last may hold fewer. Returns how many there are.
int PlaceSystems(RecordStore& records, int measures, int measuresPerSystem) {
    const int systems = CeilDiv(measures, measuresPerSystem);
    for (int system = 1; system <= systems; ++system) {
        const int first = (system - 1) * measuresPerSystem + 1;
        const int end = std::min(first + measuresPerSystem, measures + 1);
        const RecordBytes* existing = records.Find(staffsystem::kTag, NumberKey(system));
        const bool isNew = existing == nullptr;
        RecordBytes bytes = isNew ? NewSystem() : *existing;
        WriteField<twobyte>(bytes, staffsystem::kFirstMeasure, static_cast<twobyte>(first));
        WriteField<utwobyte>(bytes, staffsystem::kEndMeasure, static_cast<utwobyte>(end));
        RecordKey key = NumberKey(system);
        records.Save(staffsystem::kTag, key, std::move(bytes));
        if (isNew) {
            CopyStaffOrder(records, static_cast<std::uint32_t>(system));
        }
    }
    // Systems past the last one go, with their slot lists and staff reductions.
    while (const auto last = records.Before(staffsystem::kTag, {.number = 0xFFFFFFFF})) {
        if (last->key.number <= static_cast<std::uint32_t>(systems)) {
            break;
        }
        const std::uint32_t number = last->key.number;
        RemoveNumber(records, staffsystem::kTag, number);
        RemoveNumber(records, instrumentused::kTag, number);
        RemoveNumber(records, staffreduction::kTag, number);
    }
    return systems;
}

// The page format of a document that has none (a score file may lack it): a new document's page.
RecordBytes DefaultPageFormat() {
    RecordBytes format(pageformat::kFacingPages + sizeof(twobyte));
    WriteField<ufourbyte>(format, pageformat::kHeight, kDefaultPageHeight);
    WriteField<ufourbyte>(format, pageformat::kWidth, kDefaultPageWidth);
    WriteField<twobyte>(format, pageformat::kScaling, kFullSize);
    const twobyte margins[] = {-kDefaultPageMargin, kDefaultPageMargin, kDefaultPageMargin,
                               -kDefaultPageMargin};
    for (std::size_t side = 0; side < 4; ++side) {
        WriteField<twobyte>(format, pageformat::kMargins + 2 * side, margins[side]);
    }
    WriteField<twobyte>(format, pageformat::kFacingPages, 0);
    return format;
}

// The page format every view's new pages are made from.
RecordBytes PageFormatOf(const RecordStore& shared) {
    const RecordBytes* stored = shared.Find(pageformat::kTag, {.number = 0});
    return stored ? *stored : DefaultPageFormat();
}

// A page made from the view's page format: its size and scaling, the margins of its side, margins held.
RecordBytes NewPage(const RecordBytes& format, int number) {
    RecordBytes page(pagespec::kSize);
    WriteField<std::int32_t>(page, pagespec::kHeight,
                             static_cast<std::int32_t>(ReadField<ufourbyte>(format, pageformat::kHeight)));
    WriteField<std::int32_t>(page, pagespec::kWidth,
                             static_cast<std::int32_t>(ReadField<ufourbyte>(format, pageformat::kWidth)));
    WriteField<twobyte>(page, pagespec::kReduction, ReadField<twobyte>(format, pageformat::kScaling));
    const bool evenSide = number % 2 == 0 && ReadField<twobyte>(format, pageformat::kFacingPages) != 0;
    const std::size_t margins = evenSide ? pageformat::kEvenMargins : pageformat::kMargins;
    for (std::size_t side = 0; side < 4; ++side) {
        WriteField<twobyte>(page, pagespec::kMargins + 2 * side,
                            ReadField<twobyte>(format, margins + 2 * side));
    }
    WriteField<std::uint16_t>(page, pagespec::kFlags, pagespec::kHoldMargins);
    return page;
}

bool HasMusic(const RecordStore& records, int page) {
    const RecordBytes* bytes = records.Find(pagespec::kTag, NumberKey(page));
    return bytes && ReadField<twobyte>(*bytes, pagespec::kFirstSystem) != pagespec::kBlankPage;
}

// Pages of systemsPerPage systems after the leading blank pages. Existing music pages are reused in order;
// the pages after the last one with music (blank pages, and pages beyond a gap) keep their distance to
// the end of the music; music pages no longer needed go.
void PlacePages(RecordStore& records, const RecordBytes& format, int systems, int systemsPerPage) {
    int pages = 0;  // the pages numbered 1.. without a gap
    while (records.Find(pagespec::kTag, NumberKey(pages + 1))) {
        ++pages;
    }
    int leadingBlank = 0;
    while (leadingBlank < pages && !HasMusic(records, leadingBlank + 1)) {
        ++leadingBlank;
    }
    int lastMusic = pages;
    while (lastMusic > leadingBlank && !HasMusic(records, lastMusic)) {
        --lastMusic;
    }
    // Each following record keeps its whole key: a record at another instance stays at that instance.
    std::vector<std::pair<RecordKey, RecordBytes>> following;
    for (auto page =
             records.After(pagespec::kTag, {.number = static_cast<std::uint32_t>(lastMusic), .inci = 0xFFFF});
         page; page = records.After(pagespec::kTag, page->key)) {
        following.emplace_back(page->key, *page->bytes);
    }
    for (const auto& [key, bytes] : following) {
        records.Erase(pagespec::kTag, key);
    }
    const int oldMusicPages = lastMusic - leadingBlank;
    const int musicPages = CeilDiv(systems, systemsPerPage);
    for (int index = 1; index <= musicPages; ++index) {
        const int number = leadingBlank + index;
        RecordBytes page = index <= oldMusicPages ? *records.Find(pagespec::kTag, NumberKey(number))
                                                  : NewPage(format, number);
        WriteField<twobyte>(page, pagespec::kFirstSystem,
                            static_cast<twobyte>((index - 1) * systemsPerPage + 1));
        RecordKey key = NumberKey(number);
        records.Save(pagespec::kTag, key, std::move(page));
    }
    for (int number = leadingBlank + musicPages + 1; number <= lastMusic; ++number) {
        records.Remove(pagespec::kTag, NumberKey(number));
    }
    const int shift = musicPages - oldMusicPages;
    for (auto& [key, bytes] : following) {
        key.number = static_cast<std::uint32_t>(static_cast<int>(key.number) + shift);
        records.Save(pagespec::kTag, key, std::move(bytes));
    }
}

}  // namespace

void LayOut(Document& document) {
    LayOutRecords(document.Records(), TheModel().layout);
    LayOutParts(document.Content(), TheModel().layout);
}

void LayOutRecords(RecordStore& records, const FXSimLayoutParams& params) {
    LayOutView(records, records, params);
}

RecordBytes NewPageOf(const RecordStore& shared, int number) {
    return NewPage(PageFormatOf(shared), number);
}

void LayOutView(RecordStore& view, const RecordStore& shared, const FXSimLayoutParams& params) {
    const RecordBytes pageFormat = PageFormatOf(shared);
    const int systems = PlaceSystems(view, LastMeasure(shared), params.measuresPerSystem);
    PlacePages(view, pageFormat, systems, params.systemsPerPage);
}

}  // namespace fxengine
