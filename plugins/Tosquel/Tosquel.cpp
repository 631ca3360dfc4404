/*
 * Connects Tosquel to the plug-in host: it reads and writes the settings record under the
 * plug-in's name, runs the frame walk after an optional confirmation, and drops the all-documents
 * and all-parts options while a selection exists. The rebuilding flag is set only for the duration
 * of that walk.
 */
#include "Tosquel.h"

#include "FXBinding.h"
#include "FinPIAlert.h"
#include "FinPIHostAlert.h"
#include "FinPINotesRestsPrefs.h"
#include "TosquelEngine.h"

namespace {

constexpr const eUniChar16* kVersionText = u"4.04";

}  // namespace

FINPI_BUNDLE_ENTRY_POINTS(Tosquel)

Tosquel::Tosquel(OpaqueWindowPtr* window, twobyte dialogId, twobyte menuIndex, const eUniChar16* name)
    : FinPISettingsHolder(window, dialogId, menuIndex, name, kVersionText),
      m_joinedFrames(nullptr),
      m_editValues("Tosquel::EditBoxValueHolder"),
      m_rebuilding(0),
      m_name(name) {}

Tosquel::~Tosquel() = default;

void Tosquel::ReadConfig() {
    m_config.Complete(GetSettings(PlugInName()));
}

void Tosquel::WriteConfig() {
    PutSettings(PlugInName());
}

const eUniChar16* Tosquel::PlugInName() const {
    static const eUniChar16 kEmpty[] = {0};
    // A null name comes back as an empty string, so callers always get a valid pointer.
    return m_name.Ptr() ? m_name.Ptr() : kEmpty;
}

void Tosquel::EntryDetailFlags(FLAG_32& mask, FLAG_32& mask2) {
    mask = tosquel::kMovedDetails;
    mask2 = 0;
}

twobyte Tosquel::DoPlugIn(EREGION*, EREGION*) {
    FinPINotesRestsPrefs prefs;
    prefs.Load();
    if (prefs.switches[0] != 0) {
        // A nonzero HandleException ends the run with 0 before the alert is shown.
        if (HandleException() != 0) {
            return 0;
        }
        if (FinPIAlert::AlertStrIDCheckAgain(this, FinPIHostAlert::kOKCancel, kCheckAgainAlertID) ==
            FinPIHostAlert::kAnswerCancel) {
            return 0;
        }
    }
    // The flag is cleared right after the walk, whatever the walk returned.
    m_rebuilding = m_config.mode == TosquelConfig::kRebuildKeepingExpressions ? 1 : 0;
    const twobyte result = ProcessEvery(PROCESS_TGF, 1, 1, 1, -1);
    m_rebuilding = 0;
    return result;
}

bool Tosquel::SomethingSelected() {
    EREGION document{};
    EREGION selection{};
    EREGION whole{};
    // A nonzero result from GetCurERegions counts as a selection. The three regions are only
    // scratch space.
    return FXBinding::GetCurERegions(&document, &selection, &whole) != 0;
}

tbool Tosquel::DoAllDocuments() const {
    return SomethingSelected() ? 0 : m_config.allDocuments;
}

tbool Tosquel::DoAllParts() const {
    return SomethingSelected() ? 0 : m_config.allParts;
}
