/*
 * Finds, numbers, copies and creates the per-staff position records of older-layout score
 * expressions. LoadForIdentifier walks a measure's records by inci until one matches both staff
 * and identifier. SetNewIndentifier picks the next identifier from the measure's expressions, and
 * CopyAttributes and Create fill the offsets and staff before a commit.
 */
#include "FinPIScoreExprIndivPos.h"

#include <algorithm>

#include "FinPIException.h"
#include "FinPIScoreExpr.h"
#include "FinPIViriziCache.h"

tbool FinPIScoreExprIndivPos::LoadForIdentifier(short wanted, FinPIViriziCache* cache) {
    FinPIViriziCache local(DocumentID());
    // Without a cache, a local one for this record's document is used.
    FinPIViriziCache& through = cache ? *cache : local;
    // The loop ends only with a match (1) or at the first inci that fails to load (0), which
    // leaves the record initialised at that inci.
    for (short inci = 0;; ++inci) {
        Init(inci);
        if (!LoadCheckCache(through)) {
            return 0;
        }
        if (staff == m_staff && identifier == wanted) {
            return 1;
        }
    }
}

void FinPIScoreExprIndivPos::SetNewIndentifier() {
    twobyte highest = 0;
    FinPIScoreExpr expr(Cmper1(), kNewInci, nullptr, nullptr, FinPIScoreExpr::kAllKinds);
    // Only older-layout expressions at this measure count. For example, a highest identifier of 3
    // gives 4, and none gives 1.
    for (short inci = 0; expr.LoadInci(inci); ++inci) {
        if (!expr.IsNewLayout()) {
            highest = std::max(highest, expr.IndivPosValue());
        }
    }
    identifier = static_cast<twobyte>(highest + 1);
}

tbool FinPIScoreExprIndivPos::CopyAttributes(const FinPIViriziData& source) {
    const auto* that = dynamic_cast<const FinPIScoreExprIndivPos*>(&source);
    if (!that) {
        return Raise(FinPIAppError("FinPIScoreExprIndivPos::CopyAttributes", "Invalid input type."));
    }
    xOffset = that->xOffset;
    yOffset = that->yOffset;
    return 1;
}

tbool FinPIScoreExprIndivPos::Create() {
    // The staff given at construction goes into the record so the created record carries it.
    staff = m_staff;
    return FinPIOtherTemplate::Create();
}
