// The base of every record that hangs on an entry: a tuplet, an articulation, a lyric syllable, a stem or
// beam alteration, a note's alteration and the rest. A record of an entry is the host record {tag,
// {entry number, inci}}; several records of one kind are numbered by inci from 0. Some kinds have two
// tags, one for stem up and one for stem down, and keep their record under the tag of the entry's stem
// direction. A kind announces its records with a bit of the entry's flags (or of its second flag word);
// the detail keeps that bit in step with the records that exist. A kind without a record stands for
// flag bits alone.
//
// Flag changes go to the cursor the caller passes, whose frame the caller saves; the detail's own copy of
// the entry serves the host calls and the flag tests.
#pragma once

#include <type_traits>

#include "FXTypes.h"
#include "FinPIEntryPtr.h"
#include "FinPIUtil.h"

class FinPIViriziCache;

class FinPIEntryDetail {
public:
    // What keeps a kind's entry flag needed, tested after a record goes away.
    enum class FlagNeed {
        OwnRecord,    // inci 0 exists under the kind's tag or, for a two-tag kind, under either tag
        StemDetails,  // the entry has any stem or beam alteration
        NoteDetails,  // the entry has any accidental, notehead or size alteration
        SpecialAlts,  // the entry has any tie or dot alteration
    };

    FinPIEntryDetail(const FinPIEntryPtr& entry, unsigned long version, unsigned long tag, short inci,
                     unsigned long entryFlag, short secondWord, unsigned long altTag,
                     unsigned long altEntryFlag, unsigned long flagMask);
    FinPIEntryDetail(const FinPIEntryDetail&) = default;
    FinPIEntryDetail& operator=(const FinPIEntryDetail&) = default;

    // Reads the record at the held inci unless one is loaded. A kind without a record counts as loaded
    // at inci 0 when the entry carries its flag. Without a frame nothing loads.
    virtual tbool Load();
    // Writes the held record (deleting it when empty) and sets the kind's flag in entry.
    virtual tbool Commit(FinPIEntryPtr& entry);
    // Deletes the held record and clears the kind's flag in entry when no record of the kind is left.
    virtual tbool Delete(FinPIEntryPtr& entry);
    virtual tbool IsSame(const FinPIEntryDetail& other) const;
    virtual tbool CopyAttributes(const FinPIEntryDetail& other, tbool keepIdentity);
    virtual tbool IsEmpty() const;
    // Whether records of the kind remain on the entry.
    virtual tbool EntryNeedsFlag() const = 0;
    // Whether a copy from this detail, as the source, can copy anything onto another entry: the entry
    // carries the kind's flag.
    virtual tbool HasAnythingToCopy() const { return EntryHasFlag(); }
    // Whether a copy from this detail, as the source, is known to copy nothing onto any entry, so that the
    // detail on the target need not be made: false unless the kind can tell.
    virtual tbool CopiesNothing() const { return 0; }
    // Copies the kind from source (a detail on the source entry) onto target, this detail's entry.
    virtual tbool CopyDetail(FinPIEntryDetail& source, FinPIEntryPtr& target, tbool createIfMissing,
                             tbool sameEntryType, tbool copyAsNew, tbool* changed);
    // Removes every record of the kind (but those the kind keeps) and its flag from entry.
    virtual tbool ClearDetail(FinPIEntryPtr& entry, tbool* changed);
    virtual tbool EntryFlagNotMandatory() const { return 0; }
    // Zeroes the record and addresses inci, unloaded.
    virtual void Init(short inci);
    virtual tbool Save();
    virtual tbool Create();
    // The record, null for a kind without one, and its size in bytes.
    virtual const void* DataBuffer() const = 0;
    virtual void* DataBuffer() = 0;
    virtual long DataSize() const = 0;
    // Puts the held record into the cache, under {entry number, inci}; a record cached before stays.
    virtual tbool CacheDetail(FinPIViriziCache& cache) const;
    // Copies the records the source's record refers to from the cache's document into this detail's
    // document and points this record at the copies; a kind that refers to none has nothing to do.
    virtual tbool CopyDependentStructs(const FinPIEntryDetail&, FinPIViriziCache&, tbool) { return 1; }
    virtual tbool SkipOnCopyDetailFrom() const { return 0; }
    virtual tbool SkipOnCopyDetailTo() const { return 0; }
    virtual tbool SkipOnClearDetail() const { return 0; }
    // Caches the records the held record refers to.
    virtual tbool CacheDependentStructs(FinPIViriziCache&) const { return 1; }
    // Clears note flags of entry that no record announces any more; whether any changed.
    virtual tbool ClearNoteFlags(FinPIEntryPtr&) const { return 0; }
    virtual tbool HasOnlyOneInci() const { return 0; }

    // The tag of the entry's stem direction (other = 0) or of the opposite one (other = 1); a one-tag
    // kind answers its tag and 0.
    unsigned long ExTag(short other) const;
    // The entry flag chosen by the same rule between the entry flag and the alternate one.
    unsigned long EntryFlag(short other) const;
    // The entry's stem direction, worked out once for the life of the detail (99 for a rest).
    FinPIUtil::enumSTEM_DIRECTION StemDirection() const;
    tbool ExTagsMatch(const FinPIEntryDetail& other) const;
    tbool EntryHasFlag() const;
    void ClearFlagIfNotNeeded(FinPIEntryPtr& entry) const;
    // Removes the records under the opposite direction's tag.
    tbool DeleteWrongStem();
    // For an entry on which no record of the kind loads under the stem direction's tag: removes those
    // kept under the other direction's tag, then the flag unless the entry still needs it. Until every
    // record is gone the flag stays; false when a delete fails.
    tbool DeleteLeftovers(FinPIEntryPtr& entry);
    tbool LoadInci(short inci);
    // Whether a record of the kind exists at inci under its tag or its other tag; the held record stays.
    tbool AnyRecordAt(short inci) const { return RecordExists(m_tag, inci) || RecordExists(m_altTag, inci); }
    tbool LoadNext();
    // The first record of the kind on this entry that IsSame other.
    tbool LoadSameDetail(const FinPIEntryDetail& other);
    // Caches every record of the kind on the entry, with the records they refer to, and the entry's
    // stem direction when the detail has worked it out.
    tbool CacheEveryInci(FinPIViriziCache& cache);

    const FinPIEntryPtr& EntryPtr() const { return m_entry; }
    short Inci() const { return m_inci; }
    tbool IsLoaded() const { return m_loaded; }
    unsigned long Version() const { return m_version; }
    tbool HasRecord() const { return DataSize() > 0; }

protected:
    ~FinPIEntryDetail() = default;

    // The other record as the caller's own kind, const when other is. A record of another kind is a
    // caller's mistake: an application error is parked under function and the answer is null.
    template <class Kind, class Detail>
    static auto* AsOwnKind(Detail& other, const char* function) {
        auto* own = dynamic_cast<std::conditional_t<std::is_const_v<Detail>, const Kind, Kind>*>(&other);
        if (!own) {
            ParkKindMismatch(function);
        }
        return own;
    }

    // Whether the entry still has records of the kind, as need tells.
    tbool NeedsFlag(FlagNeed need) const;
    // Whether the record of tag at inci exists on the entry.
    tbool RecordExists(unsigned long tag, short inci = 0) const;
    // Clears the bits clear, then sets set, in the flag word of entry that this kind uses.
    void ChangeEntryFlags(FinPIEntryPtr& entry, unsigned long clear, unsigned long set) const;
    void SetLoaded(tbool loaded) { m_loaded = loaded ? 1 : 0; }
    // For a kind that keeps one struct under either of two tags, chosen when the detail is made.
    void SetTag(unsigned long tag) { m_tag = tag; }
    // For a kind whose records under one of its tags carry no entry flag.
    void SetEntryFlag(unsigned long flag) { m_entryFlag = flag; }

private:
    static void ParkKindMismatch(const char* function);

    FinPIEntryPtr m_entry;
    unsigned long m_version;
    unsigned long m_tag;
    unsigned long m_altTag;
    unsigned long m_entryFlag;
    unsigned long m_altEntryFlag;
    unsigned long m_flagMask;
    short m_secondWord;
    short m_inci;
    short m_loaded = 0;
    mutable FinPIUtil::enumSTEM_DIRECTION m_stemDirection = FinPIUtil::STEMDIR_UNKNOWN;
    mutable bool m_stemDirectionKnown = false;
};
