#pragma once
// Reading game-data records from JSON. A record declares its JSON fields in one line:
//
//     struct Text : Base { std::string key, value; ZR_RECORD(Text, key, value) };
//
// Reading follows these rules: a JSON key sets the field of the same name (case-sensitive); an
// absent key keeps the value the constructor gave; a key that names no field is ignored; JSON
// numbers fill every numeric field (an integer field takes only whole numbers in its range);
// booleans fill bool fields, strings string fields, arrays lists and objects nested records.
// A null leaves a string, a list or a nested record at its default. Any other mismatch is a
// FieldError naming the field path, which the table loader turns into a ZRException naming
// the table.
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/base/Preprocessor.h"

namespace GameData {

using Json = nlohmann::json;

// A value of the wrong JSON type; `Path()` is the field path below the row ("valu.count",
// "list[2]"), empty at the leaf until the enclosing readers add their names.
class FieldError : public std::runtime_error {
public:
    FieldError(std::string path, std::string message)
        : std::runtime_error(message), path_(std::move(path)), message_(std::move(message)) {}

    const std::string& Path() const { return path_; }
    const std::string& Message() const { return message_; }

    FieldError Within(std::string_view name) const {
        std::string path(name);
        if (!path_.empty()) {
            if (path_.front() != '[') path += '.';
            path += path_;
        }
        return FieldError(std::move(path), message_);
    }

private:
    std::string path_;
    std::string message_;
};

namespace detail {

[[noreturn]] inline void WrongType(const char* expected, const Json& value) {
    throw FieldError({}, std::string("expected ") + expected + ", got " + value.type_name());
}

template <class I>
void ReadInteger(I& out, const Json& value) {
    using Limits = std::numeric_limits<I>;
    if (value.is_number_unsigned()) {
        const auto n = value.get<std::uint64_t>();
        if (n > static_cast<std::uint64_t>(Limits::max())) {
            throw FieldError({}, "integer " + std::to_string(n) + " out of range");
        }
        out = static_cast<I>(n);
    } else if (value.is_number_integer()) {
        const auto n = value.get<std::int64_t>();
        if (n < static_cast<std::int64_t>(Limits::min()) ||
            n > static_cast<std::int64_t>(Limits::max())) {
            throw FieldError({}, "integer " + std::to_string(n) + " out of range");
        }
        out = static_cast<I>(n);
    } else if (value.is_number_float()) {
        // A whole number written with a fraction part ("3.0") is accepted.
        const double d = value.get<double>();
        if (!std::isfinite(d) || d != std::trunc(d) || d < static_cast<double>(Limits::min()) ||
            d >= -static_cast<double>(Limits::min())) {
            throw FieldError({}, "expected an integer, got " + value.dump());
        }
        out = static_cast<I>(d);
    } else {
        WrongType("a number", value);
    }
}

}  // namespace detail

// Records and nested records expose their fields through ZrCollectFields (see the macros).
template <class T>
concept JsonRecord = requires { &T::template ZrCollectFields<T>; };

template <class T>
class FieldMap;

// Every reader is declared before any is defined, so containers of any kind nest.
template <class T>
    requires JsonRecord<T>
void ReadJsonValue(T& out, const Json& value);
template <class E>
void ReadJsonValue(std::vector<E>& out, const Json& value);
template <class E>
void ReadJsonValue(std::optional<E>& out, const Json& value);
template <class V>
void ReadJsonValue(std::map<std::string, V>& out, const Json& value);
template <class E>
void ReadJsonValue(std::shared_ptr<E>& out, const Json& value);

inline void ReadJsonValue(bool& out, const Json& value) {
    if (!value.is_boolean()) detail::WrongType("a boolean", value);
    out = value.get<bool>();
}
inline void ReadJsonValue(std::int32_t& out, const Json& value) { detail::ReadInteger(out, value); }
inline void ReadJsonValue(std::int64_t& out, const Json& value) { detail::ReadInteger(out, value); }
inline void ReadJsonValue(double& out, const Json& value) {
    if (!value.is_number()) detail::WrongType("a number", value);
    out = value.get<double>();
}
inline void ReadJsonValue(float& out, const Json& value) {
    if (!value.is_number()) detail::WrongType("a number", value);
    out = static_cast<float>(value.get<double>());
}
inline void ReadJsonValue(std::string& out, const Json& value) {
    if (value.is_null()) {
        out.clear();
        return;
    }
    if (!value.is_string()) detail::WrongType("a string", value);
    out = value.get_ref<const std::string&>();
}

template <class E>
void ReadJsonValue(std::vector<E>& out, const Json& value) {
    if (value.is_null()) {
        out.clear();
        return;
    }
    if (!value.is_array()) detail::WrongType("an array", value);
    out.clear();
    out.reserve(value.size());
    std::size_t index = 0;
    for (const Json& element : value) {
        try {
            ReadJsonValue(out.emplace_back(), element);
        } catch (const FieldError& e) {
            throw e.Within("[" + std::to_string(index) + "]");
        }
        ++index;
    }
}

// An absent nested record can be told from a present one.
template <class E>
void ReadJsonValue(std::optional<E>& out, const Json& value) {
    if (value.is_null()) {
        out.reset();
        return;
    }
    ReadJsonValue(out.emplace(), value);
}

// Objects read as maps from key to value.
template <class V>
void ReadJsonValue(std::map<std::string, V>& out, const Json& value) {
    if (value.is_null()) {
        out.clear();
        return;
    }
    if (!value.is_object()) detail::WrongType("an object", value);
    out.clear();
    for (auto it = value.begin(); it != value.end(); ++it) {
        try {
            ReadJsonValue(out[it.key()], it.value());
        } catch (const FieldError& e) {
            throw e.Within(it.key());
        }
    }
}

// Shared records (valuables are shared between lists and rows): null or absent stays empty.
template <class E>
void ReadJsonValue(std::shared_ptr<E>& out, const Json& value) {
    if (value.is_null()) {
        out.reset();
        return;
    }
    auto made = std::make_shared<E>();
    ReadJsonValue(*made, value);
    out = std::move(made);
}

// Field table of one record type: JSON key -> setter.
template <class T>
class FieldMap {
public:
    using Setter = void (*)(T&, const Json&);

    template <auto Member>
    void Add(std::string_view name) {
        setters_[name] = [](T& self, const Json& value) { ReadJsonValue(self.*Member, value); };
        names_.push_back(name);
    }

    const Setter* Find(std::string_view name) const {
        auto it = setters_.find(name);
        return it == setters_.end() ? nullptr : &it->second;
    }

    const std::vector<std::string_view>& Names() const { return names_; }

    // Sets the fields of `self` from the keys of `object`; keys without a field are ignored.
    void Read(T& self, const Json& object) const {
        if (!object.is_object()) detail::WrongType("an object", object);
        for (auto it = object.begin(); it != object.end(); ++it) {
            const Setter* setter = Find(it.key());
            if (!setter) continue;
            try {
                (*setter)(self, it.value());
            } catch (const FieldError& e) {
                throw e.Within(it.key());
            }
        }
    }

    static const FieldMap& Of() {
        static const FieldMap map = [] {
            FieldMap m;
            T::template ZrCollectFields<T>(m);
            return m;
        }();
        return map;
    }

private:
    std::unordered_map<std::string_view, Setter> setters_;
    std::vector<std::string_view> names_;
};

template <class T>
    requires JsonRecord<T>
void ReadJsonValue(T& out, const Json& value) {
    if (value.is_null()) return;
    FieldMap<T>::Of().Read(out, value);
}

namespace detail {
// Fields that a record inherits from the string-id bases; specialised in Base.h.
template <class T>
struct InheritedFields {
    template <class D>
    static void Collect(FieldMap<D>&) {}
};
}  // namespace detail

}  // namespace GameData

// ---- one-line declarations -------------------------------------------------------------------

#define ZR_JSON_ADD_FIELD(T, field) zrFieldMap.template Add<&T::field>(#field);
#define ZR_JSON_FOR_EACH(T, ...) ZR_PP_FOR_EACH(ZR_JSON_ADD_FIELD, T __VA_OPT__(, ) __VA_ARGS__)

// Plain records (nested values such as a valuable, a mission, the bundle's file entries).
#define ZR_JSON_FIELDS(Type, ...)                                              \
    template <class ZrDerived>                                                 \
    static void ZrCollectFields(::GameData::FieldMap<ZrDerived>& zrFieldMap) { \
        ::GameData::detail::InheritedFields<Type>::Collect(zrFieldMap);        \
        ZR_JSON_FOR_EACH(Type, __VA_ARGS__)                                    \
    }

// The same below a record type that declared fields of its own (a passive-effect kind below
// PassiveEffect): the parent's fields come first.
#define ZR_JSON_FIELDS_WITH_BASE(Type, Parent, ...)                            \
    template <class ZrDerived>                                                 \
    static void ZrCollectFields(::GameData::FieldMap<ZrDerived>& zrFieldMap) { \
        Parent::template ZrCollectFields<ZrDerived>(zrFieldMap);               \
        ZR_JSON_FOR_EACH(Type, __VA_ARGS__)                                    \
    }

// Table records: the fields plus the class name the bundle names the table by.
#define ZR_RECORD_NAME(Type)                                                    \
    static constexpr std::string_view ZrClassName = #Type;                      \
    std::string_view GetClassName() const override { return ZrClassName; }

#define ZR_RECORD(Type, ...) \
    ZR_RECORD_NAME(Type)     \
    ZR_JSON_FIELDS(Type __VA_OPT__(, ) __VA_ARGS__)

#define ZR_RECORD_WITH_BASE(Type, Parent, ...) \
    ZR_RECORD_NAME(Type)                       \
    ZR_JSON_FIELDS_WITH_BASE(Type, Parent __VA_OPT__(, ) __VA_ARGS__)
