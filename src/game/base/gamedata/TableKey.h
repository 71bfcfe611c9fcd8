#pragma once
// A key of a game-data table or of one of its sub-lists. Keys compare by kind and value: an
// integer key never equals a string key made of the same digits, and a value of an enumeration
// never equals the integer with the same number (nor a value of another enumeration).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace GameData {

class TableKey {
public:
    enum class Kind : std::uint8_t { Int, String, Enum };

    TableKey(std::int32_t value) : kind_(Kind::Int), number_(value) {}
    TableKey(std::int64_t value) : kind_(Kind::Int), number_(value) {}
    TableKey(std::string value) : kind_(Kind::String), text_(std::move(value)) {}
    TableKey(std::string_view value) : kind_(Kind::String), text_(value) {}
    TableKey(const char* value) : kind_(Kind::String), text_(value) {}

    template <class E>
        requires std::is_enum_v<E>
    TableKey(E value)
        : kind_(Kind::Enum),
          number_(static_cast<std::int64_t>(static_cast<std::underlying_type_t<E>>(value))),
          enumType_(&typeid(E)) {}

    Kind GetKind() const { return kind_; }
    bool IsString() const { return kind_ == Kind::String; }
    std::int64_t Number() const { return number_; }
    const std::string& Text() const { return text_; }

    // The key as text, for messages.
    std::string ToString() const {
        return kind_ == Kind::String ? text_ : std::to_string(number_);
    }

    friend bool operator==(const TableKey& a, const TableKey& b) {
        if (a.kind_ != b.kind_) return false;
        switch (a.kind_) {
            case Kind::String: return a.text_ == b.text_;
            case Kind::Int: return a.number_ == b.number_;
            case Kind::Enum: return a.number_ == b.number_ && *a.enumType_ == *b.enumType_;
        }
        return false;
    }

    std::size_t Hash() const {
        switch (kind_) {
            case Kind::String: return std::hash<std::string>{}(text_);
            case Kind::Int: return std::hash<std::int64_t>{}(number_);
            case Kind::Enum:
                return std::hash<std::int64_t>{}(number_) ^ (enumType_->hash_code() * 31u);
        }
        return 0;
    }

private:
    Kind kind_;
    std::int64_t number_ = 0;
    std::string text_;
    const std::type_info* enumType_ = nullptr;
};

// Hash and equality that also take a string key as a plain string_view, so that a lookup by
// text builds no key (a string key hashes as its text does).
struct TableKeyHash {
    using is_transparent = void;
    std::size_t operator()(const TableKey& key) const { return key.Hash(); }
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

struct TableKeyEqual {
    using is_transparent = void;
    bool operator()(const TableKey& a, const TableKey& b) const { return a == b; }
    bool operator()(const TableKey& a, std::string_view b) const { return a.IsString() && a.Text() == b; }
    bool operator()(std::string_view a, const TableKey& b) const { return b.IsString() && b.Text() == a; }
};

}  // namespace GameData
