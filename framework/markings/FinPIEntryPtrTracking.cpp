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
    const FinPIEntryPtr here = BorrowedCursor();
    if (here.GraceNumber() != expr.GraceNoteIndex() || LaunchesVoice2()) {
        return 0;
    }
    // The expression tracks the first entry of the frame that qualifies.
    const FinPIEntryPtr previous =
        m_slot > 0 ? FinPIEntryPtr(static_cast<short>(m_slot - 1), Borrowed()) : FinPIEntryPtr();
    return previous.IsNull() || !previous.DoesThisExpressionTrackMe(expr);
}

template <class Step>
tbool FinPIEntryPtr::WalkTrackingExpressions(const char* function, Step step) {
    if (IsNull()) {
        return 0;
    }
    if (FinPIHostVersion::Word() < kTrackingHostWord) {
        return 1;
    }
    if (!IsWritable(function)) {
        return 0;
    }
    FinPIScoreExpr expr(static_cast<CMPER>(Meas()), FinPIScoreExpr::kNewInci, nullptr, nullptr,
                        FinPIScoreExpr::kAllKinds);
    for (short inci = 0; expr.LoadInci(inci);) {
        if (!DoesThisExpressionTrackMe(expr)) {
            ++inci;
            continue;
        }
        inci = step(expr, inci);
        if (inci < 0) {
            return 0;
        }
    }
    return 1;
}

tbool FinPIEntryPtr::ClearTrackingExpressions() {
    // Deleting an expression also deletes the rest of its group, which may sit before it: the walk starts
    // again, so that no tracking expression is passed over.
    return WalkTrackingExpressions(
        "FinPIEntryPtr::ClearTrackingExpressions",
        [](FinPIScoreExpr& expr, short) -> short { return expr.Delete() ? 0 : -1; });
}

tbool FinPIEntryPtr::ShiftTrackingExpressionsBy(short evpu) {
    return WalkTrackingExpressions("FinPIEntryPtr::ShiftTrackingExpressionsBy",
                                   [evpu](FinPIScoreExpr& expr, short inci) -> short {
                                       expr.ShiftEVPUOffsetBy(evpu);
                                       return expr.Commit() ? static_cast<short>(inci + 1) : -1;
                                   });
}
