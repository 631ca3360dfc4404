/*
 * Runs the tie editing plug-in: ReadConfig brings the stored record into m_config, DoPlugIn walks
 * the notes through ProcessNote, and WriteConfig stores only what a dialog accepted.
 * m_mainAccepted and m_acciAccepted decide how much of m_config reaches the settings. The
 * all-documents and all-parts options count only while the host's document has no selection.
 */
#include "Pardune.h"

#include <cstring>

#include "FXBinding.h"

namespace {

// Handed to the settings holder together with the plug-in name.
constexpr const eUniChar16* kVersionText = u"4.04";

}  // namespace

FINPI_BUNDLE_ENTRY_POINTS(Pardune)

Pardune::Pardune(OpaqueWindowPtr* window, twobyte dialogId, twobyte menuIndex, const eUniChar16* name)
    : FinPISettingsHolder(window, dialogId, menuIndex, name, kVersionText),
      m_acciAccepted(0),
      m_mainAccepted(0),
      m_name(name),
      m_offsets{} {}

void Pardune::ReadConfig() {
    // Complete takes GetSettings's answer as the stored length, so a short or older record is
    // converted and filled with defaults.
    m_config.Complete(GetSettings(PlugInName()));
}

void Pardune::WriteConfig() {
    // The main window was copied into the record, so all of m_config is stored.
    if (m_mainAccepted) {
        PutSettings(PlugInName());
        return;
    }
    if (!m_acciAccepted) {
        return;
    }
    // Only the system-break dialog was accepted: the stored record takes its fields and nothing else.
    constexpr std::size_t kFirst = offsetof(ParduneConfig, startHandle);
    // Saves bytes 84 up to 116 (32 bytes: the system-break switches and startOffsets), reloads the
    // stored record over m_config, then puts the saved bytes back; any other field edited since
    // the last store is dropped.
    constexpr std::size_t kEnd = offsetof(ParduneConfig, avoidStaffLines);
    unsigned char accepted[kEnd - kFirst];
    std::memcpy(accepted, reinterpret_cast<const unsigned char*>(&m_config) + kFirst, sizeof accepted);
    ReadConfig();
    std::memcpy(reinterpret_cast<unsigned char*>(&m_config) + kFirst, accepted, sizeof accepted);
    PutSettings(PlugInName());
}

const eUniChar16* Pardune::PlugInName() const {
    static const eUniChar16 kEmpty[] = {0};
    // A null name gives an empty string, so the settings calls always get a valid pointer.
    return m_name.Ptr() ? m_name.Ptr() : kEmpty;
}

twobyte Pardune::DoPlugIn(EREGION*, EREGION*) {
    // The walk calls ProcessNote for each note; its return value decides whether the walk goes on.
    return ProcessEvery(PROCESS_NOTE, 1, 1, 0, -1);
}

bool Pardune::SomethingSelected() {
    EREGION document{};
    EREGION selection{};
    EREGION whole{};
    // The three regions only receive the host's answer; a non-zero result counts as a selection.
    return FXBinding::GetCurERegions(&document, &selection, &whole) != 0;
}

tbool Pardune::DoAllDocuments() const {
    // While a selection exists this is 0, whatever the record holds.
    return SomethingSelected() ? 0 : m_config.allDocuments;
}

tbool Pardune::DoAllParts() const {
    return SomethingSelected() ? 0 : m_config.allParts;
}
