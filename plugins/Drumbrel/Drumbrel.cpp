#include "Drumbrel.h"

#include "FXBinding.h"
#include "FinPIException.h"
#include "FinPIMultimeasureRest.h"

namespace {

constexpr const char* kCreateForRegion = "Drumbrel::CreateForRegion";

// Parks the operation's own error unless a more telling one is pending; false.
tbool Failed(const char* text) {
    if (!FinPIPendingError::Peek()) {
        Raise(FinPIAppError(kCreateForRegion, text));
    }
    return 0;
}

// A rest from first up to end (exclusive) with the settings of model, written over any rest there.
tbool PutRest(CMPER first, utwobyte end, const FinPIMultimeasureRest& model) {
    FinPIMultimeasureRest rest(first, 0);
    rest.Load();
    rest.CopyAttributes(model);
    rest.endMeasure = end;
    return rest.Commit();
}

}  // namespace

FINPI_BUNDLE_ENTRY_POINTS(Drumbrel)

Drumbrel::Drumbrel(OpaqueWindowPtr* window, twobyte baseId, twobyte menuIndex)
    : FinPI(window, baseId, menuIndex), m_name(kName) {}

const eUniChar16* Drumbrel::PlugInName() const {
    static const eUniChar16 kEmpty[] = {0};
    return m_name.Ptr() ? m_name.Ptr() : kEmpty;
}

twobyte Drumbrel::DoPlugIn(EREGION*, EREGION*) {
    if (m_noSelection) {
        return 0;
    }
    const twobyte result = ProcessEvery(PROCESS_MEASSTACK, 0, 1, 0, -1);
    // A failure cancelled the edit; the user is told why.
    if (FinPIPendingError::HasError()) {
        HandleException();
        return 0;
    }
    return result;
}

tbool Drumbrel::ProcessMeasStack(short measure, utwobyte) {
    const FinPIRegion region(WorkRegion());
    if (measure != region.Start().measure) {
        return 1;
    }
    const tbool made = CreateForRegion(region);
    if (made) {
        FXBinding::UpdateLayout(1);
    }
    return made;
}

tbool Drumbrel::CreateForRegion(const FinPIRegion& region) const {
    const twobyte first = region.Start().measure;
    const twobyte last = region.End().measure;
    // The measure after the selection, where a rest over it ends: 32768 after the last measure a score
    // can have.
    const auto after = static_cast<utwobyte>(last + 1);

    FinPIMultimeasureRest rest(static_cast<CMPER>(first), 0);
    const bool restExisted = rest.Load() != 0;
    if (!restExisted && !rest.InitFromPrefs()) {
        return 0;
    }

    // The nearest earlier rest, when it reaches into the selection, ends before it; a part of it after
    // the selection becomes a rest of its own.
    bool tailMade = false;
    FinPIMultimeasureRest earlier(FinPIViriziData::kNewCmper, 0);
    if (earlier.LoadPrevCmper1(static_cast<CMPER>(first)) && earlier.FirstMeasure() >= 1 &&
        earlier.LastMeasure() >= first) {
        if (earlier.LastMeasure() > last) {
            if (!PutRest(after, earlier.EndMeasure(), earlier)) {
                return Failed("Commit Failed");
            }
            tailMade = true;
        }
        earlier.endMeasure = first;
        if (!restExisted) {
            rest.CopyAttributes(earlier);
        }
        if (!earlier.Commit()) {
            return Failed("Commit Failed");
        }
    }

    // Rests starting inside the selection: one running past its end moves behind it, the others go.
    for (int j = first; j <= last; ++j) {
        FinPIMultimeasureRest inside(static_cast<CMPER>(j), 0);
        if (!inside.Load()) {
            continue;
        }
        if (!tailMade && inside.LastMeasure() > last) {
            if (!PutRest(after, inside.EndMeasure(), inside)) {
                return Failed("Commit Failed");
            }
        }
        // The record at the selection's start is the new rest's, written below.
        if (j > first && !inside.Delete()) {
            return Failed("Delete Failed");
        }
    }

    rest.endMeasure = after;
    return rest.Commit() ? 1 : Failed("Commit Failed");
}
