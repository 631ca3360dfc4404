// An object that can be written into a self-describing block of numbered fields and rebuilt from one.
// Each class decides what its fields are; the block format itself lives with the serialization code.
#pragma once

#include "FXTypes.h"

class FinPIViriziCache;
namespace FinPISerializedBlock {
struct Contents;
}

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

    // The bytes of this object's block: the header and fields 1, 2, ... up to the first without data.
    long GetSerializedSize() const;
    // Writes the block into buf, which holds size bytes; 0 when it does not fit or a field fails to
    // write. Pad bytes are 0.
    tbool GetSerialized(void* buf, long size) const;
    // Writes field n (number, size, data) at field, which has room for room bytes; 0 for a field without
    // data, one that does not fit, or one that fails to write.
    tbool PackField(short n, void* field, long room, utwobyte version) const;
    // Puts the fields of a block of length bytes into this object. A block that is malformed or of a
    // version this class does not accept changes nothing; a field that fails ends the put, the fields
    // before it stay put.
    tbool PutSerialized(const void* block, long length);
    // The same into a record cache: a length below a header puts nothing and succeeds.
    tbool PutSerializedToCache(const void* block, long length, FinPIViriziCache& cache);

protected:
    FinPISerializableObject() = default;
    FinPISerializableObject(const FinPISerializableObject&) = default;
    FinPISerializableObject& operator=(const FinPISerializableObject&) = default;
    // Never deleted through this base; virtual all the same, so that destroying a record through any class
    // of its hierarchy (a container of a base class, a handle that owns one) runs the whole destructor.
    virtual ~FinPISerializableObject() = default;

private:
    // The block's contents when its version is one this class accepts (below: raised as from function).
    bool Accepts(const FinPISerializedBlock::Contents& contents, const char* function) const;
};
