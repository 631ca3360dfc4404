#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "CaseNames.h"
#include "EngineTest.h"
#include "FXFunctions.h"
#include "FXRecords.h"
#include "RecordIds.h"
#include "ScoreRoundTrip.h"

namespace {

// Writes a preference record of the current document with every byte set from a pattern.
template <class EDT>
void PutPattern(EXTAG tag, fourbyte version, std::uint8_t seed) {
    EDT record{};
    auto* bytes = reinterpret_cast<std::uint8_t*>(&record);
    for (std::size_t k = 0; k < sizeof record; ++k) {
        bytes[k] = static_cast<std::uint8_t>(seed + k * 13);
    }
    EDataID id = PrefsId(0);
    ASSERT_NE(FX_SaveEData(tag, &id, &record, sizeof record, version), 0);
}

// Writes header n of the file information as 12-byte records, the last one padded with zeros.
void PutHeader(CMPER n, const std::string& bytes) {
    for (std::size_t at = 0; at < bytes.size(); at += 12) {
        EDTOther12 record{};
        std::memcpy(&record, bytes.data() + at, std::min<std::size_t>(12, bytes.size() - at));
        EDataID id = OtherId(n, static_cast<twobyte>(at / 12));
        ASSERT_NE(FX_SaveEData(FileInfo_TAG, &id, &record, sizeof record, 0x11000000), 0);
    }
}

struct SettingsCase {
    const char* label;
    std::size_t headerBytes;  // header 1
    std::string description;  // header 2, when not empty
};

class ScoreSettingsRecordsTest : public EngineTestWithParam<SettingsCase> {};

// A score whose settings and file information differ from a new document's opens as itself and saves as
// itself.
TEST_P(ScoreSettingsRecordsTest, ChangedSettingsAndFileInformationRoundTrip) {
    const utwobyte document = FXSim_NewDocument("settings", 2, 2);
    PutPattern<EDTDistancePrefs>(EDTDistancePrefs_TAG, EDTDistancePrefs_VERSION, 3);
    PutPattern<EDTSizePrefs>(EDTSizePrefs_TAG, EDTSizePrefs_VERSION, 5);
    PutPattern<EDTMiscDocPrefs>(EDTMiscDocPrefs_TAG, EDTMiscDocPrefs_VERSION, 7);
    PutPattern<EDTMusicCharsPrefs2012>(EDTMusicCharsPrefs2012_TAG, EDTMusicCharsPrefs2012_VERSION, 11);
    std::string header(GetParam().headerBytes, '\0');
    for (std::size_t k = 0; k < header.size(); ++k) {
        header[k] = static_cast<char>(k % 251);
    }
    PutHeader(1, header);
    if (!GetParam().description.empty()) {
        PutHeader(2, GetParam().description + '\0');
    }
    ExpectScoreRoundTrips(document);
}

INSTANTIATE_TEST_SUITE_P(Headers, ScoreSettingsRecordsTest,
                         ::testing::Values(SettingsCase{"Current", 374, "A score's description"},
                                           SettingsCase{"Earlier", 520, ""},
                                           SettingsCase{"LongDescription", 374, std::string(300, 'w')}),
                         CaseLabel);

}  // namespace
