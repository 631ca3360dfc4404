#include "LayoutMemory.h"

#include <array>
#include <cstddef>
#include <memory_resource>
#include <new>
#include <vector>

namespace fxengine {
namespace {

// A layout's first block: room for the layout of a frame of a few dozen entries.
constexpr std::size_t kFirstBlock = 4096;
constexpr std::size_t kBlockAlignment = alignof(std::max_align_t);

// The blocks of room layouts are made in: a block given back is kept to serve the next layout, up to as
// many as the layouts kept at once hold. Blocks of two sizes and alignments are kept, the first two given
// back (a layout's first block, and the second one a longer frame needs); larger ones go back to the heap.
class LayoutBlocks final : public std::pmr::memory_resource {
private:
    static constexpr std::size_t kMostKept = 2048;

    // Kept blocks of one size and alignment; bytes 0 while no block was given back to it.
    struct Pool {
        std::size_t bytes = 0;
        std::size_t alignment = 0;
        std::vector<void*> kept;
    };

    // The pool of blocks of the size and alignment, nullptr when none is; with claim, an unused pool
    // takes them on.
    Pool* PoolOf(std::size_t bytes, std::size_t alignment, bool claim) {
        for (Pool& pool : m_pools) {
            if (pool.bytes == bytes && pool.alignment == alignment) {
                return &pool;
            }
            if (pool.bytes == 0 && claim) {
                pool.bytes = bytes;
                pool.alignment = alignment;
                return &pool;
            }
        }
        return nullptr;
    }

    void* do_allocate(std::size_t bytes, std::size_t alignment) override {
        if (Pool* pool = PoolOf(bytes, alignment, false); pool && !pool->kept.empty()) {
            void* const at = pool->kept.back();
            pool->kept.pop_back();
            return at;
        }
        return ::operator new (bytes, std::align_val_t{alignment});
    }

    void do_deallocate(void* at, std::size_t bytes, std::size_t alignment) override {
        if (Pool* pool = PoolOf(bytes, alignment, true); pool && pool->kept.size() < kMostKept) {
            pool->kept.push_back(at);
            return;
        }
        ::operator delete (at, std::align_val_t{alignment});
    }

    bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override {
        return this == &other;
    }

    std::array<Pool, 2> m_pools;
};

// It lives as long as the process: layouts kept until the end are freed when the statics holding them go.
std::pmr::memory_resource* KeptBlocks() {
    static auto* const room = new LayoutBlocks();
    return room;
}

}  // namespace

LayoutMemory::~LayoutMemory() {
    while (m_last) {
        Block* const previous = m_last->previous;
        KeptBlocks()->deallocate(m_last, m_last->bytes, kBlockAlignment);
        m_last = previous;
    }
}

void* LayoutMemory::FromNewBlock(std::size_t bytes, std::size_t alignment) {
    // Each block is at least twice the one before, and holds its header, the piece and the piece's alignment.
    const std::size_t needed = sizeof(Block) + alignment + bytes;
    std::size_t size = m_last ? 2 * m_last->bytes : kFirstBlock;
    while (size < needed) {
        size *= 2;
    }
    m_last = ::new (KeptBlocks()->allocate(size, kBlockAlignment)) Block{.previous = m_last, .bytes = size};
    m_next = reinterpret_cast<std::uintptr_t>(m_last + 1);
    m_end = reinterpret_cast<std::uintptr_t>(m_last) + size;
    return do_allocate(bytes, alignment);
}

}  // namespace fxengine
