/*
 * Builds the records every new document starts with. AddNewDocumentDefaults adds two fonts to the
 * font table, then writes all-zero preferences, the page formats, the clef definitions, the
 * fixed-word document records, the file header run and the text font entries into the record
 * store. Clefs and font entries are packed records, so they are written through SavePacked into
 * their host records. AddMissingCarriedRecords is also exported, so that an older document can get
 * the carried records a new one has.
 */
#include "NewDocumentDefaults.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "ClefDefinitions.h"
#include "FXRecords.h"
#include "PackedRecords.h"
#include "RecordFields.h"

namespace fxengine {
namespace {

// Document-wide records in this file ('ot..', the carried records) are saved under this number.
constexpr std::uint32_t kDocumentNumber = 0xFFFE;

// Preferences whose default is all zero, by tag and size; only 'pfSN' has numbers 1..128.
struct ZeroPreference {
    EXTAG tag;
    std::size_t size;
};
constexpr std::array kZeroPreferences{
    ZeroPreference{EDTDistancePrefs_TAG, sizeof(EDTDistancePrefs)},
    ZeroPreference{EDTSizePrefs_TAG, sizeof(EDTSizePrefs)},
    ZeroPreference{EDTMiscDocPrefs_TAG, sizeof(EDTMiscDocPrefs)},
    ZeroPreference{EDTMusicCharsPrefs2012_TAG, sizeof(EDTMusicCharsPrefs2012)},
    ZeroPreference{EDTTiePrefs_TAG, sizeof(EDTTiePrefs)},
    ZeroPreference{EDTTiePlacementPrefs_TAG, sizeof(EDTTiePlacementPrefs)},
    ZeroPreference{EDTTieContourPrefs_TAG, sizeof(EDTTieContourPrefs)},
    ZeroPreference{EDTTupletPrefs2005_TAG, sizeof(EDTTupletPrefs2005)},
    ZeroPreference{EDTChordPrefs_TAG, sizeof(EDTChordPrefs)},
    ZeroPreference{EDTMMRestDefaultPrefs_TAG, sizeof(EDTMMRestDefaultPrefs)},
    ZeroPreference{EDTSmartShapePrefs_TAG, sizeof(EDTSmartShapePrefs)},
    ZeroPreference{EDTGridsGuidesPrefs_TAG, sizeof(EDTGridsGuidesPrefs)},
    ZeroPreference{EDTGeneralPrefs2008_TAG, sizeof(EDTGeneralPrefs2008)},
    // Carried as they are, without a struct of their own.
    ZeroPreference{'pfTX', 120},
    ZeroPreference{'pfSC', 24},
    ZeroPreference{'pfPB', 44},
    ZeroPreference{'pfRP', 40},
    ZeroPreference{'pfSP', 36},
};
constexpr EXTAG kStaffNamePrefsTag = 'pfSN';
constexpr std::size_t kStaffNamePrefsSize = 14;
constexpr std::uint32_t kStaffNamePrefsCount = 128;

// Document records of six words, by tag; the words not named are 0.
struct OtherRecord {
    EXTAG tag;
    std::array<twobyte, 6> words;
};
constexpr std::array kOtherRecords{
    OtherRecord{'ot12', {}},                    // word 0 = 0: concert pitch shown
    OtherRecord{'ot13', {0, 0, 75, 0, 0, 0}},   // clef changes at 75 percent, no offset
    OtherRecord{'ot14', {}},                    // tuplet stems not offset
    OtherRecord{'ot20', {0, 18, 0, 0, 84, 0}},  // beam separation 18 EVPU, normal stem 84 EVPU
    OtherRecord{'ot23', {}},
    OtherRecord{EDTBeamPreferences_TAG, {}},    // beam style 0, no options
    OtherRecord{'ot56', {}},                    // word 4 mirrors 'pfTP' +8
    OtherRecord{'ot62', {0, 0, 0, 0, 0, 768}},  // beam width 12 EVPU as EFIX (64 per EVPU)
};
// Document records carried as they are: six words, or longer, all zero.
constexpr std::array kCarriedDocumentRecords{
    ZeroPreference{'ot04', 12},     ZeroPreference{'ot66', 12},    ZeroPreference{'ot79', 12},
    ZeroPreference{'ot80', 12},     ZeroPreference{'ot91', 12},    ZeroPreference{'O\01726', 180},
    ZeroPreference{'O\01190', 108}, ZeroPreference{'O\00498', 48},
};

// File information 1: its 374-byte header as a run of 12-byte records.
constexpr std::uint32_t kFileHeaderNumber = 1;
// At 12 bytes per record, incis 0..31 are saved: inci 31 starts at byte 372 < 374, inci 32 at 384.
constexpr std::size_t kFileHeaderBytes = 374;

// Font entries 1..39, all in the text font at 12 points.
constexpr std::uint32_t kLastFontEntry = 39;
constexpr twobyte kFontEntrySize = 12;

// Saves the record as the bytes RecordBytesOf makes of the struct.
template <class Record>
void Put(RecordStore& records, EXTAG tag, RecordKey key, const Record& record) {
    records.Save(tag, key, RecordBytesOf(record));
}

// Odd and even pages get the same margins; e.g. top -144 and left 144 on both.
EDTPageFormatPrefs PageFormat() {
    EDTPageFormatPrefs format{};
    format.pageHeight = kDefaultPageHeight;
    format.pageWidth = kDefaultPageWidth;
    format.pageScaling = 100;
    // Top and right margins are negative, as on a page.
    format.topMargin = format.evenTopMargin = -kDefaultPageMargin;
    format.leftMargin = format.evenLeftMargin = kDefaultPageMargin;
    format.bottomMargin = format.evenBottomMargin = kDefaultPageMargin;
    format.rightMargin = format.evenRightMargin = -kDefaultPageMargin;
    return format;
}

// The all-zero preferences take the default key; 'pfSN' is saved as numbers 1..128; layer
// preferences for 0..layers-1, none when layers is 0 or below; page formats 0 and 1 share one
// layout.
void AddPreferences(RecordStore& records, twobyte layers) {
    for (const ZeroPreference& preference : kZeroPreferences) {
        RecordKey key{};
        records.Save(preference.tag, key, RecordBytes(preference.size));
    }
    for (std::uint32_t number = 1; number <= kStaffNamePrefsCount; ++number) {
        RecordKey key{.number = number};
        records.Save(kStaffNamePrefsTag, key, RecordBytes(kStaffNamePrefsSize));
    }
    for (std::uint32_t layer = 0; layer < static_cast<std::uint32_t>(layers); ++layer) {
        Put(records, EDTLayerPrefs_TAG, {.number = layer}, EDTLayerPrefs{});
    }
    for (const std::uint32_t view : {0u, 1u}) {
        Put(records, EDTPageFormatPrefs_TAG, {.number = view}, PageFormat());
    }
}

// Both tags used here are in the packed link table, so PackedLinkOf finds them. Each clef
// definition is zero except its staff offset, taken from the clef's middle C and saved at the
// clef's index.
void AddClefs(RecordStore& records) {
    const PackedLink& table = *PackedLinkOf(EDTClefDef2012_TAG);
    for (const ClefDefinition& clef : ClefDefinitions()) {
        EDTClefDef2012 definition{};
        definition.staffOffset = clef.middleC;
        SavePacked(records, table, static_cast<std::uint32_t>(clef.index), RecordBytesOf(definition));
    }
}

void AddDocumentRecords(RecordStore& records, twobyte textFont) {
    for (const OtherRecord& other : kOtherRecords) {
        EDTOther12 record{};
        // Copies the six words into the record; words left unnamed in the table stay 0.
        std::copy(other.words.begin(), other.words.end(), record.words);
        Put(records, other.tag, {.number = kDocumentNumber}, record);
    }
    // Nothing exists yet in a new document, so every carried record is added here.
    AddMissingCarriedRecords(records);
    for (std::size_t inci = 0; inci * sizeof(EDTOther12) < kFileHeaderBytes; ++inci) {
        Put(records, FileInfo_TAG, {.number = kFileHeaderNumber, .inci = static_cast<std::uint16_t>(inci)},
            EDTOther12{});
    }
    // Entries are 6 bytes from number 1 on: entry 39 ends at byte 240, so SavePacked makes host
    // records 0..19, and bytes 0..5, before number 1, stay zero.
    const PackedLink& fonts = *PackedLinkOf(EViriziFont_TAG);
    const EViriziFont entry{.fontID = textFont, .size = kFontEntrySize, .efx = 0};
    for (std::uint32_t number = fonts.first; number <= kLastFontEntry; ++number) {
        SavePacked(records, fonts, number, RecordBytesOf(entry));
    }
}

}  // namespace

// Adds only the records that are missing, so an older document keeps the contents it has.
void AddMissingCarriedRecords(RecordStore& records) {
    for (const ZeroPreference& carried : kCarriedDocumentRecords) {
        RecordKey key{.number = kDocumentNumber};
        if (!records.Find(carried.tag, key)) {
            records.Save(carried.tag, key, RecordBytes(carried.size));
        }
    }
}

void AddNewDocumentDefaults(DocumentContent& content, twobyte layers) {
    // Maestro is added first and its number is not used here; Times must be added before
    // AddDocumentRecords, which writes its number into every font entry.
    content.fonts.Add("Maestro");
    const twobyte textFont = content.fonts.Add("Times");
    AddPreferences(content.records, layers);
    AddClefs(content.records);
    AddDocumentRecords(content.records, textFont);
}

}  // namespace fxengine
