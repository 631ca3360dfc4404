#include "FinPIEntryPtr.h"
#include "FinPIHostVersion.h"
#include "FinPIScoreExpr.h"

namespace {

// Hosts before this version word do not let expressions track entries.
constexpr utwobyte kTrackingHostWord = 0x0E00;

}  // namespace

tbool FinPIEntryPtr::DoesThisExpressionTrackMe(const FinPIScoreExpr& expr) const {
    if (IsNull() || expr.EffectiveViriziDocID() != ID()) {
        return 0;
    }
    if (expr.MeasNum() != static_cast<CMPER>(Meas()) || !expr.TracksHorzNotePositioning()) {
        return 0;
    }
    if (expr.EDUPosition() != Entry()->elapsed || !expr.IsForLayer(Layer())) {
        return 0;
    }
    // The entry and its neighbours are read in this cursor's own frame, unsaved edits included.
    const FinPIEntryPtr here(m_slot, Borrowed());
    if (here.GraceNumber() != expr.GraceNoteIndex() || LaunchesVoice2()) {
        return 0;
    }
    // The expression tracks the first entry of the frame that qualifies.
    const FinPIEntryPtr previous =
        m_slot > 0 ? FinPIEntryPtr(static_cast<short>(m_slot - 1), Borrowed()) : FinPIEntryPtr();
    return previous.IsNull() || !previous.DoesThisExpressionTrackMe(expr);
}

tbool FinPIEntryPtr::ClearTrackingExpressions() {
    if (IsNull()) {
        return 0;
    }
    if (FinPIHostVersion::Word() < kTrackingHostWord) {
        return 1;
    }
    if (!IsWritable("FinPIEntryPtr::ClearTrackingExpressions")) {
        return 0;
    }
    FinPIScoreExpr expr(static_cast<CMPER>(Meas()), FinPIScoreExpr::kNewInci, nullptr, nullptr,
                        FinPIScoreExpr::kAllKinds);
    for (short inci = 0; expr.LoadInci(inci);) {
        if (!DoesThisExpressionTrackMe(expr)) {
            ++inci;
            continue;
        }
        if (!expr.Delete()) {
            return 0;
        }
        // Deleting an expression also deletes the rest of its group, which may sit before it: the walk
        // starts again, so that no tracking expression is passed over.
        inci = 0;
    }
    return 1;
}

tbool FinPIEntryPtr::ShiftTrackingExpressionsBy(short evpu) {
    if (IsNull()) {
        return 0;
    }
    if (FinPIHostVersion::Word() < kTrackingHostWord) {
        return 1;
    }
    if (!IsWritable("FinPIEntryPtr::ShiftTrackingExpressionsBy")) {
        return 0;
    }
    FinPIScoreExpr expr(static_cast<CMPER>(Meas()), FinPIScoreExpr::kNewInci, nullptr, nullptr,
                        FinPIScoreExpr::kAllKinds);
    for (short inci = 0; expr.LoadInci(inci); ++inci) {
        if (!DoesThisExpressionTrackMe(expr)) {
            continue;
        }
        expr.ShiftEVPUOffsetBy(evpu);
        if (!expr.Commit()) {
            return 0;
        }
    }
    return 1;
}
