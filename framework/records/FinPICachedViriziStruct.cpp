// One record held by a record cache: it owns the copy of the struct it was given.
#include <algorithm>
#include <cstring>

#include "FinPIViriziCache.h"

// Stores the record's id, version and size, plus a target document and id set separately, and
// keeps its own heap copy of the struct bytes. CopyBuffer is the one copy path used by the
// constructor, assignment and Replace. It frees any old buffer, then allocates m_size bytes when
// data is given. So a null source, or a size of 0, leaves the record with no buffer.
FinPICachedViriziStruct::FinPICachedViriziStruct(const EDataID& id, ufourbyte version, const void* data,
                                                 ufourbyte size)
    : m_id(id), m_version(version), m_size(size) {
    CopyBuffer(data);
}

FinPICachedViriziStruct& FinPICachedViriziStruct::operator=(const FinPICachedViriziStruct& other) {
    if (this != &other) {
        CloneThis(other);
    }
    return *this;
}

std::unique_ptr<unsigned char[]> FinPICachedViriziStruct::AllocateBuffer() const {
    // A zero size yields no buffer, so CopyBuffer then copies nothing.
    if (m_size == 0) {
        return nullptr;
    }
    return std::make_unique<unsigned char[]>(m_size);
}

void FinPICachedViriziStruct::CloneThis(const FinPICachedViriziStruct& other) {
    m_id = other.m_id;
    m_version = other.m_version;
    m_size = other.m_size;
    m_targetDocument = other.m_targetDocument;
    m_targetID = other.m_targetID;
    // m_size already holds other's size here, so exactly other's byte count is copied.
    CopyBuffer(other.m_data.get());
}

void FinPICachedViriziStruct::CopyBuffer(const void* data) {
    DeleteThis();
    if (data) {
        m_data = AllocateBuffer();
    }
    if (m_data) {
        std::memcpy(m_data.get(), data, m_size);
    }
}

void FinPICachedViriziStruct::DeleteThis() {
    m_data.reset();
}

void FinPICachedViriziStruct::Replace(const void* data, ufourbyte size) {
    // The size is set before copying because AllocateBuffer and memcpy both use m_size; data must
    // span at least size bytes.
    m_size = size;
    CopyBuffer(data);
}

void FinPICachedViriziStruct::SetTarget(utwobyte document, const EDataID& id) {
    m_targetDocument = document;
    m_targetID = id;
}
