#include "RecordsTest.h"

void RecordsTest::SeedPreferences() {
    Put('pfDP', PrefsId(0), Numbered<EDTDistancePrefs>(1000), 0x09000000);
    Put('pfSI', PrefsId(0), Numbered<EDTSizePrefs>(2000), 0x09000000);
    Put('pfMS', PrefsId(0), Numbered<EDTMiscDocPrefs>(3000), 0x09000000);
    Put('pfTI', PrefsId(0), Numbered<EDTTiePrefs>(4000), 0x09000000);
    Put('pfTp', PrefsId(0), Numbered<EDTTiePlacementPrefs>(4100), 0x09000000);
    Put('pfTC', PrefsId(0), Numbered<EDTTieContourPrefs>(4200), 0x09000000);
    Put('pfTP', PrefsId(0), Numbered<EDTTupletPrefs2005>(5000), 0x0A000000);
    Put('pfPF', PrefsId(0), Numbered<EDTPageFormatPrefs>(6000), 0x09000000);
    Put('pfPF', PrefsId(1), Numbered<EDTPageFormatPrefs>(6100), 0x09000000);
    Put('pfcp', PrefsId(0), Numbered<EDTChordPrefs>(7000), 0x09000000);
    for (CMPER layer = 0; layer < 4; ++layer) {
        Put('pfLA', PrefsId(layer), EDTLayerPrefs{}, 0x09000000);
    }
    PutMisc('ot12', 0, {1});
    PutMisc('ot13', 0, {130, 131, 132, 133, 134, 135});
    PutMisc('ot14', 0, {140, 141, 142, 143, 144, 145});
    PutMisc('ot20', 0, {200, 201, 202, 203, 204, 205});
    PutMisc('ot23', 0, {230, 231, 232, 233, 234, 235});
    PutMisc('ot41', 0, {410, 0, 412, 413, 414, 415});
    PutMisc('ot56', 0, {560, 561, 562, 563, 564, 565});
    PutMisc('otPG', 0, {1, 0, 0, 603, 0, 0});
}

std::string RecordsTest::PendingText() {
    const auto* error = dynamic_cast<const FinPIAppError*>(Pending());
    return error ? error->Text() : "";
}

EXTAG RecordsTest::PendingTag() {
    const auto* error = dynamic_cast<const FinPIEDataIOFailed*>(Pending());
    return error ? error->Tag() : 0;
}

void RecordsTest::ClearPending() {
    FinPI::pException.reset();
}
