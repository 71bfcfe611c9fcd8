#include "PackageDownloads.h"

#include <fstream>
#include <iterator>
#include <span>
#include <stdexcept>
#include <utility>

#include "game/base/encoding/Utils.h"

namespace zrtools::fake {

PackageDownloads::PackageDownloads(const std::filesystem::path& folder, Build build) : build_(std::move(build)) {
    if (!std::filesystem::is_directory(folder)) throw std::runtime_error("no package folder " + folder.string());
    for (const auto& file : std::filesystem::directory_iterator(folder)) {
        if (!file.is_regular_file()) continue;
        std::ifstream in(file.path(), std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
        std::string hash = Q407::Helper::Utils::MD5Hash(std::span<const std::uint8_t>(data, bytes.size()));
        packages_[file.path().filename().string()] = {std::move(hash), std::move(bytes)};
    }
    if (packages_.empty()) throw std::runtime_error("the package folder " + folder.string() + " holds no package");
}

nlohmann::json PackageDownloads::Catalogue() const {
    nlohmann::json rows = nlohmann::json::array();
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
                        {"size", static_cast<std::int64_t>(entry.bytes.size())}});
    }
    return {{"table", "AssetBundleHash"}, {"rows", std::move(rows)}};
}

std::optional<std::string> PackageDownloads::Package(const std::string& buildID, const std::string& name,
                                                     const std::string& hash) const {
    if (buildID != kBuildID) return std::nullopt;
    const auto it = packages_.find(name);
    if (it == packages_.end() || it->second.hash != hash) return std::nullopt;
    return it->second.bytes;
}

}  // namespace zrtools::fake
