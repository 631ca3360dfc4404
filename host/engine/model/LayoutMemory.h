// The memory one frame's layout works in.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory_resource>

namespace fxengine {

// Hands memory out from the front of a block, a piece at a time, and takes nothing back before the whole
// room goes: a layout makes a dozen small arrays and drops them all at once. Its blocks come from blocks
// that earlier layouts gave back, and it gives its own back when it goes.
class LayoutMemory final : public std::pmr::memory_resource {
public:
    LayoutMemory() = default;
    ~LayoutMemory() override;
    LayoutMemory(const LayoutMemory&) = delete;
    LayoutMemory& operator=(const LayoutMemory&) = delete;

private:
    // Inline: the pieces of a layout are asked for one after the other, most from its first block.
    void* do_allocate(std::size_t bytes, std::size_t alignment) override {
        const std::uintptr_t at = (m_next + alignment - 1) & ~(std::uintptr_t{alignment} - 1);
        if (at <= m_end && bytes <= m_end - at) {
            m_next = at + bytes;
            return reinterpret_cast<void*>(at);
        }
        return FromNewBlock(bytes, alignment);
    }
    void do_deallocate(void*, std::size_t, std::size_t) override {}
    bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override {
        return this == &other;
    }

    // Takes a block large enough for the piece and hands the piece out from its front.
    void* FromNewBlock(std::size_t bytes, std::size_t alignment);

    // What starts each block: the block taken before it, and its size.
    struct Block {
        Block* previous = nullptr;
        std::size_t bytes = 0;
    };
    Block* m_last = nullptr;
    std::uintptr_t m_next = 0;  // the free room of the last block, [m_next, m_end)
    std::uintptr_t m_end = 0;
};

}  // namespace fxengine
