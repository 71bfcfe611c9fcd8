#pragma once
// Walks the data members of an aggregate in declaration order, handing each to a visitor with
// its name:
//
//     ForEachField(env, [](std::string_view name, const auto& field) { ... });
//
// It suits plain structs of public members: default member initialisers, member functions,
// static members and nested types are all fine. The struct may have no base with members, no
// bit-field, reference or array member and no user-declared constructor (it must be an
// aggregate), and at most kMaxWalkedFields members. It must have linkage (be declared in a
// named namespace or class, not in an unnamed namespace or a function): Clang refuses the
// naming object below of a type that has none.
//
// How: the member count is the largest number of initialisers an aggregate initialisation of
// the type accepts (each initialiser converts to any member type); the members are then bound
// by a structured binding of that size. A member's name is read from the compiler's signature
// of a function template whose template argument is the member's address in a declared (never
// defined) object of the type: both GCC and Clang spell that argument as "...object.member",
// so the name is what follows the last '.' or "::".
#include <cstddef>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

namespace UI::Assembly {

// The most members a walked aggregate may have (the largest environment has 38).
inline constexpr std::size_t kMaxWalkedFields = 48;

namespace FieldWalkDetail {

// One initialiser of any member type. Only ever named in unevaluated probes.
struct AnyMember {
    template <class T>
    operator T() const;
};

template <class T, std::size_t... I>
constexpr bool InitialisesFrom(std::index_sequence<I...>) {
    return requires { T{(static_cast<void>(I), AnyMember{})...}; };
}

// The largest initialiser count that works; one over kMaxWalkedFields when there are more.
template <class T, std::size_t N = 0>
constexpr std::size_t CountFields() {
    if constexpr (N > kMaxWalkedFields || !InitialisesFrom<T>(std::make_index_sequence<N + 1>{})) return N;
    else return CountFields<T, N + 1>();
}

template <class... F>
constexpr auto AddressesOf(F&... field) {
    return std::tuple<F*...>{&field...};
}

// The addresses of the N members of an object, in declaration order.
template <std::size_t N, class T>
constexpr auto FieldAddresses(T& object) {
#define ZR_FIELD_WALK_CASE(n, ...)       \
    if constexpr (N == n) {              \
        auto& [__VA_ARGS__] = object;    \
        return AddressesOf(__VA_ARGS__); \
    } else
    // clang-format off
    if constexpr (N == 0) return std::tuple<>{}; else
ZR_FIELD_WALK_CASE(1, f0)
ZR_FIELD_WALK_CASE(2, f0, f1)
ZR_FIELD_WALK_CASE(3, f0, f1, f2)
ZR_FIELD_WALK_CASE(4, f0, f1, f2, f3)
ZR_FIELD_WALK_CASE(5, f0, f1, f2, f3, f4)
ZR_FIELD_WALK_CASE(6, f0, f1, f2, f3, f4, f5)
ZR_FIELD_WALK_CASE(7, f0, f1, f2, f3, f4, f5, f6)
ZR_FIELD_WALK_CASE(8, f0, f1, f2, f3, f4, f5, f6, f7)
ZR_FIELD_WALK_CASE(9, f0, f1, f2, f3, f4, f5, f6, f7, f8)
ZR_FIELD_WALK_CASE(10, f0, f1, f2, f3, f4, f5, f6, f7, f8, f9)
ZR_FIELD_WALK_CASE(11, f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10)
ZR_FIELD_WALK_CASE(12, f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11)
ZR_FIELD_WALK_CASE(13, f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12)
ZR_FIELD_WALK_CASE(14, f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13)
ZR_FIELD_WALK_CASE(15, f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14)
ZR_FIELD_WALK_CASE(16, f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15)
ZR_FIELD_WALK_CASE(17, f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16)
ZR_FIELD_WALK_CASE(18, f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17)
ZR_FIELD_WALK_CASE(19, f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18)
ZR_FIELD_WALK_CASE(20, f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19)
ZR_FIELD_WALK_CASE(21, f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20)
ZR_FIELD_WALK_CASE(22, f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20,
                   f21)
ZR_FIELD_WALK_CASE(23, f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20,
                   f21, f22)
ZR_FIELD_WALK_CASE(24, f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20,
                   f21, f22, f23)
ZR_FIELD_WALK_CASE(25, f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20,
                   f21, f22, f23, f24)
ZR_FIELD_WALK_CASE(26, f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20,
                   f21, f22, f23, f24, f25)
ZR_FIELD_WALK_CASE(27, f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20,
                   f21, f22, f23, f24, f25, f26)
ZR_FIELD_WALK_CASE(28, f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20,
                   f21, f22, f23, f24, f25, f26, f27)
ZR_FIELD_WALK_CASE(29, f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20,
                   f21, f22, f23, f24, f25, f26, f27, f28)
ZR_FIELD_WALK_CASE(30, f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20,
                   f21, f22, f23, f24, f25, f26, f27, f28, f29)
ZR_FIELD_WALK_CASE(31, f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20,
                   f21, f22, f23, f24, f25, f26, f27, f28, f29, f30)
ZR_FIELD_WALK_CASE(32, f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20,
                   f21, f22, f23, f24, f25, f26, f27, f28, f29, f30, f31)
ZR_FIELD_WALK_CASE(33, f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20,
                   f21, f22, f23, f24, f25, f26, f27, f28, f29, f30, f31, f32)
ZR_FIELD_WALK_CASE(34, f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20,
                   f21, f22, f23, f24, f25, f26, f27, f28, f29, f30, f31, f32, f33)
ZR_FIELD_WALK_CASE(35, f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20,
                   f21, f22, f23, f24, f25, f26, f27, f28, f29, f30, f31, f32, f33, f34)
ZR_FIELD_WALK_CASE(36, f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20,
                   f21, f22, f23, f24, f25, f26, f27, f28, f29, f30, f31, f32, f33, f34, f35)
ZR_FIELD_WALK_CASE(37, f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20,
                   f21, f22, f23, f24, f25, f26, f27, f28, f29, f30, f31, f32, f33, f34, f35, f36)
ZR_FIELD_WALK_CASE(38, f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20,
                   f21, f22, f23, f24, f25, f26, f27, f28, f29, f30, f31, f32, f33, f34, f35, f36, f37)
ZR_FIELD_WALK_CASE(39, f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20,
                   f21, f22, f23, f24, f25, f26, f27, f28, f29, f30, f31, f32, f33, f34, f35, f36, f37, f38)
ZR_FIELD_WALK_CASE(40, f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20,
                   f21, f22, f23, f24, f25, f26, f27, f28, f29, f30, f31, f32, f33, f34, f35, f36, f37, f38, f39)
ZR_FIELD_WALK_CASE(41, f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20,
                   f21, f22, f23, f24, f25, f26, f27, f28, f29, f30, f31, f32, f33, f34, f35, f36, f37, f38, f39, f40)
ZR_FIELD_WALK_CASE(42, f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20,
                   f21, f22, f23, f24, f25, f26, f27, f28, f29, f30, f31, f32, f33, f34, f35, f36, f37, f38, f39, f40,
                   f41)
ZR_FIELD_WALK_CASE(43, f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20,
                   f21, f22, f23, f24, f25, f26, f27, f28, f29, f30, f31, f32, f33, f34, f35, f36, f37, f38, f39, f40,
                   f41, f42)
ZR_FIELD_WALK_CASE(44, f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20,
                   f21, f22, f23, f24, f25, f26, f27, f28, f29, f30, f31, f32, f33, f34, f35, f36, f37, f38, f39, f40,
                   f41, f42, f43)
ZR_FIELD_WALK_CASE(45, f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20,
                   f21, f22, f23, f24, f25, f26, f27, f28, f29, f30, f31, f32, f33, f34, f35, f36, f37, f38, f39, f40,
                   f41, f42, f43, f44)
ZR_FIELD_WALK_CASE(46, f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20,
                   f21, f22, f23, f24, f25, f26, f27, f28, f29, f30, f31, f32, f33, f34, f35, f36, f37, f38, f39, f40,
                   f41, f42, f43, f44, f45)
ZR_FIELD_WALK_CASE(47, f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20,
                   f21, f22, f23, f24, f25, f26, f27, f28, f29, f30, f31, f32, f33, f34, f35, f36, f37, f38, f39, f40,
                   f41, f42, f43, f44, f45, f46)
ZR_FIELD_WALK_CASE(48, f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20,
                   f21, f22, f23, f24, f25, f26, f27, f28, f29, f30, f31, f32, f33, f34, f35, f36, f37, f38, f39, f40,
                   f41, f42, f43, f44, f45, f46, f47)
    // clang-format on
    {
        static_assert(N <= kMaxWalkedFields,
                      "more than kMaxWalkedFields (48) members: raise it and add the cases to FieldAddresses");
        return std::tuple<>{};
    }
#undef ZR_FIELD_WALK_CASE
}

// Declared only: its members' addresses are constants that name the members in a signature.
// Nothing reads it or takes its address at run time, so it needs no definition (Clang warns of
// the missing one all the same).
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wundefined-var-template"
#endif
template <class T>
extern const T kNamingObject;

// A member's address as a template argument. (Clang 14 takes no pointer to a subobject as a
// template argument on its own, but does take one inside a class.)
template <class M>
struct MemberAddress {
    const M* address;
};

// (A plain return type: GCC spells out the typedefs of the signature after the arguments.)
template <auto Member>
constexpr const char* SignatureOf() {
    return __PRETTY_FUNCTION__;
}

// "...[Member = {&kNamingObject<T>.name}]" (Clang) or
// "...[with auto Member = MemberAddress<M>{(& kNamingObject<T>.T::name)}]" (GCC) -> "name".
constexpr std::string_view NameInSignature(std::string_view signature) {
    std::size_t end = signature.size();
    while (end > 0 && std::string_view("])} ").find(signature[end - 1]) != std::string_view::npos) --end;
    const std::size_t separator = end == 0 ? std::string_view::npos : signature.find_last_of(".:", end - 1);
    const std::size_t begin = separator == std::string_view::npos ? end : separator + 1;
    return signature.substr(begin, end - begin);
}

template <class T, std::size_t I>
inline constexpr std::string_view kFieldName = [] {
    constexpr auto* address = std::get<I>(FieldAddresses<CountFields<T>()>(kNamingObject<T>));
    using Member = std::remove_cv_t<std::remove_pointer_t<decltype(address)>>;
    return NameInSignature(SignatureOf<MemberAddress<Member>{address}>());
}();
#if defined(__clang__)
#pragma clang diagnostic pop
#endif

}  // namespace FieldWalkDetail

// The number of data members of an aggregate.
template <class T>
constexpr std::size_t FieldCount() {
    static_assert(std::is_aggregate_v<T>, "only an aggregate's members can be walked");
    constexpr std::size_t n = FieldWalkDetail::CountFields<T>();
    static_assert(n <= kMaxWalkedFields,
                  "more than kMaxWalkedFields (48) members: raise it and add the cases to FieldAddresses");
    return n;
}

// The name of the aggregate's member at an index.
template <class T, std::size_t I>
constexpr std::string_view FieldName() {
    static_assert(I < FieldCount<T>());
    constexpr std::string_view name = FieldWalkDetail::kFieldName<T, I>;
    static_assert(!name.empty(), "no member name in the compiler's signature");
    return name;
}

// Calls visit(name, member) for each data member of an object, in declaration order (const
// members for a const object).
template <class T, class Visit>
void ForEachField(T& object, Visit&& visit) {
    using Plain = std::remove_cv_t<T>;
    constexpr std::size_t n = FieldCount<Plain>();
    const auto addresses = FieldWalkDetail::FieldAddresses<n>(object);
    const auto visitAll = [&]<std::size_t... I>(std::index_sequence<I...>) {
        (visit(FieldName<Plain, I>(), *std::get<I>(addresses)), ...);
    };
    visitAll(std::make_index_sequence<n>{});
}

}  // namespace UI::Assembly
