// The field walk over small structs: every data member once, in declaration order, by its
// declared name and as the object's own member; member functions, static members and default
// initialisers add nothing; types in nested namespaces and class templates name their members
// the same.
#include "game/ui/assembly/FieldWalk.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Outer::Inner {

struct Widget {
    int size = 0;
};

// Shaped as the interface's environments are.
struct Ports {
    Widget* widget = nullptr;
    std::function<int(int)> twice;
    std::string label = "ports";
    bool flag = true;
    std::vector<int> list{1, 2};
    std::shared_ptr<const Widget> shared;
    float width = 1, height{2};

    static constexpr int kLimit = 3;
    int Twice(int v) const { return twice ? twice(v) : v; }
    template <class Where>
    static const Ports& Of(const Where& where);
    struct Nested {
        int ignored = 0;
    };
};

}  // namespace Outer::Inner

// (A walked type needs linkage: these are outside the unnamed namespace.)
namespace FieldWalkFixtures {

struct Local {
    const char* text = nullptr;
    int count = 0;
};

template <class T>
struct Pair {
    T first{};
    T second{};
};

struct Empty {};

}  // namespace FieldWalkFixtures

namespace {

using FieldWalkFixtures::Empty;
using FieldWalkFixtures::Local;
using FieldWalkFixtures::Pair;

template <class T>
std::vector<std::string> Names(T& object) {
    std::vector<std::string> names;
    UI::Assembly::ForEachField(object, [&](std::string_view name, const auto&) { names.emplace_back(name); });
    return names;
}

TEST(FieldWalk, NamesEveryDataMemberInDeclarationOrder) {
    Outer::Inner::Ports ports;
    Local local;
    Pair<std::string> pair;
    Empty empty;
    EXPECT_EQ(Names(ports),
              (std::vector<std::string>{"widget", "twice", "label", "flag", "list", "shared", "width", "height"}));
    EXPECT_EQ(Names(local), (std::vector<std::string>{"text", "count"}));
    EXPECT_EQ(Names(pair), (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(Names(empty), std::vector<std::string>{});
    static_assert(UI::Assembly::FieldCount<Outer::Inner::Ports>() == 8);
    static_assert(UI::Assembly::FieldName<Outer::Inner::Ports, 6>() == "width");
}

TEST(FieldWalk, HandsTheObjectsOwnMembersWithTheirTypes) {
    Outer::Inner::Widget w;
    Outer::Inner::Ports ports;
    ports.widget = &w;
    std::vector<const void*> addresses;
    std::vector<std::string> kinds;
    UI::Assembly::ForEachField(ports, [&](std::string_view, auto& member) {
        using M = std::remove_cvref_t<decltype(member)>;
        static_assert(!std::is_const_v<std::remove_reference_t<decltype(member)>>,
                      "a mutable object's members are mutable");
        addresses.push_back(&member);
        kinds.push_back(std::is_pointer_v<M>                      ? "pointer"
                        : std::is_constructible_v<bool, const M&> ? "testable"
                                                                  : "other");
    });
    EXPECT_EQ(addresses, (std::vector<const void*>{&ports.widget, &ports.twice, &ports.label, &ports.flag, &ports.list,
                                                   &ports.shared, &ports.width, &ports.height}));
    EXPECT_EQ(kinds, (std::vector<std::string>{"pointer", "testable", "other", "testable", "other", "testable",
                                               "testable", "testable"}));

    // Through a const object the members are const, and a write through a mutable one lands.
    const Outer::Inner::Ports& view = ports;
    UI::Assembly::ForEachField(view, [](std::string_view, auto& member) {
        static_assert(std::is_const_v<std::remove_reference_t<decltype(member)>>);
    });
    UI::Assembly::ForEachField(ports, [](std::string_view name, auto& member) {
        if constexpr (std::is_same_v<std::remove_cvref_t<decltype(member)>, std::function<int(int)>>)
            if (name == "twice") member = [](int v) { return 2 * v; };
    });
    EXPECT_EQ(ports.Twice(21), 42);
}

// Each compiler's own signature is read by the walk above; the other compiler's spelling of the
// same argument is read here, so either compiler's run checks both.
TEST(FieldWalk, ReadsTheMemberNameFromEitherCompilersSignature) {
    struct Case {
        const char* signature;
        const char* name;
    };
    const Case cases[] = {
        {"constexpr const char* UI::Assembly::FieldWalkDetail::SignatureOf() [with auto Member = "
         "UI::Assembly::FieldWalkDetail::MemberAddress<std::function<void()> >{(& "
         "UI::Assembly::FieldWalkDetail::kNamingObject<Outer::Inner::Ports>.Outer::Inner::Ports::twice)}]",
         "twice"},
        {"const char *UI::Assembly::FieldWalkDetail::SignatureOf() [Member = "
         "{&UI::Assembly::FieldWalkDetail::kNamingObject<Outer::Inner::Ports>.twice}]",
         "twice"},
        {"const char *UI::Assembly::FieldWalkDetail::SignatureOf() [Member = "
         "{&UI::Assembly::FieldWalkDetail::kNamingObject<FieldWalkFixtures::Pair<int>>.second}]",
         "second"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UI::Assembly::FieldWalkDetail::NameInSignature(c.signature), c.name) << c.signature;
}

}  // namespace
