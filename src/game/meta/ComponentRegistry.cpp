/*
 * Holds the table of component types by name and by C++ class, reads typed fields out of template
 * data, and checks templates against the bindings that code declares. Lookups and type
 * registrations first make sure the interface components are in the table. Field readers answer a
 * fallback, an empty list or an unset reference for a missing field and throw for a malformed one.
 * The checks run from folder to packages to single templates, and gather faults as texts instead
 * of stopping at the first.
 */
#include "game/meta/ComponentRegistry.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <unordered_map>

#include "game/base/ZRException.h"
#include "game/base/json/Document.h"
#include "game/base/json/ParseNlohmann.h"
#include "game/meta/AssetPackage.h"
#include "game/meta/InterfaceComponents.h"

namespace Meta {

using nlohmann::json;

namespace {

// byType leads from a C++ class to the name that byName is keyed by, so both must change together.
// The transparent comparator lets byName be searched with a string_view without building a string.
struct Registry {
    std::map<std::string, ComponentType, std::less<>> byName;
    std::unordered_map<std::type_index, std::string> byType;
    std::vector<BindingContract> contracts;
};

// Built on first use, so registering from another source file's static initialiser finds a
// constructed table.
Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

// The engine's interface components are registered before the first registration or lookup,
// so a layer that registers a name of its own afterwards replaces them.
void EnsureInterfaceComponents() {
    static bool ensured = false;
    if (ensured) return;
    // Set before the call: a RegisterComponentType reached from inside it comes back here and must
    // return at once instead of recursing.
    ensured = true;
    RegisterInterfaceTemplateTypes();
}

}  // namespace

// A field holding null counts as present. Of the typed readers only Ref takes null as absent; the
// others throw on it.
bool ComponentFields::Has(const char* key) const { return fields_.contains(key); }

std::string ComponentFields::String(const char* key, const std::string& fallback) const {
    auto it = fields_.find(key);
    if (it == fields_.end()) return fallback;
    if (!it->is_string()) Fail(std::string("field ") + key + " is not a string");
    // The size is in bytes, not characters, and is tested before the text is copied out.
    if (it->get_ref<const std::string&>().size() > TemplateLimits::kMaxTextBytes)
        Fail(std::string("field ") + key + " is longer than " + std::to_string(TemplateLimits::kMaxTextBytes) + " bytes");
    return it->get<std::string>();
}

float ComponentFields::Float(const char* key, float fallback) const {
    auto it = fields_.find(key);
    if (it == fields_.end()) return fallback;
    if (!it->is_number()) Fail(std::string("field ") + key + " is not a number");
    return CheckedFloat(*it, key);
}

int ComponentFields::Int(const char* key, int fallback) const {
    auto it = fields_.find(key);
    if (it == fields_.end()) return fallback;
    // The JSON type decides, not the value: 3 is accepted, 3.0 is refused.
    if (!it->is_number_integer()) Fail(std::string("field ") + key + " is not a whole number");
    return Int(key, fallback, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
}

// The bounds are inclusive and apply only to a value that is present: with a fallback of 5 and a
// range of 0 to 3, a missing field still answers 5.
int ComponentFields::Int(const char* key, int fallback, int min, int max) const {
    auto it = fields_.find(key);
    if (it == fields_.end()) return fallback;
    if (!it->is_number_integer()) Fail(std::string("field ") + key + " is not a whole number");
    // Read as a signed 64-bit number, 18446744073709551615 would become -1 and could pass the
    // range check. Values above the signed maximum are held at that maximum instead, which is
    // beyond any int bound and so fails below.
    const bool tooLarge =
        it->is_number_unsigned() && it->get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    const auto v = tooLarge ? std::numeric_limits<std::int64_t>::max() : it->get<std::int64_t>();
    if (v < min || v > max) Fail(std::string("field ") + key + " is out of range: " + it->dump());
    return static_cast<int>(v);
}

bool ComponentFields::Bool(const char* key, bool fallback) const {
    auto it = fields_.find(key);
    if (it == fields_.end()) return fallback;
    if (!it->is_boolean()) Fail(std::string("field ") + key + " is not true or false");
    return it->get<bool>();
}

std::vector<float> ComponentFields::Floats(const char* key) const {
    auto it = fields_.find(key);
    if (it == fields_.end()) return {};
    // An empty list passes, as all_of holds for no elements, and so reads the same as a missing
    // field.
    if (!it->is_array() || !std::all_of(it->begin(), it->end(), [](const nlohmann::json& v) { return v.is_number(); }))
        Fail(std::string("field ") + key + " is not a list of numbers");
    std::vector<float> out;
    out.reserve(it->size());
    for (const nlohmann::json& v : *it) out.push_back(CheckedFloat(v, key));
    return out;
}

std::vector<std::string> ComponentFields::Strings(const char* key) const {
    auto it = fields_.find(key);
    if (it == fields_.end()) return {};
    if (!it->is_array() || !std::all_of(it->begin(), it->end(), [](const nlohmann::json& v) { return v.is_string(); }))
        Fail(std::string("field ") + key + " is not a list of strings");
    for (const nlohmann::json& v : *it)
        if (v.get_ref<const std::string&>().size() > TemplateLimits::kMaxTextBytes)
            Fail(std::string("field ") + key + " holds a text longer than " + std::to_string(TemplateLimits::kMaxTextBytes) + " bytes");
    return it->get<std::vector<std::string>>();
}

Engine::ObjectRef ComponentFields::Ref(const char* key) const {
    auto it = fields_.find(key);
    if (it == fields_.end() || it->is_null()) return {};
    if (!it->is_string()) Fail(std::string("reference ") + key + " is not a path");
    // An empty text still gives a set reference, one with an empty path; only a missing or null
    // field leaves it unset.
    Engine::ObjectRef ref{it->get<std::string>(), true};
    // Each reference read is also noted with its object, component type and key. The note points
    // at the object, so it may be followed only while that object lives.
    references_.push_back({&object_, type_, key, ref.path});
    return ref;
}

std::vector<Engine::ObjectRef> ComponentFields::Refs(const char* key) const {
    std::vector<Engine::ObjectRef> out;
    for (const std::string& path : Strings(key)) {
        references_.push_back({&object_, type_, key, path});
        out.push_back({path, true});
    }
    return out;
}

float ComponentFields::CheckedFloat(const nlohmann::json& v, const char* key) const {
    const double d = v.get<double>();
    // Tested as a double, before narrowing, because converting a double outside float's range is
    // undefined. Floats passes each element through here too.
    if (!std::isfinite(d) || std::fabs(d) > TemplateLimits::kMaxNumber) Fail(std::string("field ") + key + " is out of range: " + v.dump());
    return static_cast<float>(d);
}

// Never returns; the readers rely on this and use the value right after their checks.
void ComponentFields::Fail(const std::string& what) const {
    throw ZRException("Component " + type_ + " on " + object_.Path() + ": " + what);
}

void RegisterComponentType(ComponentType type) {
    EnsureInterfaceComponents();
    Registry& r = TheRegistry();
    // Replacing a name drops the old class's way back to it. This has to come before the new entry
    // is written: when old and new share a class, erasing afterwards would remove the fresh entry.
    if (auto old = r.byName.find(type.name); old != r.byName.end()) r.byType.erase(old->second.cppType);
    r.byType[type.cppType] = type.name;
    std::string name = type.name;
    r.byName[name] = std::move(type);
}

// The pointer survives later registrations, since std::map does not move its nodes, but
// registering the same name again overwrites the entry it points to.
const ComponentType* FindComponentType(std::string_view name) {
    EnsureInterfaceComponents();
    const Registry& r = TheRegistry();
    auto it = r.byName.find(name);
    return it == r.byName.end() ? nullptr : &it->second;
}

const ComponentType* ComponentTypeOf(const Engine::Component& component) {
    EnsureInterfaceComponents();
    const Registry& r = TheRegistry();
    // Matches the object's own class exactly; a class derived from a registered one is not found
    // through its base.
    auto it = r.byType.find(std::type_index(typeid(component)));
    return it == r.byType.end() ? nullptr : FindComponentType(it->second);
}

namespace {
thread_local const std::function<bool(std::string_view)>* tKnownElsewhere = nullptr;
}  // namespace

// Installs the predicate for the current thread and remembers the one before it. A nested scope
// hides the outer predicate rather than adding to it. The thread keeps a pointer to the member, so
// scopes must end on the same thread, in reverse order of creation.
ScopedTypesKnownElsewhere::ScopedTypesKnownElsewhere(std::function<bool(std::string_view)> known)
    : known_(std::move(known)), outer_(tKnownElsewhere) {
    tKnownElsewhere = &known_;
}

ScopedTypesKnownElsewhere::~ScopedTypesKnownElsewhere() { tKnownElsewhere = outer_; }

// False outside any scope, and also for an empty function, which would throw if called.
bool IsTypeKnownElsewhere(std::string_view type) {
    return tKnownElsewhere != nullptr && *tKnownElsewhere && (*tKnownElsewhere)(type);
}

// The names come out sorted, in the map's key order.
std::vector<std::string> RegisteredComponentTypes() {
    EnsureInterfaceComponents();
    std::vector<std::string> names;
    for (const auto& [name, type] : TheRegistry().byName) names.push_back(name);
    return names;
}

// An unset reference writes no key, which Ref reads back as unset.
void PutRef(nlohmann::json& out, const char* key, const Engine::ObjectRef& ref) {
    if (ref.set) out[key] = ref.path;
}

void PutRefs(nlohmann::json& out, const char* key, const std::vector<Engine::ObjectRef>& refs) {
    nlohmann::json list = nlohmann::json::array();
    // Unset entries become null rather than being dropped, so the others keep their index.
    for (const auto& r : refs) list.push_back(r.set ? nlohmann::json(r.path) : nlohmann::json());
    out[key] = list;
}

// Contracts are appended in order without a duplicate check, so one registered twice is checked
// twice. Clearing them leaves the component types alone.
void RegisterBindingContract(BindingContract contract) { TheRegistry().contracts.push_back(std::move(contract)); }
const std::vector<BindingContract>& BindingContracts() { return TheRegistry().contracts; }
void ClearBindingContracts() { TheRegistry().contracts.clear(); }

namespace {
// The first step of a downward path that more than one child of its parent answers; empty
// when every step names one object.
std::string AmbiguousStep(const Engine::SceneObject& root, std::string_view path) {
    const Engine::SceneObject* at = &root;
    std::string walked;
    while (at != nullptr && !path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view step = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        // Empty and "." steps stay on the same object, so "a//b" walks like "a/b".
        if (step.empty() || step == ".") continue;
        if (step == "..") {
            at = at->parent();
            continue;
        }
        walked += (walked.empty() ? "" : "/") + std::string(step);
        const Engine::SceneObject* next = nullptr;
        int named = 0;
        // Counts every child of that name but follows only the first. With two children "b" under
        // "a", the path "a/b" ends here with named at 2 and answers "a/b". With no match the walk
        // stops and answers empty, as a missing object is the caller's to report.
        for (const auto& child : at->children())
            if (child->name() == step && ++named == 1) next = child.get();
        if (named > 1) return walked;
        at = next;
    }
    return {};
}
}  // namespace

// A missing object ends the check of its binding, while an ambiguous path does not: the component
// is still looked for on the object found, so one binding can give two faults.
std::vector<std::string> CheckContract(const BindingContract& contract, const Engine::SceneObject& root) {
    std::vector<std::string> faults;
    const std::string where = contract.owner + " (" + contract.package + ": " + contract.asset + ")";
    for (const Binding& b : contract.bindings) {
        const Engine::SceneObject* object = Engine::FindRelative(root, b.path);
        if (!object) {
            faults.push_back(where + ": no object " + b.path);
            continue;
        }
        // A path whose step names two siblings binds the first of them: the template is ambiguous.
        if (const std::string twice = AmbiguousStep(root, b.path); !twice.empty())
            faults.push_back(where + ": " + b.path + " names more than one object (" + twice + ")");
        // A binding without a component type asks only that the object exists.
        if (b.componentType.empty()) continue;
        const bool found = std::any_of(object->components().begin(), object->components().end(),
                                       [&](const auto& c) { return ComponentTypeName(*c) == b.componentType; });
        if (!found) faults.push_back(where + ": " + (b.path.empty() ? root.name() : b.path) + " has no " + b.componentType);
    }
    return faults;
}

// Works in two passes: every package is decoded first, then the registered contracts are checked
// against the kept trees, so a contract may name any package given.
std::vector<std::string> CheckTemplates(const std::map<std::string, std::string>& packageBytes) {
    std::vector<std::string> faults;
    std::map<std::pair<std::string, std::string>, std::unique_ptr<Engine::SceneObject>> templates;
    for (const auto& [package, bytes] : packageBytes) {
        std::vector<PackageEntry> entries;
        try {
            entries = ReadAssetPackage(bytes);
        } catch (const std::exception& e) {
            faults.push_back(package + ": " + e.what());
            // Nothing is stored for an unreadable package, so each contract on it adds its own "no
            // template" fault.
            continue;
        }
        for (const PackageEntry& e : entries) {
            if (e.kind != PackageEntryKind::ObjectTemplate) continue;
            try {
                templates[{package, e.name}] = SceneObjectFromTemplateText(e.payload);
            } catch (const std::exception& ex) {
                faults.push_back(package + ": " + e.name + ": " + ex.what());
                // A null entry marks a template that exists but failed to decode, which keeps the
                // contract pass from also calling it missing.
                templates[{package, e.name}] = nullptr;
            }
        }
    }
    for (const BindingContract& c : BindingContracts()) {
        auto it = templates.find({c.package, c.asset});
        if (it == templates.end()) {
            faults.push_back(c.owner + ": no template " + c.asset + " in package " + c.package);
            continue;
        }
        if (!it->second) continue;  // already reported
        for (std::string& f : CheckContract(c, *it->second)) faults.push_back(std::move(f));
    }
    return faults;
}

// Reads only regular files directly in the folder, not in subfolders. If the folder can't be
// opened, that is the single fault answered and no contract is checked.
std::vector<std::string> CheckTemplateFolder(const std::string& folder) {
    std::map<std::string, std::string> packages;
    std::error_code ec;
    std::filesystem::directory_iterator dir(folder, ec);
    if (ec) return {"cannot read the package folder " + folder + ": " + ec.message()};
    for (const auto& entry : dir) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        // The file name, extension included, becomes the package name, so a contract's package
        // must be spelled the same way to match.
        packages[entry.path().filename().string()] = bytes.str();
    }
    return CheckTemplates(packages);
}

}  // namespace Meta
