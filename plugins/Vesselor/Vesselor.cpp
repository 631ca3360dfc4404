/*
 * Runs one Vesselor menu item inside a single host edit. Item 0 flags a measure so its system
 * shows full staff names, and items 1 to 4 reset the fonts of staff or group names. The edit is
 * closed as done only when the item succeeded, so a failed item leaves nothing to undo.
 */
#include "Vesselor.h"

#include "FinPIAlert.h"
#include "FinPIException.h"
#include "FinPIFont.h"
#include "FinPIMeas.h"
#include "FinPIStaffGroup.h"
#include "FinPIStaffSystem.h"
#include "FinPIUtil.h"

namespace {

constexpr ufourbyte kUndoUnits = 512;
constexpr CMPER kFirstSystem = 1;
constexpr const char* kRunFunction = "Vesselor::DoPlugIn";

}  // namespace

FINPI_BUNDLE_ENTRY_POINTS(Vesselor)

Vesselor::Vesselor(OpaqueWindowPtr* window, twobyte baseId, twobyte menuIndex)
    : FinPI(window, baseId, menuIndex), m_name(kName) {}

const eUniChar16* Vesselor::PlugInName() const {
    static const eUniChar16 kEmpty[] = {0};
    return m_name.Ptr() ? m_name.Ptr() : kEmpty;
}

twobyte Vesselor::DoPlugIn(EREGION*, EREGION*) {
    const FinPIRegion work(WorkRegion());
    // A one-measure region built from the instrument in the work region's first slot and its first
    // measure; only item 0 uses it.
    FinPIRegion measure(static_cast<CMPER>(work.Slot2Inst(work.Start().slot)), work.Start().measure);
    const twobyte item = EffectiveMenuIndex();
    eUniChar16 undo[kUndoUnits] = {};
    if (item >= 1 && item <= 4) {
        // Example: item 3 reads string 21403 + 3 - 1 = 21405.
        FinPIUtil::QLFX_GetUtf16StringFromID(undo, kUndoUnits, kFirstResetStrID + item - 1);
    } else {
        GetUndoString(undo, kUndoUnits, measure.Region(), 0);
    }
    // Without an edit to hold them the changes could not be undone: nothing is changed.
    if (!OpenEdit(undo, kRunFunction)) {
        return 0;
    }
    // Stays 0 for an unknown item, so its edit is closed as not done.
    tbool done = 0;
    switch (item) {
        case 0:
            done = SetNames(measure);
            break;
        case 1:
        case 2:
            done = ResetNameFont(item == 1);
            break;
        case 3:
        case 4:
            done = ResetGrpNameFont(item == 3);
            break;
        default:
            break;
    }
    if (FinPIPendingError::HasError()) {
        HandleException();
    }
    // Returns the item's result only when the edit also closed successfully.
    return CloseEdit(done != 0, kRunFunction) ? done : 0;
}

tbool Vesselor::SetNames(FinPIRegion& region) {
    twobyte first = region.Start().measure;
    const FinPIStaffSystem system(first, 1, kFirstSystem);
    if (!system.IsLoaded()) {
        return 0;
    }
    // The selection starts in the middle of a system, so the user is asked whether the system's
    // first measure should be flagged instead.
    if (first != system.firstMeasure) {
        if (FinPIAlert::AlertStrIDCheckAgain(this, FinPIHostAlert::kYesNo, kFirstMeasureQuestionID) !=
            FinPIHostAlert::kAnswerYes) {
            return 0;
        }
        first = system.firstMeasure;
    }
    // Measure 1 opens the first system, which is never flagged.
    if (first == 1) {
        return 0;
    }
    // A measure that does not load is never written: its flags would be written over zeros.
    FinPIMeas measure(static_cast<CMPER>(first));
    if (!measure.IsLoaded()) {
        return 0;
    }
    // The two flags are ORed in, so every other bit of the measure is kept.
    measure.flags1 = static_cast<utwobyte>(measure.flags1 | kShowFullNamesFlag1);
    measure.flags2 = static_cast<utwobyte>(measure.flags2 | kShowFullNamesFlag2);
    if (!measure.Commit()) {
        return Raise(FinPIAppError("tbool Vesselor::SetNames(FinPIRegion&)",
                                   "Unable to commit meas flags in Finale 2011 or higher"));
    }
    return 1;
}
