#pragma once
// Pointers by a small non-negative integer key, for keys that are numbered upwards (entity
// ids are creation numbers): a find is three reads and no hash.
//
// Keys below kLimit go to pages of kPageSize slots, and the pages to chunks of kChunkPages
// pages; the table holds one pointer per chunk. A page is taken when the first key of its
// range arrives and goes to a spare list when its last key leaves, and a chunk likewise with
// its pages (both are made in growing blocks), so the table's size follows the live keys, not
// the highest key: keys made and dropped in a steady state, however high they count, allocate
// nothing once the spare lists hold the working number of pages and chunks. Ranges with no page (or chunk) read a shared
// page (chunk) of empty slots, so a find tests no pointer.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace Ecs {

template <class T>
class DenseKeyTable {
public:
    static constexpr unsigned kPageBits = 8;
    static constexpr std::uint32_t kPageSize = 1u << kPageBits;
    static constexpr unsigned kChunkBits = 8;
    static constexpr std::uint32_t kChunkPages = 1u << kChunkBits;
    static constexpr unsigned kTopBits = 8;
    static constexpr std::uint32_t kChunks = 1u << kTopBits;
    // Keys from here on are not the table's (their holder keeps them elsewhere).
    static constexpr std::uint32_t kLimit = 1u << (kPageBits + kChunkBits + kTopBits);

    DenseKeyTable() {
        for (Chunk*& c : chunks_) c = EmptyChunk();
    }
    DenseKeyTable(const DenseKeyTable&) = delete;
    DenseKeyTable& operator=(const DenseKeyTable&) = delete;
    ~DenseKeyTable() {
        for (Page* block : pageBlocks_) delete[] block;
        for (Chunk* block : chunkBlocks_) delete[] block;
    }

    // Whether the key is the table's: 0 <= key < kLimit.
    template <class K>
    static bool Covers(K key) {
        static_assert(std::is_integral_v<K>);
        if constexpr (std::is_signed_v<K>) {
            return key >= 0 && static_cast<std::make_unsigned_t<K>>(key) < kLimit;
        } else {
            return key < kLimit;
        }
    }

    // The pointer under a key the table covers, or null.
    T* Find(std::uint32_t key) const {
        return chunks_[key >> (kPageBits + kChunkBits)]->pages[(key >> kPageBits) & (kChunkPages - 1u)]->slots[key & (kPageSize - 1u)];
    }

    // Files `value` (not null) under a covered key whose slot is empty.
    void Set(std::uint32_t key, T* value) {
        Chunk*& chunk = chunks_[key >> (kPageBits + kChunkBits)];
        if (chunk == EmptyChunk()) chunk = TakeChunk();
        Page*& page = chunk->pages[(key >> kPageBits) & (kChunkPages - 1u)];
        if (page == EmptyPage()) {
            page = TakePage();
            ++chunk->live;
        }
        page->slots[key & (kPageSize - 1u)] = value;
        ++page->live;
        ++live_;
    }

    // Empties the slot of a covered key that holds something.
    void Clear(std::uint32_t key) {
        Chunk*& chunk = chunks_[key >> (kPageBits + kChunkBits)];
        Page*& page = chunk->pages[(key >> kPageBits) & (kChunkPages - 1u)];
        page->slots[key & (kPageSize - 1u)] = nullptr;
        --live_;
        if (--page->live != 0) return;
        page->next = sparePages_;
        sparePages_ = page;
        page = EmptyPage();
        if (--chunk->live != 0) return;
        chunk->next = spareChunks_;
        spareChunks_ = chunk;
        chunk = EmptyChunk();
    }

    // Calls f(key, value) for the held keys in ascending order until it returns true (true
    // then): a search of every page.
    template <class F>
    bool FindIf(F&& f) const {
        for (std::uint32_t c = 0; c < kChunks; ++c) {
            const Chunk* chunk = chunks_[c];
            if (chunk == EmptyChunk()) continue;
            for (std::uint32_t p = 0; p < kChunkPages; ++p) {
                const Page* page = chunk->pages[p];
                if (page == EmptyPage()) continue;
                const std::uint32_t first = ((c << kChunkBits) + p) << kPageBits;
                for (std::uint32_t k = 0; k < kPageSize; ++k) {
                    if (page->slots[k] != nullptr && f(first + k, page->slots[k])) return true;
                }
            }
        }
        return false;
    }

    // Empties the slot that holds `value`, wherever it is; false when no slot holds it.
    bool ClearValue(const T* value) {
        std::uint32_t at = 0;
        if (!FindIf([&](std::uint32_t k, const T* v) {
                at = k;
                return v == value;
            }))
            return false;
        Clear(at);
        return true;
    }

    // The number of keys held.
    std::size_t size() const { return live_; }

private:
    struct Page {
        T* slots[kPageSize] = {};
        std::uint32_t live = 0;
        Page* next = nullptr;  // in the spare list
    };
    struct Chunk {
        Page* pages[kChunkPages];
        std::uint32_t live = 0;  // pages of its own
        Chunk* next = nullptr;  // in the spare list
        Chunk() {
            for (Page*& p : pages) p = EmptyPage();
        }
    };

    // Never written: every write first swaps a real page (chunk) in.
    static Page* EmptyPage() {
        static Page empty;
        return &empty;
    }
    static Chunk* EmptyChunk() {
        static Chunk empty;
        return &empty;
    }
    // A spare page or chunk comes back as it left: empty, its slots cleared. Without one, a
    // block of as many as were made before (at least one, at most kMostPerBlock) is made at once
    // and the rest go to the spare list: the span of live keys reaching a new width now and then
    // makes pages a few times over the table's life, not at each new width.
    static constexpr std::size_t kMostPerBlock = 64;
    template <class Item>
    static Item* TakeFrom(Item*& spare, std::vector<Item*>& blocks, std::size_t& made) {
        if (spare == nullptr) {
            const std::size_t count = std::clamp<std::size_t>(made, 1, kMostPerBlock);
            Item* block = new Item[count];
            blocks.push_back(block);
            made += count;
            for (std::size_t k = count; k-- > 0;) {
                block[k].next = spare;
                spare = &block[k];
            }
        }
        Item* item = spare;
        spare = item->next;
        item->next = nullptr;
        return item;
    }
    Page* TakePage() { return TakeFrom(sparePages_, pageBlocks_, pagesMade_); }
    Chunk* TakeChunk() { return TakeFrom(spareChunks_, chunkBlocks_, chunksMade_); }

    Chunk* chunks_[kChunks];
    Page* sparePages_ = nullptr;
    Chunk* spareChunks_ = nullptr;
    std::size_t live_ = 0;
    std::vector<Page*> pageBlocks_;
    std::vector<Chunk*> chunkBlocks_;
    std::size_t pagesMade_ = 0;
    std::size_t chunksMade_ = 0;
};

}  // namespace Ecs
