/*
 * Loads asset packages into a map keyed by package name, with one task per request, and answers
 * prefab and asset lookups out of that map. A load takes either the catalogue row of the running
 * build, read through the versioned cache and fetched when missing, or the file packed with the
 * application. Its outcome comes back through a callback that stores it, and a null package marks
 * a failed load, so the name counts as tried until it is unloaded. Lookups find nothing until a
 * load has ended. A prefab that does not decode makes its package be dropped and fetched again.
 */
#include "game/meta/AssetBundleService.h"

#include <fstream>
#include <sstream>

#include "game/backend/config/Build.h"
#include "game/backend/config/LocalConfig.h"
#include "game/base/Log.h"
#include "game/base/ZRException.h"
#include "game/base/gamedata/MiscRecords.h"
#include "game/base/res/EngineResourceHelper.h"
#include "game/meta/GameDataService.h"
#include "game/meta/PackageCache.h"
#include "platform/engine/WebRequest.h"

namespace Meta {

namespace fs = std::filesystem;
using Utilities::EngineResourceHelper;

namespace {

// A package file's bytes; none, with the reason, for a file that is missing, unreadable or larger
// than a package may be (its size is checked before anything is read).
std::optional<std::string> ReadFile(const fs::path& path, std::string& why) {
    // The reason is set before the checks so that each early return already carries one; it is
    // cleared only once the bytes are read.
    why = "cannot read " + path.string();
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return std::nullopt;
    const std::uintmax_t size = fs::file_size(path, ec);
    // This test has to come before the size comparison: on failure file_size returns the largest
    // value of its type, which would be reported as a file that is too large.
    if (ec) return std::nullopt;
    if (size > PackageLimits::kMaxBytes) {
        why = path.string() + " is larger than " + std::to_string(PackageLimits::kMaxBytes) + " bytes";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    // Streaming an empty file sets the fail bit on `out`, not on `in`, so an empty file comes back
    // as an empty string and not as none.
    if (in) out << in.rdbuf();
    if (!in || in.bad()) return std::nullopt;
    why.clear();
    return std::move(out).str();
}

// Puts the file path in place of the first "{0}" only, so "pkg/{0}" with "ui.ab12" becomes
// "pkg/ui.ab12". A format without "{0}" comes back unchanged.
std::string FillUrl(std::string format, const std::string& filePath) {
    if (auto at = format.find("{0}"); at != std::string::npos) format.replace(at, 3, filePath);
    return format;
}

// The negative test comes first because the cast would turn -1 into a huge index. The Start
// methods call this while building the task's arguments, so a bad index throws to their caller and
// no task is started.
const std::vector<std::string>& GroupNames(int32_t bundleIdx) {
    const auto& groups = EngineResourceHelper::AssetBundlesInGroup();
    if (bundleIdx < 0 || static_cast<std::size_t>(bundleIdx) >= groups.size())
        throw ZRException("Asset package group index out of range: " + std::to_string(bundleIdx));
    return groups[static_cast<std::size_t>(bundleIdx)];
}

}  // namespace

std::vector<AssetBundleRow> AssetBundleCatalogue(const GameDataService& gameData) {
    using GameData::JsonObject::AssetBundleHash;
    std::vector<AssetBundleRow> rows;
    const GameData::JsonObject::IGameData* data = gameData.GameData();
    if (!data || !data->FindTable(typeid(AssetBundleHash))) return rows;
    for (const AssetBundleHash* r : data->GetList<AssetBundleHash>())
        rows.push_back({r->id, r->buildID, r->name, r->platform, r->verMJ, r->verMN1, r->verMN2, r->buildNo, r->hash, r->size});
    return rows;
}

// Leaves `fetchTimes` at its defaults. The cache, web and fetcher pointers are stored as given,
// without ownership, so what they point to must outlive the service that uses them.
EngineAssetBundleService::Environment MakeAssetBundleEnvironment(const LocalConfig& config,
                                                                 std::function<const GameDataService*()> gameData,
                                                                 fs::path packedDataFolder, FolderPackageCache* cache,
                                                                 Engine::WebRequests* web, IPackageFetcher* fetcher) {
    using ZR::Build;
    EngineAssetBundleService::Environment env;
    env.build = {Build::PlayerPlatform(), Build::VerMJ(), Build::VerMN1(), Build::VerMN2(), Build::BuildNo()};
    env.version = Build::Version();
    env.isTestBuild = Build::IsTestBuild();
    env.configForceBuiltIn = config.assetBundle.forceBuiltIn;
    // The game data is asked for at each call, not when the environment is built, so rows show up
    // as soon as a service exists. Until then the list is empty and LoadAssetBundleData goes on to
    // the built-in file.
    env.catalogue = [gameData = std::move(gameData)] {
        const GameDataService* service = gameData ? gameData() : nullptr;
        return service ? AssetBundleCatalogue(*service) : std::vector<AssetBundleRow>{};
    };
    env.packedDataFolder = std::move(packedDataFolder);
    env.cache = cache;
    env.web = web;
    env.baseUrl = config.assetBundle.baseUrl;
    env.fetcher = fetcher;
    return env;
}

// `download_` is built from copies of `env_` members, so `env_` must stay declared before it in
// the class. The unload callback holds `this`, which stays valid because the service can be
// neither copied nor moved and owns `download_`.
EngineAssetBundleService::EngineAssetBundleService(Engine::TaskRunner& runner, Environment environment)
    : runner_(runner),
      env_(std::move(environment)),
      staticSOLoader_(*this),
      download_(runner, AssetBundleDownload::Environment{env_.build, env_.catalogue, env_.cache, env_.fetcher,
                                                          [this](const std::string& name) { UnloadAssetBundleSync(name, true); }}) {}

// The load coroutines use this object's members, so they are stopped here, before any member is
// destroyed. The multi-package download stops its own tasks in its own destructor.
EngineAssetBundleService::~EngineAssetBundleService() {
    for (Engine::TaskRunner::Id id : tasks_) runner_.Stop(id);
}

// Drops the ids of ended tasks at each new start, so the list does not grow with the number of
// loads. A task that already ended by the time it gets here is not added.
void EngineAssetBundleService::Track(Engine::TaskRunner::Id id) {
    std::erase_if(tasks_, [this](Engine::TaskRunner::Id t) { return !runner_.IsRunning(t); });
    if (runner_.IsRunning(id)) tasks_.push_back(id);
}

// A failed load leaves an entry with a null package: HasEntry is then true while this is false.
// Callers that need the package itself must ask here.
bool EngineAssetBundleService::IsLoaded(const std::string& abName) const {
    auto it = assetBundlesDic_.find(abName);
    return it != assetBundlesDic_.end() && it->second != nullptr;
}

fs::path EngineAssetBundleService::GetPathForBuiltInAssetBundle(const std::string& abName) const {
    return env_.packedDataFolder / "BuiltInAB" / abName;
}

void EngineAssetBundleService::StartDownloadAssetsFromServerMulti(AssetUpdateMultiDownload updateDownloading,
                                                                  AssetFinishedMultiDownloadFile fileDownloadFinished,
                                                                  AssetFinishedMultiDownload downloadFinished) {
    download_.Start(std::move(updateDownloading), std::move(fileDownloadFinished), std::move(downloadFinished));
}

void EngineAssetBundleService::StartLoadAssetBundles(int32_t bundleIdx, AssetLoading assetLoading, AssetLoaded assetLoaded,
                                                     bool forceBuiltIn) {
    // The group's names are copied into the coroutine's own parameter, so the task does not depend
    // on the group list across frames.
    Track(runner_.Start(LoadAllAssetBundlesOfType(GroupNames(bundleIdx), std::move(assetLoading), std::move(assetLoaded),
                                                  forceBuiltIn)));
}

void EngineAssetBundleService::StartLoadAssetBundle(const std::string& abName, AssetLoaded assetLoaded) {
    Track(runner_.Start(LoadAssetBundle(abName, std::move(assetLoaded))));
}

void EngineAssetBundleService::StartLoadAllAssetsInABs(int32_t bundleIdx, AssetLoading assetLoading, AssetLoaded assetLoaded) {
    Track(runner_.Start(LoadAllAssetsInABsOfType(GroupNames(bundleIdx), std::move(assetLoading), std::move(assetLoaded))));
}

// The flag has no effect. Erasing also removes the null entry of a failed load, which is what lets
// a later load try that name again. The revision moves only if there was an entry, and the cached
// version goes too, so RefetchDamaged does nothing for a package that is no longer held.
void EngineAssetBundleService::UnloadAssetBundleSync(const std::string& abName, bool) {
    // Templates and assets already handed out are shared: they stay valid for their holders,
    // whichever way the package goes.
    if (assetBundlesDic_.erase(abName) > 0) ++packagesRevision_;
    cachedVersions_.erase(abName);
}

// Loads the names one after another, each awaited before the next starts. Names that already have
// an entry are skipped without progress, while a failed load does count: with three names of which
// one has an entry, the calls are (1, 3) and (2, 3), then `assetLoaded`. The end is therefore told
// by `assetLoaded`, not by the count reaching the total.
Engine::Task EngineAssetBundleService::LoadAllAssetBundlesOfType(std::vector<std::string> names, AssetLoading assetLoading,
                                                                 AssetLoaded assetLoaded, bool forceBuiltIn) {
    int32_t cur = 0;
    const int32_t total = static_cast<int32_t>(names.size());
    for (const std::string& name : names) {
        if (HasEntry(name)) continue;
        // Named locals, not temporaries, across the co_await: GCC 12 mishandles temporaries
        // with non-trivial destructors inside a co_await expression.
        AssetDataLoaded store = [&, name](std::shared_ptr<AssetPackage> package) {
            // The callback refers to `cur`, `total` and `assetLoading` in this coroutine's frame.
            // That holds because the frame stays suspended at the co_await until the load that
            // owns the callback has ended.
            assetBundlesDic_[name] = std::move(package);
            ++packagesRevision_;
            ++cur;
            if (assetLoading) assetLoading(cur, total);
        };
        Engine::Task load = LoadAssetBundleData(name, forceBuiltIn, std::move(store));
        co_await std::move(load);
    }
    if (assetLoaded) assetLoaded();
}

// Calls `assetLoaded` whether the package loaded, failed or already had an entry, so the caller
// must check IsLoaded for the outcome. An empty callback is allowed; RefetchDamaged passes one.
Engine::Task EngineAssetBundleService::LoadAssetBundle(std::string abName, AssetLoaded assetLoaded) {
    if (!HasEntry(abName)) {
        AssetDataLoaded store = [this, abName](std::shared_ptr<AssetPackage> package) {
            assetBundlesDic_[abName] = std::move(package);
            ++packagesRevision_;
        };
        Engine::Task load = LoadAssetBundleData(abName, false, std::move(store));
        co_await std::move(load);
    }
    if (assetLoaded) assetLoaded();
}

// Chooses the source of one package and hands the result, or null, to `dataLoaded`. The configured
// switch can only turn the built-in source on, so a caller's own `forceBuiltIn` also holds outside
// test builds.
Engine::Task EngineAssetBundleService::LoadAssetBundleData(std::string abName, bool forceBuiltIn, AssetDataLoaded dataLoaded) {
    if (env_.isTestBuild && env_.configForceBuiltIn) forceBuiltIn = true;
    // This must match the row ids of the catalogue exactly: "ui" on platform "Android", version
    // "v1.2.3" and build number 45 gives "ui_Android_v1.2.3b45".
    const std::string key = abName + "_" + env_.build.platform + "_" + env_.version + "b" + std::to_string(env_.build.buildNo);

    if (!forceBuiltIn && env_.catalogue) {
        for (AssetBundleRow& row : env_.catalogue()) {
            // The first row with the key wins. Once a row is found its result is final: if the
            // cached package fails, the load reports null and does not turn to the built-in file.
            if (row.id != key) continue;
            Engine::Task load = LoadCachedPackage(abName, std::move(row), std::move(dataLoaded));
            co_await std::move(load);
            co_return;
        }
    }

    const fs::path path = GetPathForBuiltInAssetBundle(abName);
    ZR::Log::Debug("ABDownload: loading built in - " + path.string());
    std::shared_ptr<AssetPackage> package;
    std::string why;
    // A built-in file that does not exist gives a null package without a warning; only a file that
    // is there but cannot be used is logged.
    if (std::optional<std::string> bytes = ReadFile(path, why)) {
        try {
            package = std::make_shared<AssetPackage>(abName, *bytes);
        } catch (const ZRException& e) {
            ZR::Log::Warning("Built-in asset package " + abName + " does not read: " + e.what());
        }
    } else if (fs::exists(path)) {
        ZR::Log::Warning("Built-in asset package " + abName + " does not read: " + why);
    }
    dataLoaded(std::move(package));
}

// Works in at most two rounds. A good cached file ends the first one. A bad cached file is removed
// in the first round and fetched in the second, and a missing file is fetched in the first round
// with no further try if it turns out bad.
Engine::Task EngineAssetBundleService::LoadCachedPackage(std::string abName, AssetBundleRow row, AssetDataLoaded dataLoaded) {
    const std::string fileName = abName + "." + row.hash;
    const std::string url = FillUrl(env_.baseUrl, fileName);
    // Logs and also reports the null package, so each use must be followed by co_return; going on
    // would call `dataLoaded` a second time.
    auto fail = [&](const std::string& why) {
        ZR::Log::Error("Failed to load (cached) asset bundle " + fileName);
        if (!why.empty()) ZR::Log::Warning(why);
        dataLoaded(nullptr);
    };
    const std::optional<Hash128> version = Hash128::Parse(row.hash);
    if (!version || !env_.cache) {
        fail(version ? "no package cache" : "not a package version: " + row.hash);
        co_return;
    }

    // A cached file that does not read is a damaged download: it is removed and fetched once more.
    std::shared_ptr<AssetPackage> package;
    for (int attempt = 0; attempt < 2 && !package; ++attempt) {
        bool fetched = false;
        if (!env_.cache->IsVersionCached(abName, *version)) {
            if (!env_.web) {
                fail("no web requests to fetch it");
                co_return;
            }
            struct Result {
                bool done = false;
                Engine::WebResponse response;
            };
            // The response callback holds its own share of the result, so what it writes to does
            // not depend on this coroutine's frame.
            auto result = std::make_shared<Result>();
            Engine::WebRequestOptions options;
            options.url = url;
            // The body limit is the row's size when that is positive and below the package limit:
            // a row of 1000 bytes allows 1000. Zero, negative or larger sizes fall back to the
            // package limit. The sign is tested before the cast, which would make a negative size
            // huge.
            options.maxBodyBytes = row.size > 0 && static_cast<std::uint64_t>(row.size) < PackageLimits::kMaxBytes
                                       ? static_cast<std::size_t>(row.size)
                                       : PackageLimits::kMaxBytes;
            // Mends a stalled server holding the load for good.
            ApplyFetchTimes(env_.fetchTimes, row.size, options);
            const auto id = env_.web->Send(std::move(options), [result](Engine::WebResponse& r) {
                result->response = std::move(r);
                result->done = true;
            });
            // The request goes when the task ends, also when it is stopped.
            struct Release {
                Engine::WebRequests& web;
                Engine::WebRequests::Id id;
                ~Release() { web.Cancel(id); }
            } release{*env_.web, id};
            while (!result->done) co_await Engine::NextFrame{};
            if (!result->response.ok) {
                fail(result->response.error);
                co_return;
            }
            // Mends a body that is not the row's being stored under its version.
            if (std::string mismatch = PackageBytesMismatch(*version, row.size, result->response.body);
                !mismatch.empty()) {
                fail(mismatch);
                co_return;
            }
            try {
                // The body is only stored here. The package is then built from the file read back
                // below, so fetched and already cached packages pass the same checks. A store that
                // throws ends as a failed load.
                env_.cache->Store(abName, *version, result->response.body);
            } catch (const ZRException& e) {
                fail(e.what());
                co_return;
            }
            fetched = true;
        }

        // Stays empty if the cache gives no path for the version; `fail` then logs only its
        // general line.
        std::string why;
        if (auto file = env_.cache->PathOf(abName, *version); file) {
            if (std::optional<std::string> bytes = ReadFile(*file, why)) {
                // Mends a cached file of other bytes (an older download of another package, a
                // file cut on disk) loading as this version on every boot.
                why = PackageBytesMismatch(*version, row.size, *bytes);
                if (why.empty()) {
                    try {
                        package = std::make_shared<AssetPackage>(abName, *bytes);
                    } catch (const ZRException& e) {
                        why = e.what();
                    }
                }
            }
        }
        if (package) break;
        // A package just fetched that does not read is what the server has: no second fetch.
        env_.cache->Remove(abName, *version);
        // Another round makes sense only for a file that was in the cache beforehand, and only if
        // it can be fetched. The test on `attempt` covers a second round that found the version
        // still cached and bad again.
        if (fetched || attempt == 1 || !env_.web) {
            fail(why);
            co_return;
        }
        ZR::Log::Warning("Cached asset package " + fileName + " does not read (" + why + "); fetching it again");
    }
    // Reached only with a package in hand, so failed loads leave no version here. RefetchDamaged
    // relies on this entry to know that a package came from the cache and which version to remove.
    cachedVersions_[abName] = *version;
    ZR::Log::Debug("ABDownload: " + fileName + " loaded.");
    dataLoaded(std::move(package));
}

// Decodes the templates of the packages that have an entry. Names without one are skipped and not
// counted: of three names with one missing, progress ends at (2, 3) and `assetLoaded` still
// follows.
Engine::Task EngineAssetBundleService::LoadAllAssetsInABsOfType(std::vector<std::string> names, AssetLoading assetLoading,
                                                                AssetLoaded assetLoaded) {
    int32_t cur = 0;
    const int32_t total = static_cast<int32_t>(names.size());
    for (const std::string& name : names) {
        auto it = assetBundlesDic_.find(name);
        if (it == assetBundlesDic_.end()) {
            ZR::Log::Warning("ABDownload: " + name + " - skipping load all assets.");
            continue;
        }
        ZR::Log::Debug("ABDownload: " + name + " - begin loading all assets.");
        // The headless engine decodes at once; a failed load's entry holds no package.
        if (it->second) it->second->LoadAllObjectTemplates();
        ZR::Log::Debug("ABDownload: " + name + " - finished loading all assets.");
        ++cur;
        if (assetLoading) assetLoading(cur, total);
    }
    if (assetLoaded) assetLoaded();
    // Nothing here suspends, so all the decoding happens in one go. This statement is what makes
    // the function a coroutine that returns a Task.
    co_return;
}

// Cuts out the text between the first and second slash, or up to the end if there is no second:
// "Root/Hero/Body" and "Root/Hero" both give the folder "Hero", which is then mapped to its
// package name. A path without a slash throws.
std::string EngineAssetBundleService::PackageNameOf(const std::string& path) {
    const auto first = path.find('/');
    if (first == std::string::npos) throw ZRException("Resource path has no resource folder: " + path);
    const auto second = path.find('/', first + 1);
    const std::string folder = path.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
    return EngineResourceHelper::ABNameOf(folder);
}

// Null means either no entry or a failed load. The pointer is borrowed from the map, so it must
// not be kept across an unload of the package.
AssetPackage* EngineAssetBundleService::GetAssetBundleWithPath(const std::string& path) const {
    auto it = assetBundlesDic_.find(PackageNameOf(path));
    return it == assetBundlesDic_.end() ? nullptr : it->second.get();
}

void EngineAssetBundleService::RefetchDamaged(const std::string& abName) {
    auto version = cachedVersions_.find(abName);
    // The insert comes last so that a package uses up its single refetch only when the other
    // conditions hold. A built-in package has no version here and stops at the first test.
    if (version == cachedVersions_.end() || env_.cache == nullptr || !refetched_.insert(abName).second) return;
    ZR::Log::Warning("Asset package " + abName + " holds a template that does not load; fetching the package again");
    // The order matters. The cached file is removed while `version` is still valid, since the
    // unload erases that entry. The unload must come before the new load, which would otherwise
    // find an entry and do nothing, and with the file still cached the load would read the same
    // bytes again.
    env_.cache->Remove(abName, version->second);
    UnloadAssetBundleSync(abName, false);
    Track(runner_.Start(LoadAssetBundle(abName, nullptr)));
}

std::size_t EngineAssetBundleService::UnloadUnusedAssets() {
    std::size_t unloaded = 0;
    for (auto& [name, package] : assetBundlesDic_)
        if (package) unloaded += package->UnloadUnusedTemplates();
    return unloaded;
}

// Shared end of the prefab lookups. It returns none if the package is not loaded, or if the name
// is missing or is not a scene object; otherwise PreparePrefab runs on the prefab's root at each
// call, before it is handed out.
std::optional<PrefabAsset> EngineAssetBundleService::LoadPrepared(const std::string& path, const std::string& resType,
                                                                  const std::string& subPath) {
    AssetPackage* package = GetAssetBundleWithPath(path);
    if (!package) return std::nullopt;
    const std::string assetName = std::string(kAssetPrefix) + path + ".prefab";
    auto prefab = std::dynamic_pointer_cast<const SceneObjectAsset>(package->LoadAsset(assetName));
    if (!prefab) {
        // Only an asset that failed to decode starts a refetch, not one that is simply absent.
        // RefetchDamaged may unload the package, so `package` must not be used after this call.
        // The current lookup still returns none; a later one can succeed once the new load has
        // ended.
        if (package->DidNotDecode(assetName)) RefetchDamaged(PackageNameOf(path));
        return std::nullopt;
    }
    PreparePrefab(resType, subPath, prefab->root());
    return PrefabAsset(std::move(prefab), path);
}

std::optional<PrefabAsset> EngineAssetBundleService::LoadAssetPrefab(const std::string& assetBundleName,
                                                                     const std::string& subPath) {
    const std::string path = EngineResourceHelper::CreateResourcePath(EngineResourceHelper::FolderNameOf(assetBundleName), subPath);
    return LoadPrepared(path, assetBundleName, subPath);
}

std::optional<PrefabAsset> EngineAssetBundleService::LoadAssetPrefabUI(const std::string& subPath) {
    return LoadAssetPrefab(std::string(EngineResourceHelper::UI), subPath);
}

std::optional<PrefabAsset> EngineAssetBundleService::LoadAssetPrefab(const std::string& pathInTypes) {
    std::string folder;
    const std::string path = EngineResourceHelper::CreateResourcePath(pathInTypes, folder);
    const std::string& resType = EngineResourceHelper::ABNameOf(folder);
    // Takes what follows the folder and its slash: "Hero/Body/Arm" with folder "Hero" gives
    // "Body/Arm". The length test covers a path that is just the folder, where the start would lie
    // past the end and substr would throw.
    const std::string subPath = folder.size() < pathInTypes.size() ? pathInTypes.substr(folder.size() + 1) : std::string();
    return LoadPrepared(path, resType, subPath);
}

// The asset is looked up before this returns, and the request carries the result. A null request
// means the package is not loaded; a request with a null asset means the name was not found or is
// not a scene object. PreparePrefab is not run on this path.
std::shared_ptr<PrefabLoadRequest> EngineAssetBundleService::LoadAssetPrefabAsync(const std::string& assetBundleName,
                                                                                  const std::string& subPath) {
    const std::string path = EngineResourceHelper::CreateResourcePath(EngineResourceHelper::FolderNameOf(assetBundleName), subPath);
    AssetPackage* package = GetAssetBundleWithPath(path);
    if (!package) return nullptr;
    auto request = std::make_shared<PrefabLoadRequest>();
    request->asset =
        std::dynamic_pointer_cast<const SceneObjectAsset>(package->LoadAsset(std::string(kAssetPrefix) + path + ".prefab"));
    return request;
}

// The extension is appended as given, so it must bring its own dot, as in ".png". The asset comes
// back in its base type, and the caller must check which kind it is.
AssetPtr EngineAssetBundleService::LoadAssetAny(const std::string& path, const std::string& fileExtension) {
    AssetPackage* package = GetAssetBundleWithPath(path);
    return package ? package->LoadAsset(std::string(kAssetPrefix) + path + fileExtension) : nullptr;
}

// Takes a path that starts at the resource folder, as the one-argument LoadAssetPrefab does, but
// looks for the ".asset" name and leaves the type check to the caller. Null covers both a package
// that is not loaded and a name that gives no asset.
AssetPtr EngineAssetBundleService::LoadAssetSOAny(const std::string& pathInTypes) {
    std::string folder;
    const std::string path = EngineResourceHelper::CreateResourcePath(pathInTypes, folder);
    AssetPackage* package = GetAssetBundleWithPath(path);
    return package ? package->LoadAsset(std::string(kAssetPrefix) + path + ".asset") : nullptr;
}

}  // namespace Meta
