// The default field list of a record: field 1 is the struct, field 2 (from version 2) the struct's layout
// version, and the fields after them are the record's dependent structs, numbered from 2.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "FinPIViriziCache.h"
#include "FinPIViriziData.h"

namespace {

// From version 2 on, field 2 carries the struct's 4-byte layout version.
constexpr utwobyte kVersionWithLayoutField = 2;
constexpr long kLayoutFieldSize = sizeof(ufourbyte);

bool HasLayoutField(utwobyte version) {
    return version >= kVersionWithLayoutField;
}

// The dependent struct that a field beyond the struct's own fields carries.
short DependentNumber(short field, utwobyte version) {
    // For example, with version 2, field 3 maps to dependent 2 and field 4 to dependent 3; with
    // version 1 the field number stands as it is, so field 2 is dependent 2.
    return HasLayoutField(version) ? static_cast<short>(field - 1) : field;
}

}  // namespace

// Gives the size a caller must provide for a field: the whole struct for field 1, 4 bytes for the
// layout field, else the dependent's size asked for with a null buffer. An empty struct gives 0
// for every field.
long FinPIViriziData::GetFieldSize(short field, utwobyte version) const {
    if (DataSize() <= 0) {
        return 0;
    }
    if (field == 1) {
        return DataSize();
    }
    if (field == 2 && HasLayoutField(version)) {
        return kLayoutFieldSize;
    }
    return GetSerializedDependentStruct(DependentNumber(field, version), version, nullptr, 0);
}

tbool FinPIViriziData::GetField(short field, utwobyte version, void* buf, long size) const {
    if (DataSize() <= 0) {
        return 0;
    }
    if (field == 1) {
        // A negative size is clamped to 0 before the unsigned conversion, so -1 cannot turn into a
        // huge byte count.
        GetViriziData(buf, static_cast<ufourbyte>(std::max(size, 0L)));
        return 1;
    }
    if (field == 2 && HasLayoutField(version)) {
        const ufourbyte layout = LayoutVersion();
        if (buf && size > 0) {
            // At most 4 bytes are copied; a smaller buffer gets only the leading bytes and the
            // call still answers 1.
            std::memcpy(buf, &layout, static_cast<std::size_t>(std::min(size, kLayoutFieldSize)));
        }
        return 1;
    }
    return GetSerializedDependentStruct(DependentNumber(field, version), version, buf, size) != 0;
}

tbool FinPIViriziData::PutField(short field, utwobyte version, const void* data, long size) {
    if (field == 1) {
        // An empty field 1 leaves the struct as it was and counts as success.
        return size >= 1 ? CopyButSaveIDs(data, size) : 1;
    }
    if (field == 2 && HasLayoutField(version)) {
        // A struct of a layout this class does not know would be read as another layout.
        ufourbyte layout = 0;
        // Only exactly 4 bytes are accepted as a layout value.
        if (!data || size != kLayoutFieldSize) {
            return 0;
        }
        std::memcpy(&layout, data, sizeof layout);
        if (!KnowsLayoutVersion(layout)) {
            return 0;
        }
        // The accepted layout switches this wrapper's struct, so fields read after it are taken in
        // that layout.
        ChangeToStruct(layout);
        return 1;
    }
    return PutSerializedDependentStruct(DependentNumber(field, version), version, data, size);
}

tbool FinPIViriziData::PutFieldToCache(short field, utwobyte version, const void* data, long size,
                                       FinPIViriziCache& cache) {
    if (field == 1) {
        // The size is clamped into the 0 to UINT32_MAX range before it is narrowed to ufourbyte.
        return CacheField(data, static_cast<ufourbyte>(std::clamp<long>(size, 0, UINT32_MAX)), cache);
    }
    if (field == 2 && HasLayoutField(version)) {
        if (!PutField(field, version, data, size)) {
            return 0;
        }
        EDataID id{};
        SetEDataID(id);
        // PutField has already switched the struct; the cache also records the layout under this
        // tag and id.
        cache.CacheFxtVersion(Tag(), id, EDataIDNumber(), EDataIDSize(id), LayoutVersion());
        return 1;
    }
    return PutSerializedDependentStructToCache(DependentNumber(field, version), version, data, size, cache);
}

void FinPIViriziData::InitForPutSerialized() {
    CopyButSaveIDs(nullptr, DataSize());
}

// The base class has no dependent structs: their size is 0 and every put fails, so fields beyond
// the struct's own are rejected.
long FinPIViriziData::GetSerializedDependentStruct(short, utwobyte, void*, long) const {
    return 0;
}

tbool FinPIViriziData::PutSerializedDependentStruct(short, utwobyte, const void*, long) {
    return 0;
}

tbool FinPIViriziData::PutSerializedDependentStructToCache(short, utwobyte, const void*, long,
                                                           FinPIViriziCache&) {
    return 0;
}
