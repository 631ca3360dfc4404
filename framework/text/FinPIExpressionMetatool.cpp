/*
 * Compares, caches, copies and serializes the expression definition that a metatool names,
 * treating it as dependent 2. Each method wraps the number in a FinPIExpressionDefinition of the
 * kind picked by the metatool's text flag, and that definition's own record methods do the work.
 * Within the current document the metatool compares numbers. Across documents it compares the two
 * definitions through the cache. Copying and putting make a new definition and store the number it
 * is given in word 0.
 */
#include "FinPIExpressionMetatool.h"

#include <optional>

#include "FXBinding.h"
#include "FinPIException.h"
#include "FinPIExpressionDefinition.h"
#include "FinPIShapeExpression.h"
#include "FinPITextExpression.h"
#include "FinPIViriziCache.h"

namespace {

// The only dependent slot the metatool answers; every other slot gives 0.
constexpr short kDefinitionDependent = 2;

}  // namespace

tbool FinPIExpressionMetatool::IsSame(const FinPIViriziData& other, FinPIViriziCache& cache) const {
    const auto* that = dynamic_cast<const FinPIExpressionMetatool*>(&other);
    if (!that) {
        return Raise(FinPIAppError(
            "virtual tbool FinPIExpressionMetatool::IsSame(const FinPIViriziData&, FinPIViriziCache&) const",
            "dynamic_cast failed."));
    }
    // A text metatool never matches a shape metatool, whatever their numbers.
    if (IsTextExpression() != that->IsTextExpression()) {
        return 0;
    }
    // In the current document, equal numbers name the same record, so the numbers alone decide.
    if (cache.DocumentID() == FXBinding::GetCurrentViriziDocument()) {
        return definition == that->definition ? 1 : 0;
    }
    // The kind comes from this metatool; the check above makes it the other one's kind too.
    FinPIExpressionDefinition mine(IsTextExpression(), definition);
    FinPIExpressionDefinition theirs(IsTextExpression(), that->definition);
    return mine->CheckIsSame(*theirs, cache);
}

tbool FinPIExpressionMetatool::CacheDependentStructs(FinPIViriziCache& cache) const {
    // A metatool with no definition has nothing to cache, which counts as success.
    if (definition == 0) {
        return 1;
    }
    FinPIExpressionDefinition target(IsTextExpression(), definition);
    // A definition that cannot be loaded is skipped rather than failing the cache.
    if (!target->Load()) {
        return 1;
    }
    const tbool cached = target->CacheThis(cache, 1, 1);
    // Only a text expression's caching result is passed on; for a shape expression it is dropped
    // and 1 is returned.
    return IsTextExpression() ? cached : 1;
}

tbool FinPIExpressionMetatool::CopyDependentStructs(const FinPIViriziData& source, FinPIViriziCache& cache,
                                                    short forceNew) {
    const auto* that = dynamic_cast<const FinPIExpressionMetatool*>(&source);
    if (!that) {
        return Raise(
            FinPIAppError("virtual tbool FinPIExpressionMetatool::CopyDependentStructs(const "
                          "FinPIViriziData&, FinPIViriziCache&, tbool)",
                          "dynamic_cast failed."));
    }
    // A source without a definition leaves this metatool without one; nothing is copied.
    if (that->definition == 0) {
        definition = 0;
        return 1;
    }
    FinPIExpressionDefinition from(that->IsTextExpression(), that->definition);
    // kNewCmper asks for a fresh number; after a successful copy Cmper1 holds the number the copy
    // was given.
    FinPIExpressionDefinition copy(that->IsTextExpression(), static_cast<twobyte>(kNewCmper));
    if (!copy->CopyWithDependents(*from, cache, forceNew, 1, nullptr, 1)) {
        return 0;
    }
    definition = static_cast<twobyte>(copy->Cmper1());
    return 1;
}

long FinPIExpressionMetatool::GetSerializedDependentStruct(short n, utwobyte, void* buf, long size) const {
    if (n != kDefinitionDependent) {
        return 0;
    }
    FinPIExpressionDefinition target(IsTextExpression(), definition);
    if (!target->Load()) {
        return 0;
    }
    const long whole = target->GetSerializedSize();
    // Without a buffer the call only reports the size needed.
    if (!buf) {
        return whole;
    }
    // A buffer smaller than the whole definition gives 0, not a partial block.
    return size >= whole && target->GetSerialized(buf, size) ? whole : 0;
}

tbool FinPIExpressionMetatool::PutSerializedDependentStruct(short n, utwobyte, const void* data, long size) {
    if (n != kDefinitionDependent) {
        return 0;
    }
    FinPIExpressionDefinition fresh(IsTextExpression(), static_cast<twobyte>(kNewCmper));
    // Built on the metatool's present number and handed to the put as its record argument.
    FinPIExpressionDefinition scratch(IsTextExpression(), definition);
    // A metatool whose definition cannot be made keeps its number and reports the failure.
    if (!fresh->PutAndCommitSerialized(data, size, 0, 1, 0, &*scratch, 0)) {
        return 0;
    }
    definition = static_cast<twobyte>(fresh->Cmper1());
    return 1;
}

tbool FinPIExpressionMetatool::PutSerializedDependentStructToCache(short n, utwobyte, const void* data,
                                                                   long size, FinPIViriziCache& cache) {
    if (n != kDefinitionDependent) {
        return 0;
    }
    FinPIExpressionDefinition target(IsTextExpression(), definition);
    // Unlike the plain put, the block goes to the cache under the metatool's present number and no
    // definition is made.
    return target->PutSerializedToCache(data, size, cache);
}
