#pragma once
// A string field of a record read with a table: while a table is read (a SharedRecordBlock scope
// is open on the thread), its bytes go into the table's block, which is freed at once with the
// table, instead of a heap allocation per field. Anywhere else, and in every copy, the string
// owns its bytes as a std::string would, so a copy of a record never refers to its table.
//
// It reads as a std::string_view (converts to one, compares with any string, hashes as one);
// where a std::string is needed, `str()` makes one. Its bytes are always followed by a NUL.
#include <compare>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace ZR::JsonLayer {

class ArenaString {
public:
    ArenaString() noexcept = default;
    explicit ArenaString(std::string_view text) { Own(text); }
    ArenaString(const ArenaString& other) { Own(other.View()); }
    ArenaString(ArenaString&& other) noexcept : data_(other.data_), size_(other.size_), owned_(other.owned_) {
        other.Forget();
    }
    ~ArenaString() { Free(); }

    ArenaString& operator=(const ArenaString& other) {
        if (this != &other) *this = other.View();
        return *this;
    }
    ArenaString& operator=(ArenaString&& other) noexcept {
        if (this != &other) {
            Free();
            data_ = other.data_;
            size_ = other.size_;
            owned_ = other.owned_;
            other.Forget();
        }
        return *this;
    }
    ArenaString& operator=(std::string_view text) {
        ArenaString copy(text);  // `text` may lie within this string
        return *this = std::move(copy);
    }
    ArenaString& operator=(const std::string& text) { return *this = std::string_view(text); }
    ArenaString& operator=(const char* text) { return *this = std::string_view(text); }

    // `size` bytes at `data`, followed by a NUL, that live in a block at least as long as this
    // string (the table reader's).
    static ArenaString InBlock(const char* data, std::size_t size) {
        ArenaString s;
        s.data_ = data;
        s.size_ = Checked(size);
        return s;
    }

    std::string_view View() const noexcept { return {data_, size_}; }
    operator std::string_view() const noexcept { return View(); }
    std::string str() const { return std::string(data_, size_); }

    const char* c_str() const noexcept { return data_; }
    const char* data() const noexcept { return data_; }
    std::size_t size() const noexcept { return size_; }
    std::size_t length() const noexcept { return size_; }
    bool empty() const noexcept { return size_ == 0; }
    const char* begin() const noexcept { return data_; }
    const char* end() const noexcept { return data_ + size_; }
    char operator[](std::size_t i) const noexcept { return data_[i]; }
    void clear() noexcept {
        Free();
        Forget();
    }

    friend bool operator==(const ArenaString& a, const ArenaString& b) noexcept { return a.View() == b.View(); }
    friend bool operator==(const ArenaString& a, std::string_view b) noexcept { return a.View() == b; }
    friend bool operator==(const ArenaString& a, const std::string& b) noexcept { return a.View() == b; }
    friend bool operator==(const ArenaString& a, const char* b) noexcept { return a.View() == b; }
    friend std::strong_ordering operator<=>(const ArenaString& a, const ArenaString& b) noexcept {
        return a.View() <=> b.View();
    }
    friend std::strong_ordering operator<=>(const ArenaString& a, std::string_view b) noexcept { return a.View() <=> b; }

    friend std::string operator+(const ArenaString& a, std::string_view b) { return Joined(a.View(), b); }
    friend std::string operator+(std::string_view a, const ArenaString& b) { return Joined(a, b.View()); }
    friend std::string operator+(const ArenaString& a, const std::string& b) { return Joined(a.View(), b); }
    friend std::string operator+(const std::string& a, const ArenaString& b) { return Joined(a, b.View()); }
    friend std::string operator+(const ArenaString& a, const char* b) { return Joined(a.View(), b); }
    friend std::string operator+(const char* a, const ArenaString& b) { return Joined(a, b.View()); }
    friend std::string operator+(const ArenaString& a, const ArenaString& b) { return Joined(a.View(), b.View()); }

private:
    static std::uint32_t Checked(std::size_t size) {
        if (size > UINT32_MAX) throw std::length_error("ArenaString: too long");
        return static_cast<std::uint32_t>(size);
    }
    static std::string Joined(std::string_view a, std::string_view b) {
        std::string out;
        out.reserve(a.size() + b.size());
        out.append(a).append(b);
        return out;
    }
    void Own(std::string_view text) {
        if (text.empty()) return;
        size_ = Checked(text.size());
        char* bytes = new char[text.size() + 1];
        std::memcpy(bytes, text.data(), text.size());
        bytes[text.size()] = '\0';
        data_ = bytes;
        owned_ = true;
    }
    void Free() noexcept {
        if (owned_) delete[] data_;
    }
    void Forget() noexcept {
        data_ = "";
        size_ = 0;
        owned_ = false;
    }

    const char* data_ = "";
    std::uint32_t size_ = 0;
    bool owned_ = false;
};

}  // namespace ZR::JsonLayer

template <>
struct std::hash<ZR::JsonLayer::ArenaString> {
    std::size_t operator()(const ZR::JsonLayer::ArenaString& s) const noexcept {
        return std::hash<std::string_view>{}(s.View());
    }
};
