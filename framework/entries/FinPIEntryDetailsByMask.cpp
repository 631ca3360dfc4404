/*
 * Carries out an entry's copy, clear and cache of attached records by mask. Each public method
 * builds one of three visits on the stack and walks the matching row list from
 * FinPIEntryDetailRows, so the rows choose which kinds run and in what order, and the visit
 * decides what is done to each kind. The copy visit writes the source's details into the target,
 * the clear visit empties the entry's details and zeroes its offset, and the cache visit stores
 * each detail's records in a cache. The copy and clear visits keep a reference to the caller's
 * cursor, so that cursor must outlive the walk.
 */
#include "FinPIEntryDetailRows.h"
#include "FinPIEntryPtr.h"

namespace {

class CopyVisit final : public FinPIEntryDetailVisit {
public:
    CopyVisit(FinPIEntryPtr& target, const FinPIEntryPtr& source, FLAG_32 mask, tbool createIfMissing,
              tbool copyAsNew)
        : FinPIEntryDetailVisit(target, &source, mask),
          m_target(target),
          m_createIfMissing(createIfMissing),
          m_copyAsNew(copyAsNew) {}

    tbool Apply(FinPIEntryDetail& onEntry, FinPIEntryDetail* onSource, tbool sameEntryType) override {
        // The detail writes through m_target, the caller's own cursor, and reports any change to
        // the running row's flag through Changed().
        return onEntry.CopyDetail(*onSource, m_target, m_createIfMissing, sameEntryType, m_copyAsNew,
                                  Changed());
    }

    // The offset places a note among notes or a rest among rests; it means nothing across the two.
    tbool PositionOffset() override {
        const FinPIEntryPtr& source = *Source();
        // A missing entry on either side, or a note paired with a rest, is passed over as a
        // success and reports no change.
        if (m_target.IsNull() || source.IsNull() || m_target.IsNote() != source.IsNote()) {
            return 1;
        }
        // The offset is copied whole and a change is reported even when both offsets were already
        // equal.
        m_target.Entry()->posOffset = source.Entry()->posOffset;
        *Changed() = 1;
        return 1;
    }

private:
    FinPIEntryPtr& m_target;
    tbool m_createIfMissing;
    tbool m_copyAsNew;
};

class ClearVisit final : public FinPIEntryDetailVisit {
public:
    ClearVisit(FinPIEntryPtr& entry, FLAG_32 mask)
        : FinPIEntryDetailVisit(entry, nullptr, mask), m_entry(entry) {}

    tbool Apply(FinPIEntryDetail& onEntry, FinPIEntryDetail*, tbool) override {
        // Only the entry's detail is cleared; the visit has no source, so the other arguments are
        // unused.
        return onEntry.ClearDetail(m_entry, Changed());
    }

    tbool PositionOffset() override {
        // A null cursor succeeds without a change; otherwise the offset is zeroed and a change is
        // reported even if it was already 0.
        if (!m_entry.IsNull()) {
            m_entry.Entry()->posOffset = 0;
            *Changed() = 1;
        }
        return 1;
    }

private:
    FinPIEntryPtr& m_entry;
};

class CacheVisit final : public FinPIEntryDetailVisit {
public:
    CacheVisit(const FinPIEntryPtr& entry, FLAG_32 mask, FinPIViriziCache& cache)
        : FinPIEntryDetailVisit(entry, nullptr, mask), m_cache(cache) {}

    tbool Apply(FinPIEntryDetail& onEntry, FinPIEntryDetail*, tbool) override {
        // Caching leaves the entry as it is, so nothing is reported through Changed().
        return onEntry.CacheEveryInci(m_cache);
    }

    // The cached entry carries its own offset.
    tbool PositionOffset() override { return 1; }

private:
    FinPIViriziCache& m_cache;
};

}  // namespace

// Walk keeps going after a failed row, so the target may be partly copied when this returns 0.
tbool FinPIEntryPtr::CopyEntryDetails(FLAG_32 mask, FLAG_32, const FinPIEntryPtr& source,
                                      tbool createIfMissing, tbool copyAsNew, tbool* tupletChanged,
                                      tbool* entryChanged) {
    CopyVisit visit(*this, source, mask, createIfMissing, copyAsNew);
    return visit.Walk(FinPIEntryDetailRows::Copy(), tupletChanged, entryChanged);
}

tbool FinPIEntryPtr::ClearEntryDetails(FLAG_32 mask, FLAG_32, tbool* tupletChanged, tbool* entryChanged) {
    ClearVisit visit(*this, mask);
    return visit.Walk(FinPIEntryDetailRows::Clear(), tupletChanged, entryChanged);
}

tbool FinPIEntryPtr::CacheEntryDetails(FLAG_32 mask, FLAG_32, FinPIViriziCache& cache) const {
    CacheVisit visit(*this, mask, cache);
    // No change flags are passed, since caching reports none.
    return visit.Walk(FinPIEntryDetailRows::Cache(), nullptr, nullptr);
}
