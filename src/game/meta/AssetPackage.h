#pragma once
// The asset package file: named assets of three kinds, read into memory as a whole and decoded
// asset by asset on first use. The byte layout is described in docs/asset-packages.md.
//
//   object template  a scene-object tree as JSON (names, active flags, positions, components)
//   data asset       a typed JSON document; the type name picks the asset class
//   bytes            raw bytes (sound clips, fonts, textures); the type name "Font" makes a
//                    Meta::Font of them, no type name a Meta::BytesAsset
#include <nlohmann/json.hpp>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/base/res/EngineResourceHelper.h"
#include "game/meta/AssetService.h"
#include "platform/engine/SceneObject.h"

namespace Engine {
struct AnimatorController;
}

namespace Meta {

enum class PackageEntryKind : std::uint8_t { ObjectTemplate = 0, DataAsset = 1, Bytes = 2 };

struct PackageEntry {
    std::string name;  // "Assets/Editor/Resources/TypeB/UI/Common/Popup.prefab"
    PackageEntryKind kind = PackageEntryKind::Bytes;
    std::string type;     // data assets: the asset's type name ("ResInfo.GradeColorList"); bytes: "Font" or none
    std::string payload;  // JSON text or raw bytes
};

// The bytes of a package file holding the entries in order. Fails with ZRException for an
// empty or duplicate name, an unknown kind, or a field too long for the format.
std::string WriteAssetPackage(const std::vector<PackageEntry>& entries);
// The entries of a package file; fails with ZRException when the bytes are not a package of
// this format (bad magic or version, truncated, duplicate names, unknown kinds).
std::vector<PackageEntry> ReadAssetPackage(std::string_view bytes);

// What one package file may hold, whether fetched, cached or built in: a file past either limit
// is refused before its entries are read, so a hostile catalogue row or a grown cache file cannot
// make the client hold more than this.
struct PackageLimits {
    static constexpr std::size_t kMaxBytes = std::size_t{128} * 1024 * 1024;
    static constexpr std::uint32_t kMaxEntries = 65536;
};

// What one object template may hold. The loader and the template check refuse a template past
// any of them, naming the limit; numbers out of range refuse it naming the field.
struct TemplateLimits {
    static constexpr std::size_t kMaxJsonBytes = std::size_t{2} * 1024 * 1024;  // per template or data asset
    static constexpr std::size_t kMaxObjects = 20000;                          // per template
    static constexpr std::size_t kMaxComponents = 64;                          // per object
    static constexpr std::size_t kMaxTextBytes = 64 * 1024;                    // per string field
    // JSON objects of any kind while the text is read (objects, components, their fields): the
    // parse stops here, before the document holds more.
    static constexpr std::size_t kMaxJsonObjects = 200000;
    // The largest magnitude of a real-valued field (positions, sizes, spacings, times).
    static constexpr double kMaxNumber = 1e6;
};

// The object tree of a template's JSON text, within TemplateLimits; fails with ZRException
// naming the limit or the field at fault.
std::unique_ptr<Engine::SceneObject> SceneObjectFromTemplateText(std::string_view text);
// A data asset's or template's JSON text within the byte and object limits; fails with
// ZRException naming the limit.
nlohmann::json ParseAssetJson(std::string_view text);

// Scene-object trees as JSON; reading fails with ZRException on an unknown component type (the
// message names it), a field of the wrong shape or an object reference that names no object.
// Besides the engine components below, the types of the component registry
// (ComponentRegistry.h) are read and written.
nlohmann::json SceneObjectToJson(const Engine::SceneObject& object);
std::unique_ptr<Engine::SceneObject> SceneObjectFromJson(const nlohmann::json& json);
// The type name a template writes for a component; empty for a type templates cannot hold.
std::string ComponentTypeName(const Engine::Component& component);

class BytesAsset final : public Asset {
public:
    BytesAsset(std::string name, std::string bytes) : Asset(std::move(name)), bytes(std::move(bytes)) {}
    std::string bytes;
};

// A data asset holding a plain record.
template <class T>
class DataAsset final : public Asset {
public:
    DataAsset(std::string name, T value) : Asset(std::move(name)), value(std::move(value)) {}
    T value;
};
using GradeColorListAsset = DataAsset<ResInfo::GradeColorList>;
using SolidColorAsset = DataAsset<ResInfo::SolidColor>;
using StoryInfoAsset = DataAsset<ResInfo::StoryInfo>;
using UnitMotionLengthAsset = DataAsset<ZRGameBase::GameData::UnitMotionLengthSO>;
// An animator controller (data type "AnimatorController"): {"name", "defaultState", "states":
// [{"name", "clipLength", "loop", "speed", "events": [{"time", "function", "string"}],
// "ignore": [parameter, ...], "objects": [[path, active], ...]}], "transitions": [{"from" (none:
// any state), "to", "exitTime", "conditions": [{"trigger": p} | {"if": p} | {"ifNot": p}]}]}.
// The same document may sit inline in an object template's "Animator" component under
// "controller": the object then carries the animator stand-in (Engine::ControllerAnimator)
// running that controller, and the paths its states key must name objects of the template.
using AnimatorControllerAsset = DataAsset<std::shared_ptr<const Engine::AnimatorController>>;
// Fails with ZRException on a document of the wrong shape or an unsound controller.
std::shared_ptr<const Engine::AnimatorController> ReadAnimatorController(const nlohmann::json& json);
// The document ReadAnimatorController reads back to the same controller.
nlohmann::json WriteAnimatorController(const Engine::AnimatorController& controller);

// The data-asset types a package may hold, by type name: "ResInfo.GradeColorList",
// "ResInfo.SolidColor", "ResInfo.StoryInfo", "ZRGameBase.GameData.UnitMotionLengthSO",
// "AnimatorController".
// Decoding fails with ZRException on an unknown type or a document of the wrong shape.
AssetPtr DecodeDataAsset(const std::string& type, const std::string& name, const nlohmann::json& json);
// Data-asset types that layers above this one define (the battle's field configuration) are
// decoded by the function registered for their type name; a name registered twice keeps the
// later function. The function fails with ZRException on a document of the wrong shape.
using DataAssetDecoder = std::function<AssetPtr(const std::string& name, const nlohmann::json& json)>;
void RegisterDataAssetDecoder(const std::string& type, DataAssetDecoder decoder);
// The JSON document of a data asset of one of those types (for writing packages).
nlohmann::json EncodeGradeColorList(const ResInfo::GradeColorList& list);
nlohmann::json EncodeUnitMotionLengths(const ZRGameBase::GameData::UnitMotionLengthSO& lengths);

// A package loaded into memory. Assets are decoded on first lookup and kept; an entry that
// does not decode is reported once as a warning and answers none from then on.
class AssetPackage {
public:
    // Fails with ZRException when the bytes are no package file.
    AssetPackage(std::string name, std::string_view bytes);

    const std::string& name() const { return name_; }
    bool Contains(const std::string& assetName) const { return entries_.count(assetName) != 0; }
    AssetPtr LoadAsset(const std::string& assetName);
    // Whether the package holds the asset and its decoding failed.
    bool DidNotDecode(const std::string& assetName) const {
        auto it = loaded_.find(assetName);
        return it != loaded_.end() && !it->second && entries_.count(assetName) != 0;
    }
    // Decodes every object template of the package; the number decoded.
    int32_t LoadAllObjectTemplates();
    // Assets decoded so far.
    std::size_t LoadedCount() const { return loaded_.size(); }
    // Forgets the decoded object templates nothing else holds (a later lookup decodes them
    // again); data assets, bytes and failed entries stay. The number forgotten.
    std::size_t UnloadUnusedTemplates();

private:
    std::string name_;
    std::map<std::string, PackageEntry> entries_;
    std::map<std::string, AssetPtr> loaded_;
    // Documents past TemplateLimits::kMaxJsonBytes: named, their bytes not kept.
    std::set<std::string> oversized_;
};

}  // namespace Meta
