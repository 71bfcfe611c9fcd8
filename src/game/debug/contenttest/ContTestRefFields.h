#pragma once
// Registration of console component types whose fields are references, with their templates'
// contracts: a window (a modal with its close control) or a row. Every console registration
// reads and writes a window's own fields here.
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "game/debug/contenttest/ContTestFrame.h"
#include "game/meta/ComponentRegistry.h"
#include "game/ui/framework/MenuUI.h"

namespace Debug::ContTest::RefFields {

using Meta::ComponentFields;
using nlohmann::json;

inline constexpr const char* kPrefix = "Assets/Editor/Resources/TypeB/UI/ContTest/";

// A console window's own fields: the modal's and its close control.
inline void ReadWindow(ComponentFields& f, ContTestWindowBase& w) {
    UI::ReadModalUIFields(f, w);
    w.CloseButton = f.Ref("CloseButton");
}
inline void WriteWindow(const ContTestWindowBase& w, json& out) {
    UI::WriteModalUIFields(w, out);
    Meta::PutRef(out, "CloseButton", w.CloseButton);
}

// The references of a component by their field names.
template <class T>
using RefTable = std::vector<std::pair<const char*, Engine::ObjectRef T::*>>;

// A component type whose fields are references (after a window's own fields when `window`),
// without a contract: the caller registers the template's contract itself.
template <class T>
void RegisterRefComponent(const char* type, RefTable<T> refs, bool window) {
    Meta::RegisterComponent<T>(
        type,
        [refs, window](ComponentFields& f, T& c) {
            if constexpr (std::is_base_of_v<ContTestWindowBase, T>)
                if (window) ReadWindow(f, c);
            for (const auto& [key, member] : refs) c.*member = f.Ref(key);
        },
        [refs, window](const T& c, json& out) {
            if constexpr (std::is_base_of_v<ContTestWindowBase, T>)
                if (window) WriteWindow(c, out);
            for (const auto& [key, member] : refs) Meta::PutRef(out, key, c.*member);
        });
}

// One authored reference: its field, its path in the template and the component it needs there.
template <class T>
struct RefField {
    const char* key;
    Engine::ObjectRef T::*member;
    const char* path;
    const char* kind;
};

// A component type whose fields are references, and its template's contract: a window (a
// modal with its close control) or a row.
template <class T>
inline void RegisterRefs(const char* type, const char* asset, const std::vector<RefField<T>>& refs, bool window) {
    RefTable<T> table;
    for (const auto& r : refs) table.emplace_back(r.key, r.member);
    RegisterRefComponent<T>(type, std::move(table), window);
    Meta::BindingContract contract{type, "ui", std::string(kPrefix) + asset + ".prefab", {{"", type}}};
    if (window) contract.bindings.push_back({"Window/CloseButton", "UI.AnimationButton"});
    for (const auto& r : refs) contract.bindings.push_back({r.path, r.kind});
    Meta::RegisterBindingContract(std::move(contract));
}

template <class T>
inline void RegisterWindow(const char* type, const char* asset, const std::vector<RefField<T>>& refs) {
    RegisterRefs<T>(type, asset, refs, true);
}
template <class T>
inline void RegisterRow(const char* type, const char* asset, const std::vector<RefField<T>>& refs) {
    RegisterRefs<T>(type, asset, refs, false);
}

inline void RegisterButtonTemplate(const char* asset) {
    Meta::RegisterBindingContract({std::string("UI.ContTest.") + asset,
                                   "ui",
                                   std::string(kPrefix) + asset + ".prefab",
                                   {{"", "UI.AnimationButton"}, {"Text", "Text"}}});
}

}  // namespace Debug::ContTest::RefFields
