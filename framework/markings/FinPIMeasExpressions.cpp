// A measure's new text expressions: the definition made from a plain text with its font, and the score
// expression that shows it on one staff.
#include <cstring>

#include "FXBinding.h"
#include "FinPIException.h"
#include "FinPIMeas.h"
#include "FinPIRegion.h"
#include "FinPIScoreExpr.h"
#include "FinPITextExpression.h"
#include "FinPIViriziCache.h"

namespace {

// Passed as the function name to every Raise in CreateNewExp, so each error names this overload.
constexpr const char* kSignature =
    "tbool FinPIMeas::CreateNewExp(twobyte, const eUniChar16*, const eUniChar16*, twobyte, twobyte, twobyte, "
    "twobyte, Evpu32, Evpu32, tbool, const EDTEnclosure*) const";
// Compared with the high 16 bits of the definition's layout version; the alignment is written only
// for versions strictly above it.
constexpr utwobyte kAlignmentLayoutHigh = 0x08FF;

// The word after the alignment code that goes with it.
twobyte AlignmentCompanion(twobyte alignCode) {
    // Codes 4 and 5 give 1, code 6 gives 2, and every other code gives 0; CreateNewExp stores the
    // result at word 7 of the definition buffer.
    if (alignCode == 4 || alignCode == 5) {
        return 1;
    }
    return alignCode == 6 ? 2 : 0;
}

}  // namespace

// Builds a text expression definition, reuses an identical one already in the current document,
// then places a score expression for it on staff inst in this measure. Every failure is raised
// with kSignature.
tbool FinPIMeas::CreateNewExp(twobyte inst, const eUniChar16* text, const eUniChar16* description,
                              twobyte font, twobyte size, twobyte style, twobyte alignCode, Evpu32 hPos,
                              Evpu32 lineAdd, tbool currentPartOnly, const EDTEnclosure* enclosure) const {
    FinPIVarStringUtf16 tagged;
    // The plain text plus font, size and style become the tagged text the definition stores;
    // nothing is created if this fails.
    if (!FinPITextExpression::ConvertOldTextToNewText(tagged, text, font, size, style)) {
        return Raise(FinPIAppError(kSignature, "Unable to create text for Score Exp."));
    }
    FinPITextExpression definition(FinPIViriziData::kNewCmper, tagged.Text(), FinPITextExpression::kVersion);
    if (description) {
        definition.SetDescription(description);
    }
    if ((definition.LayoutVersion() >> 16) > kAlignmentLayoutHigh) {
        definition.SetAlignment(alignCode);
        auto* words = static_cast<twobyte*>(definition.DataBuffer());
        words[7] = AlignmentCompanion(alignCode);
    }
    if (enclosure) {
        // The enclosure is copied byte for byte into the definition's enclosure buffer, and the
        // flag is set so that the enclosure is used.
        std::memcpy(definition.Enclosure().DataBuffer(), enclosure, sizeof *enclosure);
        definition.SetFlags(definition.Flags() | FinPITextExpression::kHasEnclosure);
    }
    FinPIViriziCache cache(FXBinding::GetCurrentViriziDocument());
    FinPITextExpression same(0, nullptr, FinPITextExpression::kVersion);
    CMPER number = 0;
    // An existing definition with the same data is reused by its number, so no duplicate
    // definition is committed; only when none matches is the new one committed.
    if (same.LoadSameViriziData(definition, cache, 0, 0)) {
        number = same.Cmper1();
    } else if (definition.Commit()) {
        number = definition.Cmper1();
    } else {
        return Raise(FinPISaveEDataFailed(kSignature, definition.Tag()));
    }

    // The region covers staff inst in this measure; it is used both to build the new expression
    // and to search for an existing one.
    const FinPIRegion region(static_cast<CMPER>(inst), static_cast<twobyte>(Cmper1()));
    FinPIScoreExpr made(Cmper1(), FinPIScoreExpr::kNewInci, &region, nullptr, FinPIScoreExpr::kAllKinds);
    made.SetDefinition(static_cast<twobyte>(number));
    made.SetShapeDefinition(0);
    made.SetSingleInst(inst);
    // The same expression anywhere in the staff's measure is updated instead of joined by another.
    FinPIScoreExpr existing(Cmper1(), FinPIScoreExpr::kNewInci, &region, nullptr, FinPIScoreExpr::kAllKinds);
    // When LoadSameMeasOther finds an expression like made within the region's selected duration,
    // that record is updated in place; otherwise made is committed as a new one.
    FinPIScoreExpr& expr =
        existing.LoadSameMeasOther(made, Cmper1(), 0, region.SelectedDuraOfCurrMeas()) ? existing : made;
    // hPos and lineAdd are narrowed to twobyte, so values outside its range wrap.
    expr.SetEVPUPosition(static_cast<twobyte>(hPos));
    expr.SetLineAdd(static_cast<twobyte>(lineAdd));
    const tbool committed =
        currentPartOnly ? expr.CommitVisibleInCurrentPartOnly() : expr.FinPIMeasOther::Commit();
    if (!committed) {
        return Raise(FinPISaveEDataFailed(kSignature, expr.Tag()));
    }
    return committed;
}
