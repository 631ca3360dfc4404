/*
 * Keeps copies of one document's records in a multimap keyed by tag and number, where several
 * records under one key are told apart by comparing their ids over idSize bytes. Calls that name a
 * document first check it against the cache's own, so a request for another document gets 0 or
 * STEMDIR_UNKNOWN. A record is put in with CacheViriziStruct, marked with the record it became
 * through CacheTargetID, and read back with LoadCachedViriziStruct. CacheTargetID and
 * CacheFxtVersion act only on records already cached. Stem directions are kept in a separate map
 * by entry number.
 */
#include "FinPIViriziCache.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "FXBinding.h"
#include "FinPIException.h"

namespace {

// The significant length of an id, kept inside the id.
std::size_t IdBytes(short idSize) {
    // The clamp keeps memcmp within both ids. A negative size compares 0 bytes, so every id under
    // the key matches; idSize 2 compares the first two bytes only.
    return static_cast<std::size_t>(std::clamp<short>(idSize, 0, static_cast<short>(sizeof(EDataID))));
}

// The cached record of a tag, number and id in records (const or not), or null.
template <class Records>
auto* FindIn(Records& records, ufourbyte tag, const EDataID& id, ufourbyte number, short idSize) {
    // equal_range yields every entry under {tag, number}. The first whose id matches wins, so of
    // two entries that agree on the compared bytes only the earlier is ever found.
    const auto [first, last] = records.equal_range(FinPICachedViriziKey{tag, number});
    for (auto it = first; it != last; ++it) {
        if (std::memcmp(&it->second.ID(), &id, IdBytes(idSize)) == 0) {
            return &it->second;
        }
    }
    // The null takes the type of &first->second, so the const overload returns a const pointer and
    // the other a mutable one.
    return decltype(&first->second){nullptr};
}

}  // namespace

// A 0 takes the document that is current at construction; the cache keeps that id after the host
// switches documents.
FinPIViriziCache::FinPIViriziCache(utwobyte document)
    : m_document(document != 0 ? document : FXBinding::GetCurrentViriziDocument()) {}

bool FinPIViriziCache::IsOfCurrentDocument() const {
    return m_document == FXBinding::GetCurrentViriziDocument();
}

const FinPICachedViriziStruct* FinPIViriziCache::Find(ufourbyte tag, const EDataID& id, ufourbyte number,
                                                      short idSize) const {
    return FindIn(m_records, tag, id, number, idSize);
}

FinPICachedViriziStruct* FinPIViriziCache::Find(ufourbyte tag, const EDataID& id, ufourbyte number,
                                                short idSize) {
    return FindIn(m_records, tag, id, number, idSize);
}

// A record that grew or shrank since it was cached takes its new size, so that the cache always holds
// the whole of what was cached last.
tbool FinPIViriziCache::CacheViriziStruct(utwobyte document, ufourbyte tag, const EDataID& id,
                                          ufourbyte number, short idSize, ufourbyte version, const void* data,
                                          long size, short keepExisting) {
    if (!Holds(document)) {
        return 0;
    }
    // A negative size is stored as 0 bytes.
    const auto bytes = static_cast<ufourbyte>(std::max(size, 0L));
    FinPICachedViriziStruct* entry = Find(tag, id, number, idSize);
    if (!entry) {
        // A new key or id adds an entry beside any others under the same {tag, number}.
        m_records.emplace(FinPICachedViriziKey{tag, number},
                          FinPICachedViriziStruct(id, version, data, bytes));
        return 1;
    }
    // With keepExisting an entry that was found stays untouched, and the call still reports
    // success.
    if (!keepExisting) {
        entry->SetVersion(version);
        // Without data only the version changes; the old contents and size stay.
        if (data) {
            entry->Replace(data, bytes);
        }
    }
    return 1;
}

tbool FinPIViriziCache::LoadCachedViriziStruct(utwobyte document, ufourbyte tag, const EDataID& id,
                                               ufourbyte number, short idSize, ufourbyte& version, void* buf,
                                               long bufSize, EDataID* target, short* hasTarget) const {
    if (!Holds(document)) {
        return 0;
    }
    const FinPICachedViriziStruct* entry = Find(tag, id, number, idSize);
    if (!entry) {
        return 0;
    }
    version = entry->Version();
    // At most bufSize bytes are copied, and a smaller cached struct leaves the rest of buf
    // unchanged: 12 cached bytes read into a 20-byte buf fill only the first 12.
    if (buf && entry->Data() && bufSize > 0) {
        std::memcpy(buf, entry->Data(),
                    std::min<std::size_t>(entry->Size(), static_cast<std::size_t>(bufSize)));
    }
    // A target counts as recorded only when its document is non-zero, which CacheTargetID makes
    // sure of by refusing 0.
    const bool targeted = entry->TargetDocument() != 0;
    if (hasTarget) {
        *hasTarget = targeted ? 1 : 0;
    }
    if (target && targeted) {
        *target = entry->TargetID();
    }
    return 1;
}

ufourbyte FinPIViriziCache::GetCachedViriziSize(utwobyte document, ufourbyte tag, const EDataID& id,
                                                ufourbyte number, short idSize) const {
    if (!Holds(document)) {
        return 0;
    }
    const FinPICachedViriziStruct* entry = Find(tag, id, number, idSize);
    return entry ? entry->Size() : 0;
}

void FinPIViriziCache::CacheTargetID(utwobyte targetDocument, const EDataID& targetID, ufourbyte tag,
                                     const EDataID& srcID, ufourbyte number, short idSize) {
    if (targetDocument == 0) {
        // A target with document 0 would read back as no target, so it is refused; a source that
        // is not cached is passed over without an error.
        Raise(FinPIAppError("FinPIViriziCache::CacheTargetID", "No target document id."));
        return;
    }
    if (FinPICachedViriziStruct* entry = Find(tag, srcID, number, idSize)) {
        entry->SetTarget(targetDocument, targetID);
    }
}

void FinPIViriziCache::CacheFxtVersion(ufourbyte tag, const EDataID& id, ufourbyte number, short idSize,
                                       ufourbyte version) {
    // Neither this nor CacheTargetID checks a document against the cache's own.
    if (FinPICachedViriziStruct* entry = Find(tag, id, number, idSize)) {
        entry->SetVersion(version);
    }
}

FinPIUtil::enumSTEM_DIRECTION FinPIViriziCache::LoadCachedStemDirection(utwobyte document,
                                                                        long entryNumber) const {
    if (!Holds(document)) {
        return FinPIUtil::STEMDIR_UNKNOWN;
    }
    // The entry number is narrowed to fourbyte for the key, just as it is when stored.
    const auto found = m_stemDirections.find(static_cast<fourbyte>(entryNumber));
    return found != m_stemDirections.end() ? found->second : FinPIUtil::STEMDIR_UNKNOWN;
}

void FinPIViriziCache::CacheStemDirection(long entryNumber, FinPIUtil::enumSTEM_DIRECTION direction) {
    // Replaces any direction stored before for the entry, with no document check, unlike the read.
    m_stemDirections[static_cast<fourbyte>(entryNumber)] = direction;
}
