/*
 * Replaces every global operator new and delete to keep a running total of heap bytes in use and
 * its peak, held in two atomics that the heap functions read. Each block comes from malloc or
 * aligned_alloc and is counted by malloc_usable_size, and each delete subtracts that same size
 * before calling free. Under AddressSanitizer FX_HEAP_COUNTED is 0, so the replacements are not
 * compiled and heap::Counted returns false; callers check it before they rely on InUse or Peak.
 */
#include "HeapCounter.h"

#if defined(__SANITIZE_ADDRESS__)
// GCC signals the sanitizer with __SANITIZE_ADDRESS__, and clang signals it through __has_feature.
#define FX_HEAP_COUNTED 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define FX_HEAP_COUNTED 0
#endif
#endif
#ifndef FX_HEAP_COUNTED
#define FX_HEAP_COUNTED 1
#endif

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Relaxed ordering is enough because the counters are only totals; no other data is handed between
// threads through them.
std::atomic<std::size_t> gInUse{0};
std::atomic<std::size_t> gPeak{0};

}  // namespace

namespace heap {

bool Counted() {
    return FX_HEAP_COUNTED != 0;
}
std::size_t InUse() {
    return gInUse.load(std::memory_order_relaxed);
}
std::size_t Peak() {
    return gPeak.load(std::memory_order_relaxed);
}
void ResetPeak() {
    // After a reset, Peak minus the InUse of that moment gives the growth since the reset.
    gPeak.store(InUse(), std::memory_order_relaxed);
}

}  // namespace heap

#if FX_HEAP_COUNTED

namespace {

// Blocks are counted by the size the allocator gave them, which it tells again when they are freed.
void* Counted(void* block) {
    if (block != nullptr) {
        // The usable size can be larger than the size asked for. Counting it, and subtracting the
        // same figure in Release, keeps InUse balanced however much the allocator rounds up.
        const std::size_t size = malloc_usable_size(block);
        const std::size_t now = gInUse.fetch_add(size, std::memory_order_relaxed) + size;
        std::size_t peak = gPeak.load(std::memory_order_relaxed);
        // On failure compare_exchange_weak reloads peak. The loop ends when this value was stored
        // or another thread stored one at least as large.
        while (now > peak && !gPeak.compare_exchange_weak(peak, now, std::memory_order_relaxed)) {
        }
    }
    return block;
}

void Release(void* block) noexcept {
    if (block != nullptr) {
        gInUse.fetch_sub(malloc_usable_size(block), std::memory_order_relaxed);
        std::free(block);
    }
}

void* TryAllocate(std::size_t size) noexcept {
    // Size 0 becomes 1, so new of zero bytes still gets its own non-null block.
    return Counted(std::malloc(size == 0 ? 1 : size));
}

void* TryAllocate(std::size_t size, std::align_val_t alignment) noexcept {
    const auto align = static_cast<std::size_t>(alignment);
    // aligned_alloc takes sizes that are multiples of the alignment.
    const std::size_t rounded = (size == 0 ? align : (size + align - 1) / align * align);
    return Counted(std::aligned_alloc(align, rounded));
}

template <class... Alignment>
void* Allocate(std::size_t size, Alignment... alignment) {
    void* block = TryAllocate(size, alignment...);
    if (block == nullptr) {
        // The throwing forms of new throw bad_alloc here, and the nothrow forms return null
        // instead.
        throw std::bad_alloc();
    }
    return block;
}

}  // namespace

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return TryAllocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return TryAllocate(size);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return Allocate(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return Allocate(size, alignment);
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return TryAllocate(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return TryAllocate(size, alignment);
}

void operator delete(void* block) noexcept {
    // Every delete form ignores the size and alignment it is passed, because Release reads the
    // size back from the block itself.
    Release(block);
}
void operator delete[](void* block) noexcept {
    Release(block);
}
void operator delete(void* block, std::size_t) noexcept {
    Release(block);
}
void operator delete[](void* block, std::size_t) noexcept {
    Release(block);
}
void operator delete(void* block, const std::nothrow_t&) noexcept {
    Release(block);
}
void operator delete[](void* block, const std::nothrow_t&) noexcept {
    Release(block);
}
void operator delete(void* block, std::align_val_t) noexcept {
    Release(block);
}
void operator delete[](void* block, std::align_val_t) noexcept {
    Release(block);
}
void operator delete(void* block, std::size_t, std::align_val_t) noexcept {
    Release(block);
}
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept {
    Release(block);
}
void operator delete(void* block, std::align_val_t, const std::nothrow_t&) noexcept {
    Release(block);
}
void operator delete[](void* block, std::align_val_t, const std::nothrow_t&) noexcept {
    Release(block);
}

#endif
