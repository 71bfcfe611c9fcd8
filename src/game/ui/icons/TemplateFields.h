/*
 * Builds a component's registration from chained calls, each of which appends one reader and one
 * writer that share a key and a pointer to member. Register then hands Meta::RegisterComponent two
 * functions that run these in the order they were added, one filling a component from
 * ComponentFields, the other writing it to JSON. RegisterMarker registers a type with two empty
 * functions, and RegisterUIContract records the bindings of a prefab.
 */
#pragma once
// Registration of screen components with their editor-set fields, as lists of (key, member):
// each list gives the component's template reader and writer at once, so the two never drift.
// Used by the icon and board registrations.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/meta/ComponentRegistry.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/UIControls.h"

namespace UI::Templates {

// Each adder returns *this, so a chain on a temporary must end in Register within the same
// statement; a reference kept beyond it would dangle.
template <class T>
class Fields {
public:
    explicit Fields(std::string typeName) : name_(std::move(typeName)) {}

    // The lambdas keep the key as a bare pointer, here and in the other adders, so it must outlive
    // the registration, as a string literal does. An unset reference writes no key.
    Fields& Ref(const char* key, Engine::ObjectRef T::*m) {
        readers_.push_back([key, m](Meta::ComponentFields& f, T& c) { c.*m = f.Ref(key); });
        writers_.push_back([key, m](const T& c, nlohmann::json& out) {
            if ((c.*m).set) out[key] = (c.*m).path;
        });
        return *this;
    }
    // Unlike Ref, the writer puts out the key even for an empty vector, as [], and adds each
    // element's path without testing set, so positions in the array match those in the vector.
    Fields& Refs(const char* key, std::vector<Engine::ObjectRef> T::*m) {
        readers_.push_back([key, m](Meta::ComponentFields& f, T& c) { c.*m = f.Refs(key); });
        writers_.push_back([key, m](const T& c, nlohmann::json& out) {
            auto arr = nlohmann::json::array();
            for (const auto& r : c.*m) arr.push_back(r.path);
            out[key] = arr;
        });
        return *this;
    }
    // The reader hands the member's current value to f.String along with the key; Float, Bool and
    // Int follow the same pattern.
    Fields& String(const char* key, std::string T::*m) {
        readers_.push_back([key, m](Meta::ComponentFields& f, T& c) { c.*m = f.String(key, c.*m); });
        writers_.push_back([key, m](const T& c, nlohmann::json& out) { out[key] = c.*m; });
        return *this;
    }
    Fields& Float(const char* key, float T::*m) {
        readers_.push_back([key, m](Meta::ComponentFields& f, T& c) { c.*m = f.Float(key, c.*m); });
        writers_.push_back([key, m](const T& c, nlohmann::json& out) { out[key] = c.*m; });
        return *this;
    }
    Fields& Bool(const char* key, bool T::*m) {
        readers_.push_back([key, m](Meta::ComponentFields& f, T& c) { c.*m = f.Bool(key, c.*m); });
        writers_.push_back([key, m](const T& c, nlohmann::json& out) { out[key] = c.*m; });
        return *this;
    }
    Fields& Int(const char* key, std::int32_t T::*m) {
        readers_.push_back([key, m](Meta::ComponentFields& f, T& c) { c.*m = f.Int(key, c.*m); });
        writers_.push_back([key, m](const T& c, nlohmann::json& out) { out[key] = static_cast<int>(c.*m); });
        return *this;
    }
    Fields& Color(const char* key, Engine::Color T::*m) {
        readers_.push_back([key, m](Meta::ComponentFields& f, T& c) {
            // Without the key the member keeps the value it already has.
            if (!f.Has(key)) return;
            const auto v = f.Floats(key);
            // The indexing below needs four numbers: a list such as [1, 0, 1] has three, and v[3]
            // would read past its end.
            if (v.size() != 4) f.Fail(std::string("field ") + key + " needs four numbers (r, g, b, a)");
            c.*m = {v[0], v[1], v[2], v[3]};
        });
        writers_.push_back([key, m](const T& c, nlohmann::json& out) {
            const Engine::Color& col = c.*m;
            out[key] = {col.r, col.g, col.b, col.a};
        });
        return *this;
    }
    // Any other field, read and written by hand.
    Fields& Custom(std::function<void(Meta::ComponentFields&, T&)> read, std::function<void(const T&, nlohmann::json&)> write) {
        // Both functions must be callable, since Register's loops run them untested and an empty
        // std::function throws. A side with nothing to do takes an empty lambda.
        readers_.push_back(std::move(read));
        writers_.push_back(std::move(write));
        return *this;
    }

    void Register() const {
        // The copies, captured by value below, let the registered functions outlive this Fields
        // object; capturing this would leave them a dangling pointer.
        auto readers = readers_;
        auto writers = writers_;
        Meta::RegisterComponent<T>(
            name_,
            [readers](Meta::ComponentFields& f, T& c) {
                for (const auto& r : readers) r(f, c);
            },
            [writers](const T& c, nlohmann::json& out) {
                for (const auto& w : writers) w(c, out);
            });
    }

private:
    std::string name_;
    std::vector<std::function<void(Meta::ComponentFields&, T&)>> readers_;
    std::vector<std::function<void(const T&, nlohmann::json&)>> writers_;
};

// A component without editor-set fields.
template <class T>
void RegisterMarker(const std::string& name) {
    Meta::RegisterComponent<T>(
        name, [](Meta::ComponentFields&, T&) {}, [](const T&, nlohmann::json&) {});
}

// The binding contract of a "ui" template (its sub path, "Icons/UnitIcon").
inline void RegisterUIContract(const std::string& owner, const std::string& templ, std::vector<Meta::Binding> bindings) {
    // The sub path is given without extension: "Icons/UnitIcon" becomes
    // "Assets/Editor/Resources/TypeB/UI/Icons/UnitIcon.prefab".
    Meta::RegisterBindingContract({owner, "ui", "Assets/Editor/Resources/TypeB/UI/" + templ + ".prefab", std::move(bindings)});
}

}  // namespace UI::Templates
