// The base of every wrapper around one of the host's data records. A record is addressed by its
// four-character tag, its record id (the host's EDataID, whose form each subclass chooses) and the host
// layout version of its struct; the subclass supplies the buffer that holds a copy of the struct. A
// wrapper loads, steps through, creates, saves and deletes its record through the host's record calls.
//
// Wrappers are value objects: they are never deleted through a base pointer and own only what a subclass
// adds. Nothing throws: a failure parks an error in the pending-error slot and returns 0.
#pragma once

#include "FXTypes.h"
#include "FinPIDoc.h"
#include "FinPISerializableObject.h"

class FinPIViriziCache;

class FinPIViriziData : public FinPISerializableObject, public FinPIDoc {
public:
    // Record numbers and instances of a record that the host has not assigned yet.
    static constexpr CMPER kNewCmper = 0xFFFF;
    static constexpr twobyte kNewInci = -1;

    // The record's default field list: field 1 the struct, field 2 its layout version (from version 2),
    // then the dependent structs.
    utwobyte GetSerializationVersion() const override { return 2; }
    long GetFieldSize(short field, utwobyte version) const override;
    tbool GetField(short field, utwobyte version, void* buf, long size) const override;
    tbool PutField(short field, utwobyte version, const void* data, long size) override;
    tbool PutFieldToCache(short field, utwobyte version, const void* data, long size,
                          FinPIViriziCache& cache) override;
    void InitForPutSerialized() override;
    // Whether a block's layout version may be taken for this record's struct: the layout the class was
    // made for or an earlier one, never a later layout that it would misread.
    virtual tbool KnowsLayoutVersion(ufourbyte version) const { return version <= m_classVersion; }

    // Serialized blocks and values of records.
    //
    // Loads the record (the next one with next) and writes its block into buf, which holds its size; with
    // no buf only the size. 0 when the record does not load or the block cannot be written.
    long LoadAndGetSerialized(void* buf, short next);
    // Rebuilds a record of the current document from a block of length bytes. With a scratch wrapper an
    // equal record found for the block is taken and nothing is written.
    tbool PutAndCommitSerialized(const void* block, long length, short loadFirst, short commit,
                                 short requireLoaded, FinPIViriziData* scratch, short exactOnly);
    // The record as a value that another record carries: its struct, or its whole block for classes whose
    // value is a block; the one byte 0 (size 1) for no record or one that does not load. Writes it into
    // buf (of size bytes) when given; returns its size, 0 when it could not be written.
    long LoadAndGetValueForSerialization(void* buf, long size);
    // Turns a value back into a record of the current document and gives its number: an equal record
    // unless noReuse, else a new one. 0 for the empty value and for a value that cannot be put.
    utwobyte PutAndCommitValueForSerialization(const void* value, long size, FinPIViriziData& scratch,
                                               short noReuse);
    // Whether a value stands for no record: a block too short for a header, or for a struct value no
    // bytes or the one byte 0.
    tbool IsEmptySerializedValue(const void* value, long size) const;
    long GetSerializedValueSize() const;
    tbool GetSerializedValue(void* buf, long size) const;
    tbool CopySerializedValue(const void* value, long size);
    // Puts a record's struct into the cache as this record (numbers 0 and 0xFFFF name none).
    tbool CacheField(const void* data, ufourbyte size, FinPIViriziCache& cache);

    virtual tbool IsNew() const;
    // Addresses a record for the host to number (record numbers 0xFFFF).
    virtual void InitNew(short inci);
    virtual void InitZero();
    // Reads the addressed record unless the wrapper is loaded already.
    virtual tbool Load();
    // Steps to the record after the addressed one (which need not exist).
    virtual tbool LoadNext();
    // Reads the record from a cache of another document (unless the wrapper is loaded), and tells the
    // record of the current document that it became in an earlier copy, when one is recorded.
    virtual tbool LoadFromCache(FinPIViriziCache& cache, EDataID& target, short& hasTarget);
    // Saves a loaded record, creates an unloaded one, deletes a loaded one whose struct is all zero.
    virtual tbool Commit();
    virtual tbool CommitVisibleInCurrentPartOnly();
    virtual tbool CommitVisibleInScoreOnly();
    virtual tbool Delete();
    virtual utwobyte PrimaryID() const { return m_cmper1; }
    // Copy at most the struct's size into or out of the buffer; a copy that cannot be made fails.
    virtual tbool CopyViriziData(const void* data, ufourbyte size);
    virtual void GetViriziData(void* buf, ufourbyte size) const;
    virtual tbool CopyAttributes(const FinPIViriziData& other);
    virtual void ChangeToStruct(ufourbyte version) { m_version = version; }
    // Addresses instance inci of the same record numbers, unloaded (and cleared when the class clears).
    virtual void Init(short inci);
    virtual tbool Save();
    virtual tbool Create();
    virtual tbool IsEmpty() const;
    virtual tbool IsSame(const FinPIViriziData& other, FinPIViriziCache& cache) const;
    virtual tbool IsSameExact(const FinPIViriziData& other, FinPIViriziCache& cache) const;
    // The struct, null when the wrapper has none, and its size in bytes.
    virtual const void* DataBuffer() const = 0;
    virtual void* DataBuffer() = 0;
    virtual long DataSize() const = 0;
    // Records in the cache that this (source) record became the record at target of the current document.
    virtual void PutTargetIDInCache(const EDataID& target, FinPIViriziCache& cache) const;
    // The record id in the class's form, its inverse, a number that orders records of one tag, and the
    // significant length of the id.
    virtual void SetEDataID(EDataID& id) const = 0;
    virtual void GetFromEDataID(const EDataID& id) = 0;
    virtual ufourbyte EDataIDNumber() const = 0;
    virtual short EDataIDSize(const EDataID& id) const = 0;
    virtual tbool IsCacheable() const { return m_loaded; }
    // Puts a copy of the record into the cache, with the records it refers to when withDependents is
    // set; a record cached before stays as it was with keepExisting.
    virtual tbool CacheThis(FinPIViriziCache& cache, short withDependents, short keepExisting) const;
    // Records this one refers to by number; the base refers to none.
    virtual tbool CacheDependentStructs(FinPIViriziCache& cache) const;
    virtual tbool CopyDependentStructs(const FinPIViriziData& source, FinPIViriziCache& cache,
                                       short forceNew);
    // Copies a struct in (null: clears it); classes whose structs hold record numbers keep them.
    virtual tbool CopyButSaveIDs(const void* data, long size);
    virtual long GetSerializedDependentStruct(short n, utwobyte version, void* buf, long size) const;
    virtual tbool PutSerializedDependentStruct(short n, utwobyte version, const void* data, long size);
    virtual tbool PutSerializedDependentStructToCache(short n, utwobyte version, const void* data, long size,
                                                      FinPIViriziCache& cache);
    // Reads back a record just created.
    virtual tbool TestLoad() { return Load(); }
    // Records that the host shows per view override these three; others are never visible.
    virtual tbool IsVisible() const { return 0; }
    virtual void SetHide() {}
    virtual void SetShow() {}
    // Whether the id addresses this record.
    virtual tbool IsThis(const EDataID& id) const = 0;
    virtual tbool IsSerializedValueASerialization() const { return 0; }

    tbool LoadInci(short inci);
    tbool LoadNextInci();
    // The record before {cmper, inci 0}.
    tbool LoadPrevCmper1(CMPER cmper);
    // The last instance of cmper1, or the last record before it when it has none.
    tbool LoadLastInci();
    // Load with the record's document made current for the call.
    tbool LoadWithDocumentSwitch();
    // Load and Commit with the score made the current view for the call.
    tbool LoadInScore();
    tbool CommitInScore();
    // Hides the record in every part and shows it in the score.
    tbool MakeVisibleInScoreOnly();
    // Makes a new record that is created while a part is shown exist in the score hidden.
    tbool MakeVisibleInCurrentPartOnly();
    tbool CommitVisibleInCurrPartOrScoreOnly();

    // Copying between documents through a cache of the source document.
    //
    // Caches every instance of the record's numbers.
    tbool CacheEveryInci(FinPIViriziCache& cache);
    // Loads the record and caches it; a record number 0 or 0xFFFF names no record. A record that does
    // not load is no failure unless required.
    tbool LoadAndCacheThis(FinPIViriziCache& cache, short withDependents, short keepExisting, short required);
    // Loads from the cache when it holds another document's records, from the host otherwise.
    tbool LoadCheckCache(FinPIViriziCache& cache);
    // Whether this record of the current document is the one the source (a record of the cache's
    // document) became, or equals it; an equal record is recorded as the source's target.
    tbool CheckIsSame(FinPIViriziData& source, FinPIViriziCache& cache);
    // The same, with record number 0 standing for no record on both sides.
    tbool IsDiffDocSameItem(FinPIViriziData& source, FinPIViriziCache& cache);
    // Loads the record of the current document that equals the source: the first exact match, else
    // the first equal one. skipSelf passes over records with the source's number.
    tbool LoadSameViriziData(const FinPIViriziData& source, FinPIViriziCache& cache, short exactOnly,
                             short skipSelf);
    // Another record of the current document equal to the source.
    tbool LoadDuplicateViriziData(const FinPIViriziData& source, short exactOnly);
    // Makes this wrapper the copy of the source in the current document: the record the source became
    // before, or an equal one, or a new one with copies of the records it refers to. A source that
    // cannot be read copies nothing and leaves this wrapper unloaded; that fails with reportErrors and
    // is tolerated (1) without. With deferCommit the new record is left for the caller to commit.
    tbool CopyWithDependents(FinPIViriziData& source, FinPIViriziCache& cache, short forceNew, short initNew,
                             short* deferCommit, short reportErrors);
    // Commits and records the committed record as the source's target.
    tbool CommitWithTargetCache(FinPIViriziData& source, FinPIViriziCache& cache);
    // Copies the source and gives the copy's number; a source number 0 or 0xFFFF names no record and
    // copies nothing. The number is written only when a record was copied.
    tbool CopyThis(FinPIViriziData& source, FinPIViriziCache& cache, short forceNew, utwobyte& targetNumber,
                   short reportErrors);
    tbool CopyThis(FinPIViriziData& source, FinPIViriziCache& cache, short forceNew, short& targetNumber,
                   short reportErrors);

    EXTAG Tag() const { return m_tag; }
    CMPER Cmper1() const { return m_cmper1; }
    CMPER Cmper2() const { return m_cmper2; }
    twobyte Inci() const { return m_inci; }
    tbool IsLoaded() const { return m_loaded; }
    ufourbyte LayoutVersion() const { return m_version; }
    utwobyte DocumentID() const { return ID(); }

    void SetCmper1(CMPER cmper) { m_cmper1 = cmper; }
    void SetCmper2(CMPER cmper) { m_cmper2 = cmper; }
    void SetInci(twobyte inci) { m_inci = inci; }
    void SetLoaded(tbool loaded) { m_loaded = loaded ? 1 : 0; }

protected:
    // Takes the current document; the concrete class calls Init once its buffer exists.
    FinPIViriziData(EXTAG tag, CMPER cmper1, CMPER cmper2, twobyte inci, ufourbyte version,
                    twobyte zeroOnInit);
    FinPIViriziData(const FinPIViriziData&) = default;
    FinPIViriziData& operator=(const FinPIViriziData&) = default;
    ~FinPIViriziData() = default;

    void SetTag(EXTAG tag) { m_tag = tag; }
    // The record now belongs to the host's current document.
    void TakeCurrentDocument();
    // Clears the struct (when there is a buffer).
    void ClearData();

private:
    // Steps backwards from {cmper, inci 0}; the common part of LoadPrevCmper1 and LoadLastInci.
    tbool LoadBefore(CMPER cmper, const char* function);
    // Steps from the addressed record (forward or back) and adopts the record found there.
    using StepFn = tbool (*)(EXTAG, EDataID*, void*, ufourbyte, fourbyte);
    tbool Step(StepFn step);
    // The two ends of a copy that makes no new record.
    tbool NothingCopied(const FinPIViriziData& source, bool fromCache, short reportErrors);
    bool ReuseCopy(FinPIViriziData& source, FinPIViriziCache& cache, const EDataID* target);
    // LoadCheckCache that also tells the target recorded for a record read from the cache.
    tbool LoadCheckCache(FinPIViriziCache& cache, EDataID& target, short& hasTarget);

    EXTAG m_tag;
    CMPER m_cmper1;
    CMPER m_cmper2;
    twobyte m_inci;
    utwobyte m_loaded = 0;
    ufourbyte m_version;
    ufourbyte m_classVersion;
    twobyte m_zeroOnInit;
};
