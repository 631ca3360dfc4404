/*
 * Seeds the current document's preference records with recognisable values. Each preference struct
 * at prefs id 0 gets its own base, so a field read from the wrong record or offset shows up as an
 * unexpected number. The page format record also gets a second copy at id 1, and the layer
 * preferences get four zeroed records. The 'ot..' misc records at {0xFFFE, 0} hold six words each.
 */
#include "RecordsTest.h"

void RecordsTest::SeedPreferences() {
    // With Numbered, word k holds base + k, so the distance record's third word is 1002.
    Put(EDTDistancePrefs_TAG, PrefsId(0), Numbered<EDTDistancePrefs>(1000), EDTDistancePrefs_VERSION);
    Put(EDTSizePrefs_TAG, PrefsId(0), Numbered<EDTSizePrefs>(2000), EDTSizePrefs_VERSION);
    Put(EDTMiscDocPrefs_TAG, PrefsId(0), Numbered<EDTMiscDocPrefs>(3000), EDTMiscDocPrefs_VERSION);
    Put(EDTTiePrefs_TAG, PrefsId(0), Numbered<EDTTiePrefs>(4000), EDTTiePrefs_VERSION);
    Put(EDTTiePlacementPrefs_TAG, PrefsId(0), Numbered<EDTTiePlacementPrefs>(4100),
        EDTTiePlacementPrefs_VERSION);
    Put(EDTTieContourPrefs_TAG, PrefsId(0), Numbered<EDTTieContourPrefs>(4200), EDTTieContourPrefs_VERSION);
    Put(EDTTupletPrefs2005_TAG, PrefsId(0), Numbered<EDTTupletPrefs2005>(5000), 0x0A000000);
    Put(EDTPageFormatPrefs_TAG, PrefsId(0), Numbered<EDTPageFormatPrefs>(6000), EDTPageFormatPrefs_VERSION);
    Put(EDTPageFormatPrefs_TAG, PrefsId(1), Numbered<EDTPageFormatPrefs>(6100), EDTPageFormatPrefs_VERSION);
    Put(EDTChordPrefs_TAG, PrefsId(0), Numbered<EDTChordPrefs>(7000), EDTChordPrefs_VERSION);
    // Layers 0 to 3 each get a record, all fields zero.
    for (CMPER layer = 0; layer < 4; ++layer) {
        Put(EDTLayerPrefs_TAG, PrefsId(layer), EDTLayerPrefs{}, EDTLayerPrefs_VERSION);
    }
    PutMisc('ot12', 0, {1});
    PutMisc('ot13', 0, {130, 131, 132, 133, 134, 135});
    PutMisc('ot14', 0, {140, 141, 142, 143, 144, 145});
    PutMisc('ot20', 0, {200, 201, 202, 203, 204, 205});
    PutMisc('ot23', 0, {230, 231, 232, 233, 234, 235});
    PutMisc(EDTBeamPreferences_TAG, 0, {410, 0, 412, 413, 414, 415});
    PutMisc('ot56', 0, {560, 561, 562, 563, 564, 565});
    PutMisc(EDTPrefPGRecord_TAG, 0, {1, 0, 0, 603, 0, 0});
}
