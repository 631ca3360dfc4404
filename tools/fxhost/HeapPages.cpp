// A large score takes tens of megabytes of heap, and each first touch of a 4 KiB page is a page fault:
// on a virtual machine, microseconds each. Opening a 20-staff, 1,000-measure score and running a plug-in
// on it faulted about 12,000 times, a fifth of the run's CPU time. The heap is therefore grown in one large
// step and marked for transparent huge pages (2 MiB per fault), and blocks freed stay in the heap for reuse
// rather than going back to the system to be faulted in again.
#include "HeapPages.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

void UseLargeHeapPages() {
    constexpr int kReserve = 256 << 20;  // address space only: pages are backed when first touched
    constexpr std::size_t kProbe = 1 << 20;
    // Blocks up to 32 MiB come from the heap rather than from mappings of their own, and the heap is
    // never trimmed: what a phase frees, the next one reuses without faulting.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    mallopt(M_TOP_PAD, kReserve);
    // A block larger than the heap's free top makes it grow, by the block and the reserve.
    void* probe = std::malloc(kProbe);
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto start = reinterpret_cast<std::uintptr_t>(probe) & ~(page - 1);
    const auto end = reinterpret_cast<std::uintptr_t>(sbrk(0));
    // Only when the block lies in the heap that sbrk grows (an instrumented allocator keeps its own); the
    // advice is refused where the system has no huge pages, which leaves ordinary ones.
    if (probe && start < end && end - start <= kProbe + kReserve + page) {
        madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
    }
    std::free(probe);
}
