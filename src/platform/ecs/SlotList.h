#pragma once
// A growable list of plain values that can start in room its owner hands it (inside a larger
// block) and moves to storage of its own only when it outgrows that room. The entity keeps its
// records, owners and set positions in these, so a new entity object brings its lists with it
// instead of allocating each on first use.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <type_traits>

namespace Ecs {

template <class T>
class SlotList {
    static_assert(std::is_trivially_copyable_v<T>);

public:
    SlotList() = default;
    SlotList(const SlotList&) = delete;
    SlotList& operator=(const SlotList&) = delete;
    ~SlotList() {
        if (owned()) delete[] data_;
    }

    // Starts an empty list that has no storage yet in `room` (`capacity` values, not owned).
    void Adopt(T* room, std::size_t capacity) {
        if (data_ != nullptr || capacity == 0) return;
        data_ = room;
        capacity_ = static_cast<std::uint32_t>(capacity) & kCapacityBits;
    }

    T* data() { return data_; }
    const T* data() const { return data_; }
    std::size_t size() const { return size_; }
    std::size_t capacity() const { return capacity_ & kCapacityBits; }
    bool empty() const { return size_ == 0; }
    T& operator[](std::size_t i) { return data_[i]; }
    const T& operator[](std::size_t i) const { return data_[i]; }
    T& back() { return data_[size_ - 1]; }
    const T& back() const { return data_[size_ - 1]; }
    T* begin() { return data_; }
    T* end() { return data_ + size_; }
    const T* begin() const { return data_; }
    const T* end() const { return data_ + size_; }

    void push_back(T value) {
        if (size_ == capacity()) reserve(std::max<std::size_t>(capacity() * 2, 4));
        data_[size_++] = value;
    }
    // The same when the caller has made sure there is room.
    void push_back_in_room(T value) { data_[size_++] = value; }
    void pop_back() { --size_; }
    void erase(T* at) {
        std::memmove(at, at + 1, static_cast<std::size_t>(end() - at - 1) * sizeof(T));
        --size_;
    }
    void reserve(std::size_t n) {
        if (n <= capacity()) return;
        if (n > kCapacityBits) throw std::length_error("SlotList: too many values");
        T* grown = new T[n];
        if (size_ != 0) std::memcpy(grown, data_, size_ * sizeof(T));
        if (owned()) delete[] data_;
        data_ = grown;
        capacity_ = static_cast<std::uint32_t>(n) | kOwnedBit;
    }
    void resize(std::size_t n, T fill) {
        reserve(n);
        for (std::size_t k = size_; k < n; ++k) data_[k] = fill;
        size_ = static_cast<std::uint32_t>(n);
    }

private:
    // The top bit of capacity_ says whether the list owns its storage (it left the room it
    // was handed), so the list takes a pointer and two counts.
    static constexpr std::uint32_t kOwnedBit = 0x80000000u;
    static constexpr std::uint32_t kCapacityBits = 0x7fffffffu;
    bool owned() const { return (capacity_ & kOwnedBit) != 0; }

    T* data_ = nullptr;
    std::uint32_t size_ = 0;
    std::uint32_t capacity_ = 0;
};

}  // namespace Ecs
