#pragma once
// An allocator for small objects made and dropped every few frames (tweens, their shared
// control blocks): single objects of up to 512 bytes come from per-size lists of freed blocks,
// shared by the process, so that a steady stream of them reuses the same memory instead of asking the
// heap each time. Larger or array allocations go to the heap as usual. Use it with
// std::allocate_shared.
#include <array>
#include <cstddef>
#include <new>
#include <vector>

namespace Engine {

namespace Detail {

class BlockCache {
public:
    static constexpr std::size_t kGranule = 16;
    static constexpr std::size_t kLargest = 512;
    // Blocks kept per size: a burst above this gives the rest back to the heap.
    static constexpr std::size_t kKeep = 256;

    static constexpr std::size_t ClassOf(std::size_t bytes) { return (bytes + kGranule - 1) / kGranule; }
    void* Take(std::size_t sizeClass) {
        std::lock_guard lock(mutex_);
        auto& list = lists_[sizeClass];
        if (list.empty()) return ::operator new(sizeClass * kGranule);
        void* p = list.back();
        list.pop_back();
        return p;
    }
    void Give(std::size_t sizeClass, void* p) {
        std::lock_guard lock(mutex_);
        auto& list = lists_[sizeClass];
        if (list.size() >= kKeep) {
            ::operator delete(p);
            return;
        }
        if (list.capacity() == 0) list.reserve(kKeep);
        list.push_back(p);
    }
    // Never destroyed: objects held by statics are given back during the program's exit. The
    // blocks it keeps stay reachable from it.
    static BlockCache& Local() {
        static BlockCache* cache = new BlockCache;
        return *cache;
    }

private:
    std::mutex mutex_;
    std::array<std::vector<void*>, kLargest / kGranule + 1> lists_;
};

}  // namespace Detail

template <class T>
struct RecyclingAllocator {
    using value_type = T;
    RecyclingAllocator() noexcept = default;
    template <class U>
    RecyclingAllocator(const RecyclingAllocator<U>&) noexcept {}

    static_assert(alignof(T) <= alignof(std::max_align_t), "over-aligned types need an aligned allocator");
    static constexpr bool kCached = sizeof(T) <= Detail::BlockCache::kLargest;

    T* allocate(std::size_t n) {
        if (kCached && n == 1) return static_cast<T*>(Detail::BlockCache::Local().Take(Detail::BlockCache::ClassOf(sizeof(T))));
        return static_cast<T*>(::operator new(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) noexcept {
        if (kCached && n == 1) {
            Detail::BlockCache::Local().Give(Detail::BlockCache::ClassOf(sizeof(T)), p);
            return;
        }
        ::operator delete(p);
    }
    template <class U>
    bool operator==(const RecyclingAllocator<U>&) const noexcept {
        return true;
    }
};

}  // namespace Engine
