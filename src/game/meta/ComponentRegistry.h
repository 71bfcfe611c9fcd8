#pragma once
// Components of object templates that layers above the engine define (screens' own components
// with their editor-set fields, and the engine's interface controls): a registry of readers and
// writers by type name, and the binding contracts that screen classes declare about the
// templates they bind.
//
// A reader gets the component's JSON object through ComponentFields: plain fields by key, and
// object references as paths relative to the component's object (Engine::ObjectRef). A
// reference that does not resolve inside the template fails the template when it is read, so a
// typo never reaches a screen. A type name registered twice keeps the later registration.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/engine/ObjectRef.h"
#include "platform/engine/SceneObject.h"

namespace Meta {

// A reference a template names, checked once the whole tree is read.
struct PendingReference {
    Engine::SceneObject* object;
    std::string type, field, path;
};

class ComponentFields {
public:
    ComponentFields(Engine::SceneObject& object, const std::string& type, const nlohmann::json& fields,
                    std::vector<PendingReference>& references)
        : object_(object), type_(type), fields_(fields), references_(references) {}

    Engine::SceneObject& object() const { return object_; }
    const nlohmann::json& json() const { return fields_; }
    bool Has(const char* key) const;
    // A field of the named kind, or the fallback when it is missing; the wrong kind fails.
    std::string String(const char* key, const std::string& fallback = {}) const;
    float Float(const char* key, float fallback = 0) const;
    // Numbers are finite and within the template limit; ints within [min, max] when given.
    int Int(const char* key, int fallback = 0) const;
    int Int(const char* key, int fallback, int min, int max) const;
    bool Bool(const char* key, bool fallback = false) const;
    std::vector<float> Floats(const char* key) const;
    std::vector<std::string> Strings(const char* key) const;
    // An object reference: a relative path, or missing / null for none.
    Engine::ObjectRef Ref(const char* key) const;
    std::vector<Engine::ObjectRef> Refs(const char* key) const;
    // Fails the template with the component type and the object's path in the message.
    [[noreturn]] void Fail(const std::string& what) const;

private:
    float CheckedFloat(const nlohmann::json& v, const char* key) const;
    Engine::SceneObject& object_;
    const std::string& type_;
    const nlohmann::json& fields_;
    std::vector<PendingReference>& references_;
};

struct ComponentType {
    std::string name;
    std::type_index cppType = typeid(void);
    // Adds the component to fields.object() from fields.json().
    std::function<void(ComponentFields& fields)> read;
    // The fields of a component of this type (without "type").
    std::function<void(const Engine::Component& component, nlohmann::json& out)> write;
};

void RegisterComponentType(ComponentType type);
const ComponentType* FindComponentType(std::string_view name);
// The registered type of a component (its exact class); none for other components.
const ComponentType* ComponentTypeOf(const Engine::Component& component);
// Every registered type name, sorted.
std::vector<std::string> RegisteredComponentTypes();

// While one lives (on its thread), the template reader passes over a component of a type no
// reader is registered for but `known` accepts: a type of the build with other parts than this
// one (the template check of a build without the test tools). Such a component is left out of
// the object; `known` sees each such type name as it is met.
class ScopedTypesKnownElsewhere {
public:
    explicit ScopedTypesKnownElsewhere(std::function<bool(std::string_view type)> known);
    ~ScopedTypesKnownElsewhere();
    ScopedTypesKnownElsewhere(const ScopedTypesKnownElsewhere&) = delete;
    ScopedTypesKnownElsewhere& operator=(const ScopedTypesKnownElsewhere&) = delete;

private:
    std::function<bool(std::string_view)> known_;
    const std::function<bool(std::string_view)>* outer_;
};
// True when a ScopedTypesKnownElsewhere of this thread accepts the type.
bool IsTypeKnownElsewhere(std::string_view type);

// Registers a component class T under `name`: the reader fills a new T, the writer writes T's
// fields into the JSON object.
template <class T, class Read, class Write>
void RegisterComponent(std::string name, Read read, Write write) {
    ComponentType type;
    type.name = std::move(name);
    type.cppType = typeid(T);
    type.read = [read](ComponentFields& fields) {
        T& component = fields.object().AddComponent<T>();
        read(fields, component);
    };
    type.write = [write](const Engine::Component& c, nlohmann::json& out) { write(static_cast<const T&>(c), out); };
    RegisterComponentType(std::move(type));
}

// For the writers: an object reference as its path (nothing for none), and a list of them
// (null for none).
void PutRef(nlohmann::json& out, const char* key, const Engine::ObjectRef& ref);
void PutRefs(nlohmann::json& out, const char* key, const std::vector<Engine::ObjectRef>& refs);

// What a screen class binds of its template: objects by path from the template's root, each
// with the component type it needs (empty: the object alone).
struct Binding {
    std::string path;
    std::string componentType;
};
struct BindingContract {
    std::string owner;    // the class that binds, for messages
    std::string package;  // the asset package holding the template ("ui")
    std::string asset;    // the template's asset name
    std::vector<Binding> bindings;
};
void RegisterBindingContract(BindingContract contract);
const std::vector<BindingContract>& BindingContracts();
// Drops the registered contracts (tests register their own).
void ClearBindingContracts();

// The faults of one template against one contract: a path that names no object, an object
// without the component the contract needs. Empty when the template fulfils it.
std::vector<std::string> CheckContract(const BindingContract& contract, const Engine::SceneObject& root);

// Reads every object template of every package (file name = package name) and checks every
// registered contract against them: a template that does not read (an unknown component type
// fails with its name), a contract whose package or template is missing, and each contract
// fault. One line per fault; empty when everything holds.
std::vector<std::string> CheckTemplates(const std::map<std::string, std::string>& packageBytes);
// The same over the package files of a folder.
std::vector<std::string> CheckTemplateFolder(const std::string& folder);

}  // namespace Meta
