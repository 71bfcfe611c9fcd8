#pragma once
// Registration of console component types whose fields are references, with their templates'
// contracts: a window (a modal with its close control) or a row.
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "game/debug/contenttest/ContTestFrame.h"
#include "game/meta/ComponentRegistry.h"
#include "game/ui/framework/MenuUI.h"

namespace Debug::ContTest::RefFields {

using Meta::ComponentFields;
using nlohmann::json;

inline constexpr const char* kPrefix = "Assets/Editor/Resources/TypeB/UI/ContTest/";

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
    Meta::RegisterComponent<T>(
        type,
        [refs, window](ComponentFields& f, T& c) {
            if constexpr (std::is_base_of_v<ContTestWindowBase, T>) {
                if (window) {
                    UI::ReadModalUIFields(f, c);
                    c.CloseButton = f.Ref("CloseButton");
                }
            }
            for (const auto& r : refs) c.*(r.member) = f.Ref(r.key);
        },
        [refs, window](const T& c, json& out) {
            if constexpr (std::is_base_of_v<ContTestWindowBase, T>) {
                if (window) {
                    UI::WriteModalUIFields(c, out);
                    Meta::PutRef(out, "CloseButton", c.CloseButton);
                }
            }
            for (const auto& r : refs) Meta::PutRef(out, r.key, c.*(r.member));
        });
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
