// A memory of records read from one document, through which records are copied into another document
// and compared with records already there. A cache on document 0xFFFF belongs to no document.
//
// Each cached record keeps the id its wrapper wrote, its layout version, a copy of its struct and, once
// it has been copied, the record of the target document that it became: a second reference to the same
// source then reuses that record instead of making another. The cache also keeps the stem direction of
// entries of its document, by entry number, for the entry layer.
#pragma once

#include <map>
#include <memory>

#include "FXTypes.h"
#include "FinPIUtil.h"

// Orders cached records by tag, then by the record's number, both unsigned. Several records may share a
// key; their full ids tell them apart.
struct FinPICachedViriziKey {
    ufourbyte tag;
    ufourbyte number;

    bool operator<(const FinPICachedViriziKey& other) const {
        return tag != other.tag ? tag < other.tag : number < other.number;
    }
};

// One cached record: its id, version and a copy of its struct, which it owns, and the target it became.
class FinPICachedViriziStruct {
public:
    // An entry for the record at id with a copy of size bytes of data (none without data).
    FinPICachedViriziStruct(const EDataID& id, ufourbyte version, const void* data, ufourbyte size);
    FinPICachedViriziStruct(const FinPICachedViriziStruct& other) { CloneThis(other); }
    FinPICachedViriziStruct& operator=(const FinPICachedViriziStruct& other);
    FinPICachedViriziStruct(FinPICachedViriziStruct&&) noexcept = default;
    FinPICachedViriziStruct& operator=(FinPICachedViriziStruct&&) noexcept = default;
    ~FinPICachedViriziStruct() { DeleteThis(); }

    // A new zeroed buffer of Size() bytes; null for size 0.
    std::unique_ptr<unsigned char[]> AllocateBuffer() const;
    // Takes other's id, version, size and target, and a copy of its data.
    void CloneThis(const FinPICachedViriziStruct& other);
    // Replaces the data by a copy of Size() bytes of data; no data leaves none.
    void CopyBuffer(const void* data);
    // Frees the data.
    void DeleteThis();

    // Takes the record's current contents and size.
    void Replace(const void* data, ufourbyte size);

    const EDataID& ID() const { return m_id; }
    ufourbyte Version() const { return m_version; }
    void SetVersion(ufourbyte version) { m_version = version; }
    ufourbyte Size() const { return m_size; }
    const unsigned char* Data() const { return m_data.get(); }
    // The target document is 0 while no target is recorded.
    utwobyte TargetDocument() const { return m_targetDocument; }
    const EDataID& TargetID() const { return m_targetID; }
    void SetTarget(utwobyte document, const EDataID& id);

private:
    EDataID m_id{};
    ufourbyte m_version = 0;
    ufourbyte m_size = 0;
    std::unique_ptr<unsigned char[]> m_data;
    utwobyte m_targetDocument = 0;
    EDataID m_targetID{};
};

class FinPIViriziCache {
public:
    static constexpr utwobyte kLooseDocument = 0xFFFF;

    // A cache of the given document; 0 stands for the current one.
    explicit FinPIViriziCache(utwobyte document = 0);

    utwobyte DocumentID() const { return m_document; }
    tbool IsLoose() const { return m_document == kLooseDocument; }
    // Whether the cache is the current document's, whose records are read from the document itself.
    bool IsOfCurrentDocument() const;
    // Whether no record is cached.
    tbool IsEmpty() const { return m_records.empty(); }

    // The first entry under {tag, number} whose id equals id in its first idSize bytes; null when none.
    FinPICachedViriziStruct* Find(ufourbyte tag, const EDataID& id, ufourbyte number, short idSize);
    const FinPICachedViriziStruct* Find(ufourbyte tag, const EDataID& id, ufourbyte number,
                                        short idSize) const;

    // Caches a record of this cache's document (0 for another document). An entry that exists already
    // stays as it is with keepExisting; otherwise it takes the version and, when data is given, the
    // record's contents and size.
    tbool CacheViriziStruct(utwobyte document, ufourbyte tag, const EDataID& id, ufourbyte number,
                            short idSize, ufourbyte version, const void* data, long size, short keepExisting);
    // Reads a cached record: its version, at most bufSize bytes of its data into buf (when given), and
    // its recorded target. 0 when the document is not this cache's or the record is not cached.
    tbool LoadCachedViriziStruct(utwobyte document, ufourbyte tag, const EDataID& id, ufourbyte number,
                                 short idSize, ufourbyte& version, void* buf, long bufSize, EDataID* target,
                                 short* hasTarget) const;
    // The size of a cached record; 0 when it is not cached or the document is not this cache's.
    ufourbyte GetCachedViriziSize(utwobyte document, ufourbyte tag, const EDataID& id, ufourbyte number,
                                  short idSize) const;
    // Records which record of targetDocument a cached source record became.
    void CacheTargetID(utwobyte targetDocument, const EDataID& targetID, ufourbyte tag, const EDataID& srcID,
                       ufourbyte number, short idSize);
    // Sets the version of a cached record.
    void CacheFxtVersion(ufourbyte tag, const EDataID& id, ufourbyte number, short idSize, ufourbyte version);

    // The stem direction cached for an entry of document, STEMDIR_UNKNOWN when none is. Entry numbers
    // name entries of one document only, so another document's entry is never answered.
    FinPIUtil::enumSTEM_DIRECTION LoadCachedStemDirection(utwobyte document, long entryNumber) const;
    void CacheStemDirection(long entryNumber, FinPIUtil::enumSTEM_DIRECTION direction);

private:
    // Whether records of document belong in this cache.
    bool Holds(utwobyte document) const { return document == m_document; }

    utwobyte m_document;
    std::multimap<FinPICachedViriziKey, FinPICachedViriziStruct> m_records;
    std::map<fourbyte, FinPIUtil::enumSTEM_DIRECTION> m_stemDirections;
};
