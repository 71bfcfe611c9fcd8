#pragma once
// Pointers by a small non-negative integer key, for keys that are numbered upwards (entity
// ids are creation numbers): a find is two reads and no hash.
//
// Keys below kLimit go to pages of kPageSize slots. A page is made when the first key of its
// range arrives and goes to a spare list when its last key leaves, so the table's size follows
// the live keys, not the highest key, and keys made and dropped in a steady state allocate
// nothing once the spare list holds the working number of pages. Ranges with no page read a
// shared page of empty slots, so a find tests no page pointer.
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
    // Keys from here on are not the table's (their holder keeps them elsewhere).
    static constexpr std::uint32_t kLimit = 1u << 24;

    DenseKeyTable() = default;
    DenseKeyTable(const DenseKeyTable&) = delete;
    DenseKeyTable& operator=(const DenseKeyTable&) = delete;
    ~DenseKeyTable() {
        for (Page* p : pages_) {
            if (p != Empty()) delete p;
        }
        for (Page* p : spare_) delete p;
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
        const std::uint32_t p = key >> kPageBits;
        return p < pages_.size() ? pages_[p]->slots[key & (kPageSize - 1u)] : nullptr;
    }

    // Files `value` (not null) under a covered key whose slot is empty.
    void Set(std::uint32_t key, T* value) {
        const std::uint32_t p = key >> kPageBits;
        if (p >= pages_.size()) GrowTo(p);
        Page*& page = pages_[p];
        if (page == Empty()) page = TakePage();
        page->slots[key & (kPageSize - 1u)] = value;
        ++page->live;
        ++live_;
    }

    // Empties the slot of a covered key that holds something.
    void Clear(std::uint32_t key) {
        Page*& page = pages_[key >> kPageBits];
        page->slots[key & (kPageSize - 1u)] = nullptr;
        --live_;
        if (--page->live == 0) {
            spare_.push_back(page);
            page = Empty();
        }
    }

    // Calls f(key, value) for the held keys in ascending order until it returns true (true
    // then): a search of every page.
    template <class F>
    bool FindIf(F&& f) const {
        for (std::size_t p = 0; p < pages_.size(); ++p) {
            const Page* page = pages_[p];
            if (page == Empty()) continue;
            for (std::uint32_t k = 0; k < kPageSize; ++k) {
                if (page->slots[k] != nullptr && f(static_cast<std::uint32_t>(p << kPageBits) + k, page->slots[k]))
                    return true;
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
    };

    static Page* Empty() {
        // Never written: every write first swaps a real page in.
        static Page empty;
        return &empty;
    }
    void GrowTo(std::uint32_t page) {
        // Grows by doubling, so that ids counting up reach a new size only now and then.
        std::size_t n = pages_.empty() ? 64 : pages_.size() * 2;
        while (n <= page) n *= 2;
        pages_.resize(n, Empty());
    }
    Page* TakePage() {
        if (spare_.empty()) return new Page();
        Page* p = spare_.back();
        spare_.pop_back();
        return p;
    }

    std::vector<Page*> pages_;
    std::vector<Page*> spare_;
    std::size_t live_ = 0;
};

}  // namespace Ecs
