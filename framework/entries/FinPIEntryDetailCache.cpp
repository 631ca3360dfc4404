// An entry detail's side of the record cache: the records of a kind on one entry, cached for a copy
// into another document.
#include "FXBinding.h"
#include "FinPIDocSwitch.h"
#include "FinPIEntryDetail.h"
#include "FinPIException.h"
#include "FinPIViriziCache.h"

tbool FinPIEntryDetail::CacheDetail(FinPIViriziCache& cache) const {
    EDataID id{};
    id.entryDetail.entryNumber = m_entry.EntryNumber();
    id.entryDetail.inci = m_inci;
    return cache.CacheViriziStruct(m_entry.ID(), static_cast<ufourbyte>(ExTag(0)), id, m_entry.EntryNumber(),
                                   FinPIEntryPtr::kEntryDetailIDSize, static_cast<ufourbyte>(m_version),
                                   DataBuffer(), DataSize(), 1);
}

tbool FinPIEntryDetail::CacheEveryInci(FinPIViriziCache& cache) {
    if (cache.DocumentID() != m_entry.ID()) {
        return Raise(
            FinPIAppError("FinPIEntryDetail::CacheEveryInci", "Wrong Virizi Document for Virizi Cache."));
    }
    if (EntryHasFlag() && HasRecord()) {
        const FinPIDocSwitch here(m_entry.ID());
        // The direction goes into the cache with the records, also when the entry has none of them.
        if (m_altTag && !m_entry.IsNull()) {
            StemDirection();
        }
        Init(-1);
        while (LoadNext()) {
            if (!CacheDetail(cache) || !CacheDependentStructs(cache)) {
                return 0;
            }
            if (HasOnlyOneInci()) {
                break;
            }
        }
    }
    if (m_stemDirectionKnown && m_stemDirection != FinPIUtil::STEMDIR_UNKNOWN) {
        cache.CacheStemDirection(static_cast<long>(m_entry.EntryNumber()), m_stemDirection);
    }
    return 1;
}
