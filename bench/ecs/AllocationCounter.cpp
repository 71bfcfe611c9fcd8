/*
 * Replaces the program's global operator new and delete with versions over malloc, aligned_alloc
 * and free that keep running totals. Successful allocations pass through Counted, which updates
 * the totals and then runs the hook if one is set, while deletes go through Free, which takes the
 * block's size off again.
 */
#include "ecs/AllocationCounter.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<std::uint64_t> allocations{0};
std::atomic<std::int64_t> liveBytes{0};
std::atomic<EcsBench::AllocationHook> hook{nullptr};

void* Counted(void* p) {
    if (p == nullptr) throw std::bad_alloc();
    allocations.fetch_add(1, std::memory_order_relaxed);
    // The usable size can exceed the requested one; Free asks for the same figure, so the two
    // cancel out.
    liveBytes.fetch_add(static_cast<std::int64_t>(malloc_usable_size(p)), std::memory_order_relaxed);
    if (const EcsBench::AllocationHook h = hook.load(std::memory_order_relaxed)) h();
    return p;
}

// malloc(0) may return null, which Counted would report as out of memory.
void* Allocate(std::size_t size) { return Counted(std::malloc(size == 0 ? 1 : size)); }

void* AllocateAligned(std::size_t size, std::align_val_t align) {
    const std::size_t a = static_cast<std::size_t>(align);
    // Rounds up to a multiple of the alignment: 70 bytes at 32 become 101 / 32 * 32 = 96.
    const std::size_t rounded = (size + a - 1) / a * a;
    return Counted(std::aligned_alloc(a, rounded == 0 ? a : rounded));
}

void Free(void* p) noexcept {
    if (p == nullptr) return;
    // The size must be read before the block is freed.
    liveBytes.fetch_sub(static_cast<std::int64_t>(malloc_usable_size(p)), std::memory_order_relaxed);
    std::free(p);
}

}  // namespace

namespace EcsBench {

std::uint64_t AllocationCount() { return allocations.load(std::memory_order_relaxed); }

std::int64_t LiveHeapBytes() { return liveBytes.load(std::memory_order_relaxed); }

void SetAllocationHook(AllocationHook h) { hook.store(h, std::memory_order_relaxed); }

}  // namespace EcsBench

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, std::align_val_t align) { return AllocateAligned(size, align); }
void* operator new[](std::size_t size, std::align_val_t align) { return AllocateAligned(size, align); }
void operator delete(void* p) noexcept { Free(p); }
void operator delete[](void* p) noexcept { Free(p); }
void operator delete(void* p, std::size_t) noexcept { Free(p); }
void operator delete[](void* p, std::size_t) noexcept { Free(p); }
void operator delete(void* p, std::align_val_t) noexcept { Free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { Free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { Free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { Free(p); }
// The non-throwing forms too: a library that allocates with them frees through the operators
// above, so every pair goes through the same counter and heap.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    // Null is tested before Counted, whose throw would end the program inside a noexcept function.
    void* p = std::malloc(size == 0 ? 1 : size);
    return p != nullptr ? Counted(p) : nullptr;
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    void* p = std::malloc(size == 0 ? 1 : size);
    return p != nullptr ? Counted(p) : nullptr;
}
void operator delete(void* p, const std::nothrow_t&) noexcept { Free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { Free(p); }
