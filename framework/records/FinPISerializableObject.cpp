/*
 * Builds and reads blocks of numbered fields over the block-layout helpers. Writing asks
 * GetFieldSize for fields 1, 2, ... until one reports no data, and sums their padded lengths into
 * a total. It then writes the header, packs each field and counts it in the header. Reading parses
 * and checks the whole block and its version first. Only then does it reset the object with
 * InitForPutSerialized and hand each field, in block order, to PutField or PutFieldToCache.
 */
#include "FinPISerializableObject.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "FinPIException.h"
#include "FinPISerializedBlock.h"

namespace block = FinPISerializedBlock;

namespace {

constexpr short kLastField = INT16_MAX;

}  // namespace

long FinPISerializableObject::GetSerializedSize() const {
    const utwobyte version = GetSerializationVersion();
    std::uint64_t total = block::kHeaderSize;
    for (long n = 1; n <= kLastField; ++n) {
        const long size = GetFieldSize(static_cast<short>(n), version);
        // The first field with size 0 or less ends the list; fields after it are never counted.
        if (size <= 0) {
            break;
        }
        const auto length = block::FieldLength(size);
        // The sum is kept in 64 bits so that it cannot wrap; more than 32 bits of total gives 0,
        // meaning no block.
        if (!length || total + *length > UINT32_MAX) {
            return 0;
        }
        total += *length;
    }
    return static_cast<long>(total);
}

tbool FinPISerializableObject::PackField(short n, void* field, long room, utwobyte version) const {
    const long size = GetFieldSize(n, version);
    const auto length = block::FieldLength(size);
    // A negative room compares as 0, so no field fits in it.
    if (size < 1 || !field || !length || *length > static_cast<unsigned long>(std::max(room, 0L))) {
        return 0;
    }
    block::WriteFieldHeader(field, n, static_cast<ufourbyte>(size));
    return GetField(n, version, block::DataOf(field), size);
}

tbool FinPISerializableObject::GetSerialized(void* buf, long size) const {
    const long total = GetSerializedSize();
    // A total below the header size also covers the 0 that GetSerializedSize returns on overflow.
    if (!buf || total < static_cast<long>(block::kHeaderSize) || total > size) {
        return 0;
    }
    const utwobyte version = GetSerializationVersion();
    auto* bytes = static_cast<unsigned char*>(buf);
    // Zeroing gives 0 pad bytes.
    std::memset(bytes, 0, static_cast<std::size_t>(total));
    block::WriteHeader(bytes, version, static_cast<ufourbyte>(total));
    long at = block::kHeaderSize;
    // The loop ends when at reaches total, which was summed from the same field lengths, so it
    // packs exactly the counted fields.
    for (short n = 1; at < total; ++n) {
        if (!PackField(n, bytes + at, total - at, version)) {
            return 0;
        }
        block::CountField(bytes);
        // PackField succeeded, so this length has a value.
        at += static_cast<long>(*block::FieldLength(GetFieldSize(n, version)));
    }
    return 1;
}

bool FinPISerializableObject::Accepts(const FinPISerializedBlock::Contents& contents,
                                      const char* function) const {
    const utwobyte own = GetSerializationVersion();
    // With its own version 2, a block of version 1 passes only when earlier versions are
    // supported; a block of version 3 never passes.
    if (contents.version > own || (contents.version < own && !SupportsEarlierSerializationVersion())) {
        Raise(FinPISerialVersionError(function));
        return false;
    }
    return true;
}

tbool FinPISerializableObject::PutSerialized(const void* data, long length) {
    const auto contents = block::Read(data, length);
    if (!contents || !Accepts(*contents, "FinPISerializableObject::PutSerialized")) {
        return 0;
    }
    // Reached only after the block and its version pass, so a refused block leaves the object
    // untouched.
    InitForPutSerialized();
    for (const block::Field& field : contents->fields) {
        if (!PutField(field.number, contents->version, field.data, static_cast<long>(field.size))) {
            return 0;
        }
    }
    return 1;
}

tbool FinPISerializableObject::PutSerializedToCache(const void* data, long length, FinPIViriziCache& cache) {
    // PutSerialized fails on such a short length; the cache put treats it as nothing to put.
    if (length < static_cast<long>(block::kHeaderSize)) {
        return 1;
    }
    const auto contents = block::Read(data, length);
    if (!contents || !Accepts(*contents, "FinPISerializableObject::PutSerializedToCache")) {
        return 0;
    }
    InitForPutSerialized();
    for (const block::Field& field : contents->fields) {
        if (!PutFieldToCache(field.number, contents->version, field.data, static_cast<long>(field.size),
                             cache)) {
            return 0;
        }
    }
    return 1;
}
