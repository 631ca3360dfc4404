// Records as serialized blocks and as the values that records referring to them carry.
#include <algorithm>
#include <cstdint>

#include "FinPIException.h"
#include "FinPISerializedBlock.h"
#include "FinPIViriziCache.h"
#include "FinPIViriziData.h"

namespace {

// Record numbers 0 and 0xFFFF name no record.
constexpr utwobyte kNoRecord = 0xFFFF;

bool NamesRecord(utwobyte number) {
    return number != 0 && number != kNoRecord;
}

}  // namespace

// Loads this record, or with next the following one, and answers its serialized size. With a null
// buf only the size is returned; otherwise buf must hold that many bytes, and the answer is 0 when
// writing fails.
long FinPIViriziData::LoadAndGetSerialized(void* buf, short next) {
    if (!(next ? LoadNext() : Load())) {
        return 0;
    }
    const long size = GetSerializedSize();
    if (!buf) {
        return size;
    }
    return GetSerialized(buf, size) ? size : 0;
}

tbool FinPIViriziData::PutAndCommitSerialized(const void* block, long length, short loadFirst, short commit,
                                              short requireLoaded, FinPIViriziData* scratch,
                                              short exactOnly) {
    // With scratch, the block is first parsed into scratch through a loose cache, and this wrapper
    // takes scratch's layout while looking for an equal existing record. A match ends the call
    // with 1 and writes nothing. Without a match, its own layout is restored and InitNew(-1)
    // prepares a new record.
    if (scratch) {
        FinPIViriziCache loose(FinPIViriziCache::kLooseDocument);
        if (scratch->PutSerializedToCache(block, length, loose)) {
            const ufourbyte own = LayoutVersion();
            ChangeToStruct(scratch->LayoutVersion());
            if (LoadSameViriziData(*scratch, loose, exactOnly, 0)) {
                return 1;
            }
            ChangeToStruct(own);
            InitNew(-1);
        }
    }
    // Without loadFirst the block goes into the wrapper as it stands; with it, a failed load stops
    // the call only when requireLoaded is set.
    if (loadFirst && !Load() && requireLoaded) {
        return 0;
    }
    if (!PutSerialized(block, length)) {
        // The error is shown at once and the call answers 0 without committing.
        Raise(FinPIAppError("FinPIViriziData::PutAndCommitSerialized", "PutSerialized failed."));
        FinPIPendingError::Show();
        return 0;
    }
    return commit ? Commit() : 1;
}

tbool FinPIViriziData::IsEmptySerializedValue(const void* value, long size) const {
    if (IsSerializedValueASerialization()) {
        // A serialization shorter than the block header counts as empty. A plain struct counts as
        // empty when its size is 0 or less or it is a single zero byte, which is what
        // LoadAndGetValueForSerialization writes for no record.
        return !value || size < static_cast<long>(FinPISerializedBlock::kHeaderSize);
    }
    return !value || size <= 0 || (size == 1 && *static_cast<const unsigned char*>(value) == 0);
}

long FinPIViriziData::GetSerializedValueSize() const {
    return IsSerializedValueASerialization() ? GetSerializedSize() : DataSize();
}

tbool FinPIViriziData::GetSerializedValue(void* buf, long size) const {
    if (IsSerializedValueASerialization()) {
        return GetSerialized(buf, size);
    }
    // The buffer must hold the whole struct, or nothing is written.
    if (!buf || size < DataSize()) {
        return 0;
    }
    GetViriziData(buf, static_cast<ufourbyte>(std::max(DataSize(), 0L)));
    return 1;
}

tbool FinPIViriziData::CopySerializedValue(const void* value, long size) {
    if (IsSerializedValueASerialization()) {
        return PutSerialized(value, size);
    }
    // The size must fit in a ufourbyte.
    return size >= 0 && size <= UINT32_MAX && CopyViriziData(value, static_cast<ufourbyte>(size));
}

long FinPIViriziData::LoadAndGetValueForSerialization(void* buf, long size) {
    // When the number names no record or the load fails, the value is a single zero byte of size
    // 1.
    if (NamesRecord(PrimaryID()) && Load()) {
        const long valueSize = GetSerializedValueSize();
        if (buf && !GetSerializedValue(buf, size)) {
            return 0;
        }
        return valueSize;
    }
    if (buf && size > 0) {
        *static_cast<unsigned char*>(buf) = 0;
    }
    return 1;
}

utwobyte FinPIViriziData::PutAndCommitValueForSerialization(const void* value, long size,
                                                            FinPIViriziData& scratch, short noReuse) {
    // An empty value yields record number 0, meaning no record.
    if (IsEmptySerializedValue(value, size)) {
        return 0;
    }
    // Unless noReuse is set, the value is put into scratch and an equal record is looked up
    // through a default cache; its number is returned instead of writing a duplicate. Otherwise
    // InitNew(-1) prepares a new record before the write.
    if (!noReuse) {
        if (!scratch.CopySerializedValue(value, size)) {
            return 0;
        }
        FinPIViriziCache cache;
        if (LoadSameViriziData(scratch, cache, 0, 0)) {
            return PrimaryID();
        }
        InitNew(-1);
    }
    if (!CopySerializedValue(value, size) || !Commit()) {
        return 0;
    }
    return PrimaryID();
}

tbool FinPIViriziData::CacheField(const void* data, ufourbyte size, FinPIViriziCache& cache) {
    // When the number names no record, nothing is cached and the call counts as success.
    if (!NamesRecord(PrimaryID())) {
        return 1;
    }
    // A size of 0 caches the struct as it already stands.
    if (size != 0 && !CopyViriziData(data, size)) {
        return 0;
    }
    // The record is cached without its dependents, and existing cache entries are kept.
    return CacheThis(cache, 0, 1);
}
