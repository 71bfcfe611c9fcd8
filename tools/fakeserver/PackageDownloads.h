#pragma once
// The asset packages the local server serves for download, as a content server would: the
// catalogue rows the game data carries for them (for one client build, each package's MD5 as its
// version and its byte count as its size) and the files themselves under
// "/ab/<buildID>/<name>.<hash>".
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace zrtools::fake {

class PackageDownloads {
public:
    // The build id of the rows, the first path segment of a package's address.
    static constexpr const char* kBuildID = "local";

    // The client build the rows are for.
    struct Build {
        std::string platform;
        int verMJ = 0, verMN1 = 0, verMN2 = 0, buildNo = 0;
    };

    // Reads every file of `folder` (a package each, named by its file name). Fails with
    // std::runtime_error when the folder holds no package.
    PackageDownloads(const std::filesystem::path& folder, Build build);

    // The catalogue table ({"table": "AssetBundleHash", "rows": [...]}), a row per package.
    nlohmann::json Catalogue() const;
    // A package's bytes when the name and the version are those of the catalogue; none else.
    std::optional<std::string> Package(const std::string& buildID, const std::string& name,
                                       const std::string& hash) const;

private:
    struct Entry {
        std::string hash;
        std::string bytes;
    };
    Build build_;
    std::map<std::string, Entry> packages_;
};

}  // namespace zrtools::fake
