/*
 * Handles one kind of detail record hung on an entry: it loads, saves, creates and deletes the
 * record at an inci under the kind's tag, and keeps the entry's flag bits in step with what
 * exists. A kind with a second tag picks between the two by the entry's stem direction, which is
 * asked once and kept. LoadInci and LoadNext walk the incis through Load, and Commit chooses
 * delete, save or create from whether the buffer is all zero and whether a record was loaded.
 * ClearDetail and CopyDetail build on these to remove every record of an entry or to copy a
 * source's records onto it.
 */
#include "FinPIEntryDetail.h"

#include <algorithm>
#include <cstring>

#include "FinPIException.h"
#include "FinPIViriziCache.h"

FinPIEntryDetail::FinPIEntryDetail(const FinPIEntryPtr& entry, unsigned long version, unsigned long tag,
                                   short inci, unsigned long entryFlag, short secondWord,
                                   unsigned long altTag, unsigned long altEntryFlag, unsigned long flagMask)
    : m_entry(entry),
      m_version(version),
      m_tag(tag),
      m_altTag(altTag),
      m_entryFlag(entryFlag),
      m_altEntryFlag(altEntryFlag),
      m_flagMask(flagMask),
      m_secondWord(secondWord),
      m_inci(inci) {}

FinPIUtil::enumSTEM_DIRECTION FinPIEntryDetail::StemDirection() const {
    // The direction is asked of the entry once, since ExTag and EntryFlag may call here many times
    // in one load or commit.
    if (!m_stemDirectionKnown) {
        m_stemDirection = m_entry.StemDirection(0);
        m_stemDirectionKnown = true;
    }
    return m_stemDirection;
}

unsigned long FinPIEntryDetail::ExTag(short other) const {
    // Without a second tag the kind has no other direction, so asking for the other tag gives 0.
    if (!m_altTag) {
        return other ? 0 : m_tag;
    }
    // With a second tag, an up stem gives m_tag for other == 0; a down stem with other == 1 gives
    // m_tag too, the tag it must not use.
    const bool up = StemDirection() == FinPIUtil::STEMDIR_UP;
    return up == (other == 0) ? m_tag : m_altTag;
}

unsigned long FinPIEntryDetail::EntryFlag(short other) const {
    if (!m_altEntryFlag) {
        return other ? 0 : m_entryFlag;
    }
    // Same choice as ExTag, made between the two flag values.
    const bool up = StemDirection() == FinPIUtil::STEMDIR_UP;
    return up == (other == 0) ? m_entryFlag : m_altEntryFlag;
}

void FinPIEntryDetail::ParkKindMismatch(const char* function) {
    Raise(FinPIAppError(function, "dynamic_cast failed."));
}

tbool FinPIEntryDetail::ExTagsMatch(const FinPIEntryDetail& other) const {
    return m_tag == other.m_tag && m_altTag == other.m_altTag;
}

tbool FinPIEntryDetail::EntryHasFlag() const {
    return m_entry.HasFlag(EntryFlag(0), m_flagMask, m_secondWord);
}

void FinPIEntryDetail::ChangeEntryFlags(FinPIEntryPtr& entry, unsigned long clear, unsigned long set) const {
    EXENTRY* record = entry.Entry();
    if (!record) {
        return;
    }
    // m_secondWord says which flag word the kind uses; the result is cut to utwobyte for the
    // second word.
    if (m_secondWord) {
        record->secondFlags = static_cast<utwobyte>((record->secondFlags & ~clear) | set);
    } else {
        record->flags = static_cast<FLAG_32>((record->flags & ~clear) | set);
    }
}

void FinPIEntryDetail::ClearFlagIfNotNeeded(FinPIEntryPtr& entry) const {
    // The mask and both direction flags go together, and only when EntryNeedsFlag says nothing
    // needs them.
    if (!EntryNeedsFlag()) {
        ChangeEntryFlags(entry, m_flagMask | m_entryFlag | m_altEntryFlag, 0);
    }
}

tbool FinPIEntryDetail::RecordExists(unsigned long tag, short inci) const {
    // Tag 0 never counts; a null buffer of size 0 only probes whether the record is there.
    return tag && m_entry.LoadEntryDetail(tag, inci, nullptr, 0, m_version);
}

tbool FinPIEntryDetail::NeedsFlag(FlagNeed need) const {
    switch (need) {
        case FlagNeed::OwnRecord:
            return RecordExists(m_tag) || RecordExists(m_altTag);
        case FlagNeed::StemDetails:
            return m_entry.HasStemDetails();
        case FlagNeed::NoteDetails:
            return m_entry.HasNoteDetails();
        case FlagNeed::SpecialAlts:
            return m_entry.HasSpecialAlts();
    }
    // A need outside the listed cases reports that no flag is needed.
    return 0;
}

void FinPIEntryDetail::Init(short inci) {
    // The buffer is zeroed so data from the last inci cannot pass for a record at the new one.
    if (HasRecord()) {
        std::memset(DataBuffer(), 0, static_cast<std::size_t>(DataSize()));
    }
    m_inci = inci;
    m_loaded = 0;
}

tbool FinPIEntryDetail::Load() {
    if (m_loaded) {
        return m_loaded;
    }
    if (!HasRecord()) {
        // A kind with no record exists only as the entry's flag, and only at inci 0.
        m_loaded = m_inci == 0 && EntryHasFlag() ? 1 : 0;
        return m_loaded;
    }
    // Without a frame there is no entry number to address a record by: nothing loads, so walks over the
    // incis end. A shorter stored record leaves no stale bytes behind.
    if (m_entry.IsNull()) {
        return 0;
    }
    std::memset(DataBuffer(), 0, static_cast<std::size_t>(DataSize()));
    // A two-tag kind chooses its tag by the entry's stem direction, which the layout is asked for; with a
    // record under neither tag at the inci nothing loads whichever the direction is.
    if (m_altTag && !m_stemDirectionKnown && !RecordExists(m_tag, m_inci) &&
        !RecordExists(m_altTag, m_inci)) {
        return 0;
    }
    // ExTag(0) asks the entry's stem direction here when it is not yet known.
    m_loaded = m_entry.LoadEntryDetail(ExTag(0), m_inci, DataBuffer(), DataSize(), m_version) ? 1 : 0;
    return m_loaded;
}

tbool FinPIEntryDetail::LoadInci(short inci) {
    Init(inci);
    return Load();
}

tbool FinPIEntryDetail::LoadNext() {
    ++m_inci;
    m_loaded = 0;
    // A failed step resets the inci to -1, so the next LoadNext starts again at 0.
    if (!Load()) {
        Init(-1);
        return 0;
    }
    return 1;
}

tbool FinPIEntryDetail::LoadSameDetail(const FinPIEntryDetail& other) {
    Init(-1);
    // Without the entry's flag no record can match; otherwise the loop compares each inci from 0
    // until one has the same bytes.
    if (!EntryHasFlag()) {
        return 0;
    }
    while (LoadNext()) {
        if (IsSame(other)) {
            return 1;
        }
    }
    return 0;
}

tbool FinPIEntryDetail::Save() {
    if (!m_loaded) {
        return Raise(FinPIAppError("FinPIEntryDetail::Save", "Attempted to Save but never Loaded."));
    }
    // A recordless kind or an entry with no frame has nothing to write, and that counts as
    // success.
    if (!HasRecord() || m_entry.IsNull()) {
        return 1;
    }
    return m_entry.SaveEntryDetail(ExTag(0), m_inci, DataBuffer(), DataSize(), m_version);
}

tbool FinPIEntryDetail::Create() {
    if (m_loaded) {
        return Raise(FinPIAppError("FinPIEntryDetail::Create", "Attempted to Create but already Loaded."));
    }
    if (!HasRecord()) {
        m_loaded = 1;
        m_inci = 0;
        return 1;
    }
    if (!m_entry.IsNull() && m_entry.CreateEntryDetail(ExTag(0), DataBuffer(), DataSize(), m_version)) {
        // The new record is taken as the last inci, and reading it back sets m_loaded, which
        // reports the result.
        m_inci = m_entry.LastInci();
        Load();
    }
    return m_loaded;
}

tbool FinPIEntryDetail::DeleteWrongStem() {
    const unsigned long wrongTag = ExTag(1);
    if (!wrongTag || !HasRecord() || m_entry.IsNull()) {
        return 1;
    }
    // Each delete moves the next record into inci 0, so the loop reads inci 0 until none is left.
    while (m_entry.LoadEntryDetail(wrongTag, 0, nullptr, 0, m_version)) {
        if (!m_entry.DeleteEntryDetail(wrongTag, 0, m_version)) {
            return 0;
        }
    }
    return 1;
}

tbool FinPIEntryDetail::DeleteLeftovers(FinPIEntryPtr& entry) {
    if (!DeleteWrongStem()) {
        return 0;
    }
    ClearFlagIfNotNeeded(entry);
    return 1;
}

tbool FinPIEntryDetail::Delete(FinPIEntryPtr& entry) {
    if (m_entry.IsNull()) {
        return 1;
    }
    if (HasRecord()) {
        const tbool deleted = m_entry.DeleteEntryDetail(ExTag(0), m_inci, m_version);
        // Records under the wrong tag are removed even when the own delete failed; either failure
        // fails the call.
        if (!DeleteWrongStem() || !deleted) {
            return 0;
        }
    }
    ClearFlagIfNotNeeded(entry);
    Init(-1);
    return 1;
}

tbool FinPIEntryDetail::Commit(FinPIEntryPtr& entry) {
    if (IsEmpty()) {
        // An all-zero buffer means no record: a loaded one is deleted, an unloaded one needs
        // nothing.
        return m_loaded ? Delete(entry) : 1;
    }
    const tbool written = m_loaded ? Save() : Create();
    if (written && !entry.IsNull()) {
        DeleteWrongStem();
        // The mask is cleared and this direction's flag set, then the other direction's flag
        // cleared.
        ChangeEntryFlags(entry, m_flagMask, EntryFlag(0));
        ChangeEntryFlags(entry, EntryFlag(1), 0);
    }
    return written;
}

tbool FinPIEntryDetail::IsSame(const FinPIEntryDetail& other) const {
    // Recordless kinds match whenever their sizes do.
    return DataSize() == other.DataSize() &&
           (!HasRecord() ||
            std::memcmp(DataBuffer(), other.DataBuffer(), static_cast<std::size_t>(DataSize())) == 0);
}

tbool FinPIEntryDetail::CopyAttributes(const FinPIEntryDetail& other, tbool) {
    if (HasRecord() && other.HasRecord()) {
        // Only the bytes both buffers share are copied; the flag argument is not read.
        std::memcpy(DataBuffer(), other.DataBuffer(),
                    static_cast<std::size_t>(std::min(DataSize(), other.DataSize())));
    }
    return 1;
}

tbool FinPIEntryDetail::IsEmpty() const {
    const auto* bytes = static_cast<const unsigned char*>(DataBuffer());
    return std::all_of(bytes, bytes + DataSize(), [](unsigned char byte) { return byte == 0; });
}

tbool FinPIEntryDetail::ClearDetail(FinPIEntryPtr& entry, tbool* changed) {
    if (EntryHasFlag()) {
        bool anyLoaded = false;
        for (short inci = 0;;) {
            if (!LoadInci(inci)) {
                // When inci 0 finds nothing although the flag is set, records under the wrong tag
                // and a stale flag are removed instead.
                if (!anyLoaded && !DeleteLeftovers(entry)) {
                    return 0;
                }
                break;
            }
            anyLoaded = true;
            // A skipped record stays, so the next inci is tried.
            if (SkipOnClearDetail()) {
                ++inci;
                continue;
            }
            if (!Delete(entry)) {
                return 0;
            }
            // The next record has moved into the deleted one's inci.
            if (!HasRecord() || HasOnlyOneInci()) {
                break;
            }
        }
        if (changed) {
            *changed = 1;
        }
    }
    // Note flags cleared on their own also count as a change.
    if (ClearNoteFlags(entry) && changed) {
        *changed = 1;
    }
    return 1;
}

tbool FinPIEntryDetail::CopyDetail(FinPIEntryDetail& source, FinPIEntryPtr& target, tbool createIfMissing,
                                   tbool sameEntryType, tbool copyAsNew, tbool* changed) {
    if (!source.HasAnythingToCopy()) {
        return 1;
    }
    if (sameEntryType && source.m_entry.IsNote() != target.IsNote()) {
        return 1;
    }
    // Without createIfMissing, an entry lacking the kind's flag has nothing to overwrite.
    if (!createIfMissing && !EntryHasFlag()) {
        return 1;
    }
    for (short inci = 0;; ++inci) {
        // A single-inci kind stops after inci 0.
        if ((inci > 0 && source.HasOnlyOneInci()) || !source.LoadInci(inci)) {
            return 1;
        }
        if (source.SkipOnCopyDetailFrom()) {
            continue;
        }
        // Each source record is matched against this entry's records by its bytes; a match is
        // overwritten, otherwise one is created.
        const tbool found = LoadSameDetail(source);
        if ((!found && !createIfMissing) || !CopyAttributes(source, found) || SkipOnCopyDetailTo()) {
            continue;
        }
        // A record added from another document refers to records of that document: copy them here.
        FinPIViriziCache* cache = source.m_entry.Cache();
        // Only a newly added record whose source cache belongs to another document needs its
        // dependent records copied.
        if (!found && cache && cache->DocumentID() != m_entry.ID() &&
            !CopyDependentStructs(source, *cache, copyAsNew)) {
            return Raise(FinPIAppError("FinPIEntryDetail::CopyDetail", "CopyDependentStructs() failed."));
        }
        if (!Commit(target)) {
            return 0;
        }
        // Only an added record sets changed; overwriting a matched one does not.
        if (!found && changed) {
            *changed = 1;
        }
    }
}
