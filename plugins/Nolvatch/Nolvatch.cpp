/*
 * Keeps the plug-in's settings record and runs its dialog. ReadConfig makes m_config from the
 * stored settings or from defaults. For a run from the plug-in's own menu item, it also sizes the
 * record and fills it from the work region's slots. DoDialog then checks the stored staves against
 * the score and opens NolvatchDlg, which edits the record in place through Config(). ReadConfig
 * has to run before DoDialog, which relies on its m_readFailed and on the record having a header.
 */
#include "Nolvatch.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "FXBinding.h"
#include "FinPIAlert.h"
#include "FinPIUtil.h"
#include "FinPIUtilDocument.h"
#include "NolvatchDlg.h"

FINPI_BUNDLE_ENTRY_POINTS(Nolvatch)

namespace {

// The name the record takes when the current document has none.
constexpr const char* kNoDocumentName = "<Top Document Window>";

}  // namespace

Nolvatch::Nolvatch(OpaqueWindowPtr* window, twobyte baseId, twobyte menuIndex)
    : FinPI(window, baseId, menuIndex), m_name(kName) {}

Nolvatch::~Nolvatch() = default;

// Both resets run whatever the other returns; the result is 1 only when both succeeded.
tbool Nolvatch::ResetAlerts() const {
    const tbool reset = FinPI::ResetAlerts();
    const tbool deleted = FinPIUtil::QLFX_DeleteSettings(FinPIAlert::kStoreCode, kMissingStavesQuestion,
                                                         FinPIAlert::kStoreName);
    return reset && deleted ? 1 : 0;
}

const eUniChar16* Nolvatch::PlugInName() const {
    static const eUniChar16 kEmpty[] = {0};
    return m_name.Ptr() ? m_name.Ptr() : kEmpty;
}

void Nolvatch::GetUndoString(eUniChar16* buf, ufourbyte len, const EREGION&, long strID) const {
    if (buf && len > 0) {
        EffectiveInstanceName(buf, len, strID);
    }
}

// Nothing is written when the record has no buffer.
void Nolvatch::TakeDocumentName() {
    if (NolvatchConfig* header = m_config.Header()) {
        FinPIUtil::QLFX_GetCurDocName(header->name, NolvatchConfig::kNameUnits, kNoDocumentName, 0);
    }
}

void Nolvatch::SetDefaults() {
    m_config = CfgDataPtr(0);
    NolvatchConfig* header = m_config.Header();
    // If even an empty record cannot be made, the record stays without a buffer and the header
    // defaults are skipped.
    if (!header) {
        return;
    }
    TakeDocumentName();
    header->setNumber = NolvatchConfig::kLastSet;
    header->zoomOn = 0;
    header->zoomChoice = NolvatchConfig::kMiddleZoom;
}

void Nolvatch::ReadConfig() {
    m_readFailed = false;
    // Starts empty so that a load that fails leaves nothing of the previous record behind.
    m_config = CfgDataPtr(0);
    // The header first, which tells the whole stored length; then all of it, so that the record is
    // checked against what was stored and never read past it.
    const fourbyte stored = GetSettings(PlugInName());
    bool accepted = false;
    if (stored > 0) {
        // The read is capped at kMaxSize, so a stored length of 40000 reads 32767 bytes; Load is
        // then given no more bytes than were actually read.
        const auto length = static_cast<ufourbyte>(std::min<fourbyte>(stored, CfgDataPtr::kMaxSize));
        std::vector<unsigned char> bytes(length);
        const fourbyte read = GetSettingsBuffer(PlugInName(), bytes.data(), static_cast<long>(length));
        accepted = read > 0 && m_config.Load(bytes.data(), std::min(length, static_cast<ufourbyte>(read)));
    }
    // Nothing stored, nothing read, or bytes that Load refused all give the defaults.
    if (!accepted) {
        SetDefaults();
    }
    // The plug-in's own menu item takes the staves of the work region; a saved setting keeps its own.
    if (SavedSettingIndex() == 0) {
        const EREGION& work = WorkRegion();
        // Slots can run either way: start 5 and end 2 give first 2 and count 4, while a first slot
        // below 1 gives 0 records.
        const twobyte first = std::min(work.start.slot, work.end.slot);
        const auto count =
            static_cast<twobyte>(first < 1 ? 0 : std::abs(work.end.slot - work.start.slot) + 1);
        // Reallocate keeps the loaded header but zeroes the records; on failure the record is left
        // as it was and the flag stops the dialog.
        if (!m_config.Reallocate(count)) {
            RaiseHandleException(
                FinPIAppError("Nolvatch::ReadConfig", "Unable to allocate memory for current Nolvatch."));
            m_readFailed = true;
            return;
        }
        TakeDocumentName();
        // The host's current set replaces the stored number only when the host reports one above
        // 0.
        if (const short current = FinPIUtil::QLFX_GetCurrentNolvatch(); current > 0) {
            m_config.Header()->setNumber = current;
        }
        if (!m_config.PopulateFromRegion(work)) {
            HandleException();
            m_readFailed = true;
            return;
        }
    }
    NolvatchConfig* header = m_config.Header();
    // Without a buffer here the record cannot be used, and the flag keeps DoDialog from opening
    // the dialog.
    if (!header) {
        RaiseHandleException(
            FinPIAppError("Nolvatch::ReadConfig", "Unable to allocate memory for current Nolvatch."));
        m_readFailed = true;
        return;
    }
    // A source none of the dialog's buttons stands for, 0 included, is the stored list.
    if (header->source < NolvatchConfig::kStavesWithNotes || header->source > NolvatchConfig::kStoredList) {
        header->source = NolvatchConfig::kStoredList;
    }
    if (header->zoomChoice < 1 || header->zoomChoice > 3) {
        header->zoomChoice = NolvatchConfig::kMiddleZoom;
    }
}

void Nolvatch::WriteConfig() {
    PutSettings(PlugInName());
}

tbool Nolvatch::NolvatchIsForThisDoc() {
    // Asks only once, at the first stored staff that has no slot in the score's list 0; with no
    // records it returns 1 without asking.
    for (twobyte i = 0; i < m_config.Count(); ++i) {
        if (FXBinding::InstToSlot(static_cast<twobyte>(m_config.Staff(i)->staff), 0) <= 0) {
            return FinPIAlert::AlertStrIDCheckAgain(this, FinPIAlert::kYesNo, kMissingStavesQuestion) ==
                           FinPIAlert::kAnswerYes
                       ? 1
                       : 0;
        }
    }
    return 1;
}

tbool Nolvatch::DoDialog(EREGION*, EREGION*) {
    // Ends without a dialog when ReadConfig failed or the user declined to go on; when options are
    // skipped it goes straight on with 1.
    if (m_readFailed || !NolvatchIsForThisDoc()) {
        return 0;
    }
    if (SkipOptions()) {
        return 1;
    }
    // The dialog's title is the saved setting's name only for a run from a saved setting.
    NolvatchDlg dialog(*this, kBaseID, PlugInName(), SavedSettingIndex() != 0 ? SavedSettingName() : nullptr);
    dialog.Display(Window(), FinPIDialog::kModal);
    return dialog.Accepted() ? 1 : 0;
}

twobyte Nolvatch::ViewPctgMenuItem() const {
    const NolvatchConfig* header = m_config.Header();
    // Without a buffer, as for any choice but 1 or 3, the middle zoom is used.
    switch (header ? header->zoomChoice : 0) {
        case 1:
            return kFirstZoom;
        case 3:
            return kLastZoom;
        default:
            return kMiddleZoom;
    }
}
