// An owning, resizable buffer of bytes typed by its element: converted texts that live for one call,
// variable-length settings records, and the contents of variable-length host records.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>

#include "FXTypes.h"

template <typename T, int = 0>
class FinPIVarLenStruct {
public:
    FinPIVarLenStruct() = default;
    FinPIVarLenStruct(const FinPIVarLenStruct& other) { Replace(other.m_ptr, other.m_size, false); }
    FinPIVarLenStruct(FinPIVarLenStruct&& other) noexcept : m_ptr(other.m_ptr), m_size(other.m_size) {
        other.m_ptr = nullptr;
        other.m_size = 0;
    }
    virtual ~FinPIVarLenStruct() { std::free(m_ptr); }

    FinPIVarLenStruct& operator=(const FinPIVarLenStruct& other) {
        if (this != &other) {
            Replace(other.m_ptr, other.m_size, false);
        }
        return *this;
    }
    FinPIVarLenStruct& operator=(FinPIVarLenStruct&& other) noexcept {
        if (this != &other) {
            std::free(m_ptr);
            m_ptr = other.m_ptr;
            m_size = other.m_size;
            other.m_ptr = nullptr;
            other.m_size = 0;
        }
        return *this;
    }

    // The buffer (null when empty) and its size in bytes.
    T* Ptr() const { return m_ptr; }
    ufourbyte Size() const { return m_size; }

    // Gives a new buffer its first contents when nothing of an older one was kept: zeros here; a
    // derived buffer may start otherwise.
    virtual void InitNewPtr() {
        if (m_ptr) {
            std::memset(static_cast<void*>(m_ptr), 0, m_size);
        }
    }

    // Resizes to bytes, keeping the contents that still fit; 0 frees the buffer. Returns whether a
    // buffer exists afterwards (false when the allocation failed).
    tbool AllocPtr(ufourbyte bytes) { return Replace(nullptr, bytes, true); }

    void DeallocPtr() {
        std::free(m_ptr);
        m_ptr = nullptr;
        m_size = 0;
    }

    // Resizes to bytes and fills the buffer from source (when there is one). source may point into
    // this buffer: it is read before the old buffer goes.
    tbool CopyPtr(const T* source, ufourbyte bytes) { return Replace(source, bytes, true); }

    // Starts over: a fresh buffer of bytes filled from source, or with its first contents without one.
    void Realloc(const T* source, ufourbyte bytes) { Replace(source, bytes, false); }

protected:
    // Whether p points into the buffer, so that an operation reading from p must read it first.
    bool Holds(const void* p) const {
        const auto* begin = static_cast<const unsigned char*>(static_cast<const void*>(m_ptr));
        const auto* at = static_cast<const unsigned char*>(p);
        return m_ptr && std::less_equal<>()(begin, at) && std::less<>()(at, begin + m_size);
    }

private:
    // The one way the buffer changes size. The new buffer is zero-filled, then takes source's bytes,
    // or (with keepOld) the old contents that fit, or else its first contents from InitNewPtr.
    tbool Replace(const T* source, ufourbyte bytes, bool keepOld) {
        if (bytes == 0) {
            DeallocPtr();
            return 0;
        }
        void* fresh = std::calloc(bytes, 1);
        bool filled = false;
        if (fresh && source) {
            std::memcpy(fresh, source, bytes);
            filled = true;
        } else if (fresh && keepOld && m_ptr && m_size > 0) {
            std::memcpy(fresh, m_ptr, std::min(m_size, bytes));
            filled = true;
        }
        std::free(m_ptr);
        m_ptr = static_cast<T*>(fresh);
        m_size = fresh ? bytes : 0;
        if (fresh && !filled) {
            InitNewPtr();
        }
        return fresh != nullptr;
    }

    T* m_ptr = nullptr;
    ufourbyte m_size = 0;
};
