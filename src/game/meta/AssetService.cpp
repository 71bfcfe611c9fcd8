/*
 * Looks assets up by path, prepares a prefab's shared object tree for its resource type, and makes
 * named, counted instances of it. The synchronous prefab loads build a path and end in
 * LoadPrepared, which adjusts the tree through PreparePrefab before wrapping it in a PrefabAsset,
 * so instances cloned afterwards start from the adjusted tree. The world renderer hook is one
 * process-wide function, so it has to be set before the loads it should affect. The download and
 * bundle calls have nothing to wait for and report completion before they return.
 */
#include "game/meta/AssetService.h"

#include "game/base/GameConsts.h"
#include "game/base/res/EngineResourceHelper.h"
#include "game/meta/WorldRenderers.h"
#include "platform/engine/Effects.h"
#include "platform/engine/Skeleton.h"

namespace Meta {

namespace {
// Strips the marks in the name's own buffer.
std::string WithoutCloneMarks(std::string name) {
    static const std::string mark = "(Clone)";
    // The search resumes at the erase position, because the text after the mark has moved there:
    // "Popup(Clone)(Clone)" loses its first mark at 5, finds the next at 5 again and ends as
    // "Popup".
    for (auto at = name.find(mark); at != std::string::npos; at = name.find(mark, at)) name.erase(at, mark.size());
    return name;
}

// The name is cleaned before it is counted, so all instances of one template share one counter key
// however often they were cloned from clones.
Engine::SceneObject& Created(Engine::SceneObject& object) {
    object.SetName(WithoutCloneMarks(object.TakeName()));
    GameConsts::OptimizationValue::AddObjCacheCount(object.name(), "PrefabAsset", "create");
    return object;
}
}  // namespace

Engine::SceneObject& PrefabAsset::CreateInst(Engine::SceneObject& parent, bool worldPositionStays) const {
    return Created(Engine::Instantiate(prefab_->root(), parent, worldPositionStays));
}

Engine::SceneObject& PrefabAsset::CreateInst(Engine::Scene& scene) const { return Created(scene.Instantiate(prefab_->root())); }

// Skips Created: a dormant copy keeps the name the clone gave it and is not counted until
// WakeDormant, so one that is dropped unused never shows up as created.
std::unique_ptr<Engine::SceneObject> PrefabAsset::CreateDormant() const { return Engine::CloneDormant(prefab_->root()); }

// Takes over the dormant object and does not touch prefab_. Renaming and counting happen here,
// once per woken object.
Engine::SceneObject& PrefabAsset::WakeDormant(std::unique_ptr<Engine::SceneObject> dormant, Engine::SceneObject& parent,
                                              bool worldPositionStays) {
    return Created(Engine::Awaken(std::move(dormant), parent, worldPositionStays));
}

// Changes the prefab's own tree, not a copy, and runs again on each LoadPrepared of the same
// asset, so every step has to tolerate a tree it has already handled.
void EngineAssetServiceBase::PreparePrefab(const std::string& resType, const std::string& subPath, Engine::SceneObject& prefab) {
    CheckPrefabPathValid(resType, subPath);
    SetupWorldRenderersForResT(resType, prefab);
    SetupSkeletonGraphicsUpdateModeUnscaled(prefab);
    SetupAnimatorUpdateModeUnscaledForUI(resType, prefab);
}

// Only UI paths are looked up in the registry; any other resource type passes.
bool EngineAssetServiceBase::CheckPrefabPathValid(const std::string& resType, const std::string& subPath) {
    if (resType != Utilities::EngineResourceHelper::UI) return true;
    return Utilities::UIPrefab::IsRegistered(subPath);
}

namespace {
// A function-local static is built on first use, so the hook can be set even during static
// initialization elsewhere.
WorldRendererSetup& TheWorldRendererSetup() {
    static WorldRendererSetup setup;
    return setup;
}
}  // namespace

// Replaces the previous hook; an empty function brings back the default of adding
// WorldRendererComp. Prefabs already prepared keep what they got.
void SetWorldRendererSetup(WorldRendererSetup setup) { TheWorldRendererSetup() = std::move(setup); }
const WorldRendererSetup& GetWorldRendererSetup() { return TheWorldRendererSetup(); }

void EngineAssetServiceBase::SetupWorldRenderersForResT(const std::string& resType, Engine::SceneObject& prefab) {
    using H = Utilities::EngineResourceHelper;
    const WorldRendererSetup& setup = GetWorldRendererSetup();
    if (resType != H::Effects && resType != H::Units && resType != H::Battle) return;
    for (Engine::Renderer* renderer : prefab.GetComponentsInChildren<Engine::Renderer>(true)) {
        Engine::SceneObject* object = renderer->gameObject();
        if (renderer->sortingLayerName != kSortingLayerWorldStand) continue;
        // The hook replaces the default entirely and runs once per matching renderer, so an object
        // may be passed to it again. The default checks for the component first and thus adds it
        // once.
        if (setup) {
            setup(*object);
        } else if (!object->GetComponent<Engine::WorldRendererComp>()) {
            object->AddComponent<Engine::WorldRendererComp>();
        }
    }
}

void EngineAssetServiceBase::SetupSkeletonGraphicsUpdateModeUnscaled(Engine::SceneObject& prefab) {
    for (Engine::SkeletonGraphic* graphic : prefab.GetComponentsInChildren<Engine::SkeletonGraphic>(true))
        graphic->unscaledTime = true;
}

namespace {
// Writes both states explicitly, so a later call on a subtree can undo an earlier one on its
// parent.
void SetTimeMode(Engine::SceneObject& root, bool unscaled) {
    for (Engine::Animator* a : root.GetComponentsInChildren<Engine::Animator>(true))
        a->updateMode = unscaled ? Engine::AnimatorUpdateMode::UnscaledTime : Engine::AnimatorUpdateMode::Normal;
    for (Engine::ParticleEffect* p : root.GetComponentsInChildren<Engine::ParticleEffect>(true))
        p->useUnscaledTime = unscaled;
}
}  // namespace

void EngineAssetServiceBase::SetupAnimatorUpdateModeUnscaledForUI(const std::string& resType, Engine::SceneObject& prefab) {
    using H = Utilities::EngineResourceHelper;
    if (resType != H::UI && resType != H::Tutorial) return;
    // The whole tree goes to unscaled time first, then the marked subtrees go back; in the reverse
    // order the exceptions would be overwritten.
    SetTimeMode(prefab, true);
    for (Engine::NonUnscaledUIComponent* marker : prefab.GetComponentsInChildren<Engine::NonUnscaledUIComponent>(false))
        SetTimeMode(*marker->gameObject(), false);
}

const AssetPtr& EngineStaticSOLoader::GetOrLoad(const std::string& pathInTypes) {
    auto it = staticSOs_.find(pathInTypes);
    // A null result is stored as well, so a path that failed to load stays null here and is not
    // asked for again.
    if (it == staticSOs_.end()) it = staticSOs_.emplace(pathInTypes, assetService_.LoadAssetSOAny(pathInTypes)).first;
    return it->second;
}

AssetPtr MemoryResources::Load(const std::string& path) const {
    // Counts lookups, including those that find nothing.
    ++loadCount_;
    auto it = assets_.find(path);
    return it == assets_.end() ? nullptr : it->second;
}

void EngineResourcesService::StartDownloadAssetsFromServerMulti(AssetUpdateMultiDownload, AssetFinishedMultiDownloadFile,
                                                                AssetFinishedMultiDownload downloadFinished) {
    // Runs inside the call, so the caller's state must be ready before it starts the download. The
    // update and per-file callbacks are never called.
    if (downloadFinished) downloadFinished(true, std::string());
}

void EngineResourcesService::StartLoadAssetBundles(int32_t, AssetLoading, AssetLoaded assetLoaded, bool) {
    if (assetLoaded) assetLoaded();
}

void EngineResourcesService::StartLoadAssetBundle(const std::string&, AssetLoaded assetLoaded) {
    if (assetLoaded) assetLoaded();
}

void EngineResourcesService::StartLoadAllAssetsInABs(int32_t, AssetLoading, AssetLoaded assetLoaded) {
    if (assetLoaded) assetLoaded();
}

std::optional<PrefabAsset> EngineResourcesService::LoadPrepared(const std::string& path, const std::string& resType,
                                                                const std::string& subPath) {
    // A missing asset and one of another kind both give null here, and so nullopt to the caller.
    auto prefab = std::dynamic_pointer_cast<const SceneObjectAsset>(resources_.Load(path));
    if (!prefab) return std::nullopt;
    // Has to come before the return, which moves prefab away.
    PreparePrefab(resType, subPath, prefab->root());
    return PrefabAsset(std::move(prefab), path);
}

std::optional<PrefabAsset> EngineResourcesService::LoadAssetPrefab(const std::string& assetBundleName,
                                                                   const std::string& subPath) {
    using Utilities::EngineResourceHelper;
    const std::string path =
        EngineResourceHelper::CreateResourcePath(EngineResourceHelper::FolderNameOf(assetBundleName), subPath);
    return LoadPrepared(path, assetBundleName, subPath);
}

std::optional<PrefabAsset> EngineResourcesService::LoadAssetPrefabUI(const std::string& subPath) {
    return LoadAssetPrefab(std::string(Utilities::EngineResourceHelper::UI), subPath);
}

std::optional<PrefabAsset> EngineResourcesService::LoadAssetPrefab(const std::string& pathInTypes) {
    std::string folder;
    const std::string path = Utilities::EngineResourceHelper::CreateResourcePath(pathInTypes, folder);
    const std::string& resType = Utilities::EngineResourceHelper::ABNameOf(folder);
    // With folder "UI" and "UI/Common/Popup", substr(3) skips the slash and gives "Common/Popup".
    // A path that is only the folder gives an empty subPath; without the size test, substr would
    // start past the end and throw.
    const std::string subPath = folder.size() < pathInTypes.size() ? pathInTypes.substr(folder.size() + 1) : std::string();
    return LoadPrepared(path, resType, subPath);
}

std::shared_ptr<PrefabLoadRequest> EngineResourcesService::LoadAssetPrefabAsync(const std::string& assetBundleName,
                                                                                const std::string& subPath) {
    using Utilities::EngineResourceHelper;
    const std::string path =
        EngineResourceHelper::CreateResourcePath(EngineResourceHelper::FolderNameOf(assetBundleName), subPath);
    auto request = std::make_shared<PrefabLoadRequest>();
    // The load is done before the request is returned; asset is null when nothing is found or the
    // asset is no object template.
    request->asset = std::dynamic_pointer_cast<const SceneObjectAsset>(resources_.Load(path));
    return request;
}

// The path is used as given, with no folder mapping, and the second argument is ignored.
AssetPtr EngineResourcesService::LoadAssetAny(const std::string& path, const std::string&) { return resources_.Load(path); }

AssetPtr EngineResourcesService::LoadAssetSOAny(const std::string& pathInTypes) {
    // Only receives the folder part that CreateResourcePath reports; the lookup needs just the
    // path.
    std::string folder;
    return resources_.Load(Utilities::EngineResourceHelper::CreateResourcePath(pathInTypes, folder));
}

}  // namespace Meta
