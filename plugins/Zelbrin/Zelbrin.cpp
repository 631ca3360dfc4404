/*
 * Builds the suite's about item from its name, collection title and version texts, shows the
 * collection's about dialog modally when invoked, and deletes stored alert answers when asked.
 */
#include "Zelbrin.h"

#include "FinPIAboutDlg.h"
#include "FinPIAlert.h"
#include "FinPIUtil.h"

Zelbrin::Zelbrin(OpaqueWindowPtr* window, twobyte baseId, twobyte menuIndex)
    : FinPI(window, baseId, menuIndex),
      m_name(kName),
      m_collectionTitle(kCollectionTitle),
      m_version(kVersion) {}

// Returns 0 every time, after the modal dialog closes.
twobyte Zelbrin::Invoke(EREGION*, EREGION*) {
    FinPIAboutDlg about(*this, FinPIAboutDlg::kDialogID, m_collectionTitle.Text(), m_version.Text(),
                        m_name.Text());
    about.Display(Window(), FinPIDialog::kModal);
    return 0;
}

tbool Zelbrin::ResetAlerts() const {
    // A negative number removes every answer stored under the code, whichever plug-in stored it.
    return FinPIUtil::QLFX_DeleteSettings(FinPIAlert::kStoreCode, -1, FinPIAlert::kStoreName);
}

FINPI_BUNDLE_ENTRY_POINTS(Zelbrin)
