#pragma once
// An allocator for small objects made and dropped every few frames (tweens, their shared
// control blocks, a sequence's list of items): blocks of up to 512 bytes, a single object or a
// short array, come from per-size lists of freed blocks, shared by the process and carved from
// growing chunks, so that a steady stream of them reuses the same memory instead of asking the
// heap each time. Larger allocations go to the heap as usual. Use it with std::allocate_shared,
// or as a small container's allocator.
#include <algorithm>
#include <array>
#include <cstddef>
#include <mutex>
#include <new>
#include <vector>

namespace Engine {

namespace Detail {

class BlockCache {
public:
    static constexpr std::size_t kGranule = 16;
    static constexpr std::size_t kLargest = 512;
    // Blocks carved per chunk: a size's first chunk holds kFirstChunk, each later one as many as
    // the size has had so far, up to kLargestChunk.
    static constexpr std::size_t kFirstChunk = 8;
    static constexpr std::size_t kLargestChunk = 256;

    static constexpr std::size_t ClassOf(std::size_t bytes) { return (bytes + kGranule - 1) / kGranule; }
    // The blocks of a size are carved from chunks that grow with the most blocks the size has
    // had out at once, so a new peak of live objects rarely asks the heap; they are kept for
    // reuse, never given back (the memory a size holds is its peak).
    void* Take(std::size_t sizeClass) {
        std::lock_guard lock(mutex_);
        Size& size = sizes_[sizeClass];
        if (size.free.empty()) Carve(sizeClass, size);
        void* p = size.free.back();
        size.free.pop_back();
        return p;
    }
    void Give(std::size_t sizeClass, void* p) {
        std::lock_guard lock(mutex_);
        sizes_[sizeClass].free.push_back(p);  // within the room Carve made for every block
    }
    // Never destroyed: objects held by statics are given back during the program's exit. The
    // blocks it keeps stay reachable from it.
    static BlockCache& Local() {
        static BlockCache* cache = new BlockCache;
        return *cache;
    }

private:
    struct Size {
        std::vector<void*> free;
        std::size_t carved = 0;
        std::vector<void*> chunks;  // kept reachable for leak checkers
    };
    static void Carve(std::size_t sizeClass, Size& size) {
        const std::size_t count = std::clamp(size.carved, kFirstChunk, kLargestChunk);
        const std::size_t bytes = sizeClass * kGranule;
        auto* chunk = static_cast<char*>(::operator new(count * bytes));
        size.chunks.push_back(chunk);
        size.carved += count;
        size.free.reserve(size.carved);
        for (std::size_t k = count; k-- > 0;) size.free.push_back(chunk + k * bytes);
    }

    std::mutex mutex_;
    std::array<Size, kLargest / kGranule + 1> sizes_;
};

}  // namespace Detail

template <class T>
struct RecyclingAllocator {
    using value_type = T;
    RecyclingAllocator() noexcept = default;
    template <class U>
    RecyclingAllocator(const RecyclingAllocator<U>&) noexcept {}

    static_assert(alignof(T) <= alignof(std::max_align_t), "over-aligned types need an aligned allocator");
    // Whether n objects fit one cached block.
    static constexpr bool Cached(std::size_t n) { return n >= 1 && n <= Detail::BlockCache::kLargest / sizeof(T); }

    T* allocate(std::size_t n) {
        if (Cached(n))
            return static_cast<T*>(Detail::BlockCache::Local().Take(Detail::BlockCache::ClassOf(n * sizeof(T))));
        return static_cast<T*>(::operator new(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) noexcept {
        if (Cached(n)) {
            Detail::BlockCache::Local().Give(Detail::BlockCache::ClassOf(n * sizeof(T)), p);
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
