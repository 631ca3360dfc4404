// An object that can be written into a self-describing block of numbered fields and rebuilt from one.
// Each class decides what its fields are; the block format itself lives with the serialization code.
#pragma once

#include "FXTypes.h"

class FinPIViriziCache;

class FinPISerializableObject {
public:
    // The version this class writes into a block's header.
    virtual utwobyte GetSerializationVersion() const = 0;
    // Whether a block written with an older version may be put into this object.
    virtual tbool SupportsEarlierSerializationVersion() const { return 1; }
    // Size of field n as written in a block of the given version; 0 ends the field list.
    virtual long GetFieldSize(short field, utwobyte version) const = 0;
    virtual tbool GetField(short field, utwobyte version, void* buf, long size) const = 0;
    virtual tbool PutField(short field, utwobyte version, const void* data, long size) = 0;
    // Puts a field into a record cache instead of into this object; objects without records take none.
    virtual tbool PutFieldToCache(short, utwobyte, const void*, long, FinPIViriziCache&) { return 0; }
    // Prepares the object to receive the fields of a block.
    virtual void InitForPutSerialized() = 0;

protected:
    FinPISerializableObject() = default;
    FinPISerializableObject(const FinPISerializableObject&) = default;
    FinPISerializableObject& operator=(const FinPISerializableObject&) = default;
    // Never deleted through this base; virtual all the same, so that destroying a record through any class
    // of its hierarchy (a container of a base class, a handle that owns one) runs the whole destructor.
    virtual ~FinPISerializableObject() = default;
};
