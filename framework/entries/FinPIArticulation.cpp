/*
 * Compares, copies and deletes an articulation record and handles the definition it names across
 * documents. Comparing across documents and copying dependent definitions go through
 * FinPIArticulationDefinition and the shared cache. Each method taking another detail first checks
 * it with AsOwnKind and answers 0 for a detail of another kind.
 */
#include "FinPIArticulation.h"

#include "FinPIArticulationDefinition.h"
#include "FinPIHostVersion.h"
#include "FinPIViriziCache.h"

namespace {
// From this host version word on the host's answer to an articulation's delete tells nothing.
constexpr utwobyte kDeleteAnswersNothingFromWord = 0x0C00;
}  // namespace

tbool FinPIArticulation::IsSame(const FinPIEntryDetail& other) const {
    const auto* articulation = AsOwnKind<FinPIArticulation>(
        other, "virtual tbool FinPIArticulation::IsSame(const FinPIEntryDetail&) const");
    if (!articulation) {
        return 0;
    }
    FinPIViriziCache* cache = articulation->EntryPtr().Cache();
    // With a cache on the other's cursor and different IDs, the definition numbers are not
    // comparable, so the definitions themselves are compared; otherwise equal numbers mean the
    // same.
    if (cache && EntryPtr().ID() != articulation->EntryPtr().ID()) {
        FinPIArticulationDefinition mine(static_cast<CMPER>(definition));
        FinPIArticulationDefinition theirs(static_cast<CMPER>(articulation->definition));
        return mine.CheckIsSame(theirs, *cache);
    }
    return definition == articulation->definition;
}

tbool FinPIArticulation::CopyAttributes(const FinPIEntryDetail& other, tbool keepIdentity) {
    const auto* articulation = AsOwnKind<FinPIArticulation>(
        other, "virtual tbool FinPIArticulation::CopyAttributes(const FinPIEntryDetail&, tbool)");
    if (!articulation) {
        return 0;
    }
    // Saved before the whole-record assignment overwrites it.
    const twobyte ownDefinition = definition;
    static_cast<EDTArticulation&>(*this) = static_cast<const EDTArticulation&>(*articulation);
    if (keepIdentity) {
        definition = ownDefinition;
    }
    return 1;
}

tbool FinPIArticulation::Delete(FinPIEntryPtr& entry) {
    const tbool deleted = FinPIEntryDetail::Delete(entry);
    // From host word 0x0C00 on the answer is 1 whatever the base delete returned.
    return FinPIHostVersion::Word() >= kDeleteAnswersNothingFromWord ? 1 : deleted;
}

tbool FinPIArticulation::CacheDependentStructs(FinPIViriziCache& cache) const {
    return FinPIArticulationDefinition(static_cast<CMPER>(definition)).LoadAndCacheThis(cache, 1, 1, 0);
}

tbool FinPIArticulation::CopyDependentStructs(const FinPIEntryDetail& source, FinPIViriziCache& cache,
                                              tbool copyAsNew) {
    const auto* articulation = AsOwnKind<FinPIArticulation>(
        source,
        "virtual tbool FinPIArticulation::CopyDependentStructs(const FinPIEntryDetail&, FinPIViriziCache&, "
        "tbool)");
    if (!articulation) {
        return 0;
    }
    FinPIArticulationDefinition from(static_cast<CMPER>(articulation->definition));
    // A definition with no number yet, for CopyThis to fill from the source's definition;
    // copyAsNew decides whether an equal existing one may serve instead.
    FinPIArticulationDefinition copy(FinPIViriziData::kNewCmper);
    return copy.CopyThis(from, cache, copyAsNew, definition, 1);
}
