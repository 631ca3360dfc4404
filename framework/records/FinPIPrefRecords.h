// Document preference records read and written whole, each bound to its host struct, tag and layout
// version. Preference number 0 unless a wrapper says otherwise.
#pragma once

#include "FXRecords.h"
#include "FinPIPrefTemplate.h"

using FinPIDistancePrefs =
    FinPIPrefTemplate<EDTDistancePrefs, EDTDistancePrefs_TAG, EDTDistancePrefs_VERSION>;
using FinPISizePrefs = FinPIPrefTemplate<EDTSizePrefs, EDTSizePrefs_TAG, EDTSizePrefs_VERSION>;
using FinPITiePrefsRecord = FinPIPrefTemplate<EDTTiePrefs, EDTTiePrefs_TAG, EDTTiePrefs_VERSION>;
using FinPITiePlacementPrefs =
    FinPIPrefTemplate<EDTTiePlacementPrefs, EDTTiePlacementPrefs_TAG, EDTTiePlacementPrefs_VERSION>;
using FinPITieContourPrefs =
    FinPIPrefTemplate<EDTTieContourPrefs, EDTTieContourPrefs_TAG, EDTTieContourPrefs_VERSION>;
using FinPIPageFormatPrefsRecord =
    FinPIPrefTemplate<EDTPageFormatPrefs, EDTPageFormatPrefs_TAG, EDTPageFormatPrefs_VERSION>;
using FinPIChordPrefsRecord = FinPIPrefTemplate<EDTChordPrefs, EDTChordPrefs_TAG, EDTChordPrefs_VERSION>;
// The beam-style preference record ('ot41'); word +0 is the beam style that beam alterations are stamped
// with.
using FinPIBeamStylePref = FinPIPrefTemplate<EDTBeamPreferences, EDTBeamPreferences_TAG, 0x09000000>;
using FinPIMusicCharsPrefsRecord =
    FinPIPrefTemplate<EDTMusicCharsPrefs2012, EDTMusicCharsPrefs2012_TAG, EDTMusicCharsPrefs2012_VERSION>;
