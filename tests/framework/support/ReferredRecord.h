// The copy-between-documents tests' record that refers to another record by number: the referred record
// is cached along with it, and copied along with it into the target document, where the copy refers to
// the referred record's copy. Referred is a record class numbered {number, 0}.
#pragma once

#include "FXTypes.h"
#include "FinPIViriziCache.h"

template <class Referred>
struct ReferredRecord {
    // Loads the record numbered number of the cache's document and caches it.
    static tbool Cache(twobyte number, FinPIViriziCache& cache) {
        Referred referred(static_cast<CMPER>(number), 0);
        return referred.LoadAndCacheThis(cache, 1, 1, 0);
    }
    // Copies the cached record numbered source into the current document (an equal one found there, one
    // copied before, or a new copy); number becomes the copy's.
    static tbool Copy(twobyte source, FinPIViriziCache& cache, short forceNew, twobyte& number) {
        Referred from(static_cast<CMPER>(source), 0);
        Referred to(0, 0);
        return to.CopyThis(from, cache, forceNew, number, 1);
    }
};
