// The byte layout of a serialized block: a 12-byte header, then numbered fields, each a field number, a
// data size and the data, padded to an even length. Blocks are written in the machine's byte order.
// Reading takes the block's length from its caller and trusts no offset, size or count inside it.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "FXTypes.h"

namespace FinPISerializedBlock {

constexpr ufourbyte kHeaderSize = 12;
constexpr utwobyte kFieldHeaderSize = 6;

// The bytes a field with size bytes of data takes, its pad byte included; nothing when that does not fit
// in a block.
std::optional<ufourbyte> FieldLength(long size);

struct Field {
    short number;
    const void* data;
    ufourbyte size;
};

struct Contents {
    utwobyte version;
    std::vector<Field> fields;
};

// The version and fields of the block at block, which holds length bytes: nothing unless the header's
// total size, data offset and count, and every field header and its data, lie within those bytes.
std::optional<Contents> Read(const void* block, long length);

// Writes the header of a block of total bytes (count 0) at block.
void WriteHeader(void* block, utwobyte version, ufourbyte total);
// Writes a field's number and size at field; its data goes to DataOf(field).
void WriteFieldHeader(void* field, short number, ufourbyte size);
void* DataOf(void* field);
// Raises the header's field count by one.
void CountField(void* block);

}  // namespace FinPISerializedBlock
