// Writing the set into the host's instrument list and switching the scroll view to it.
#include "FXBinding.h"
#include "FinMenus.h"
#include "FinPIDoc.h"
#include "FinPIException.h"
#include "FinPIInstrumentUsed.h"
#include "FinPIRegion.h"
#include "FinPIRound.h"
#include "FinPIUtilDocument.h"
#include "Nolvatch.h"

namespace {

// The rows of a set's list as they are written: each staff's distance from the system's top is the
// previous one's plus the staff's offset, held within 16 bits.
class SetWriter {
public:
    SetWriter(Nolvatch& owner, CMPER list) : m_owner(owner), m_list(list) {}

    // The distance is summed in 64 bits and then saturated: a previous -30000 plus an offset of
    // -5000 gives -35000, written as -32768. The first row gets its offset as is, since m_distance
    // starts at 0.
    tbool Write(twobyte staff, fourbyte offset) {
        const twobyte distance = FinPIRound::Saturate16(static_cast<long long>(m_distance) + offset);
        // Rows go to slots 1, 2, ... in write order; a failed row advances neither the distance
        // nor the count, so Written is the number of rows committed.
        if (!m_owner.CreateOneStaffInSet(m_list, static_cast<twobyte>(m_written + 1), staff, distance)) {
            return 0;
        }
        m_distance = distance;
        ++m_written;
        return 1;
    }
    twobyte Written() const { return m_written; }

private:
    Nolvatch& m_owner;
    CMPER m_list;
    twobyte m_written = 0;
    fourbyte m_distance = 0;
};

}  // namespace

tbool Nolvatch::RunMenuCommand(twobyte command, twobyte offset) const {
    // The offset picks among a menu's numbered items, so set n is run with offset n - 1.
    return FinMenus::QLFX_MenuItemExec(static_cast<FinMenus::enumFinaleMenuItem>(command), FinaleVersion,
                                       Window(), offset);
}

tbool Nolvatch::CreateOneStaffInSet(CMPER list, twobyte slot, twobyte staff, twobyte offset) {
    FinPIInstrumentUsed row(list, slot, 0);
    row.SetToValues(staff, offset);
    // On a failed commit the creation error is raised and left pending for the caller.
    if (!row.Commit()) {
        return Raise(FinPICreateEDataFailed("Nolvatch::CreateOneStaffInSet", EDTInstrumentUsed_TAG));
    }
    return 1;
}

twobyte Nolvatch::ReplaceFinaleSet() {
    const NolvatchConfig* header = m_config.Header();
    if (!header) {
        Raise(FinPIAppError("Nolvatch::ReplaceFinaleSet", "Unable to allocate memory for current Nolvatch."));
        return -1;
    }
    // Any other number would name the score's own list or another list of the host.
    if (header->setNumber < 1 || header->setNumber > NolvatchConfig::kLastSet) {
        Raise(FinPIAppError("Nolvatch::ReplaceFinaleSet", "The set number must be from 1 to 8."));
        return -1;
    }
    // Set 3, for example, is list kFirstStaffSetList + 2.
    const auto list = static_cast<CMPER>(FinPIDoc::kFirstStaffSetList + header->setNumber - 1);
    // Row 1 is deleted until a deletion fails; the load below then tells an emptied list from one
    // whose deletion failed with rows left.
    while (FinPIInstrumentUsed(list, 1, 0).Delete()) {
    }
    FinPIInstrumentUsed left(list, 1, 0);
    if (left.Load()) {
        Raise(FinPIDeleteEDataFailed("Nolvatch::ReplaceFinaleSet", EDTInstrumentUsed_TAG));
        return -1;
    }
    SetWriter writer(*this, list);
    // The row reads below return no failure themselves; the watch shows whether any of them left
    // an error pending.
    const FinPIPendingError::Watch watch;
    const twobyte source = header->source;
    if (source == NolvatchConfig::kStavesWithNotes || source == NolvatchConfig::kSelectedStaves) {
        // For staves with notes the region is widened to all staves and empty slots are skipped;
        // for selected staves every slot of the selection is taken.
        FinPIRegion region(WorkRegion());
        if (source == NolvatchConfig::kStavesWithNotes) {
            region.MaximizeVertical(0);
        }
        // The staves' distances are read in the list they are taken from: the view the user sees.
        const CMPER regionList = region.Start().instrumentList;
        // Slot 1's distance goes to the first written staff, whichever slot that staff comes from,
        // so the set starts where the view does.
        const fourbyte top = FinPIInstrumentUsed(regionList, 1, 1).RelativeOffset();
        if (watch.Parked()) {
            return -1;
        }
        const twobyte first = std::min(region.Start().slot, region.End().slot);
        const twobyte last = std::max(region.Start().slot, region.End().slot);
        // A first slot below 1 ends the loop at once, so no rows are written.
        for (twobyte slot = first; slot >= 1 && slot <= last; ++slot) {
            if (source == NolvatchConfig::kStavesWithNotes && !region.SlotHasEntries(slot)) {
                continue;
            }
            const twobyte staff = region.Slot2Inst(slot);
            if (staff <= 0) {
                continue;
            }
            const fourbyte offset =
                writer.Written() == 0 ? top : FinPIInstrumentUsed(regionList, slot, 1).RelativeOffset();
            if (watch.Parked() || !writer.Write(staff, offset)) {
                return -1;
            }
        }
        return writer.Written();
    }
    if (source == NolvatchConfig::kStoredList) {
        for (twobyte i = 0; i < m_config.Count(); ++i) {
            const NolvatchStaffUsed& stored = *m_config.Staff(i);
            const auto staff = static_cast<twobyte>(stored.staff);
            // Stored staves no longer in the score, which the user chose to go without, are passed
            // over.
            if (FXBinding::InstToSlot(staff, 0) <= 0) {
                continue;
            }
            // The first row written takes record 0's distance even when record 0 itself was passed
            // over, keeping the stored top distance.
            const twobyte offset = writer.Written() == 0 ? m_config.Staff(0)->offset : stored.offset;
            if (!writer.Write(staff, offset)) {
                return -1;
            }
        }
        return writer.Written();
    }
    // Any other source writes nothing, and DoPlugIn then shows all staves.
    return 0;
}

twobyte Nolvatch::DoPlugIn(EREGION*, EREGION*) {
    eUniChar16 undoText[256];
    GetUndoString(undoText, 256, WorkRegion(), 0);
    // The whole rewrite is one edit, titled with the instance name alone.
    if (!OpenEdit(undoText, "Nolvatch::DoPlugIn")) {
        return 0;
    }
    const twobyte count = ReplaceFinaleSet();
    if (count < 0) {
        // On failure the edit is closed with false and the pending error is handled.
        CloseEdit(false, "Nolvatch::DoPlugIn");
        HandleException();
        return 0;
    }
    if (!CloseEdit(true, "Nolvatch::DoPlugIn")) {
        return 0;
    }
    // In page view the list is rewritten but no view or zoom command is run.
    if (FinPIUtil::QLFX_GetPageView()) {
        return 0;
    }
    // ReplaceFinaleSet returned 0 or more, which it does only when there is a header.
    const NolvatchConfig& header = *m_config.Header();
    const twobyte zoomCommand = ViewPctgMenuItem();
    const short currentZoom = FinPIUtil::QLFX_GetCurrentViewPctg();
    const short currentSet = FinPIUtil::QLFX_GetCurrentNolvatch();
    twobyte result = 0;
    // With nothing written all staves are shown; a set other than the one shown is switched to,
    // set 3 with offset 2; the set already shown gives 1 only when no zoom has to run.
    if (count == 0) {
        RunMenuCommand(kShowAllStaves, 0);
    } else if (header.setNumber != currentSet) {
        RunMenuCommand(kShowStaffSet, static_cast<twobyte>(header.setNumber - 1));
    } else {
        result = !header.zoomOn || zoomCommand == currentZoom ? 1 : 0;
    }
    // The current-zoom query names only the fixed zooms, none of which is a zoom choice: a chosen zoom is
    // always run.
    if (header.zoomOn && zoomCommand != currentZoom) {
        RunMenuCommand(zoomCommand, 0);
    }
    return result;
}
