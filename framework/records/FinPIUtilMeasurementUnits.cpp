// Settings of the current document's general preferences: its measurement unit and whether the host
// updates the layout by itself.
#include <iterator>

#include "FXRecords.h"
#include "FinPIPrefTemplate.h"
#include "FinPIUtilDocument.h"

namespace {

using GeneralPrefs =
    FinPIPrefTemplate<EDTGeneralPrefs2008, EDTGeneralPrefs2008_TAG, EDTGeneralPrefs2008_VERSION>;

// The measurement units 1 to 6 (EVPU, inches, centimetres, points, picas, spaces) and the strings that
// name them.
constexpr short kFirstUnit = 1;
constexpr short kUnitStrings[] = {20091, 20090, 20089, 20088, 20087, 20086};

}  // namespace

utwobyte FinPIUtil::QLFX_GetCurrentMeasUnits() {
    GeneralPrefs prefs;
    return prefs.Load() ? static_cast<utwobyte>(prefs.measurementUnit) : 0;
}

short FinPIUtil::QLFX_GetCurrentMeasUnitsStrID() {
    const int index = QLFX_GetCurrentMeasUnits() - kFirstUnit;
    return index >= 0 && index < static_cast<int>(std::size(kUnitStrings)) ? kUnitStrings[index] : 0;
}

utwobyte FinPIUtil::QLFX_DoAutoUpdateLayout() {
    GeneralPrefs prefs;
    return prefs.Load() ? static_cast<utwobyte>(prefs.autoUpdateLayout) : 0;
}
