/*
 * Reads the downloadable packages into memory once, keyed by file name, each with its MD5 and
 * bytes. Catalogue publishes those hashes and sizes, and Package gives bytes only to a request
 * that repeats the published hash, so rows and served files agree. Nothing changes the map after
 * construction, so a file altered in the folder later goes unnoticed until a new object is built.
 */
#include "PackageDownloads.h"

#include <fstream>
#include <iterator>
#include <set>
#include <span>
#include <stdexcept>
#include <utility>

#include "game/base/encoding/Utils.h"
#include "game/base/res/EngineResourceHelper.h"

namespace zrtools::fake {

using Utilities::EngineResourceHelper;

PackageDownloads::PackageDownloads(const std::filesystem::path& folder, Build build) : build_(std::move(build)) {
    if (!std::filesystem::is_directory(folder)) throw std::runtime_error("no package folder " + folder.string());
    std::set<std::string> downloaded;
    const auto& groups = EngineResourceHelper::AssetBundlesInGroup();
    // An index outside the group list is skipped: with three groups, -1 and 3 add nothing. The
    // sign is tested before the cast, which would turn -1 into a huge number.
    for (const int group : EngineResourceHelper::AssetBundlesToDownload())
        if (group >= 0 && static_cast<std::size_t>(group) < groups.size())
            downloaded.insert(groups[static_cast<std::size_t>(group)].begin(),
                              groups[static_cast<std::size_t>(group)].end());
    for (const auto& file : std::filesystem::directory_iterator(folder)) {
        // A package of the first group (the start-up's own, the retry popup's among them) is not
        // listed: the download would unload it while it runs.
        if (!file.is_regular_file() || downloaded.count(file.path().filename().string()) == 0) continue;
        std::ifstream in(file.path(), std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
        // The hash must be taken before the next statement moves the bytes away.
        std::string hash = Q407::Helper::Utils::MD5Hash(std::span<const std::uint8_t>(data, bytes.size()));
        packages_[file.path().filename().string()] = {std::move(hash),
                                                      std::make_shared<const std::string>(std::move(bytes))};
    }
    if (packages_.empty())
        throw std::runtime_error("the package folder " + folder.string() + " holds no package a client downloads");
}

nlohmann::json PackageDownloads::Catalogue() const {
    nlohmann::json rows = nlohmann::json::array();
    // Version 1.2.3 with build number 4 gives "v1.2.3", so package "a" on platform "p" gets the id
    // "a_p_v1.2.3b4".
    const std::string version =
        "v" + std::to_string(build_.verMJ) + "." + std::to_string(build_.verMN1) + "." + std::to_string(build_.verMN2);
    for (const auto& [name, entry] : packages_) {
        // The row's id is the one the client's package loads look a package up by.
        rows.push_back({{"id", name + "_" + build_.platform + "_" + version + "b" + std::to_string(build_.buildNo)},
                        {"buildID", kBuildID},
                        {"name", name},
                        {"platform", build_.platform},
                        {"verMJ", build_.verMJ},
                        {"verMN1", build_.verMN1},
                        {"verMN2", build_.verMN2},
                        {"buildNo", build_.buildNo},
                        {"hash", entry.hash},
                        {"size", static_cast<std::int64_t>(entry.bytes->size())}});
    }
    return {{"table", "AssetBundleHash"}, {"rows", std::move(rows)}};
}

std::shared_ptr<const std::string> PackageDownloads::Package(const std::string& buildID, const std::string& name,
                                                             const std::string& hash) const {
    // The build segment of the route is optional and arrives empty when the address leaves it out.
    if (!buildID.empty() && buildID != kBuildID) return nullptr;
    const auto it = packages_.find(name);
    // An outdated hash is treated like an unknown name; the route answers 404 to both.
    if (it == packages_.end() || it->second.hash != hash) return nullptr;
    // The caller's share keeps the bytes alive while they are sent, after the server's lock is
    // released.
    return it->second.bytes;
}

}  // namespace zrtools::fake
