/*
 * Builds the plug-in's settings holder with its version text and zeroed counters, and reads and
 * writes its settings record under the plug-in's name.
 */
#include "Lusketh.h"

namespace {

constexpr const eUniChar16* kVersionText = u"4.04";

}  // namespace

FINPI_BUNDLE_ENTRY_POINTS(Lusketh)

Lusketh::Lusketh(OpaqueWindowPtr* window, twobyte dialogId, twobyte menuIndex, const eUniChar16* name)
    : FinPISettingsHolder(window, dialogId, menuIndex, name, kVersionText),
      m_heightAbove(0),
      m_heightBelow(0),
      m_countAbove(0),
      m_countBelow(0),
      m_checkAgainShown(0),
      m_name(name),
      m_editValues("Lusketh::EditBoxValueHolder"),
      m_subDialogOpen(0) {}

void Lusketh::ReadConfig() {
    // GetSettings hands Complete the stored record's length, so Complete can fill in the fields
    // that a shorter record lacks.
    m_config.Complete(GetSettings(PlugInName()));
}

void Lusketh::WriteConfig() {
    PutSettings(PlugInName());
}

const eUniChar16* Lusketh::PlugInName() const {
    static const eUniChar16 kEmpty[] = {0};
    // A null name gives an empty string instead, so callers never get null.
    return m_name.Ptr() ? m_name.Ptr() : kEmpty;
}
